// The table's row of game buttons: each sends a game message or opens a request dialog. As a
// listener of the table's messages it switches its buttons through the phases of a game, keeps the
// settings that arrive at a game's start or after a reconnect, and opens the answer dialogs for the
// other player's time proposal and seal request. The buttons report a press with their command id
// in place of the key flags of WM_LBUTTONUP.
#pragma once

#include <map>
#include <memory>

#include "platform/mfc/Wnd.h"
#include "ui/BitmapViewer.h"

struct MessageHeader;

class CButtonBoard : public CWnd {
public:
    // Command ids of the buttons.
    static constexpr int ID_START = 101;
    static constexpr int ID_TIME = 102;
    static constexpr int ID_SWAP = 103;
    static constexpr int ID_TAKEBACK = 104;
    static constexpr int ID_RESIGN = 105;
    static constexpr int ID_DRAW = 106;
    static constexpr int ID_SAVE = 107;
    static constexpr int ID_RECORD = 118;
    static constexpr int ID_LOAD = 128;
    static constexpr int ID_PASS = 131;
    static constexpr int ID_FORBIDDEN = 132;

    // Every button's frames: disabled, normal, under the mouse.
    static constexpr UINT IDB_BAR_BUTTON_DISABLED = 207;
    static constexpr UINT IDB_BAR_BUTTON_HOT = 208;
    static constexpr UINT IDB_BAR_BUTTON = 209;

    class GButton {
    public:
        virtual ~GButton() = default;

        int m_nId = 0;
        CString m_strToolTip;
        CString m_strText;
        BYTE m_bPlaced = 0;
        BYTE m_bEnabled = 0;
        int m_nDisabledBitmap = 0;
        int m_nNormalBitmap = 0;
        int m_nHoverBitmap = 0;
        // -1 until placed.
        short m_nPos = -1;
    };

    // Takes the grid from the skin.
    CButtonBoard();
    ~CButtonBoard() override;

    // Once, after the window exists: the ten buttons, all disabled but for those review mode starts
    // with ("开始", "载入", "时间"). Review mode decides once whether "交换" or "载入" exists.
    void CreateButtons();
    // An id without a button is ignored.
    void EnableButton(int nId, BOOL bEnable);
    void DisableAllButtons();
    // Recomputed from the grid on every call.
    CSize GetBoardSize();
    // Bodies in network order, as the distribution hands them out; a body shorter than the one its
    // type carries changes nothing.
    void ProcessGameMessage(const MessageHeader* pHeader, const void* pBody);

    const std::map<int, std::unique_ptr<GButton>>& GetButtons() const { return m_mapButtons; }
    CBitmapViewer* GetViewer(int nId) const;

protected:
    virtual void OnLoadButton();
    virtual void OnSaveButton();
    virtual void OnDrawButton();
    virtual void OnResignButton();
    virtual void OnTakeBackButton();
    virtual void OnTimeButton();
    virtual void OnSwapButton();
    virtual void OnStartButton();
    virtual void OnPassButton();
    virtual void OnForbiddenButton();
    void OnRecordButton();

    // A normal bitmap of 0 is the disabled one, a hover bitmap of 0 the normal one.
    void AddButton(int nId, UINT nTextId, const RECT& rect, int nDisabledBitmap, int nNormalBitmap,
                   int nHoverBitmap);
    // Buttons at pos or beyond move up one when pos is taken.
    void SetButtonPos(int nId, short nPos);
    void LayoutButtons();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    // A button's press, its command id as the flags; nothing while a running table is restored.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // WM_GAME_MESSAGE.
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    short m_nImageType = CBitmapViewer::IMAGE_BITMAP_RESOURCE;
    std::map<int, std::unique_ptr<GButton>> m_mapButtons;
    std::map<int, std::unique_ptr<CBitmapViewer>> m_mapViewers;
    // Seat 0 and seat 1 have declared ready, or started in the start phase.
    short m_nSeatMark[2] = {0, 0};
    BYTE m_bRowMajor = 1;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    CSize m_szInterval;
    CSize m_szButton;
    CSize m_szBoard{180, 130};
    short m_nCols = 0;
    short m_nRows = 0;

private:
    // Runs a button's handler; an error of the send path ends it, not the program.
    void Dispatch(int nId);
    void ClearSeatMarks();
    // Marks a seat of 0 or 1; true when both are marked then.
    bool MarkSeat(short nSeat);
    void EnableButtons(std::initializer_list<int> ids, BOOL bEnable);
    // The time settings of a game configuration or of a restored table.
    static void StoreSettings(short nMaxSteps, short nLimit, short nFirstSeat, bool bTurnBeforeOrder,
                              short nTotal, short nExtra, short nCountdown, short nMinMoves);
};
