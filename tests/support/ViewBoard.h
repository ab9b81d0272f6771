// The playing board the table view makes, as the lobby shows the table on the headless screen: the
// skin the build puts beside the program (the including test names the build folder as
// TARVIK_BUILD_DIR) is loaded before the test makes its frame again, since the view reads the skin
// when it is made, and the frame is then shown maximised. The board goes with the frame's view.
#pragma once

#include <gtest/gtest.h>

#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"

class CViewBoard {
public:
    CViewBoard() {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        EXPECT_TRUE(CSkinManager::GetInstance()->LoadSkin());
    }
    ~CViewBoard() { SetModuleFileNameOverride(nullptr); }
    CViewBoard(const CViewBoard&) = delete;
    CViewBoard& operator=(const CViewBoard&) = delete;

    static CBaseBoard& Board() { return *CSingletonBoardFactory::GetInstance(); }
    // The screen pixel of the intersection.
    static CPoint At(short x, short y) {
        CRect rect;
        Board().GetWindowRect(&rect);
        const CPoint at = Board().BoardToScreen(CBasePoint(x, y));
        return CPoint(rect.left + at.x, rect.top + at.y);
    }
};
