// The show tool: how it reads the line the action manager writes, and the program as the client
// starts it: what it records, the picture it draws, and the copy-data message it sends back.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/ActionManager.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"
#include "tools/show/ShowLine.h"

namespace {

// The line is split from its end, so hashes in the path do no harm.
// "/C:\a#b\#rose.gif#-10#20#30#40#-5##0" gives, from the right, windowless 0, empty words, window
// -5 and the four edges; what is left, without the leading slash, is the path. Words therefore
// cannot hold a hash.
TEST(ShowLineTest, TheFieldsAreTheLastSevenHashesAndTheWindowMustBeANumber) {
    struct Case {
        const char* line;
        std::optional<ShowLine> expected;
    };
    auto line = [](std::string file, int l, int t, int r, int b, std::int32_t w, std::string words,
                   int windowless) {
        return ShowLine{std::move(file), l, t, r, b, w, std::move(words), windowless};
    };
    // An empty path and empty words are accepted, and so are line breaks in the words. The window
    // must be a whole number of 32 bits: 2147483647 passes, while 2147483648, 7a and an empty
    // field are refused. "/x#1#2#3#77#hi#1" has six hashes, one too few.
    const std::vector<Case> cases{
        {"/C:\\a\\rose.gif#1#2#3#4#77#hi#1", line("C:\\a\\rose.gif", 1, 2, 3, 4, 77, "hi", 1)},
        {"/C:\\a#b\\#rose.gif#-10#20#30#40#-5##0", line("C:\\a#b\\#rose.gif", -10, 20, 30, 40, -5, "", 0)},
        {"/x#1#2#3#4#77#words with blanks\r\nand lines#1",
         line("x", 1, 2, 3, 4, 77, "words with blanks\r\nand lines", 1)},
        {"/#1#2#3#4#2147483647##1", line("", 1, 2, 3, 4, 2147483647, "", 1)},
        {"/x#1#2#3#4##hi#1", std::nullopt},
        {"/x#1#2#3#4#7a#hi#1", std::nullopt},
        {"/x#1#2#3#4#2147483648#hi#1", std::nullopt},
        {"/x#1#2#3#77#hi#1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ShowLine> got = ShowLine::Parse(c.line);
        // Ends the test on a difference, so that below both sides hold a value or neither does.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->file, c.expected->file);
            EXPECT_EQ((std::vector<int>{got->left, got->top, got->right, got->bottom, got->window,
                                        got->windowless}),
                      (std::vector<int>{c.expected->left, c.expected->top, c.expected->right,
                                        c.expected->bottom, c.expected->window, c.expected->windowless}));
            EXPECT_EQ(got->words, c.expected->words);
        }
    }
}

// The writer and the reader tested together. Hashes in the path stay as they are, while each hash
// and quote in the words becomes a blank, which keeps the split from the right unambiguous: #1#2#
// "quoted" reads back with three blanks before quoted, one each for the hash, the blank and the
// quote.
TEST(ShowLineTest, TheActionManagersLineReadsBackWithHashesInThePathAndTheWords) {
    ActionItem item;
    item.m_strSwf = "C:\\lobby#1\\ZuqMagicAction\\a#b.gif";
    item.m_nWindowless = 0;
    ActionRecord record;
    std::strcpy(record.m_szText, "#1#2# \"quoted\"");
    const CString command = CActionManager::ShowCommandLine(
        "C:\\lobby#1\\ZuqFlashShow.exe", item, CRect(-5, 6, 7, 8), reinterpret_cast<HWND>(123), record);
    // What WinExec hands over: everything after the quoted path and its blank.
    const std::string argument = command.str().substr(command.str().find("\" ") + 2);
    const std::optional<ShowLine> line = ShowLine::Parse(argument);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->file, "C:\\lobby#1\\ZuqMagicAction\\a#b.gif");
    EXPECT_EQ(
        (std::vector<int>{line->left, line->top, line->right, line->bottom, line->window, line->windowless}),
        (std::vector<int>{-5, 6, 7, 8, 123, 0}));
    EXPECT_EQ(line->words, " 1 2   quoted ");
}

// The tool started by the test, its copy-data endpoint and a window that counts what it hears.
class ShowToolTest : public WindowTest {
protected:
    // The endpoint opens first, since its address is handed to the tool in the environment.
    // Everything must be set before a test starts the tool, because a process gets its environment
    // at its start.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(CCopyDataEndpoint::Instance().Open());
        copyData.Set(CCopyDataEndpoint::Instance().GetAddress().c_str());
        record.Set(folder.Native("record.txt").c_str());
        length.Set("0");
        // No picture is asked for unless a test names a file.
        picture.Set(nullptr);
        window = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        // Counts the messages only; their content is not looked at.
        Handle(window, WM_COPYDATA, [this](HWND, UINT, WPARAM, LPARAM) {
            ++heard;
            return LRESULT{0};
        });
    }
    void TearDown() override {
        CCopyDataEndpoint::Instance().Close();
        WindowTest::TearDown();
    }

    // Has the form the action manager writes. The rectangle from 10,20 to 150,160 is 140 by 140,
    // the size the picture test expects.
    std::string Line(const std::string& file, const std::string& words, int windowless) const {
        return "/" + file + "#10#20#150#160#" + std::to_string(reinterpret_cast<std::intptr_t>(window)) +
               "#" + words + "#" + std::to_string(windowless);
    }
    static std::string Show(const char* name) {
        return PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby") + "\\ZuqMagicAction\\" + name;
    }

    CScratchFolder folder;
    CEnvironmentGuard copyData{"TARVIK_COPYDATA"};
    CEnvironmentGuard record{"TARVIK_SHOWTOOL_RECORD"};
    CEnvironmentGuard length{"TARVIK_SHOWTOOL_LENGTH"};
    CEnvironmentGuard picture{"TARVIK_SHOWTOOL_PICTURE"};
    HWND window = nullptr;
    int heard = 0;
};

// One line has a word where the window's number belongs, one has no fields at all, and the last
// start has no argument. None of them may leave a record or send a message.
TEST_F(ShowToolTest, ALineWithoutAWindowIsRefusedWithStatusTwo) {
    for (const char* bad : {"/C:\\rose.gif#1#2#3#4#window#hi#1", "/C:\\rose.gif"}) {
        CProgramProcess tool({bad});
        EXPECT_EQ(tool.Wait(), 2) << bad;
        EXPECT_NE(tool.Output().find("no window"), std::string::npos) << tool.Output();
    }
    CProgramProcess bare({});
    EXPECT_EQ(bare.Wait(), 2);
    EXPECT_FALSE(folder.Exists("record.txt"));
    EXPECT_EQ(heard, 0);
}

TEST_F(ShowToolTest, TheFieldsAreRecordedAndTheWindowToldAlsoWhenTheShowCannotBePlayed) {
    const std::string words = std::string("送你\t一朵");
    // A show that plays, a file that does not exist and a folder. The tool must end with 0 and
    // tell the window in all three cases, so whoever waits for the message is not left waiting.
    for (const std::string& file :
         {Show("rose.gif"), Show("missing.gif"), PathMap::ToWindows(folder.Native())}) {
        SCOPED_TRACE(file);
        const int before = heard;
        CProgramProcess tool({Line(file, words, 1)});
        EXPECT_EQ(tool.Wait(), 0) << tool.Output();
        // The message is delivered by the test's loop, so the loop has to run; comparing with the
        // count taken before the start ties the message to this run.
        ASSERT_TRUE(RunLoopUntil([&] { return heard == before + 1; }));
    }
    const std::string id = std::to_string(reinterpret_cast<std::intptr_t>(window));
    // Fields are parted by tabs and records by line ends. A tab within the words is written as a
    // backslash and a t, so it cannot be taken for a separator.
    const std::string line = "\t10\t20\t150\t160\t" + id + "\t" + std::string("送你\\t一朵") + "\t1\n";
    // Doubles each backslash, as the record does: C:\a becomes C:\\a.
    auto escaped = [](std::string path) {
        std::string out;
        for (char c : path) {
            out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        return out;
    };
    // Three runs, three lines: the tool adds to the record and does not replace it.
    EXPECT_EQ(folder.Get("record.txt"), escaped(Show("rose.gif")) + line + escaped(Show("missing.gif")) +
                                            line + escaped(PathMap::ToWindows(folder.Native())) + line);
}

// The first frame as the tool draws it: a show on a plain ground, its words along the bottom.
TEST_F(ShowToolTest, TheFirstFrameWithItsWordsLooksAsChecked) {
    // A relative path, so the test depends on the folder it is run from.
    const std::string reference = "data/egg_with_words.png";
    const std::string drawn = folder.Native("drawn.png");
    picture.Set(drawn.c_str());
    CProgramProcess tool({Line(Show("egg.gif"), std::string("接招吧！——小明"), 0)});
    ASSERT_EQ(tool.Wait(), 0) << tool.Output();
    ASSERT_TRUE(std::filesystem::exists(drawn));
    // A missing reference is written from this run's drawing, and the test still fails, so a new
    // picture cannot pass before someone has looked at it. The next run compares against it.
    if (!std::filesystem::exists(reference)) {
        std::filesystem::copy_file(drawn, reference);
        FAIL() << reference << " was missing and has been written: check it by eye";
    }
    const PngPixels want = ReadPng(reference);
    const PngPixels got = ReadPng(drawn);
    ASSERT_EQ(got.width, 140);
    ASSERT_EQ(got.height, 140);
    // Pixel for pixel, without tolerance: any change to the drawing of the frame or its words
    // needs a new reference.
    EXPECT_EQ(got.pixels, want.pixels);
}

}  // namespace
