/*
 * Wraps the button bar as a component: it creates the child window with its buttons, later moves
 * it to a given place at the bar's own size, and destroys it at the end.
 */
#include "ui/ButtonBoardImp.h"

CButtonBoardImp::CButtonBoardImp() : m_pBoard(std::make_unique<CButtonBoard>()) {}

CButtonBoardImp::~CButtonBoardImp() {
    if (m_pBoard->GetSafeHwnd() != nullptr) {
        m_pBoard->DestroyWindow();
    }
}

BOOL CButtonBoardImp::CreateComponent(CWnd* parent, CWnd* owner) {
    m_pParent = parent;
    m_pOwner = owner;
    if (!m_pBoard->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                          IDC_BUTTONBOARD)) {
        return FALSE;
    }
    // The viewers are children, so the window comes first.
    m_pBoard->CreateButtons();
    return TRUE;
}

void CButtonBoardImp::LayoutComponent(int x, int y, int, int) {
    if (m_pBoard->GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = m_pBoard->GetBoardSize();
    m_pBoard->SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER);
}
