// The fixture of the table's panels and dialogs: the application with a main window that owns the
// dialogs, the sound setting put back after each test, and what was played.
#pragma once

#include <memory>

#include "app/Settings.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/WinApp.h"
#include "platform/sound/SoundRecorder.h"
#include "tests/support/WindowTest.h"

class UiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_bSound = g_bSound;
        main = std::make_unique<CWnd>();
        ASSERT_TRUE(
            main->CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 0));
        app.m_pMainWnd = main.get();
    }
    void TearDown() override {
        Pump();
        app.m_pMainWnd = nullptr;
        WindowTest::TearDown();
        main.reset();
        g_bSound = m_bSound;
    }

    static CHeadlessScreen& Screen() { return CHeadlessScreen::Instance(); }

    // Puts the pointer there; moves go to the window under it.
    void MoveTo(POINT screen) {
        Screen().MoveMouse(screen);
        Pump();
    }

    CWinApp app{"Tarvik"};
    std::unique_ptr<CWnd> main;
    CSoundRecorder sounds;

private:
    bool m_bSound = true;
};
