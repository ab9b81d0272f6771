// The avatar board in a plain parent window: its button band, clicks, tooltips, sizes, the
// Flash movie in place of a picture, the animation timer and what it shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DrawingHelpers.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Dc.h"
#include "tests/show/AvatarShowTest.h"
#include "tests/support/FakeFlashPlayer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ReferencePicture.h"

namespace {

CHeadlessScreen& Screen() {
    return CHeadlessScreen::Instance();
}

// Drives real boards through the headless screen. Clicks and moves are given in the board's own
// coordinates, turned into screen points and followed by Pump, so the board has handled them when
// the helper returns. Avatars arrive as message bodies through the manager.
class AvatarBoard : public AvatarShow {
protected:
    void TearDown() override {
        CFakeFlashPlayer::Unregister();
        // Environment variables belong to the process, so without this a later test would still
        // start the fake browser.
        unsetenv("TARVIK_BROWSER");
        unsetenv("TARVIK_FAKE_LOG");
        AvatarShow::TearDown();
    }

    // The program beside a copy of the build's avatar skin whose buttons are 30 x 20.
    std::unique_ptr<CProgramPath> WideButtons() {
        const std::string skin = m_program.Native("avactskin");
        // The copy comes first because it makes the folder, and because std::filesystem::copy
        // fails by default on a file that exists. The config written next then replaces the copied
        // one and leaves the build's skin as it was.
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/avactskin", skin);
        m_program.Put("avactskin/config.ini", "[avactboard]\r\navactbtnsize=30,20\r\n");
        // The callers hold the result in a local for the whole test, so the path stays in force
        // while the boards load.
        return std::make_unique<CProgramPath>(m_program.Windows("tarvik"));
    }

    // Every page the boards open, one line each, in the log the fake browser writes.
    void RecordPages() {
        // The browser is a shell script that appends its first argument to the log as one line. It
        // runs as a process of its own and learns the log's name from the environment; the mode
        // 0700 lets it be executed.
        const std::string browser = m_program.Native("browser");
        m_program.Put("browser", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$TARVIK_FAKE_LOG\"\n");
        chmod(browser.c_str(), 0700);
        setenv("TARVIK_BROWSER", browser.c_str(), 1);
        setenv("TARVIK_FAKE_LOG", m_program.Native("pages").c_str(), 1);
    }
    std::vector<std::string> Pages() const {
        std::vector<std::string> pages;
        // Until the first page is opened there is no log. The stream then fails to open and the
        // list is empty, which is what the steps without a page expect.
        std::ifstream in(m_program.Native("pages"));
        for (std::string line; std::getline(in, line);) {
            pages.push_back(line);
        }
        return pages;
    }
    // Waits for the browser started by the click, the real-time guard only failing a hung test.
    void AwaitPages(std::size_t n) {
        // Waits for at least n lines, so one page too many ends the wait as well and is then
        // caught by the comparison of the whole list.
        RunLoopUntil([&] { return Pages().size() >= n; });
    }

    void ClickAt(const CWnd& board, CPoint point) {
        ::ClientToScreen(board.GetSafeHwnd(), &point);
        Screen().Click(point);
        Pump();
    }
    void MoveTo(const CWnd& board, CPoint point) {
        ::ClientToScreen(board.GetSafeHwnd(), &point);
        Screen().MoveMouse(point);
        Pump();
    }
    static int VisibleTips() {
        int n = 0;
        for (HWND hwnd : Screen().Windows()) {
            char name[32] = {};
            GetClassName(hwnd, name, sizeof name);
            // Counts over the whole screen, so a second tooltip window left visible would show up
            // as 2. The class name is 16 characters long and fits the buffer uncut.
            n += std::string(name) == "tooltips_class32" && IsWindowVisible(hwnd) ? 1 : 0;
        }
        return n;
    }
    static CPoint Middle(const CRect& rect) { return rect.CenterPoint(); }

    void ShowAvatar(std::int32_t nUserId, const std::string& file, short nType) {
        // A body with a single record, given to the manager as the server's message would be. In
        // these tests type 0 is a picture and type 1 a Flash movie.
        const std::vector<BYTE> body = Body({Record(nUserId, file, nType)});
        manager->OnAvatarData(body.data(), static_cast<short>(body.size()));
        Pump();
    }

    CScratchFolder m_program;
};

TEST_F(AvatarBoard, ButtonsShareTheWidthInEqualGapsThatMayBeNegative) {
    auto program = WideButtons();
    struct Case {
        int nWidth;
        std::vector<std::pair<int, int>> spans;
    };
    // Five buttons of 30 take 150. At a width of 200 the remaining 50 make six gaps of 8, so the
    // buttons start at 8, 46, 84, 122 and 160, and the 2 left over widen the space at the right to
    // 10.
    const Case cases[] = {
        {200, {{8, 38}, {46, 76}, {84, 114}, {122, 152}, {160, 190}}},
        // (100 - 150) / 6 is -8, truncated toward zero: the buttons overlap.
        {100, {{-8, 22}, {14, 44}, {36, 66}, {58, 88}, {80, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        // The rectangle must be set before Load, which places the small board by it. Its height is
        // 236 - 30 = 206, so buttons 20 high span 186 to 206, and the avatar area ends at 186.
        listener.rects[kRival].small = CRect(10, 30, 10 + c.nWidth, 236);
        CAvactBoard* pBoard = Load().FindBoard(kRival);
        for (int i = 0; i < CAvactBoard::kButtonCount; ++i) {
            EXPECT_EQ(pBoard->GetButtonRect(i), CRect(c.spans[i].first, 186, c.spans[i].second, 206)) << i;
        }
        EXPECT_EQ(pBoard->GetAvatarArea(), CRect(0, 0, c.nWidth, 186));
    }
}

TEST_F(AvatarBoard, ClicksOpenThePagesTheActionBoardOrChangeTheSize) {
    auto program = WideButtons();
    RecordPages();
    listener.rects[kRival].small = CRect(10, 30, 210, 236);
    CAvactBoard& board = *Load().FindBoard(kRival);
    const std::string show = "https://site.example/zuqcom/show";
    const std::string finance = "https://site.example/zuqcom/finance/";
    struct Step {
        const char* name;
        CPoint point;
        const char* page;  // null: none
    };
    // The board is 200 wide, so the buttons lie as in the test above: 61 is in the second, 99 in
    // the third and 175 in the fifth, while 42 falls in the gap from 38 to 46 and counts as the
    // avatar.
    const Step steps[] = {
        {"the refresh button does nothing", CPoint(99, 196), nullptr},
        {"the avatar opens the show page", CPoint(100, 50), show.c_str()},
        {"so does the band between two buttons", CPoint(42, 196), show.c_str()},
        {"and the buy button", CPoint(61, 196), show.c_str()},
        {"the recharge button opens the recharge page", CPoint(175, 196), finance.c_str()},
    };
    // The pages add up over the steps and the whole list is compared each time. A page that a
    // silent click opened late would still break a later step.
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ClickAt(board, step.point);
        if (step.page != nullptr) {
            expected.push_back(step.page);
            AwaitPages(expected.size());
        }
        EXPECT_EQ(Pages(), expected);
    }

    ClickAt(board, CPoint(137, 196));
    // The listener is to get screen coordinates, so the same point is converted here on its own
    // for the comparison.
    CPoint screen(137, 196);
    ::ClientToScreen(board.GetSafeHwnd(), &screen);
    ASSERT_EQ(listener.actionBoards.size(), 1u);
    EXPECT_EQ(listener.actionBoards[0], (std::array<std::int32_t, 3>{screen.x, screen.y, kRival}))
        << "the action board for this player, at the click on the screen";

    ClickAt(board, CPoint(23, 196));
    EXPECT_TRUE(board.IsBig());
    EXPECT_EQ(Placed(board), listener.rects[kRival].big);
    // The lParam is 0, so a handler that looked for a COPYDATASTRUCT would read through a null
    // pointer. The message alone makes a big board small.
    EXPECT_EQ(board.SendMessage(WM_COPYDATA, 0, 0), 0) << "its data is not read";
    EXPECT_FALSE(board.IsBig());
    EXPECT_EQ(Placed(board), listener.rects[kRival].small);
    // Moved off its place first, since otherwise a board that ignored the message would pass too.
    board.MoveWindow(0, 0, 20, 20);
    board.SendMessage(WM_COPYDATA, 0, 0);
    EXPECT_EQ(Placed(board), listener.rects[kRival].small) << "a small board goes back to its place";

    // From here the lobby's settings have an install folder but no site, so the buy button has no
    // address to open.
    CLobbyRegistry withoutSite;
    withoutSite.SetAppPath(InstallFolder());
    ClickAt(board, CPoint(61, 196));
    // The site is set between two clicks and the second one uses it, so it is read at the click
    // and not kept from loading.
    withoutSite.SetText("WebSite", "https://other.example");
    ClickAt(board, CPoint(175, 196));
    expected.push_back("https://other.example/zuqcom/finance/");
    AwaitPages(expected.size());
    EXPECT_EQ(Pages(), expected) << "no site, no page";
}

TEST_F(AvatarBoard, PointingAtAButtonShowsItsTipAndLeavingItPopsIt) {
    CAvactBoard& board = *Load().FindBoard(kRival);
    // Starts over the avatar, so that the next move really enters the button.
    MoveTo(board, CPoint(60, 60));
    MoveTo(board, Middle(board.GetButtonRect(CAvactBoard::BUTTON_BUY)));
    // The tip appears only after a delay. The clock is moved by hand and Pump lets the timer that
    // has come due run.
    CClock::Advance(500);
    Pump();
    EXPECT_EQ(VisibleTips(), 1);
    MoveTo(board, CPoint(60, 60));
    EXPECT_EQ(VisibleTips(), 0) << "popped at once";
    MoveTo(board, Middle(board.GetButtonRect(CAvactBoard::BUTTON_SIZE)));
    CClock::Advance(500);
    Pump();
    EXPECT_EQ(VisibleTips(), 1) << "the same tooltip, its text replaced";
}

TEST_F(AvatarBoard, AMovieTakesThePicturesPlaceUntilAPictureComesBack) {
    Put("ZuqShow/show.swf", "FWS movie");
    Put("ZuqShow/other.swf", "FWS other");
    CFakeFlashPlayer::Register(true);
    CAvactBoard& board = *Load().FindBoard(kRival);
    // Kept to recognise the default picture later, when a movie cannot be shown.
    const CSize defaultSize = board.GetAvatarImage()->GetSize();

    ShowAvatar(kRival, "show.swf", 1);
    ASSERT_TRUE(board.HasFlashPlayer());
    ASSERT_NE(board.GetFlashHost(), nullptr);
    EXPECT_EQ(::GetParent(board.GetFlashHost()), board.GetSafeHwnd());
    EXPECT_EQ(GetDlgCtrlID(board.GetFlashHost()), 33005);
    CRect host;
    ::GetClientRect(board.GetFlashHost(), &host);
    EXPECT_EQ(host.Size(), board.GetAvatarArea().Size()) << "over the avatar, above the buttons";
    EXPECT_EQ(board.GetAvatarImage()->GetSize(), defaultSize) << "the picture stays beneath";

    // A second movie goes to the player already there: both paths are recorded in order, yet only
    // one player is alive.
    ShowAvatar(kRival, "other.swf", 1);
    EXPECT_EQ(CFakeFlashPlayer::Movies(),
              (std::vector<std::string>{AvatarFolder() + "show.swf", AvatarFolder() + "other.swf"}));
    EXPECT_EQ(CFakeFlashPlayer::Alive(), 1) << "the same player";

    ShowAvatar(kRival, "tiny.gif", 0);
    EXPECT_FALSE(board.HasFlashPlayer());
    EXPECT_EQ(board.GetFlashHost(), nullptr);
    EXPECT_EQ(CFakeFlashPlayer::Alive(), 0);
    EXPECT_EQ(board.GetAvatarImage()->GetSize(), CSize(kTinySide, kTinySide));

    // The first movie brings a player back, so the missing one has something to remove: player and
    // host must both go.
    ShowAvatar(kRival, "show.swf", 1);
    ShowAvatar(kRival, "gone.swf", 1);
    EXPECT_EQ(CFakeFlashPlayer::Alive(), 0) << "a missing movie gives the default picture";
    EXPECT_EQ(board.GetFlashHost(), nullptr);
    EXPECT_EQ(board.GetAvatarImage()->GetSize(), defaultSize);

    // The host window is made before the player proves unusable, so it exists while HasFlashPlayer
    // is false. The list of movies is empty although some were played earlier, as registering
    // starts it anew.
    CFakeFlashPlayer::Register(false);
    ShowAvatar(kRival, "show.swf", 1);
    EXPECT_NE(board.GetFlashHost(), nullptr) << "a player without its interface shows nothing";
    EXPECT_FALSE(board.HasFlashPlayer());
    EXPECT_TRUE(CFakeFlashPlayer::Movies().empty());

    CFakeFlashPlayer::Unregister();
    ShowAvatar(kRival, "show.swf", 1);
    EXPECT_EQ(board.GetFlashHost(), nullptr) << "no player installed: the default picture";
    // The type goes back from 1 to 0 with the default picture, so the board's record matches what
    // it shows.
    EXPECT_EQ(board.GetAvatarInfo().nAvatarType, 0);
    EXPECT_EQ(board.GetAvatarImage()->GetSize(), defaultSize);

    CFakeFlashPlayer::Register(true);
    AvatarInfo movie;
    movie.nUserId = kRival;
    movie.strAvatarPath = (AvatarFolder() + "show.swf").c_str();
    movie.nAvatarType = 1;
    // Made straight from an AvatarInfo, without a server record. This board never had a picture,
    // so GetAvatarImage gives null, unlike the board above, which kept its picture beneath the
    // movie.
    CAvactBoard made(manager.get(), &movie);
    ASSERT_TRUE(made.Create(CWnd::FromHandle(view)));
    EXPECT_TRUE(made.HasFlashPlayer()) << "a board made with a movie plays it";
    EXPECT_EQ(made.GetAvatarImage(), nullptr);
    EXPECT_EQ(CFakeFlashPlayer::Movies().back(), AvatarFolder() + "show.swf");
}

TEST_F(AvatarBoard, OnlyAnAnimatedPictureRepaintsOnTheTimer) {
    CAvactBoard& board = *Load().FindBoard(kRival);
    for (const auto& [file, bRepaints] : {std::pair{"scholar.gif", true}, std::pair{"dancer.png", false}}) {
        SCOPED_TRACE(file);
        ShowAvatar(kRival, file, 0);
        // Sent straight to the board, so no real timer has to fire. ShowAvatar has pumped already,
        // which leaves no older update area to be mistaken for the timer's.
        board.SendMessage(WM_TIMER, CAvactBoard::AVATAR_FRAME_TIMER);
        CRect dirty;
        // Must be read before Pump, which paints the board and empties the update area. FALSE
        // leaves the background unerased.
        EXPECT_EQ(GetUpdateRect(board.GetSafeHwnd(), &dirty, FALSE) != FALSE, bRepaints);
        if (bRepaints) {
            EXPECT_EQ(dirty, board.GetAvatarArea());
        }
        Pump();
    }
    // A null AvatarInfo must be borne; the same message with a real one then changes the picture.
    board.PostMessage(WM_AVATAR_UPDATE, 0, 0);
    Pump();
    AvatarInfo tiny;
    tiny.nUserId = kRival;
    tiny.strAvatarPath = (AvatarFolder() + "tiny.gif").c_str();
    board.SendMessage(WM_AVATAR_UPDATE, reinterpret_cast<WPARAM>(&tiny));
    EXPECT_EQ(board.GetAvatarImage()->GetSize(), CSize(kTinySide, kTinySide));
}

TEST_F(AvatarBoard, SmallBoardsShowTheMiddleOfTheAvatarAndBigOnesAllOfIt) {
    // The table's background behind the boards, as the view paints it.
    Handle(view, WM_PAINT, [](HWND hwnd, UINT, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        CDC dc;
        dc.Attach(BeginPaint(hwnd, &ps));
        CRect client;
        ::GetClientRect(hwnd, &client);
        DrawSkinBitmap(&dc, client, CSkinManager::GetInstance()->m_hbmFrmBack, client, nullptr);
        // The DC belongs to BeginPaint and is given back by EndPaint. Left attached, it would be
        // deleted by the CDC's destructor.
        dc.Detach();
        EndPaint(hwnd, &ps);
        return LRESULT{0};
    });
    // Over the skin's panels, the animation rectangle as the view grows it from the panel.
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    ::MoveWindow(view, 0, 0, 400, pSkin->m_szSize.cy, TRUE);
    // Each pair holds the small rectangle, then the big one. They are set before Load so that the
    // boards are placed over the skin's panels.
    listener.rects[kRival] = {CRect(6, 21, 156, 281), pSkin->m_rcTopShowRect};
    listener.rects[kMe] = {CRect(6, 440, 156, 700), pSkin->m_rcBottomShowRect};
    CAvactManager& m = Load();
    ShowAvatar(kRival, "scholar.gif", 0);
    ShowAvatar(kMe, "dancer.png", 0);
    // 130 x 206 against 150 wide and the core 180 high: 10 across, 40 - 13 down.
    EXPECT_EQ(m.FindBoard(kRival)->GetSmallSource(), CPoint(10, 27));
    // One board stays small and the other is big, so a single reference picture checks both ways
    // of drawing. Pump paints them before the comparison.
    m.SetBoardBig(kMe, true);
    Pump();
    ExpectLooksAsChecked(view, "avatar_boards");
}

}  // namespace
