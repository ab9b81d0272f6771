/*
 * Routes the messages of the three test window classes through one static Proc, which logs each
 * and then calls the handler set for that window and message, or DefWindowProc. Tests make
 * windows, set handlers, dispatch with Pump and then query the log. Proc finds the running test
 * through g_current, which SetUp sets before there are windows and TearDown clears after they are
 * gone.
 */
#include "tests/support/WindowTest.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/controls/Chat.h"
#include "platform/controls/PersonList.h"
#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/wm/InputManager.h"

namespace {

// The fixture whose log and handlers Proc uses; null outside a test, when messages get only the
// default treatment.
WindowTest* g_current = nullptr;

// Generous: a pump that never ends means a window that never validates what it paints.
constexpr int kMaxPumped = 100000;

void RegisterTestClass(const char* name, UINT style, LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM)) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);  // 0 once registered by an earlier test
}

}  // namespace

void WindowTest::SetUp() {
    g_current = this;
    // From here time is the manual clock's, starting at 100000, until TearDown restores the real
    // one.
    CClock::UseManual(100000);
    SetScreenSize(1024, 768);
    // Sounds are known by their WAVE ids, as the program's start arranges.
    SetWaveResourceLookup(&FindWaveResource);
    // The table's panels host the controls the program's start registers.
    RegisterChatControl();
    RegisterPersonListControl();
    RegisterTestClass(kClass, CS_DBLCLKS, Proc);
    RegisterTestClass(kPlainClass, 0, Proc);
    RegisterTestClass(kRedrawClass, CS_HREDRAW | CS_VREDRAW, Proc);
}

void WindowTest::TearDown() {
    // Goes first, because destroying windows sends messages and a handler may refer to locals of
    // the test body, which has already returned.
    m_handlers.clear();
    ReleaseCapture();
    // Asks for the top window afresh each time, since destroying one can take its owned windows
    // with it.
    while (HWND top = GetTopWindow(nullptr)) {
        DestroyWindow(top);
    }
    MSG msg;
    // Drops the messages without dispatching them.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    CInputManager::Instance().ForgetInput();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Follows the destruction above, which itself adds entries through Proc.
    m_log.clear();
    g_current = nullptr;
    CClock::UseReal();
}

LRESULT WindowTest::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_current == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Logged before it is handled, so messages sent from within a handler come after the one that
    // caused them.
    g_current->m_log.push_back(LoggedMessage{hwnd, message, wParam, lParam});
    // Handlers are keyed by the window, so messages sent during CreateWindowEx, before the test
    // has the handle, normally go to DefWindowProc.
    auto it = g_current->m_handlers.find({hwnd, message});
    if (it != g_current->m_handlers.end()) {
        Handler handler = it->second;  // the handler may replace itself
        return handler(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND WindowTest::MakeWindow(DWORD style, const RECT& rect, HWND parent, UINT id, DWORD exStyle,
                            const char* className, const char* text) {
    // For a child window this parameter carries the control id; for other windows it is a menu
    // handle, so id should stay 0 there.
    HMENU menu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id));
    // The rectangle gives edges, the call wants a size: {10, 20, 110, 70} makes a window of 100 by
    // 50.
    return CreateWindowEx(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, menu, nullptr, nullptr);
}

void WindowTest::Handle(HWND hwnd, UINT message, Handler handler) {
    m_handlers[{hwnd, message}] = std::move(handler);
}

void WindowTest::Mark(HWND hwnd, WPARAM what) {
    // Goes straight into the log, not through the queue, so it stands exactly where the test
    // reached it; what is kept in wParam.
    m_log.push_back(LoggedMessage{hwnd, kMark, what, 0});
}

int WindowTest::Pump() {
    int count = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Posts the character messages for key presses, which this same loop then picks up and
        // counts.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (++count > kMaxPumped) {
            ADD_FAILURE() << "the loop never became idle";
            break;
        }
    }
    return count;
}

std::vector<LoggedMessage> WindowTest::Log(HWND hwnd, std::vector<UINT> kinds) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : m_log) {
        // An empty list of kinds lets every message of the window through, marks included.
        if (m.hwnd == hwnd &&
            (kinds.empty() || std::find(kinds.begin(), kinds.end(), m.message) != kinds.end())) {
            out.push_back(m);
        }
    }
    return out;
}

std::vector<UINT> WindowTest::Kinds(HWND hwnd, std::vector<UINT> kinds) const {
    std::vector<UINT> out;
    for (const LoggedMessage& m : Log(hwnd, std::move(kinds))) {
        out.push_back(m.message);
    }
    return out;
}

std::vector<std::pair<HWND, UINT>> WindowTest::Sequence(std::vector<UINT> kinds) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (const LoggedMessage& m : m_log) {
        // Unlike in Log, an empty list matches nothing here.
        if (std::find(kinds.begin(), kinds.end(), m.message) != kinds.end()) {
            out.emplace_back(m.hwnd, m.message);
        }
    }
    return out;
}
