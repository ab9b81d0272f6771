// The button bar's adapter: the host creates it as a hidden child (id 200) and it creates the bar
// (id 201) as a visible child of the host, at the bar's own size wherever the host places it. The
// adapter owns the bar.
#pragma once

#include <memory>

#include "board/VRoomImp.h"
#include "ui/ButtonBoard.h"

inline constexpr UINT IDC_BUTTONBOARD_IMP = 200;
inline constexpr UINT IDC_BUTTONBOARD = 201;

class CButtonBoardImp : public CVRoomImp {
public:
    CButtonBoardImp();
    ~CButtonBoardImp() override;

    void InitComponent() override {}
    void ApplyColors() override {}
    // The bar's window with its buttons; FALSE when the window cannot be made.
    BOOL CreateComponent(CWnd* parent, CWnd* owner) override;
    // Moves the bar to (x, y) at the size of its grid; the granted size is not used.
    void LayoutComponent(int x, int y, int cx, int cy) override;
    HWND GetComponentWnd() const { return m_pBoard->GetSafeHwnd(); }

    CWnd* m_pParent = nullptr;
    // Kept, not used further.
    CWnd* m_pOwner = nullptr;
    std::unique_ptr<CButtonBoard> m_pBoard;
};
