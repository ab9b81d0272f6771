#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/IniFile.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/PathMap.h"
#include "platform/gdi/PngWriter.h"
#include "platform/mfc/MessageBoxWindow.h"
#include "platform/wm/ScreenMetrics.h"
#include "platform/wm/Window.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/app/process/ScreenProbe.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TableServerProcess.h"
#include "tests/system/TableLook.h"
#include "tests/system/TableUser.h"

namespace {

constexpr short kDesk = 1;
// A desk whose players have hardly any time.
constexpr short kHurriedDesk = 2;
// The room's rule: free, or with Black's forbidden moves.
constexpr short kFreeRule = 1;
constexpr short kForbiddenRule = 0;

// What the driver needs of the skin's layout, read from the skin the table loads on that screen.
struct SkinLayout {
    CRect board;
    POINT offset{};
    SIZE interval{};
    CRect bar;
    SIZE button{};
    SIZE buttonInterval{};
    int buttonColumns = 1;
    CRect chat;
    // The caption's "离开".
    CRect leave;

    explicit SkinLayout(int screenWidth) {
        CIniFile ini;
        const std::string folder = PathMap::ToWindows(std::string(TARVIK_SOURCE_DIR "/res/skin/image/") +
                                                      (screenWidth >= 1024 ? "1024" : "800")) +
                                   "\\";
        ini.SetPath(folder.c_str());
        ini.SetName("config");
        EXPECT_TRUE(ini.OpenRead());
        ini.ReadRect("chess", "chessboardrect", board);
        ini.ReadPoint("chess", "chessoffset", offset);
        ini.ReadSize("chess", "pieceintervalsize", interval);
        ini.ReadRect("chess", "buttonboardrect", bar);
        ini.ReadSize("chess", "buttonsize", button);
        ini.ReadSize("chess", "buttonintervalsize", buttonInterval);
        ini.ReadInt("chess", "buttoncol", buttonColumns);
        ini.ReadRect("chess", "chatrect", chat);
        POINT exitPoint{};
        SIZE exitSize{};
        ini.ReadPoint("chess", "exitbuttonpoint", exitPoint);
        ini.ReadSize("chess", "exitbuttonsize", exitSize);
        leave = CRect(exitPoint, exitSize);
    }

    // An intersection of the board in the view.
    POINT Point(int x, int y) const {
        return POINT{board.left + offset.x + x * interval.cx, board.top + offset.y + y * interval.cy};
    }
};

// A position as a board must show it, row by row from the board's top: '.' free, 'X' Black, 'O' White.
using Position = std::string;

Position EmptyBoard() {
    return Position(15 * 15, '.');
}

void Put(Position& position, int x, int y, char stone) {
    position[static_cast<std::size_t>(y) * 15 + x] = stone;
}

std::string Rows(const Position& position) {
    if (position.size() != 15 * 15) {
        return " nothing readable";
    }
    std::string rows;
    for (int y = 0; y < 15; ++y) {
        rows += "\n" + position.substr(static_cast<std::size_t>(y) * 15, 15);
    }
    return rows;
}

// Whether the screen's picture shows the one drawn here: the same pixels, but for a stray few, at
// that place of the picture.
bool Shows(const CSurface& shown, const CSurface& drawn, int atX = 0, int atY = 0) {
    if (atX < 0 || atY < 0 || atX + drawn.Width() > shown.Width() || atY + drawn.Height() > shown.Height()) {
        return false;
    }
    int astray = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            const CSurface::Pixel a = shown.At(atX + x, atY + y);
            const CSurface::Pixel b = drawn.At(x, y);
            for (int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                    40) {
                    if (++astray > 2) {
                        return false;
                    }
                    break;
                }
            }
        }
    }
    return true;
}

// Polls until done or the time is up, without failing: for steps that are retried.
bool Within(std::int64_t ms, const std::function<bool()>& done) {
    const std::int64_t end = RealMs() + ms;
    while (!done()) {
        if (RealMs() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// The system on a private X screen of the given width: the real table server with its control
// channel and a roster of its own, and the users who come to desk 1 through their lobbies.
class SystemTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The tables the lobbies start detached become the test's children.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        const int width = GetParam();
        std::string failure;
        if (!m_x.Start(width, width >= 1024 ? 768 : 600, &failure)) {
            GTEST_SKIP() << "Xvfb cannot start: " << failure;
        }
        ASSERT_TRUE(screen.Open(m_x.Name()));
        layout = std::make_unique<SkinLayout>(width);
        look = std::make_unique<CTableLook>(width, width >= 1024 ? 768 : 600);
        m_files.Put("roster.ini",
                    Gbk::ToUtf8("[1001]\nusername = black\nnickname = " + Black().nickName +
                                "\nscore = 100\n[1002]\nusername = white\nnickname = " + White().nickName +
                                "\nscore = 100\n[1003]\nusername = watcher\n"
                                "nickname = " +
                                Watcher().nickName + "\n"));
        m_files.Put("server.ini",
                    "[server]\nbind = 127.0.0.1\nroster = roster.ini\nrecover_done_delay_ms = 100\n"
                    "[table]\ntotal = " +
                        std::to_string(kTotal) + "\nextra = 0\ncountdown = " + std::to_string(kCountdown) +
                        "\nmin_moves = 1\n[table " + std::to_string(kHurriedDesk) +
                        "]\ntotal = " + std::to_string(kHurriedTotal) +
                        "\ncountdown = " + std::to_string(kHurriedCountdown) + "\n");
        server = std::make_unique<CTableServerProcess>(std::vector<std::string>{
            "--config", m_files.Native("server.ini"), "--port", "0", "--control", "stdin"});
        m_nPort = server->ReadListeningPort();
        ASSERT_GT(m_nPort, 0);
        m_recordsBefore = Records();
    }

    void TearDown() override {
        users.clear();
        server.reset();
        // What the tables saved is theirs to keep, not the build's.
        for (const std::filesystem::path& saved : NewRecords()) {
            std::error_code ignored;
            std::filesystem::remove(saved, ignored);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    // The users; the nicknames tell the tests apart, whose tables, run side by side, save their
    // records in the same folder, named after them.
    std::string Mark() const {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        char hash[8];
        std::snprintf(hash, sizeof hash, "%04zx", std::hash<std::string>{}(test)&0xFFFF);
        return "w" + std::to_string(GetParam()) + hash;
    }
    DeskPlace Black() const { return DeskPlace{1001, "black", "黑方" + Mark(), 0}; }
    DeskPlace White() const { return DeskPlace{1002, "white", "白方" + Mark(), 1}; }
    // Watching Black's seat, the first watcher.
    DeskPlace Watcher() const { return DeskPlace{1003, "watcher", "观众" + Mark(), 0, 0}; }

    // The records in the program's folder, where the tables save them at the end of a game as the
    // settings say by default.
    static std::vector<std::filesystem::path> Records() {
        std::vector<std::filesystem::path> found;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(TARVIK_BINARY).parent_path(), ignored)) {
            if (entry.path().extension() == ".wzr") {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Those of this test's users saved since it began.
    std::vector<std::filesystem::path> NewRecords() const {
        const std::vector<std::filesystem::path> now = Records();
        std::vector<std::filesystem::path> saved;
        std::set_difference(now.begin(), now.end(), m_recordsBefore.begin(), m_recordsBefore.end(),
                            std::back_inserter(saved));
        saved.erase(std::remove_if(saved.begin(), saved.end(),
                                   [&](const std::filesystem::path& p) {
                                       return p.filename().string().find(Mark() + "_") == std::string::npos;
                                   }),
                    saved.end());
        return saved;
    }

    CTableUser& Arrive(const DeskPlace& me, const std::vector<DeskPlace>& others, short desk = kDesk,
                       short subType = kFreeRule) {
        users.push_back(std::make_unique<CTableUser>(me, others, desk, subType, m_nPort, m_x.Name()));
        CTableUser& user = *users.back();
        EXPECT_TRUE(user.Start(screen)) << user.LobbyOutput();
        return user;
    }

    // The user's window on top, as the pointer's click on it would put it.
    void Show(const CTableUser& user) {
        if (m_nShown != user.Window().xid) {
            screen.Raise(user.Window().xid);
            m_nShown = user.Window().xid;
        }
    }

    // What the user's board shows now, read at every intersection; empty when it cannot be read.
    Position Shown(const CTableUser& user) const {
        const auto picture = screen.Grab(user.At(layout->board));
        if (picture == nullptr) {
            return "";
        }
        return Read(*layout, [&](int x, int y) { return picture->At(x, y); });
    }
    // The board of a picture, its pixels given in the board's coordinates.
    static Position Read(const SkinLayout& skin, const std::function<CSurface::Pixel(int, int)>& pixelAt) {
        const SkinLayout* layout = &skin;
        // Inside the stone, off the lines and the star points.
        const int d = std::max<int>(3, static_cast<int>(layout->interval.cx / 6));
        Position position = EmptyBoard();
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const POINT at{layout->offset.x + x * layout->interval.cx,
                               layout->offset.y + y * layout->interval.cy};
                int r = 0;
                int g = 0;
                int b = 0;
                for (const POINT& p : {POINT{-d, -d}, POINT{d, -d}, POINT{-d, d}, POINT{d, d}}) {
                    const CSurface::Pixel pixel = pixelAt(at.x + p.x, at.y + p.y);
                    if (pixel == CScreenProbe::kUnpainted) {
                        return "";
                    }
                    r += static_cast<int>((pixel >> 16) & 0xFF);
                    g += static_cast<int>((pixel >> 8) & 0xFF);
                    b += static_cast<int>(pixel & 0xFF);
                }
                r /= 4;
                g /= 4;
                b /= 4;
                // The wood is yellow (blue far below red); the stones are grey, dark or light.
                if (std::max({r, g, b}) < 130) {
                    Put(position, x, y, 'X');
                } else if (std::min({r, g, b}) > 180 && r - b < 30) {
                    Put(position, x, y, 'O');
                }
            }
        }
        return position;
    }

    // Waits, the user's window on top, until the board shows the position; a failure keeps the picture.
    void ExpectBoard(CTableUser& user, const Position& expected, const std::string& name) {
        Show(user);
        Position shown;
        if (Within(10000, [&] {
                screen.Sync();
                return (shown = Shown(user)) == expected;
            })) {
            return;
        }
        Keep(user, name);
        ADD_FAILURE() << user.Me().userName << "'s board shows" << Rows(shown) << "\nnot" << Rows(expected)
                      << "\n(picture " << name << ".png in the temporary folder)";
    }

    // Waits, the user's window on top, until the board's rows above the result shown over its middle
    // show the game's; a failure keeps the picture.
    void ExpectRowsAbove(CTableUser& user, const Position& game, int rows, const std::string& name) {
        Show(user);
        const std::size_t above = static_cast<std::size_t>(rows) * 15;
        Position shown;
        if (Within(10000, [&] {
                screen.Sync();
                shown = Shown(user);
                return shown.size() == game.size() && shown.substr(0, above) == game.substr(0, above);
            })) {
            return;
        }
        Keep(user, name);
        ADD_FAILURE() << user.Me().userName << "'s board shows" << Rows(shown) << "\nnot, in its first "
                      << rows << " rows," << Rows(game) << "\n(picture " << name
                      << ".png in the temporary folder)";
    }

    // The desk's state as the server tells it; empty when it has no table there.
    nlohmann::json DeskState(short desk) const {
        const nlohmann::json state = nlohmann::json::parse(server->Command("state"), nullptr, false);
        if (state.is_discarded()) {
            return {};
        }
        for (const nlohmann::json& table : state["tables"]) {
            if (table["desk"] == desk) {
                return table;
            }
        }
        return {};
    }

    // The text the field shows in that colour, read from the screen.
    bool FieldShows(const CTableUser& user, CTableLook::Field field, const std::string& text,
                    COLORREF colour) const {
        const auto picture = screen.Grab(user.At(look->Rect(field)));
        const auto drawn = look->Panel(field, text, colour);
        return picture != nullptr && drawn != nullptr && Shows(*picture, *drawn);
    }
    // The seconds a panel's total-time field shows, of those up to a quarter of an hour; -1 for none.
    int ReadClock(const CTableUser& user, CTableLook::Field field, COLORREF colour) const {
        const auto picture = screen.Grab(user.At(look->Rect(field)));
        for (int seconds = 0; picture != nullptr && seconds < 900; ++seconds) {
            const auto drawn = look->Panel(field, CTableLook::MinutesSeconds(seconds), colour);
            if (drawn != nullptr && Shows(*picture, *drawn)) {
                return seconds;
            }
        }
        return -1;
    }
    // The seconds the move's clock shows, counting down once the total is used.
    static int PaceShown(int used, int elapsed, int total, int countdown) {
        if (used >= total) {
            return std::max(countdown - elapsed, 0);
        }
        return std::max(used + elapsed <= total ? countdown : total + countdown - used - elapsed, 0);
    }

    // Waits, the user's window on top, until the players' panels show the names as the roster has
    // them and the clocks as the server counts them: the seconds each seat's moves reported, and
    // for the seat to move those of the move in progress (a table's clock ticks on its own: it may
    // be early by one, and late by a second or two, and a tenth more on a long move, its ticks
    // coming a little late each under load); the other player on top, the user below.
    void ExpectPanels(CTableUser& user, const DeskPlace& opponent, short desk, const std::string& name) {
        ExpectPanels(user, opponent, user.Me(), desk, name);
    }
    // The same with the players on top and below given: a watcher sees the watched seat below.
    void ExpectPanels(CTableUser& user, const DeskPlace& top, const DeskPlace& bottom, short desk,
                      const std::string& name) {
        using Field = CTableLook::Field;
        const int total = desk == kHurriedDesk ? kHurriedTotal : kTotal;
        const int countdown = desk == kHurriedDesk ? kHurriedCountdown : kCountdown;
        Show(user);
        std::string wrong;
        // The clocks found wrong, read once the time is up.
        struct WrongClock {
            std::string who;
            Field field;
            COLORREF colour;
        };
        std::vector<WrongClock> clocks;
        const bool shown = Within(15000, [&] {
            screen.Sync();
            wrong.clear();
            clocks.clear();
            const nlohmann::json table = DeskState(desk);
            if (table.empty()) {
                wrong = "the server has no table at the desk";
                return false;
            }
            struct Panel {
                const DeskPlace& who;
                Field nick, user, clock, pace;
            };
            for (const Panel& panel :
                 {Panel{top, Field::TopNickName, Field::TopUserName, Field::TopTotalTime, Field::TopPaceTime},
                  Panel{bottom, Field::BottomNickName, Field::BottomUserName, Field::BottomTotalTime,
                        Field::BottomPaceTime}}) {
                if (!FieldShows(user, panel.nick, panel.who.nickName, look->NameColour())) {
                    wrong += "\n" + panel.who.userName + "'s nickname is not shown";
                }
                if (!FieldShows(user, panel.user, panel.who.userName, look->InfoColour())) {
                    wrong += "\n" + panel.who.userName + "'s user name is not shown";
                }
                const nlohmann::json& seat = table["seats"][static_cast<std::size_t>(panel.who.seat)];
                const int used = seat["used"];
                const bool toMove = table["turn"] == panel.who.seat;
                const bool playing = table["phase"] == "playing";
                const int moving = table["moveSeconds"];
                const COLORREF colour = toMove && playing ? look->HotColour() : look->InfoColour();
                bool clock = false;
                for (int elapsed = toMove ? std::max(moving - 2 - moving / 10, 0) : 0;
                     elapsed <= (toMove ? moving + 1 : 0) && !clock; ++elapsed) {
                    clock =
                        FieldShows(user, panel.clock, CTableLook::MinutesSeconds(used + elapsed), colour) &&
                        FieldShows(user, panel.pace,
                                   CTableLook::Seconds(toMove ? PaceShown(used, elapsed, total, countdown)
                                                              : countdown),
                                   colour);
                }
                if (!clock) {
                    wrong += "\n" + panel.who.userName + "'s clock: the server counts " +
                             std::to_string(used) +
                             (toMove ? " + " + std::to_string(moving) : std::string()) + " s";
                    clocks.push_back(WrongClock{panel.who.userName, panel.clock, colour});
                }
            }
            return wrong.empty();
        });
        if (!shown) {
            Keep(user, name);
            for (const WrongClock& clock : clocks) {
                wrong += "\n" + clock.who + "'s clock shows " +
                         std::to_string(ReadClock(user, clock.field, clock.colour)) + " s";
            }
            ADD_FAILURE() << user.Me().userName << "'s panels:" << wrong << "\n(picture " << name
                          << ".png in the temporary folder)";
        }
    }

    // The rows of the chat history that hold text, read with the user's window on top; -1 while
    // the window is not painted yet.
    int ChatRows(const CTableUser& user) const {
        // The history above the input line, without its scroll bar.
        const CRect history(layout->chat.left + 2, layout->chat.top + 2, layout->chat.right - 20,
                            layout->chat.bottom - 30);
        const auto picture = screen.Grab(user.At(history));
        if (picture == nullptr) {
            return -1;
        }
        int rows = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture->Width(); ++x) {
                const CSurface::Pixel pixel = picture->At(x, y);
                if (pixel == CScreenProbe::kUnpainted) {
                    return -1;
                }
                ink = ink || std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF}) < 100;
            }
            rows += ink ? 1 : 0;
        }
        return rows;
    }
    int PaintedChatRows(CTableUser& user) {
        Show(user);
        int rows = -1;
        EXPECT_TRUE(Within(10000, [&] { return (rows = ChatRows(user)) >= 0; }));
        return rows;
    }

    // Waits, the user's window on top, until the chat history shows the line as the history lays
    // it out in its width (that of the panel, less its frame and scroll bar, tried in turn).
    bool ChatShows(CTableUser& user, const std::string& line) {
        Show(user);
        const CRect history(layout->chat.left, layout->chat.top, layout->chat.right,
                            layout->chat.bottom - 30);
        std::vector<std::shared_ptr<CSurface>> drawn;
        for (int width = history.Width(); width > history.Width() - 40; --width) {
            if (auto picture = CTableLook::ChatLine(line, width)) {
                drawn.push_back(picture);
            }
        }
        return Within(10000, [&] {
            screen.Sync();
            const auto shown = screen.Grab(user.At(history));
            for (const auto& picture : drawn) {
                for (int y = 0; shown != nullptr && y + picture->Height() <= shown->Height(); ++y) {
                    for (int x = 0; x + picture->Width() <= shown->Width(); ++x) {
                        if (Shows(*shown, *picture, x, y)) {
                            return true;
                        }
                    }
                }
            }
            return false;
        });
    }

    // The user types the text on the chat line and sends it with Return.
    void Say(CTableUser& user, const std::string& text) {
        const POINT line{(layout->chat.left + layout->chat.right) / 2, layout->chat.bottom - 10};
        Click(user, line);
        screen.TypeAt(user.At(line), text);
        screen.PressEnterAt(user.At(line));
    }

    void Click(CTableUser& user, POINT inView) {
        Show(user);
        screen.Click(user.At(inView));
    }
    void Play(CTableUser& user, int x, int y) { Click(user, layout->Point(x, y)); }

    // The centre of a button of the bar by its place, row by row.
    POINT BarButton(int place) const {
        const int column = place % layout->buttonColumns;
        const int row = place / layout->buttonColumns;
        return POINT{layout->bar.left + column * layout->buttonInterval.cx + layout->button.cx / 2,
                     layout->bar.top + row * layout->buttonInterval.cy + layout->button.cy / 2};
    }

    // Both press "开始" once both are ready (the board answers the server's new round by itself);
    // the game runs once Black's first stone, at the centre, is on Black's board. A press before
    // the button is enabled does nothing, so the presses are repeated until the game runs.
    void StartAndOpen(CTableUser& black, CTableUser& white, Position& game) {
        Put(game, 7, 7, 'X');
        for (int attempt = 0; attempt < 30; ++attempt) {
            Click(black, BarButton(kStartPlace));
            Click(white, BarButton(kStartPlace));
            Play(black, 7, 7);
            if (Within(700, [&] {
                    screen.Sync();
                    return Shown(black) == game;
                })) {
                return;
            }
            // A stone played before the game runs brings up the table's "请按“开始”按钮进行游戏！"
            // over the board, where it would take the next clicks: it is closed.
            if (DialogShown()) {
                CloseNotice(black);
            }
        }
        Keep(black, "start-black");
        Keep(white, "start-white");
        FAIL() << "the game did not start";
    }

    // The move by the user, clicked again while the board does not take it (as a table being
    // restored does not), seen on both boards before the next.
    void MoveWhenTaken(CTableUser& mover, CTableUser& other, Position& game, int x, int y, char stone) {
        Put(game, x, y, stone);
        for (int attempt = 0; attempt < 10; ++attempt) {
            Play(mover, x, y);
            if (Within(2000, [&] {
                    screen.Sync();
                    return Shown(mover) == game;
                })) {
                break;
            }
        }
        ExpectBoard(mover, game, "move-" + mover.Me().userName);
        ExpectBoard(other, game, "move-" + other.Me().userName);
    }

    // The move by the user, seen on both boards before the next.
    void Move(CTableUser& mover, CTableUser& other, Position& game, int x, int y, char stone) {
        Put(game, x, y, stone);
        Play(mover, x, y);
        ExpectBoard(mover, game, "move-" + mover.Me().userName);
        ExpectBoard(other, game, "move-" + other.Me().userName);
    }

    // Whether the table on top shows one of its skinned dialogs, which stand in the middle of the
    // screen: their blue caption crosses the screen's middle column above its centre.
    bool DialogShown() const {
        const int width = GetParam();
        const int height = width >= 1024 ? 768 : 600;
        const auto column = screen.Grab(CRect(width / 2, height / 2 - 90, width / 2 + 1, height / 2 - 25));
        if (column == nullptr) {
            return false;
        }
        for (int y = 0; y < column->Height(); ++y) {
            const CSurface::Pixel p = column->At(0, y);
            const int r = static_cast<int>(p >> 16 & 0xFF);
            const int b = static_cast<int>(p & 0xFF);
            if (p != CScreenProbe::kUnpainted && b > 150 && b > r + 80) {
                return true;
            }
        }
        return false;
    }
    // The request or answer dialog of the user's table (220 x 113, "确定" and "取消" side by side below
    // its text) answered by a click: "确定" sends or agrees, "取消" refuses; false when no dialog
    // came or it stayed.
    bool Answer(CTableUser& user, bool agree) { return PressDialogButton(user, agree ? -41 : 39); }
    // The notice a table shows (its one button "关闭" in the middle below its text), closed.
    bool CloseNotice(CTableUser& user) { return PressDialogButton(user, 0); }
    // The button of the dialog on top, that far right of and below its middle.
    bool PressDialogButton(CTableUser& user, int dx, int dy = 25) {
        // A new dialog stands over every table: raising the user's table would hide it.
        if (!Within(10000, [&] { return DialogShown(); })) {
            Keep(user, "nodialog-" + user.Me().userName);
            return false;
        }
        // The dialog is a window of its own, on top: it has gone once that window has, whatever
        // dialog of the other table comes up in its place.
        const std::vector<ShownWindow> shown = screen.Windows();
        const unsigned long dialog = shown.empty() ? 0 : shown.back().xid;
        auto gone = [&] {
            const std::vector<ShownWindow> now = screen.Windows();
            return std::none_of(now.begin(), now.end(),
                                [&](const ShownWindow& w) { return w.xid == dialog; });
        };
        const int width = GetParam();
        const POINT middle{width / 2, (width >= 1024 ? 768 : 600) / 2};
        // A click while the dialog is still being laid out can miss: it is repeated while the
        // dialog stays.
        for (int attempt = 0; attempt < 5; ++attempt) {
            screen.Click(POINT{middle.x + dx, middle.y + dy});
            if (Within(3000, gone)) {
                m_nShown = 0;
                return true;
            }
        }
        Keep(user, "dialog-" + user.Me().userName);
        return false;
    }

    // The box the program raises with that text and buttons, answered by a click on its button
    // (0 the first); where the button lies comes from the same box made here.
    bool AnswerBox(const char* text, UINT type, std::size_t button) {
        CPoint at;
        CSize size;
        {
            CMessageBoxWindow replica(nullptr, text, "replica", type);
            HWND hwnd = FindWindow(nullptr, "replica");
            if (hwnd == nullptr || replica.ButtonCount() <= button) {
                return false;
            }
            CRect window;
            GetWindowRect(hwnd, &window);
            at = replica.ButtonRect(button).CenterPoint();
            ClientToScreen(hwnd, &at);
            at.Offset(-window.left, -window.top);
            size = window.Size();
        }
        std::optional<ShownWindow> box;
        if (!Within(10000, [&] {
                const std::vector<ShownWindow> shown = screen.Windows();
                if (!shown.empty() && shown.back().rect.Size() == size) {
                    box = shown.back();
                }
                return box.has_value();
            })) {
            return false;
        }
        screen.Click(POINT{box->rect.left + at.x, box->rect.top + at.y});
        m_nShown = 0;
        return Within(10000, [&] {
            const std::vector<ShownWindow> shown = screen.Windows();
            return std::none_of(shown.begin(), shown.end(),
                                [&](const ShownWindow& w) { return w.xid == box->xid; });
        });
    }

    // Rounds after Black's opening, far from any row of five: White's stones on one line, Black's
    // on another, a point apart; Black is to move after them.
    void PlayOn(CTableUser& black, CTableUser& white, Position& game, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            Move(white, black, game, 1 + 2 * i, 11, 'O');
            Move(black, white, game, 1 + 2 * i, 3, 'X');
        }
    }

    // The bar's places.
    static constexpr int kTakeBackPlace = 4;
    static constexpr int kResignPlace = 5;
    static constexpr int kDrawPlace = 6;
    // "开始" on the bar.
    static constexpr int kStartPlace = 2;
    static constexpr int kForbiddenPlace = 9;
    // The desks' times.
    static constexpr int kTotal = 600;
    static constexpr int kCountdown = 30;
    static constexpr int kHurriedTotal = 30;
    static constexpr int kHurriedCountdown = 2;

    // A picture of the user's view, written to the temporary folder.
    void Keep(const CTableUser& user, const std::string& name) const {
        const int width = GetParam();
        CRect view = user.At(CRect(0, 0, width, width >= 1024 ? 768 : 600));
        view.IntersectRect(view, CRect(0, 0, width, width >= 1024 ? 768 : 600));
        const auto picture = screen.Grab(view);
        if (picture == nullptr) {
            return;
        }
        const std::string path = std::filesystem::temp_directory_path() / (name + ".png");
        CSurfaceLock lock(picture.get());
        CPngWriter::Write(*picture, path);
    }

    CXvfbServer m_x;
    CScreenProbe screen;
    std::unique_ptr<SkinLayout> layout;
    std::unique_ptr<CTableLook> look;
    std::unique_ptr<CTableServerProcess> server;
    std::vector<std::unique_ptr<CTableUser>> users;
    int m_nPort = 0;

private:
    CScratchFolder m_files;
    unsigned long m_nShown = 0;
    std::vector<std::filesystem::path> m_recordsBefore;
};

TEST_P(SystemTest, BothTablesOpenAtTheDeskWithEmptyBoards) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    ASSERT_NE(black.Window().xid, white.Window().xid);
    ExpectBoard(black, EmptyBoard(), "black-empty");
    ExpectBoard(white, EmptyBoard(), "white-empty");
    Keep(black, "black");
}

TEST_P(SystemTest, AWholeGameToFiveShowsTheSameStonesOnBothBoards) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    ExpectBoard(white, game, "open-white");
    // Black's row on the board's fourth line, White's below it, four long, then elsewhere.
    for (int i = 0; i < 4; ++i) {
        Move(white, black, game, 3 + i, 4, 'O');
        Move(black, white, game, 3 + i, 3, 'X');
    }
    Move(white, black, game, 12, 12, 'O');
    // Black's fifth in the row wins: both tables show the result over the middle of the board;
    // the rows above it, the winning row among them, are read.
    Put(game, 7, 3, 'X');
    Play(black, 7, 3);
    for (CTableUser* user : {&black, &white}) {
        ExpectRowsAbove(*user, game, 5, "five-" + user->Me().userName);
    }
    ExpectPanels(black, White(), kDesk, "five-panels-black");
    ExpectPanels(white, Black(), kDesk, "five-panels-white");
    EXPECT_EQ(DeskState(kDesk)["result"], nlohmann::json({{"winner", 0}, {"reason", 0}}));
}

TEST_P(SystemTest, BlacksThreeThreeUnderTheForbiddenRuleIsClaimedByWhiteAndEndsTheGameOnBothTables) {
    CTableUser& black = Arrive(Black(), {White()}, kDesk, kForbiddenRule);
    CTableUser& white = Arrive(White(), {Black()}, kDesk, kForbiddenRule);
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    // Both tables show the room's rule.
    for (CTableUser* user : {&black, &white}) {
        Show(*user);
        EXPECT_TRUE(Within(
            10000,
            [&] { return FieldShows(*user, CTableLook::Field::Rule, "有禁手", look->TimeInfoColour()); }))
            << user->Me().userName << "'s table does not show the forbidden rule";
    }
    // White keeps to the top rows, far off; Black's two threes, a row and a column, are to meet at
    // (10, 4), high on the board, above the result.
    const POINT whites[] = {{1, 0}, {3, 0}, {5, 0}, {1, 2}, {13, 2}};
    const POINT blacks[] = {{8, 4}, {9, 4}, {10, 2}, {10, 3}};
    for (int i = 0; i < 4; ++i) {
        Move(white, black, game, whites[i].x, whites[i].y, 'O');
        Move(black, white, game, blacks[i].x, blacks[i].y, 'X');
    }
    Move(white, black, game, whites[4].x, whites[4].y, 'O');
    // The three-three is played and stands on both boards; White claims it with "禁手" on its bar.
    Move(black, white, game, 10, 4, 'X');
    Click(white, BarButton(kForbiddenPlace));
    EXPECT_TRUE(Within(10000, [&] { return DialogShown(); })) << "no result is shown";
    // Each table shows its own, one over the other.
    EXPECT_TRUE(Within(10000, [&] {
        const std::vector<ShownWindow> shown = screen.Windows();
        return std::count_if(shown.begin(), shown.end(), [&](const ShownWindow& w) {
                   return w.rect.Size() == shown.back().rect.Size();
               }) == 2;
    })) << "not both tables show the result";
    EXPECT_TRUE(Within(10000, [&] { return DeskState(kDesk)["result"].is_object(); }));
    EXPECT_EQ(DeskState(kDesk)["result"], nlohmann::json({{"winner", 1}, {"reason", 0}})) << "White wins";
    for (CTableUser* user : {&black, &white}) {
        ExpectRowsAbove(*user, game, 5, "threethree-" + user->Me().userName);
    }
    ExpectPanels(black, White(), kDesk, "threethree-panels-black");
    ExpectPanels(white, Black(), kDesk, "threethree-panels-white");
}

TEST_P(SystemTest, ATakeBackAgreedTakesTheLastRoundFromBothBoardsAndARefusedOneLeavesThem) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    // Take-backs are for games some rounds on.
    PlayOn(black, white, game, 4);
    Move(white, black, game, 9, 11, 'O');
    const Position before = game;
    Move(black, white, game, 9, 3, 'X');
    Move(white, black, game, 11, 11, 'O');

    // Black, to move, asks; White agrees: the last round goes from both boards, Black is to move.
    Click(black, BarButton(kTakeBackPlace));
    ASSERT_TRUE(Answer(black, true)) << "Black's request";
    ASSERT_TRUE(Answer(white, true)) << "White's answer";
    game = before;
    ExpectBoard(black, game, "takeback-black");
    ExpectBoard(white, game, "takeback-white");

    // Asked again, refused: the boards keep their stones, and Black plays on.
    Move(black, white, game, 6, 7, 'X');
    Move(white, black, game, 6, 8, 'O');
    Click(black, BarButton(kTakeBackPlace));
    ASSERT_TRUE(Answer(black, true)) << "Black's second request";
    ASSERT_TRUE(Answer(white, false)) << "White's refusal";
    EXPECT_TRUE(CloseNotice(black)) << "Black is told of the refusal";
    ExpectBoard(black, game, "refused-black");
    ExpectBoard(white, game, "refused-white");
    Move(black, white, game, 5, 7, 'X');
}

TEST_P(SystemTest, AResignationEndsTheGameAndItsSavedRecordOpensInAThirdStart) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    // Resigning is for games some rounds on.
    PlayOn(black, white, game, 6);
    Move(white, black, game, 13, 11, 'O');

    Click(black, BarButton(kResignPlace));
    ASSERT_TRUE(AnswerBox("您确定要认输么？", MB_YESNO | MB_ICONQUESTION, 0))
        << "the question before resigning";
    ExpectPanels(white, Black(), kDesk, "resign-panels-white");
    ExpectPanels(black, White(), kDesk, "resign-panels-black");
    EXPECT_EQ(DeskState(kDesk)["result"], nlohmann::json({{"winner", 1}, {"reason", 8}}));
    // The record is saved at the end of the game, as the settings say by default.
    std::vector<std::filesystem::path> saved;
    ASSERT_TRUE(Within(10000, [&] { return !(saved = NewRecords()).empty(); })) << "no record was saved";
    // What the tables saved is theirs to keep, not the build's: moved out at once.
    CScratchFolder kept;
    for (std::filesystem::path& record : saved) {
        const std::filesystem::path moved = std::filesystem::path(kept.Native()) / record.filename();
        std::error_code ignored;
        std::filesystem::copy_file(record, moved, ignored);
        std::filesystem::remove(record, ignored);
        record = moved;
    }

    // A third start on the command line replays the record on the same screen: its table, on top
    // of the others, shows the same stones.
    std::vector<unsigned long> open;
    for (const ShownWindow& w : screen.Windows()) {
        open.push_back(w.xid);
    }
    // A registry and a runtime folder of its own, the lobby's folder recorded as the lobby would.
    CLobbyRegistry registry;
    registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
    CScratchFolder thirdRuntime;
    CEnvironmentGuard runtime("XDG_RUNTIME_DIR");
    runtime.Set(thirdRuntime.Native().c_str());
    CProgramProcess replay({saved.front().string()}, m_x.Name());
    std::optional<ShownWindow> table;
    ASSERT_TRUE(Within(20000, [&] {
        for (const ShownWindow& w : screen.Windows()) {
            if (w.title == "五子棋" && std::find(open.begin(), open.end(), w.xid) == open.end()) {
                table = w;
            }
        }
        return table.has_value();
    })) << replay.Output();

    Position replayed;
    // A fresh program under load may take a while to show its first picture, and its window moves
    // when it is maximised: its place is looked up again each time.
    Within(30000, [&] {
        for (const ShownWindow& w : screen.Windows()) {
            if (w.xid == table->xid) {
                table = w;
            }
        }
        const CRect board(CPoint(table->rect.left + layout->board.left,
                                 table->rect.top + GetSystemMetrics(SM_CYFRAME) + layout->board.top),
                          layout->board.Size());
        const auto picture = screen.Grab(board);
        replayed = picture != nullptr ? Read(*layout, [&](int x, int y) { return picture->At(x, y); }) : "";
        return replayed == game;
    });
    EXPECT_EQ(replayed, game) << "the replayed record shows" << Rows(replayed) << "\nnot" << Rows(game);
}

TEST_P(SystemTest, ADrawAgreedEndsTheGameWithTheResultShown) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    // Draws are for games some rounds on.
    PlayOn(black, white, game, 4);
    Move(white, black, game, 9, 11, 'O');

    Click(black, BarButton(kDrawPlace));
    ASSERT_TRUE(Answer(black, true)) << "Black's offer";
    ASSERT_TRUE(Answer(white, true)) << "White's agreement";
    // The result stands over the table, and the game is over: the rows above it keep the stones.
    EXPECT_TRUE(Within(10000, [&] { return DialogShown(); })) << "no result is shown";
    for (CTableUser* user : {&white, &black}) {
        ExpectRowsAbove(*user, game, 7, "draw-" + user->Me().userName);
    }
    ExpectPanels(black, White(), kDesk, "draw-panels-black");
    ExpectPanels(white, Black(), kDesk, "draw-panels-white");
    EXPECT_EQ(DeskState(kDesk)["result"], nlohmann::json({{"winner", -1}, {"reason", 0}}));
}

TEST_P(SystemTest, AWatcherWhoComesMidGameSeesThePositionAndTheMovesAfter) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    PlayOn(black, white, game, 2);
    CTableUser& watcher = Arrive(Watcher(), {Black(), White()});
    ExpectBoard(watcher, game, "watcher-joined");
    // The watched seat below, with the clocks restored as the server counts them.
    ExpectPanels(watcher, White(), Black(), kDesk, "watcher-joined-panels");
    Move(white, black, game, 9, 11, 'O');
    ExpectBoard(watcher, game, "watcher-followed");
    ExpectPanels(watcher, White(), Black(), kDesk, "watcher-followed-panels");
}

TEST_P(SystemTest, AGameIsLostOnTimeWithTheResultShown) {
    CTableUser& black = Arrive(Black(), {White()}, kHurriedDesk);
    CTableUser& white = Arrive(White(), {Black()}, kHurriedDesk);
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    // White does not move: its time runs out, and the game ends with the result over the table.
    EXPECT_TRUE(Within(60000, [&] { return DialogShown(); })) << "no result is shown";
    Keep(white, "time-white");
    Keep(black, "time-black");
    EXPECT_TRUE(Within(10000, [&] { return DeskState(kHurriedDesk)["result"].is_object(); }));
    EXPECT_EQ(DeskState(kHurriedDesk)["result"], nlohmann::json({{"winner", 0}, {"reason", 7}}));
    ExpectPanels(white, Black(), kHurriedDesk, "time-panels-white");
    ExpectPanels(black, White(), kHurriedDesk, "time-panels-black");
}

TEST_P(SystemTest, LeavingAGameThroughTheLeaveDialogEndsBothTables) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    Move(white, black, game, 7, 8, 'O');
    // "离开" in the caption (only its lowest rows are on the screen, the frame's top being above
    // it) opens the leave dialog of a running game: "强退", "请求退出", "取消".
    Click(black, POINT{layout->leave.CenterPoint().x, layout->leave.bottom - 2});
    // "强退", the first of the three buttons (270 x 115, pitch 70, from 36 at 65).
    ASSERT_TRUE(PressDialogButton(black, -70, 23)) << "no leave dialog";
    // The player who quits leaves; the other is told the game is over, and its table then closes.
    EXPECT_EQ(black.WaitForTableEnd(), 0);
    EXPECT_TRUE(CloseNotice(white)) << "White is not told of the quit";
    EXPECT_EQ(white.WaitForTableEnd(), 0);
}

TEST_P(SystemTest, ChatGoesBothWaysWithAGbkText) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    for (CTableUser* speaker : {&black, &white}) {
        CTableUser& listener = speaker == &black ? white : black;
        const int speakerRows = PaintedChatRows(*speaker);
        const int listenerRows = PaintedChatRows(listener);
        const std::string text = speaker == &black ? "你好，白方！" : "黑方好，请多指教";
        Say(*speaker, text);
        // The line comes back from the server to both.
        for (auto [user, before] :
             {std::pair<CTableUser*, int>{speaker, speakerRows}, {&listener, listenerRows}}) {
            Show(*user);
            int rows = before;
            EXPECT_TRUE(Within(10000, [&] { return (rows = ChatRows(*user)) > before; }))
                << user->Me().userName << " sees no new line";
        }
        // Both read it as it was typed, behind the speaker's names.
        const std::string line = speaker->Me().nickName + "(" + speaker->Me().userName + ")说：" + text;
        for (CTableUser* user : {&listener, speaker}) {
            EXPECT_TRUE(ChatShows(*user, line))
                << user->Me().userName << " does not read " << Gbk::ToUtf8(line);
        }
        Keep(listener, "chat-" + listener.Me().userName);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SystemTest, ::testing::Values(1024, 800));

// Scenarios that take the table's watchdog time, run on one screen.
class SystemTestOnOneScreen : public SystemTest {};

TEST_P(SystemTestOnOneScreen, APlayerDroppedMidGameComesBackWithinTheGraceToTheSamePositionAndClocks) {
    CTableUser& black = Arrive(Black(), {White()});
    CTableUser& white = Arrive(White(), {Black()});
    Position game = EmptyBoard();
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(black, white, game));
    PlayOn(black, white, game, 3);
    // White to move: the server loses White's line without a word. White's table learns of it
    // only when its watchdog finds the line silent, and logs in again as before.
    ASSERT_EQ(server->Command("drop " + std::to_string(White().uid)), "ok");
    ASSERT_TRUE(Within(10000, [&] { return DeskState(kDesk)["seats"][1]["away"] == true; }));
    ASSERT_TRUE(Within(90000, [&] { return DeskState(kDesk)["seats"][1]["away"] == false; }))
        << "White did not come back";
    EXPECT_EQ(DeskState(kDesk)["phase"], "playing");
    // Both boards and both tables' clocks as the server keeps them, White's move in progress
    // counting the time it was away.
    ExpectBoard(white, game, "returned-white");
    ExpectBoard(black, game, "returned-black");
    ExpectPanels(white, Black(), kDesk, "returned-panels-white");
    ExpectPanels(black, White(), kDesk, "returned-panels-black");
    // White plays on once its table is restored; the move's seconds count once on both tables.
    MoveWhenTaken(white, black, game, 13, 13, 'O');
    ExpectPanels(white, Black(), kDesk, "after-return-panels-white");
    ExpectPanels(black, White(), kDesk, "after-return-panels-black");
    Move(black, white, game, 13, 3, 'X');
}

INSTANTIATE_TEST_SUITE_P(Screen, SystemTestOnOneScreen, ::testing::Values(1024));

}  // namespace
