// The study board: its own position, turn and seat table, the records it takes, its drawing and
// its click and hover.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GobangBoardStudy.h"
#include "model/GobangDiagram.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/board/StudyFixture.h"

namespace {

using StudyBoard = StudyFixture;

// Drives the board with move records alone and checks turn, round and the whole set of stones
// after each one. A point index is x * 100 + y, so 708 is (7, 8), and the last point of the board
// is 1414.
TEST_F(StudyBoard, RecordsOfBothSidesMoveTheTurnAndTheRound) {
    CGobangBoardStudyImp imp;
    CBaseBoardStudy* board = imp.m_pBoard.get();
    struct Step {
        const char* what;
        MoveRecord move;
        short turnAfter;
        short roundAfter;
        std::map<PointIndex, int> stones;  // every stone on the board afterwards
    };
    // The rows build on each other: every record is played on the position left by the rows above
    // it, so a row added, dropped or moved changes the expectations of those after it. The index
    // 1515 would be (15, 15), one past the last line both ways. A round lasts until the second
    // seat's turn ends: seat 0's moves leave it at 2, and White's 909 lifts it to 3.
    const Step steps[] = {
        {"Black places and passes the turn", Move(MOVE_PLACE, 0, 707, 1), 1, 1, {{707, 0}}},
        {"the round rises after the second seat's move",
         Move(MOVE_PLACE, 1, 708, 1),
         0,
         2,
         {{707, 0}, {708, 1}}},
        {"a keep-turn place keeps the turn",
         Move(MOVE_PLACE_KEEP_TURN, 0, 606, 2),
         0,
         2,
         {{606, 0}, {707, 0}, {708, 1}}},
        {"an off-board from changes nothing but passes the turn",
         Move(MOVE_PLACE, 0, 1515, 2),
         1,
         2,
         {{606, 0}, {707, 0}, {708, 1}}},
        {"a pass passes the turn", Move(MOVE_PASS, 1, -1, 2), 0, 2, {{606, 0}, {707, 0}, {708, 1}}},
        {"a forbidden stone is placed",
         Move(MOVE_FORBIDDEN, 0, 505, 2),
         1,
         2,
         {{505, 0}, {606, 0}, {707, 0}, {708, 1}}},
        {"a swap changes nothing",
         Move(MOVE_SWAP, 1, -1, 2, -1),
         1,
         2,
         {{505, 0}, {606, 0}, {707, 0}, {708, 1}}},
        {"White's move raises the round again",
         Move(MOVE_PLACE, 1, 909, 2),
         0,
         3,
         {{505, 0}, {606, 0}, {707, 0}, {708, 1}, {909, 1}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Play(board, step.move);
        EXPECT_EQ(board->m_nTurnSeat, step.turnAfter);
        EXPECT_EQ(board->GetDiagram()->GetRound(), step.roundAfter);
        std::map<PointIndex, int> stones;
        // The whole map is compared rather than the touched point, so a stone put on or taken off
        // anywhere else fails the step too.
        for (const auto& [index, piece] : board->GetDiagram()->m_mapPiece) {
            stones[index] = piece->GetColour();
        }
        EXPECT_EQ(stones, step.stones);
    }
    // The last placed move is marked; the game's own diagram never saw a stone.
    EXPECT_EQ(board->m_vecMarkPoints, (std::vector<PointIndex>{909, 909}));
    // The fixture's diagram belongs to the game in progress; trying moves on the study board must
    // leave both its stones and its move list untouched.
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    EXPECT_TRUE(Diagram()->m_mapMove.empty());
}

// Sends three messages that each have one thing wrong: a length one byte short, no header at all,
// and a foreign type with the right length. The record itself is a valid first move, so any of
// them being accepted would put a stone on 707 and pass the turn.
TEST_F(StudyBoard, OnlyWholeMoveMessagesAreTaken) {
    CGobangBoardStudyImp imp;
    CBaseBoardStudy* board = imp.m_pBoard.get();
    const MoveRecord move = Move(MOVE_PLACE, 0, 707, 1);
    MessageHeader header;
    header.m_nType = MSG_MOVE;
    header.m_nLength = MoveRecord::GetSize() - 1;
    board->ProcessGameMessage(&header, &move);
    board->ProcessGameMessage(nullptr, &move);
    header.m_nType = MSG_MOVE + 1;
    // The full length is put back, so that the type is the only reason left to refuse this
    // message.
    header.m_nLength = MoveRecord::GetSize();
    board->ProcessGameMessage(&header, &move);
    EXPECT_EQ(ColourAt(board, 707), -1);
    EXPECT_EQ(board->m_nTurnSeat, 0);
}

TEST_F(StudyBoard, AFifthMoveOfferPutsBothStonesAndKeepsTheSeats) {
    CSingletonGameParas::m_nSubType = SUBTYPE_FIFTH_MOVE;
    CGobangBoardStudyImp imp;
    CBaseBoardStudy* board = imp.m_pBoard.get();
    // Four ordinary moves fill rounds 1 and 2, which makes the next Black move the fifth of the
    // game and the first of round 3.
    for (const MoveRecord& move : {Move(MOVE_PLACE, 0, 707, 1), Move(MOVE_PLACE, 1, 708, 1),
                                   Move(MOVE_PLACE, 0, 606, 2), Move(MOVE_PLACE, 1, 808, 2)}) {
        Play(board, move);
    }
    ASSERT_EQ(board->GetDiagram()->GetRound(), 3);

    // In the fifth-move record the two indexes are the two offered points, not a from and a to of
    // one stone. Both are placed in Black's colour, and the turn passes once for the pair.
    Play(board, Move(MOVE_PLACE, 0, 112, 3, 113));
    EXPECT_EQ(ColourAt(board, 112), 0);
    EXPECT_EQ(ColourAt(board, 113), 0);
    EXPECT_EQ(board->m_vecMarkPoints, (std::vector<PointIndex>{112, 113}));
    EXPECT_EQ(board->m_nSeatNum, 2);
    ASSERT_EQ(board->m_vecSeats.size(), 2u);
    EXPECT_EQ(board->GetSeatOrder(0), 0);
    EXPECT_EQ(board->GetSeatOrder(1), 1);
    EXPECT_EQ(board->m_nTurnSeat, 1);

    // White's choice takes one of the offered stones off and puts its own.
    Play(board, Move(MOVE_PLACE, 1, 112, 3, 212));
    // Here the first index names the offered stone to remove and the second White's own new stone:
    // 112 goes, 113 stays Black, 212 becomes White. White's answer ends round 3.
    EXPECT_EQ(ColourAt(board, 112), -1);
    EXPECT_EQ(ColourAt(board, 113), 0);
    EXPECT_EQ(ColourAt(board, 212), 1);
    EXPECT_EQ(board->m_nTurnSeat, 0);
    EXPECT_EQ(board->GetDiagram()->GetRound(), 4);
}

// Builds a fresh board for each combination of seat count and local player, then compares the
// table, the order of a seat it lacks, and one step of the turn. The step goes by the seat count
// and not by the table: with two seats the turn goes from 0 to 1 even where the table has no entry
// for seat 1.
TEST_F(StudyBoard, TheSeatTableHoldsAtMostOneEntryASeat) {
    struct Case {
        const char* what;
        short seats;
        std::uint32_t me;
        // Pairs of seat and play order, in table order; an order of -1 means the seat has none.
        std::vector<std::pair<short, short>> table;
        short turnAfterNextTurn;
    };
    // Id 3 watches seat 5, which the table does not have; id 4 is nobody known.
    const Case cases[] = {
        {"my seat first", 2, 1, {{0, 0}, {1, 1}}, 1},
        {"from the second seat round to the first", 2, 2, {{1, 1}, {0, 0}}, 1},
        {"a seat beyond the seat count never comes round again", 2, 3, {{5, -1}, {0, 0}}, 1},
        {"without seats the turn stays", 0, 1, {{0, 0}}, 0},
        {"nobody known", 2, 4, {{-1, -1}}, 1},
    };
    // Inserted once before the loop, since all the cases share the same players and differ only in
    // who is the local one.
    Seat(3, 5, PERSONSTATUS_WATCHING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The seat count and the local id must be set before the board is constructed, because its
        // table is read straight afterwards with no call in between to refresh it.
        CSingletonGameParas::m_nSeatNum = c.seats;
        CPlayerManager::GetInstance()->SetMyId(c.me);
        CGobangBoardStudyImp imp;
        CBaseBoardStudy* board = imp.m_pBoard.get();
        std::vector<std::pair<short, short>> table;
        for (const CBaseBoardStudy::SeatEntry& entry : board->m_vecSeats) {
            table.emplace_back(entry.m_nSeat, entry.m_nOrder);
        }
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(board->GetSeatOrder(7), -1);
        board->NextTurn();
        EXPECT_EQ(board->m_nTurnSeat, c.turnAfterNextTurn);
    }
}

// After the rotation a seat and its play order no longer agree: seat 1 has order 0 and seat 0 has
// order 1. Colours and rounds must follow the order, and the turn must follow the seat.
TEST_F(StudyBoard, RotatingTheSeatsSwapsTheColours) {
    CGobangBoardStudyImp imp;
    CBaseBoardStudy* board = imp.m_pBoard.get();
    ASSERT_EQ(board->m_nMyOrder, 0);
    board->RotateSeats();
    EXPECT_EQ(board->m_nStartSeat, 1);
    EXPECT_EQ(board->m_nTurnSeat, 1);
    EXPECT_EQ(board->GetSeatOrder(0), 1);
    EXPECT_EQ(board->GetSeatOrder(1), 0);
    EXPECT_EQ(board->m_nMyOrder, 1);

    // Seat 1 now plays Black, and the round rises after seat 0's White move.
    Play(board, Move(MOVE_PLACE, board->GetSeatOrder(board->m_nTurnSeat), 707, 1));
    EXPECT_EQ(ColourAt(board, 707), 0);
    EXPECT_EQ(board->m_nTurnSeat, 0);
    // Seat 1 has moved, yet the round stays at 1, because seat 1 is now the first of the round; it
    // rises only once seat 0 has answered.
    EXPECT_EQ(board->GetDiagram()->GetRound(), 1);
    Play(board, Move(MOVE_PLACE, board->GetSeatOrder(board->m_nTurnSeat), 708, 1));
    EXPECT_EQ(ColourAt(board, 708), 1);
    EXPECT_EQ(board->GetDiagram()->GetRound(), 2);
    CBasePoint black(7, 7);
    CBasePoint white(7, 8);
    // The local player sits on seat 0 and now has order 1, so "my piece" here means a piece of the
    // side to move, not one of the local user's colour.
    EXPECT_TRUE(board->IsMyPiece(&black)) << "seat 1 moves and plays Black";
    EXPECT_FALSE(board->IsMyPiece(&white));
}

// The study diagram counts its releases.
int g_nFreed = 0;
class CCountedDiagram : public CGobangDiagram {
public:
    ~CCountedDiagram() override { ++g_nFreed; }
};

// SetDiagram takes ownership of the raw pointer. The second call frees the first diagram, which
// makes the count 1, and the end of the inner block destroys the board with the second one, which
// makes it 2.
TEST_F(StudyBoard, TheBoardFreesAReplacedDiagramAndItsLast) {
    g_nFreed = 0;
    {
        CGobangBoardStudyImp imp;
        imp.m_pBoard->SetDiagram(new CCountedDiagram);
        imp.m_pBoard->SetDiagram(new CCountedDiagram);
        EXPECT_EQ(g_nFreed, 1);
    }
    EXPECT_EQ(g_nFreed, 2);
}

// The study board hosted as the study window hosts it, in a plain parent window.
class StudyBoardWindow : public StudyFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, as it seats the players and sets the game parameters that
        // the board reads while it is being built.
        StudyFixture::SetUp();
        imp = std::make_unique<CGobangBoardStudyImp>();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 440), nullptr, 0));
        ASSERT_TRUE(imp->CreateComponent(&host, &host));
        // The board is 410 by 400, so this area leaves a margin of 5 pixels on each side; the
        // pixel helpers below rely on that offset.
        imp->LayoutComponent(0, 0, 420, 410);
        board = imp->m_pBoard.get();
        Pump();
    }
    void TearDown() override {
        // The board window is a child of the host and is destroyed with it, while the board object
        // still exists; only then is the object released.
        host.DestroyWindow();
        imp.reset();
        StudyFixture::TearDown();
    }

    // The pixel of an intersection in the board window.
    static CPoint At(int x, int y) { return CPoint(30 + 25 * x, 25 + 25 * y); }

    void Mouse(UINT message, CPoint pixel) {
        ::SendMessage(board->GetSafeHwnd(), message, 0, MAKELPARAM(pixel.x, pixel.y));
    }

    // The screen's pixels under the board window.
    std::vector<std::string> Shown(const std::map<COLORREF, char>& legend, const CRect& part) {
        // Repaints and handles the pending messages before the screen is composed, so that a state
        // just set by a test is what gets read.
        board->Invalidate();
        Pump();
        std::shared_ptr<CSurface> screen = CHeadlessScreen::Instance().Compose();
        CSurfaceLock lock(screen.get());
        std::vector<std::string> rows;
        for (int y = part.top; y < part.bottom; ++y) {
            std::string row;
            for (int x = part.left; x < part.right; ++x) {
                // Coordinates are the board window's own; the 5 added to each moves them to the
                // screen, where the host stands at the origin. A colour missing from the legend
                // reads as a dot, so an empty legend gives only dots.
                auto it = legend.find(CSurface::ToColorRef(screen->At(x + 5, y + 5)));
                row += it != legend.end() ? it->second : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Pixels of the board's part that differ from the same part painted with no start seat.
    int LabelPixels(const CRect& part) {
        const std::vector<std::string> with = Shown({}, part);
        std::shared_ptr<CSurface> a = CHeadlessScreen::Instance().Compose();
        const short start = CPlayerManager::GetInstance()->GetStartSeat();
        // Between the two pictures only the start seat changes, so the pixels that differ are the
        // ones that depend on it.
        CPlayerManager::GetInstance()->SetStartSeat(-1);
        board->Invalidate();
        Pump();
        std::shared_ptr<CSurface> b = CHeadlessScreen::Instance().Compose();
        // The start seat is put back and the board painted again, so that calls can follow each
        // other without affecting the next count.
        CPlayerManager::GetInstance()->SetStartSeat(start);
        board->Invalidate();
        Pump();
        CSurfaceLock la(a.get());
        CSurfaceLock lb(b.get());
        int n = 0;
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) {
                n += a->At(x + 5, y + 5) != b->At(x + 5, y + 5) ? 1 : 0;
            }
        }
        return n;
    }

    CWnd host;
    std::unique_ptr<CGobangBoardStudyImp> imp;
    // Borrowed from imp, which owns the board; it is not valid after imp is reset in TearDown.
    CBaseBoardStudy* board = nullptr;
};

TEST_F(StudyBoardWindow, TheAdapterCentresTheBoardAtItsOwnSize) {
    CRect placed;
    ::GetWindowRect(imp->GetComponentWnd(), &placed);
    EXPECT_EQ(placed, CRect(5, 5, 415, 405));
    EXPECT_EQ(::GetDlgCtrlID(imp->GetComponentWnd()), 104);
    EXPECT_EQ(::GetParent(imp->GetComponentWnd()), host.GetSafeHwnd());
    EXPECT_FALSE(imp->CreateComponent(&host, &host)) << "one window per board";
    EXPECT_EQ(board->BoardToScreen(CBasePoint(0, 0)), CPoint(30, 25));
    EXPECT_EQ(board->BoardToScreen(CBasePoint(14, 14)), CPoint(380, 375));

    // Granted less than its size, it stays at the corner of what it was granted.
    imp->LayoutComponent(20, 30, 100, 100);
    ::GetWindowRect(imp->GetComponentWnd(), &placed);
    // The last two layout arguments are a width and a height. Centring would give 20 + (100 - 410)
    // / 2 = -135 and 30 + (100 - 400) / 2 = -120; the expected place is 0, 0 instead, with the
    // size unchanged.
    EXPECT_EQ(placed, CRect(0, 0, 410, 400));
    imp->LayoutComponent(100, 0, 610, 440);
    ::GetWindowRect(imp->GetComponentWnd(), &placed);
    // Centred again: 100 + (610 - 410) / 2 = 200 across and (440 - 400) / 2 = 20 down.
    EXPECT_EQ(placed, CRect(200, 20, 610, 420));
}

// A click needs a valid flag left by a hover, and a played click uses it up, so each stone takes a
// mouse move and then a press.
TEST_F(StudyBoardWindow, AClickPlaysTheSideToMoveWhereTheHoverFoundAFreePoint) {
    // A click without a hover first finds no valid flag.
    Mouse(WM_LBUTTONDOWN, At(7, 7));
    EXPECT_EQ(ColourAt(board, 707), -1);

    Mouse(WM_MOUSEMOVE, At(7, 7));
    EXPECT_EQ(board->m_vecCrossPoints, (std::vector<PointIndex>{707}));
    EXPECT_TRUE(board->m_bValidFlag);
    EXPECT_EQ(GetCursor(), board->m_hCrossCursor);
    // Five pixels off the crossing in both directions still counts as (7, 7).
    Mouse(WM_LBUTTONDOWN, CPoint(At(7, 7).x + 5, At(7, 7).y - 5));
    EXPECT_EQ(ColourAt(board, 707), 0);
    EXPECT_EQ(board->m_nTurnSeat, 1);
    EXPECT_FALSE(board->m_bValidFlag);
    EXPECT_EQ(board->m_vecMarkPoints, (std::vector<PointIndex>{707, 707}));
    // The key is round 1, side 0. The click is recorded like a received placing move, with kind 1
    // and no time used.
    const DiagramMove& recorded = board->GetDiagram()->m_mapMove.at(StepKey(1, 0));
    EXPECT_EQ(recorded.m_nType, MOVE_PLACE);
    EXPECT_EQ(recorded.m_nKind, 1);
    EXPECT_EQ(recorded.m_nUsedTime, 0);

    // On the stone now standing there the hover finds no place, and a click does nothing.
    Mouse(WM_MOUSEMOVE, At(7, 7));
    EXPECT_TRUE(board->m_vecCrossPoints.empty());
    EXPECT_FALSE(board->m_bValidFlag);
    Mouse(WM_LBUTTONDOWN, At(7, 7));
    EXPECT_EQ(board->m_nTurnSeat, 1);
    EXPECT_EQ(board->GetDiagram()->m_mapPiece.size(), 1u);

    // White next, then off the board the arrow and no cross.
    Mouse(WM_MOUSEMOVE, At(8, 7));
    Mouse(WM_LBUTTONDOWN, At(8, 7));
    EXPECT_EQ(ColourAt(board, 807), 1);
    EXPECT_EQ(board->GetDiagram()->GetRound(), 2);
    Mouse(WM_MOUSEMOVE, At(9, 9));
    ASSERT_TRUE(board->m_bValidFlag);
    // Still inside the 410 by 400 window, so the board gets the message, but 20 pixels beyond the
    // last lines in both directions.
    Mouse(WM_MOUSEMOVE, CPoint(400, 395));
    EXPECT_EQ(GetCursor(), board->m_hArrowCursor);
    EXPECT_FALSE(board->m_bValidFlag);
    EXPECT_TRUE(board->m_vecCrossPoints.empty());
}

// Index 0 is a real point, so a fresh board must not take it for one already tested. The second
// half does the same for a point tested just before a reset.
TEST_F(StudyBoardWindow, TheFirstPointTheMouseTestsIsPlayableEvenWhereTheLastTestStood) {
    Mouse(WM_MOUSEMOVE, At(0, 0));
    Mouse(WM_LBUTTONDOWN, At(0, 0));
    EXPECT_EQ(ColourAt(board, 0), 0);

    Mouse(WM_MOUSEMOVE, At(7, 7));
    ASSERT_TRUE(board->m_bValidFlag);
    board->ResetBoard();
    Mouse(WM_MOUSEMOVE, CPoint(400, 395));
    Mouse(WM_MOUSEMOVE, At(7, 7));
    Mouse(WM_LBUTTONDOWN, At(7, 7));
    // The stone is White: Black's move at (0, 0) passed the turn, and the reset does not give it
    // back.
    EXPECT_EQ(ColourAt(board, 707), 1);
}

TEST_F(StudyBoardWindow, LabelsFollowTheStartSeat) {
    // The three strips lie outside the grid, which spans 30 to 380 across and 25 to 375 down, and
    // they do not overlap.
    const CRect above(0, 0, 410, 18);
    const CRect below(0, 383, 410, 400);
    const CRect left(0, 18, 22, 383);
    // I started: letters below.
    EXPECT_EQ(LabelPixels(above), 0);
    EXPECT_GT(LabelPixels(below), 0);
    EXPECT_GT(LabelPixels(left), 0);
    ASSERT_TRUE(CHeadlessScreen::Instance().Screenshot(host.GetSafeHwnd(),
                                                       testing::TempDir() + "study_labels_mine.png"));

    // The other seat started: letters above, the numbers turned.
    CPlayerManager::GetInstance()->SetStartSeat(1);
    EXPECT_GT(LabelPixels(above), 0);
    EXPECT_EQ(LabelPixels(below), 0);
    EXPECT_GT(LabelPixels(left), 0);
    ASSERT_TRUE(CHeadlessScreen::Instance().Screenshot(host.GetSafeHwnd(),
                                                       testing::TempDir() + "study_labels_other.png"));
}

TEST_F(StudyBoardWindow, StonesMarksAndCrossesShowOnTheirPoints) {
    Play(board, Move(MOVE_PLACE, 0, 707, 1));
    Play(board, Move(MOVE_PLACE, 1, 303, 1));
    // Set directly, without a hover, so the cross shows on a point of the test's choosing.
    board->m_vecCrossPoints = {1111};
    const COLORREF orange = RGB(255, 80, 0);
    const COLORREF green = RGB(0, 200, 80);
    const std::map<COLORREF, char> legend = {{orange, 'o'}, {green, 'g'}};
    // The frame of the stone size around the last move, the cross square around its point.
    for (const auto& [point, mark] : {std::pair{At(3, 3), 'o'}, std::pair{At(11, 11), 'g'}}) {
        SCOPED_TRACE(mark);
        // One row of 31 pixels through the centre of the point, which cuts the left and right
        // sides of the square.
        const std::vector<std::string> edge =
            Shown(legend, CRect(point.x - 15, point.y, point.x + 16, point.y + 1));
        // The 2-pixel pen on both sides of a square 26 pixels across, nothing inside.
        EXPECT_EQ(edge[0].rfind(mark) - edge[0].find(mark), 26u) << edge[0];
        EXPECT_EQ(edge[0].substr(edge[0].find(mark) + 2, 23), std::string(23, '.')) << edge[0];
    }
    // The earlier stone has lost its frame; only the last move carries one.
    EXPECT_EQ(Shown(legend, CRect(At(7, 7).x - 15, At(7, 7).y, At(7, 7).x + 16, At(7, 7).y + 1))[0].find('o'),
              std::string::npos);
    // Stones of both colours: the centre of each shows a stone, not the wood.
    Shown({}, CRect(0, 0, 1, 1));
    std::shared_ptr<CSurface> screen = CHeadlessScreen::Instance().Compose();
    CSurfaceLock lock(screen.get());
    const COLORREF black = CSurface::ToColorRef(screen->At(At(7, 7).x + 5, At(7, 7).y + 5));
    const COLORREF white = CSurface::ToColorRef(screen->At(At(3, 3).x + 5, At(3, 3).y + 5));
    // The three channels add up to between 0 and 765, so the limits of 200 and 600 leave room for
    // shading on the stones.
    EXPECT_LT(GetRValue(black) + GetGValue(black) + GetBValue(black), 200);
    EXPECT_GT(GetRValue(white) + GetGValue(white) + GetBValue(white), 600);
    ASSERT_TRUE(
        CHeadlessScreen::Instance().Screenshot(host.GetSafeHwnd(), testing::TempDir() + "study_stones.png"));
}

}  // namespace
