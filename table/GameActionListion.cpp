/*
 * Passes the calls of the avatar and action managers on to the table view, which is not owned and
 * must outlive this object.
 */
#include "table/GameActionListion.h"

#include "table/MainView.h"

RECT CGameActionListion::GetActionRect(std::int32_t nUserId) {
    return m_pView->GetActionRect(nUserId);
}

RECT CGameActionListion::GetPanelRect(std::int32_t nUserId) {
    return m_pView->GetPanelRect(nUserId);
}

void CGameActionListion::ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) {
    m_pView->ShowActionBoard(x, y, nUserId);
}

void CGameActionListion::SendMagicAction(ActionRecord* pRecord) {
    m_pView->SendMagicAction(pRecord);
}
