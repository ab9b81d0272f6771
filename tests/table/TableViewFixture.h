// The table view as the frame makes it, on the headless screen with the project's skin (the build's
// copy beside the program; the including test names the build folder as TARVIK_BUILD_DIR): the local
// user on seat 0 and an opponent on seat 1 known before the frame opens, the frame's socket control
// the recording stand-in. Messages reach the view as the frame posts them, in network order.
#pragma once

#include <cstdint>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/MessageHeader.h"
#include "platform/base/Clock.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/MainView.h"
#include "table/PlayerTimeControl.h"
#include "tests/net/NetTest.h"

class TableViewTest : public NetTest {
protected:
    static constexpr std::uint32_t kMe = 1001;
    static constexpr std::uint32_t kOther = 1002;

    void SetUp() override {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        NetTest::SetUp();
        Reopen(1024, 768);
    }

    void TearDown() override {
        NetTest::TearDown();
        CPlayerTimeControl::DestroyInstance();
        SetScreenSize(1024, 768);
        CSkinManager::GetInstance()->LoadSkin();
        SetModuleFileNameOverride(nullptr);
    }

    // A new frame on a screen of that size, with the skin for it and both players seated before it
    // opens; the process's singletons went with the frame before.
    void Reopen(int cx, int cy, short mySeat = 0) {
        ReopenFrame([&] {
            SetScreenSize(cx, cy);
            CSkinManager::GetInstance()->LoadSkin();
            AddMe(kMe, mySeat);
            AddPerson(kOther, static_cast<short>(1 - mySeat), PERSONSTATUS_SEATED, "white", "White");
        });
    }

    // The clock moved on by the period that many times, the loop run after each.
    void Tick(UINT period, int times) {
        for (int i = 0; i < times; ++i) {
            CClock::Advance(period);
            Pump();
        }
    }

    CMainView& View() const { return frame->m_wndView; }
};
