// The playing board's adapter: creates the board window (id 102) as a child of the host. The board
// object belongs to the board factory. The last board adapter to go takes the process's singletons
// with it.
#pragma once

#include "board/VRoomImp.h"

class CBaseBoard;

inline constexpr UINT IDC_BOARD_ADAPTER = 101;
inline constexpr UINT IDC_BOARD = 102;

class CBaseBoardImp : public CVRoomImp {
public:
    CBaseBoardImp();
    ~CBaseBoardImp() override;

    void InitComponent() override {}
    void ApplyColors() override {}
    // FALSE, creating nothing, without a board or when its window exists already.
    BOOL CreateComponent(CWnd* parent, CWnd* owner) override;
    void LayoutComponent(int, int, int, int) override {}
    // NULL without a board or before its window exists.
    virtual HWND GetComponentWnd();

    CWnd* m_pParent = nullptr;
    // Kept, not used further.
    CWnd* m_pOwner = nullptr;
    CBaseBoard* m_pBoard = nullptr;

private:
    // Board adapters alive: the singletons are still in use while another one is.
    static inline int s_nAdapters = 0;
};
