// A fixture for tests of windows: windows of a logging test class, per-window handlers, a pump
// that dispatches until the loop is idle, and the manual clock. Every window left over is
// destroyed and every queued message dropped when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/wm/Window.h"

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
public:
    // A handler answers instead of DefWindowProc.
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    // Classes of the test windows: double clicks; no double clicks; redrawn whole on resizing.
    static constexpr const char* kClass = "TestWindow";
    static constexpr const char* kPlainClass = "TestPlainWindow";
    static constexpr const char* kRedrawClass = "TestRedrawWindow";
    // A log entry the test writes itself (Mark), to place events among the messages.
    static constexpr UINT kMark = 0xFFFF0000u;

    HWND MakeWindow(DWORD style, const RECT& rect, HWND parent = nullptr, UINT id = 0, DWORD exStyle = 0,
                    const char* className = kClass, const char* text = "");
    void Handle(HWND hwnd, UINT message, Handler handler);
    void Mark(HWND hwnd, WPARAM what);

    // Dispatches what the loop has now, without waiting; returns how many messages it dispatched.
    int Pump();

    // The messages a window got, in order, of the kinds asked for (all when none is named; ask
    // for kMark to see the marks).
    std::vector<LoggedMessage> Log(HWND hwnd, std::vector<UINT> kinds) const;
    std::vector<UINT> Kinds(HWND hwnd, std::vector<UINT> kinds) const;
    // Every message of those kinds to any window, in order, as (window, message).
    std::vector<std::pair<HWND, UINT>> Sequence(std::vector<UINT> kinds) const;
    void ClearLog() { m_log.clear(); }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<LoggedMessage> m_log;
    std::map<std::pair<HWND, UINT>, Handler> m_handlers;
};
