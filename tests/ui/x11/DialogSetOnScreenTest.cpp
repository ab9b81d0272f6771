/*
 * Runs the options dialog against a private Xvfb and checks that unticking its top-most box
 * reaches the frame's X window. The dialog unticks the box and confirms itself, so DoModal returns
 * without a user. The frame's state is then read over a second X connection, which sees what the
 * server holds rather than what the layer believes. The display must be started before that
 * connection is opened and used.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/display/Display.h"
#include "platform/display/x11/X11Display.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/WinApp.h"
#include "tests/app/ProgramPath.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"
#include "ui/DialogSet.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

class CUncheckingDialogSet : public CDialogSet {
protected:
    BOOL OnInitDialog() override {
        BOOL result = CDialogSet::OnInitDialog();
        // OK is posted, not sent: the command is taken from the queue after this method has
        // returned, when the dialog is fully set up.
        CheckDlgButton(IDC_ON_TOP, BST_UNCHECKED);
        ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return result;
    }
};

// The frame's X window, as another client sees it on a private Xvfb.
class DialogSetOnScreenTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!m_server.Start(1024, 768, &m_failure)) {
            GTEST_SKIP() << "Xvfb cannot start: " << m_failure;
        }
        // Both variables must be set before StartDisplay.
        setenv("DISPLAY", m_server.Name().c_str(), 1);
        setenv("TARVIK_DISPLAY", "x11", 1);  // ctest asks for the headless screen
        ASSERT_EQ(StartDisplay(), DisplayKind::X11);
        m_probe = XOpenDisplay(m_server.Name().c_str());
        ASSERT_NE(m_probe, nullptr);
    }
    void TearDown() override {
        WindowTest::TearDown();
        CX11Display::Instance().Close();
        // TearDown also runs after a skipped or failed SetUp, when the probe may never have been
        // opened.
        if (m_probe != nullptr) {
            XCloseDisplay(m_probe);
        }
        g_bShowOnTop = false;
    }
    void Settle() {
        // Pumping can cause X traffic and the reverse, so both repeat until neither has work; 100
        // rounds bound the wait.
        for (int round = 0; round < 100 && (Pump() > 0 || CX11Display::Instance().Flush()); ++round) {
        }
    }
    // The atoms of the window's _NET_WM_STATE.
    std::vector<Atom> State(HWND hwnd) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> atoms;
        if (XGetWindowProperty(m_probe, CX11Display::Instance().WindowOf(hwnd),
                               XInternAtom(m_probe, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            // Xlib hands 32-bit format items over as longs, the width of Atom, so the cast fits. A
            // window without the property leaves the list empty.
            const auto* items = reinterpret_cast<const Atom*>(data);
            atoms.assign(items, items + count);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return atoms;
    }

    CXvfbServer m_server;
    std::string m_failure;
    Display* m_probe = nullptr;
    CScratchFolder m_folder;
    // Built from m_folder, so it must stay declared after it.
    CProgramPath m_program{m_folder.Windows("tarvik")};
};

TEST_F(DialogSetOnScreenTest, UncheckingTopMostTakesTheAboveStateFromTheFrameAtOnce) {
    CWinApp app("Options Test");
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(WS_EX_TOPMOST, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(100, 100, 500, 400), nullptr, 0));
    app.m_pMainWnd = &frame;
    g_bShowOnTop = true;
    ASSERT_TRUE(RunLoopUntil([&] { return CX11Display::Instance().IsExposed(frame.GetSafeHwnd()); }));
    Settle();
    const Atom above = XInternAtom(m_probe, "_NET_WM_STATE_ABOVE", False);
    EXPECT_EQ(State(frame.GetSafeHwnd()), std::vector<Atom>{above});

    CUncheckingDialogSet dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    Settle();
    EXPECT_FALSE(g_bShowOnTop);
    EXPECT_EQ(State(frame.GetSafeHwnd()), std::vector<Atom>{});
    // The 19 characters before it are the section line (10) and the sound line (9), so the setting
    // must follow them directly.
    EXPECT_EQ(m_folder.Get("Tarvik.ini").find("showontop=0"), std::string("[tarvik]\r\nsound=1\r\n").size());
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

}  // namespace
