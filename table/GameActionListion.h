// The table view's listener: each operation is the view's own of the same name.
#pragma once

#include "table/ActionListion.h"

class CMainView;

class CGameActionListion : public CActionListion {
public:
    explicit CGameActionListion(CMainView* pView) : m_pView(pView) {}

    RECT GetActionRect(std::int32_t nUserId) override;
    RECT GetPanelRect(std::int32_t nUserId) override;
    void ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) override;
    void SendMagicAction(ActionRecord* pRecord) override;

private:
    CMainView* m_pView;
};
