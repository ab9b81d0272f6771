// The table view. Until it is built this stand-in takes the view's place in the frame: it
// registers with its own frame for the game messages, holds the chat panel, knows the two sides
// from the seats at its creation, shows their avatars and lets magic actions be sent once the
// sequence is synchronised. The four operations the action listener calls are the view's own.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "show/ActionManager.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "table/GameActionListion.h"
#include "ui/ZuqChatImp.h"

struct ActionRecord;

// One player's side of the table: the opponent's panel on top, the local player's at the bottom.
struct TableSide {
    std::int32_t nUserId = 0;
    std::int32_t nSeat = -1;
};

class CMainView : public CWnd {
public:
    CZuqChatImp* GetChatView() { return &m_chatView; }

    // The rectangle for an animation over the user's panel: the panel grown to the avatar
    // manager's animation size about its centre, then kept inside the frame's top, left and bottom.
    CRect GetActionRect(std::int32_t nUserId);
    // The bottom show rectangle for the local side's user, the top one for any other id.
    CRect GetPanelRect(std::int32_t nUserId);
    // The action board for the user, below and right of the screen point for the opponent, above
    // it for anybody else.
    void ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId);
    // Sends a copy as MSG_MAGIC_ACTION, only in local replay or once the sequence is synchronised;
    // before that the action is dropped.
    void SendMagicAction(ActionRecord* pRecord);

    // GetActionRect's arithmetic in 16-bit sizes: grown about the panel's centre, then a negative
    // left or top is moved to 0 with the size kept, and a bottom past the frame's height moved up
    // to it; the right edge stays where it falls.
    static CRect CentreActionRect(const CRect& panel, const CSize& animation, int nFrameHeight);
    // Where ShowActionBoard opens the board for the user.
    CRect GetActionBoardRect(std::int32_t x, std::int32_t y, std::int32_t nUserId) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Registers with the frame it is made in: while the lobby's ShowWindow makes the frame, the
    // frame is not the application's main window yet.
    int OnCreate(LPCREATESTRUCT cs) override;

private:
    CZuqChatImp m_chatView;
    TableSide m_sideOpponent;
    TableSide m_sideMe;
    // The people seated at the view's creation and the local user.
    CBaseTool m_tool;
    CGameActionListion m_listener{this};
    std::unique_ptr<CAvactManager> m_pAvactManager =
        std::make_unique<CAvactManager>(this, &m_listener, &m_tool);
    std::unique_ptr<CActionManager> m_pActionManager = std::make_unique<CActionManager>();
    bool m_bActionsAllowed = false;
};
