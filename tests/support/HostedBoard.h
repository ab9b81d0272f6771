// The playing board as the table view hosts it, on the headless screen: the skin the build puts
// beside the program (the including test names the build folder as TARVIK_BUILD_DIR), a host window
// of the table's size at the screen's corner, the Gobang board adapter with its hidden window, and
// the board made through it and laid out at the skin's board rectangle. When it goes, the last
// board adapter takes the process's singletons with it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/GobangBoardImp.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/Wnd.h"

class CHostedBoard {
public:
    CHostedBoard() {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        CSkinManager* skin = CSkinManager::GetInstance();
        EXPECT_TRUE(skin->LoadSkin());
        EXPECT_TRUE(m_host.CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    CRect(0, 0, skin->m_szSize.cx, skin->m_szSize.cy), nullptr, 0));
        m_pAdapter = std::make_unique<CGobangBoardImp>();
        EXPECT_TRUE(m_pAdapter->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                         CRect(0, 0, 0, 0), &m_host, IDC_BOARD_ADAPTER));
        EXPECT_TRUE(m_pAdapter->CreateComponent(&m_host, &m_host));
        const CRect& place = skin->m_rcChessBoardRect;
        m_pAdapter->LayoutComponent(place.left, place.top, place.Width(), place.Height());
    }
    ~CHostedBoard() {
        m_host.DestroyWindow();
        m_pAdapter.reset();
        SetModuleFileNameOverride(nullptr);
    }
    CHostedBoard(const CHostedBoard&) = delete;
    CHostedBoard& operator=(const CHostedBoard&) = delete;

    CBaseBoard& Board() const { return *m_pAdapter->m_pBoard; }
    HWND Host() const { return m_host.GetSafeHwnd(); }
    // The screen pixel of the intersection.
    CPoint At(short x, short y) const {
        CRect rect;
        Board().GetWindowRect(&rect);
        const CPoint at = Board().BoardToScreen(CBasePoint(x, y));
        return CPoint(rect.left + at.x, rect.top + at.y);
    }

private:
    CWnd m_host;
    std::unique_ptr<CGobangBoardImp> m_pAdapter;
};
