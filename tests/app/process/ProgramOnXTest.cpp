#include <fstream>
#include <optional>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/MessageBoxWindow.h"
#include "tests/app/SampleRecord.h"
#include "tests/app/process/ProgramFixture.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"

// Xlib last: its macros clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// A top-level window of the X server as another client sees it.
struct Shown {
    Window xid;
    CRect rect;
    // In GBK, as the program names its windows.
    std::string title;
};

// The table's window: the frame, with the table's title.
const char kTable[] = "五子棋";

// The program on a private X server, looked at and clicked through a connection of the test's own.
class ProgramOnX : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::string failure;
        if (!m_server.Start(1024, 768, &failure)) {
            GTEST_SKIP() << "Xvfb cannot start: " << failure;
        }
        m_probe = XOpenDisplay(m_server.Name().c_str());
        ASSERT_NE(m_probe, nullptr);
        // A window the program destroys while it is looked at is no failure (Xlib's own handler
        // would end the test's process).
        m_previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        if (m_probe != nullptr) {
            XCloseDisplay(m_probe);
            XSetErrorHandler(m_previousHandler);
        }
        ProgramTest::TearDown();
    }

    // The mapped top-level windows, bottom first.
    std::vector<Shown> Windows() const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Shown> shown;
        XQueryTree(m_probe, DefaultRootWindow(m_probe), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(m_probe, children[i], &a) != 0 && a.map_state == IsViewable) {
                shown.push_back(Shown{children[i], CRect(a.x, a.y, a.x + a.width, a.y + a.height),
                                      Gbk::FromUtf8(Title(children[i]))});
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return shown;
    }
    std::optional<Shown> Find(const std::string& title) const {
        for (const Shown& w : Windows()) {
            if (w.title == title) {
                return w;
            }
        }
        return std::nullopt;
    }
    std::string Title(Window xid) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_probe, xid, XInternAtom(m_probe, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(m_probe, "UTF8_STRING", False), &type, &format, &count, &after, &data);
        std::string title = data != nullptr ? std::string(reinterpret_cast<char*>(data), count) : "";
        if (data != nullptr) {
            XFree(data);
        }
        return title;
    }
    void Click(POINT p) const {
        XTestFakeMotionEvent(m_probe, DefaultScreen(m_probe), p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(m_probe, Button1, True, CurrentTime);
        XTestFakeButtonEvent(m_probe, Button1, False, CurrentTime);
        XFlush(m_probe);
    }

    CXvfbServer m_server;
    Display* m_probe = nullptr;
    XErrorHandler m_previousHandler = nullptr;
    CScratchFolder m_records;
};

TEST_F(ProgramOnX, ARecordOpensTheTableWindowOnTheScreen) {
    CProgramProcess program({Sample()}, m_server.Name());
    std::optional<Shown> table;
    ASSERT_TRUE(RunLoopUntil([&] {
        table = Find(kTable);
        return table || !program.Running();
    })) << program.Output();
    ASSERT_TRUE(table) << program.Output();
    EXPECT_GE(table->rect.Width(), 1000) << "maximised";
    EXPECT_TRUE(program.Running());
}

TEST_F(ProgramOnX, AMessageBoxTheProgramRaisesWaitsUntilAClickAnswersIt) {
    const char kText[] = "不存在走子纪录，不能续盘！";
    GameRecord empty = SampleGame();
    empty.m_vecMoves.clear();
    const std::vector<char> bytes = RecordBytes(empty);
    const std::string path = m_records.Native("empty.wzr");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Where the box's button lies in the box: the same box made here, on the headless screen.
    CPoint button;
    CSize size;
    {
        CMessageBoxWindow replica(nullptr, kText, "replica", MB_OK);
        HWND hwnd = FindWindow(nullptr, "replica");
        ASSERT_NE(hwnd, nullptr);
        ASSERT_EQ(replica.ButtonCount(), 1u);
        CRect window;
        GetWindowRect(hwnd, &window);
        button = replica.ButtonRect(0).CenterPoint();
        ClientToScreen(hwnd, &button);
        button.Offset(-window.left, -window.top);
        size = window.Size();
    }

    CProgramProcess program({path}, m_server.Name());
    std::optional<Shown> box;
    ASSERT_TRUE(RunLoopUntil([&] {
        const std::vector<Shown> shown = Windows();
        box = shown.size() >= 2 && shown.back().title != kTable ? std::optional(shown.back()) : std::nullopt;
        return box || !program.Running();
    })) << program.Output();
    ASSERT_TRUE(box) << program.Output();
    ASSERT_TRUE(Find(kTable)) << "the table is open below the box";
    ASSERT_EQ(box->rect.Size(), size);
    // Nobody answers: it stays while the program goes on running.
    for (int turn = 0; turn < 20; ++turn) {
        XSync(m_probe, False);
        ASSERT_TRUE(program.Running());
    }
    ASSERT_EQ(Windows().back().xid, box->xid);

    Click(POINT{box->rect.left + button.x, box->rect.top + button.y});
    ASSERT_TRUE(RunLoopUntil([&] { return Windows().size() == 1 || !program.Running(); }))
        << program.Output();
    EXPECT_TRUE(program.Running()) << "the table stays open without a record";
    EXPECT_TRUE(Find(kTable));
}

}  // namespace
