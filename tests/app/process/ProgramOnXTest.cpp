#include <fstream>
#include <optional>
#include <vector>

#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/MessageBoxWindow.h"
#include "tests/app/SampleRecord.h"
#include "tests/app/process/ProgramFixture.h"
#include "tests/app/process/ScreenProbe.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"

// Xlib last: its macros clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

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
        ASSERT_TRUE(screen.Open(m_server.Name()));
    }

    CXvfbServer m_server;
    CScreenProbe screen;
    CScratchFolder m_records;
};

// The probe types the program's own GBK texts: each character arrives as its Unicode key symbol.
TEST_F(ProgramOnX, TheProbeTypesAGbkTextAsTheKeySymbolsOfItsCharacters) {
    Display* own = XOpenDisplay(m_server.Name().c_str());
    ASSERT_NE(own, nullptr);
    const Window window = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(own, window, KeyPressMask | ExposureMask);
    XMapWindow(own, window);
    XEvent event;
    XWindowEvent(own, window, ExposureMask, &event);  // mapped: keys under the pointer reach it

    screen.TypeAt(POINT{100, 50}, "a你好，五");
    screen.Sync();
    const std::vector<KeySym> wanted{'a', 0x1004F60, 0x100597D, 0x100FF0C, 0x1004E94};
    std::vector<KeySym> typed;
    while (typed.size() < wanted.size()) {
        XWindowEvent(own, window, KeyPressMask, &event);
        // This connection reads the key map first here, after the probe gave the characters keys.
        typed.push_back(XLookupKeysym(&event.xkey, 0));
    }
    EXPECT_EQ(typed, wanted);
    XCloseDisplay(own);
}

TEST_F(ProgramOnX, ARecordOpensTheTableWindowOnTheScreen) {
    CProgramProcess program({Sample()}, m_server.Name());
    std::optional<ShownWindow> table;
    ASSERT_TRUE(RunLoopUntil([&] {
        table = screen.Find(kTable);
        return table || !program.Running();
    })) << program.Output();
    ASSERT_TRUE(table) << program.Output();
    EXPECT_GE(table->rect.Width(), 1000) << "maximised";
    // Drawn: the board in the middle of the table is wood, not the server's black and white.
    const POINT middle = table->rect.CenterPoint();
    auto drawn = [&] {
        const COLORREF c = screen.PixelAt(middle);
        return c != RGB(0, 0, 0) && c != RGB(255, 255, 255) && c != CLR_INVALID;
    };
    EXPECT_TRUE(RunLoopUntil([&] { return drawn() || !program.Running(); }));
    EXPECT_TRUE(drawn());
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
    // The box: on top of the table, of the replica's size.
    auto shownBox = [&]() -> std::optional<ShownWindow> {
        const std::vector<ShownWindow> shown = screen.Windows();
        if (!shown.empty() && shown.back().title != kTable && shown.back().rect.Size() == size) {
            return shown.back();
        }
        return std::nullopt;
    };
    std::optional<ShownWindow> box;
    ASSERT_TRUE(RunLoopUntil([&] { return (box = shownBox()) || !program.Running(); })) << program.Output();
    ASSERT_TRUE(box) << program.Output();
    ASSERT_TRUE(screen.Find(kTable)) << "the table is open below the box";
    // Nobody answers: it stays while the program goes on running.
    for (int turn = 0; turn < 20; ++turn) {
        screen.Sync();
        ASSERT_TRUE(program.Running());
    }
    ASSERT_EQ(shownBox().value_or(ShownWindow{}).xid, box->xid);

    screen.Click(POINT{box->rect.left + button.x, box->rect.top + button.y});
    ASSERT_TRUE(RunLoopUntil([&] { return !shownBox() || !program.Running(); })) << program.Output();
    EXPECT_TRUE(program.Running()) << "the table stays open without a record";
    EXPECT_TRUE(screen.Find(kTable));
}

}  // namespace
