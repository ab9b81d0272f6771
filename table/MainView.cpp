#include "table/MainView.h"

#include <algorithm>

#include "app/SkinManager.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

int CMainView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // A watcher sees the player of the seat it watches at the bottom.
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    for (const auto& [seat, pPlayer] : pPlayers->GetSeatPlayers()) {
        TableSide& side = seat == pPlayers->GetMySeat() ? m_sideMe : m_sideOpponent;
        side.nSeat = seat;
        side.nUserId = static_cast<std::int32_t>(pPlayer->id);
    }
    m_tool.AddPlayer(pPlayers->GetPlayerBySeat(0));
    m_tool.AddPlayer(pPlayers->GetPlayerBySeat(1));
    m_tool.setMySelf(pPlayers->GetMe());
    m_pAvactManager->LoadAvatarConfig();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) {
        frame->AddMessageListener(m_hWnd);
    }
    return 0;
}

LRESULT CMainView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GAME_MESSAGE) {
        auto* pRev = reinterpret_cast<CMessageRev*>(wParam);
        switch (pRev->m_header.m_nType) {
            case MSG_SEQUENCE_SYNC:
                m_bActionsAllowed = true;
                break;
            case MSG_AVATAR_LIST:
            case MSG_AVATAR_SHOW:
                // Taken as 16 bits: a length of 32 KiB or more is refused there.
                m_pAvactManager->OnAvatarData(pRev->m_pBody.get(),
                                              static_cast<short>(pRev->m_header.m_nLength));
                break;
            default:
                break;
        }
        pRev->Release();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

CRect CMainView::GetPanelRect(std::int32_t nUserId) {
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    CRect panel = nUserId == m_sideMe.nUserId ? pSkin->m_rcBottomShowRect : pSkin->m_rcTopShowRect;
    panel.OffsetRect(-pSkin->m_nViewLeft, -pSkin->m_nViewTop);
    return panel;
}

CRect CMainView::GetActionRect(std::int32_t nUserId) {
    return CentreActionRect(GetPanelRect(nUserId), m_pAvactManager->GetAvactOrigionSize(),
                            CSkinManager::GetInstance()->m_szSize.cy);
}

CRect CMainView::CentreActionRect(const CRect& panel, const CSize& animation, int nFrameHeight) {
    const auto w = static_cast<short>(std::max<int>(static_cast<short>(panel.Width()), animation.cx));
    const auto h = static_cast<short>(std::max<int>(static_cast<short>(panel.Height()), animation.cy));
    const int cx = (panel.left + panel.right) / 2;
    const int cy = (panel.top + panel.bottom) / 2;
    CRect rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    if (rect.left < 0) {
        rect.left = 0;
        rect.right = w;
    }
    if (rect.top < 0) {
        rect.top = 0;
        rect.bottom = h;
    }
    if (rect.bottom > nFrameHeight) {
        rect.bottom = nFrameHeight;
        rect.top = nFrameHeight - h;
    }
    return rect;
}

CRect CMainView::GetActionBoardRect(std::int32_t x, std::int32_t y, std::int32_t nUserId) const {
    const CSize board = m_pActionManager->GetBoardSize();
    if (nUserId == m_sideOpponent.nUserId) {
        return CRect(x, y, x + board.cx, y + board.cy);
    }
    return CRect(x, y - board.cy, x + board.cx, y);
}

void CMainView::ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) {
    m_pActionManager->OpenActionBoard(GetActionBoardRect(x, y, nUserId), nUserId);
}

void CMainView::SendMagicAction(ActionRecord* pRecord) {
    if (pRecord == nullptr || (CSingletonGameParas::m_nReviewMode != 1 && !m_bActionsAllowed)) {
        return;
    }
    MessageHeader header;
    header.m_nType = MSG_MAGIC_ACTION;
    header.m_nLength = ActionRecord::GetSize();
    // The send path turns its body into network order.
    ActionRecord copy = *pRecord;
    CCommunicationLayer::GetInstance()->SendGameMessage(&header, &copy);
}
