/*
 * Gives the board its child window with an empty rectangle; the board has no visible area until a
 * layout run after the creation sizes and places it.
 */
#include "board/BaseBoardStudyImp.h"

#include <algorithm>

CBaseBoardStudyImp::~CBaseBoardStudyImp() = default;

BOOL CBaseBoardStudyImp::CreateComponent(CWnd* parent, CWnd* owner) {
    m_pParent = parent;
    m_pOwner = owner;
    if (m_pBoard == nullptr || m_pBoard->GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    return m_pBoard->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                            IDC_STUDY_BOARD);
}

void CBaseBoardStudyImp::LayoutComponent(int x, int y, int cx, int cy) {
    if (m_pBoard == nullptr || m_pBoard->GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = m_pBoard->GetBoardSize();
    // A board 476 wide in 600 from x 10 lands at 10 + 62 = 72.
    m_pBoard->SetWindowPos(nullptr, std::max(0, x + (cx - size.cx) / 2), std::max(0, y + (cy - size.cy) / 2),
                           size.cx, size.cy, SWP_NOZORDER);
}

HWND CBaseBoardStudyImp::GetComponentWnd() {
    return m_pBoard != nullptr ? m_pBoard->GetSafeHwnd() : nullptr;
}
