// The record-study window over the game at the table: its move list and break points, stepping
// and replaying, the moves played on its board, and its end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/board/StudyFixture.h"
#include "tests/support/ReferencePicture.h"
#include "ui/DialogManual.h"

namespace {

// Drives the dialog through real window messages and reads its members and controls back. A point
// index is column times 100 plus row counted from the top: 708 is column 7, row 8, which the
// labels write as H7, since the letter is A plus 7 and the number is 15 minus 8. Seat and colour 0
// are Black (黑方), 1 White (白方).
class DialogManualTest : public StudyFixture {
protected:
    void TearDown() override {
        // The windows still open go with the test; each frees its object.
        while (board.m_pManualDlg != nullptr) {
            // The loop ends only because destroying the window also clears the board's pointer. It
            // reaches just the window the board remembers, so a test that opens more must close
            // the others itself.
            board.m_pManualDlg->DestroyWindow();
        }
        // Comes last, so that the windows close while the fixture's board and diagram are still in
        // place.
        StudyFixture::TearDown();
    }

    // The game at the table: the moves on the shared diagram, as the playing board applies them.
    void PlayGame(const std::vector<MoveRecord>& moves) {
        for (const MoveRecord& move : moves) {
            Diagram()->DoMoveRecord(&move, &board);
        }
    }

    // Four placed moves: H8, H7 for round 1, G9, I7 for round 2.
    void PlayFourMoves() {
        PlayGame({Move(MOVE_PLACE, 0, 707, 1), Move(MOVE_PLACE, 1, 708, 1), Move(MOVE_PLACE, 0, 606, 2),
                  Move(MOVE_PLACE, 1, 808, 2)});
    }

    // The pointer is the one the board keeps and may be null. It dangles once the window is
    // destroyed, because the dialog object goes with its window.
    CDialogManual* Open() {
        board.OpenManual();
        Pump();
        return board.m_pManualDlg;
    }

    // Reads the rows from top to bottom, with the "========" root first, so a line of four moves
    // gives five labels. The walk enters expanded items only: moves under a collapsed item would
    // be missing.
    static std::vector<std::string> Tree(CDialogManual* dlg) {
        std::vector<std::string> labels;
        for (HTREEITEM item = dlg->m_treeRecord.GetRootItem(); item != nullptr;
             item = dlg->m_treeRecord.GetNextVisibleItem(item)) {
            labels.emplace_back(dlg->m_treeRecord.GetItemText(item).GetString());
        }
        return labels;
    }
    static std::vector<std::string> Breaks(CDialogManual* dlg) {
        std::vector<std::string> labels;
        for (int i = 0; i < dlg->m_listBreak.GetItemCount(); ++i) {
            labels.emplace_back(dlg->m_listBreak.GetItemText(i, 0).GetString());
        }
        return labels;
    }
    // Row n in the same walk as Tree(): 0 is the start and n is the n-th move of the line, so with
    // PlayFourMoves() row 2 is H7. Past the last row it gives null.
    static HTREEITEM Item(CDialogManual* dlg, int n) {
        HTREEITEM item = dlg->m_treeRecord.GetRootItem();
        for (int i = 0; i < n && item != nullptr; ++i) {
            item = dlg->m_treeRecord.GetNextVisibleItem(item);
        }
        return item;
    }
    // The inverse of Item(): the number of moves up to and including the selected one, 0 on the
    // start, or -1 when no row is selected.
    static int Selected(CDialogManual* dlg) {
        int n = 0;
        for (HTREEITEM item = dlg->m_treeRecord.GetRootItem(); item != nullptr;
             item = dlg->m_treeRecord.GetNextVisibleItem(item), ++n) {
            if (item == dlg->m_treeRecord.GetSelectedItem()) {
                return n;
            }
        }
        return -1;
    }

    // Sends the click notification straight to the dialog, which handles it before SendMessage
    // returns. The button itself is not involved, so its enabled state plays no part.
    void Press(CDialogManual* dlg, int id) {
        ::SendMessage(dlg->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(dlg->GetSafeHwnd(), id)));
        Pump();
    }
    void DoubleClickBreak(CDialogManual* dlg, int item) {
        // The mark is set as well as the notice's item, as a real double click would leave it. It
        // stays there afterwards, and IDC_DELETE_BREAK acts on the marked row.
        dlg->m_listBreak.SetSelectionMark(item);
        NMITEMACTIVATE notice{};
        notice.hdr.hwndFrom = dlg->m_listBreak.GetSafeHwnd();
        notice.hdr.idFrom = CDialogManual::IDC_BREAK_LIST;
        notice.hdr.code = NM_DBLCLK;
        notice.iItem = item;
        ::SendMessage(dlg->GetSafeHwnd(), WM_NOTIFY, CDialogManual::IDC_BREAK_LIST,
                      reinterpret_cast<LPARAM>(&notice));
        Pump();
    }

    static CBaseBoardStudy* Study(CDialogManual* dlg) { return dlg->m_studyImp.m_pBoard.get(); }
    // Reduces a diagram to colour by point, so that the study board can be compared with the
    // table's or with a literal map, whatever order the stones were played in.
    static std::map<PointIndex, int> Stones(CBaseDiagram* diagram) {
        std::map<PointIndex, int> stones;
        for (const auto& [index, piece] : diagram->m_mapPiece) {
            stones[index] = piece->GetColour();
        }
        return stones;
    }
    static std::map<PointIndex, int> Stones(CDialogManual* dlg) { return Stones(Study(dlg)->GetDiagram()); }

    // The user hovers over the intersection and clicks it.
    void PlayOnStudyBoard(CDialogManual* dlg, int x, int y) {
        // Point (0, 0) lies at client pixel (30, 25) and the lines are 25 pixels apart: (9, 9),
        // which is J6, becomes (255, 250).
        const LPARAM at = MAKELPARAM(30 + 25 * x, 25 + 25 * y);
        ::SendMessage(Study(dlg)->GetSafeHwnd(), WM_MOUSEMOVE, 0, at);
        ::SendMessage(Study(dlg)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        Pump();
    }
};

TEST_F(DialogManualTest, MidGameTheWindowListsEveryMoveAndShowsTheLast) {
    PlayGame({Move(MOVE_PLACE, 0, 707, 1), Move(MOVE_PLACE, 1, 708, 1), Move(MOVE_PLACE, 0, 606, 2),
              Move(MOVE_PASS, 1, -1, 2), Move(MOVE_PLACE, 0, 505, 3), Move(MOVE_SWAP, 1, -1, 3, -1),
              Move(MOVE_PLACE, 0, 404, 4)});
    CDialogManual* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(::IsWindowVisible(dlg->GetSafeHwnd()));
    // A pass and a swap have no point: they read column A of no row.
    EXPECT_EQ(Tree(dlg),
              (std::vector<std::string>{"========", "1 黑方:黑子:H8", "1 白方:白子:H7", "2 黑方:黑子:G9",
                                        "2 白方::A", "3 黑方:黑子:F10", "3 白方::A", "4 黑方:黑子:E11"}));
    // Seven records below the root make the last row 7; the pass and the swap take rows of their
    // own.
    EXPECT_EQ(Selected(dlg), 7);
    EXPECT_EQ(Stones(dlg), Stones(Diagram()));
    EXPECT_EQ(Study(dlg)->m_vecMarkPoints, (std::vector<PointIndex>{404, 404}));
    EXPECT_EQ(Study(dlg)->m_pStudyDlg, dlg);
    EXPECT_TRUE(Breaks(dlg).empty());

    CRect placed;
    dlg->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(102, 179, 102 + 705, 179 + 440));
    CRect study;
    ::GetWindowRect(Study(dlg)->GetSafeHwnd(), &study);
    // GetWindowRect gives screen coordinates; the expected rectangle is relative to the dialog's
    // client area, so it holds wherever the dialog stands.
    dlg->ScreenToClient(&study);
    EXPECT_EQ(study, CRect(5, 5, 415, 405));
    EXPECT_FALSE(::IsWindowVisible(dlg->m_studyImp.GetSafeHwnd()));
    ExpectLooksAsChecked(dlg->GetSafeHwnd(), "study_window");
}

TEST_F(DialogManualTest, SteppingReplaysTheLineUpToTheSelectedMove) {
    PlayFourMoves();
    CDialogManual* dlg = Open();
    // Selecting a row is itself the command to replay: row 2 puts down the first two moves, H8 and
    // H7, and nothing later.
    dlg->m_treeRecord.SelectItem(Item(dlg, 2));
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}, {708, 1}}));
    // Both seats have played round 1, so the turn is back with seat 0.
    EXPECT_EQ(Study(dlg)->m_nTurnSeat, 0);
    Press(dlg, CDialogManual::IDC_PREV);
    EXPECT_EQ(Selected(dlg), 1);
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}}));
    Press(dlg, CDialogManual::IDC_PREV);
    EXPECT_EQ(Selected(dlg), 0);
    EXPECT_TRUE(Stones(dlg).empty()) << "\"========\" is the empty board";
    Press(dlg, CDialogManual::IDC_PREV);
    EXPECT_EQ(Selected(dlg), 0) << "nothing before the start";
    EXPECT_TRUE(Stones(dlg).empty());
    Press(dlg, CDialogManual::IDC_NEXT);
    EXPECT_EQ(Selected(dlg), 1);
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}}));
    // The study board's moves never reach the game.
    EXPECT_EQ(Diagram()->m_mapMove.size(), 4u);
}

TEST_F(DialogManualTest, AMoveAtTheEndAppendsAndAnEarlierOneCutsTheLineIntoABreakPoint) {
    PlayFourMoves();
    CDialogManual* dlg = Open();
    // The game's line has id 1 from the start, before the list holds any break point.
    ASSERT_EQ(dlg->m_nCurBreak, 1);

    PlayOnStudyBoard(dlg, 9, 9);
    // The labels differ in their first colon: full width here, once the line has been changed in
    // the window, but half width in a line just loaded. The comparisons are exact, so keep each
    // form as it stands.
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========", "1 黑方：黑子:H8", "1 白方：白子:H7",
                                                   "2 黑方：黑子:G9", "2 白方：白子:I7", "3 黑方：黑子:J6"}));
    EXPECT_EQ(Selected(dlg), 5);
    EXPECT_TRUE(dlg->m_bModified);
    EXPECT_TRUE(Breaks(dlg).empty());

    // From round 1's Black move on, White plays elsewhere: the line is kept as it was and cut.
    dlg->m_treeRecord.SelectItem(Item(dlg, 1));
    // Only H8 is on the board, so it is White's turn and the click becomes round 1's White move,
    // D12, in place of H7.
    PlayOnStudyBoard(dlg, 3, 3);
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========", "1 黑方：黑子:H8", "1 白方：白子:D12"}));
    // The break point is named after the move that was replaced, not after the new one.
    EXPECT_EQ(Breaks(dlg), (std::vector<std::string>{"1 白方：白子:H7"}));
    EXPECT_EQ(dlg->m_listBreak.GetItemData(0), 1u) << "the automatic break point is the current line's";
    // Checked first because operator[] below would insert an empty line under a missing id.
    ASSERT_TRUE(dlg->m_mapBreak.contains(1));
    // The whole line from before the cut: the game's four moves and J6.
    EXPECT_EQ(dlg->m_mapBreak[1].size(), 5u);
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}, {303, 1}}));

    // While its line is current, that break point neither loads nor goes.
    DoubleClickBreak(dlg, 0);
    // Loading the kept line would show six rows, the root and five moves.
    EXPECT_EQ(Tree(dlg).size(), 3u);
    Press(dlg, CDialogManual::IDC_DELETE_BREAK);
    EXPECT_EQ(Breaks(dlg).size(), 1u);
    EXPECT_TRUE(dlg->m_mapBreak.contains(1));
}

TEST_F(DialogManualTest, BreakPointsTakeNewIdsAndSwitchLines) {
    PlayFourMoves();
    CDialogManual* dlg = Open();
    // White answers round 1 elsewhere: the game's line is kept under the current id, 1.
    dlg->m_treeRecord.SelectItem(Item(dlg, 1));
    PlayOnStudyBoard(dlg, 2, 2);
    // Two break points set by hand on the new line take ids of their own.
    Press(dlg, CDialogManual::IDC_SET_BREAK);
    Press(dlg, CDialogManual::IDC_SET_BREAK);
    // A break point set by hand is named after the selected move, C13, while the automatic one
    // carries the replaced move, H7.
    EXPECT_EQ(Breaks(dlg),
              (std::vector<std::string>{"1 白方：白子:H7", "1 白方：白子:C13", "1 白方：白子:C13"}));
    for (int item = 0; item < 3; ++item) {
        EXPECT_EQ(dlg->m_listBreak.GetItemData(item), static_cast<DWORD_PTR>(item + 1))
            << "two break points never share an id";
    }
    // The newest break point becomes the marked one.
    EXPECT_EQ(dlg->m_listBreak.GetSelectionMark(), 2);
    EXPECT_EQ(dlg->m_mapBreak[1].size(), 4u);
    EXPECT_EQ(dlg->m_mapBreak[2].size(), 2u);
    // Black's E11 makes the current line three moves long and marks it as changed, which is what
    // the switch below has to save.
    PlayOnStudyBoard(dlg, 4, 4);
    ASSERT_EQ(dlg->m_mapRecord.size(), 3u);

    // Switching keeps the changed line under the current id and loads the other.
    DoubleClickBreak(dlg, 1);
    EXPECT_EQ(dlg->m_nCurBreak, 2);
    // Id 1 held the game's four moves until now; the current line H8, C13, E11 has overwritten
    // them. The row's label still reads H7.
    EXPECT_EQ(dlg->m_mapBreak[1].size(), 3u) << "the changed line was kept";
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========", "1 黑方:黑子:H8", "1 白方:白子:C13"}));
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}, {202, 1}}));
    EXPECT_EQ(Selected(dlg), 2);
    EXPECT_FALSE(dlg->m_bModified);
    DoubleClickBreak(dlg, 0);
    EXPECT_EQ(dlg->m_nCurBreak, 1);
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{707, 0}, {202, 1}, {404, 0}}));
    EXPECT_EQ(dlg->m_mapBreak[2].size(), 2u) << "an unchanged line is not saved again";

    // The current line's break point stays; another goes, and the mark moves up to the one before.
    Press(dlg, CDialogManual::IDC_DELETE_BREAK);
    EXPECT_EQ(Breaks(dlg).size(), 3u);
    dlg->m_listBreak.SetSelectionMark(2);
    Press(dlg, CDialogManual::IDC_DELETE_BREAK);
    EXPECT_EQ(Breaks(dlg), (std::vector<std::string>{"1 白方：白子:H7", "1 白方：白子:C13"}));
    // Tested with contains(), since operator[] would create the entry it is looking for.
    EXPECT_FALSE(dlg->m_mapBreak.contains(3));
    EXPECT_EQ(dlg->m_listBreak.GetSelectionMark(), 1);
    dlg->m_listBreak.SetSelectionMark(-1);
    Press(dlg, CDialogManual::IDC_DELETE_BREAK);
    EXPECT_EQ(Breaks(dlg).size(), 2u) << "without a mark nothing goes";
}

TEST_F(DialogManualTest, AutoPlayStepsEverySecondAndStopsAtTheEnd) {
    PlayFourMoves();
    CDialogManual* dlg = Open();
    dlg->m_treeRecord.SelectItem(Item(dlg, 2));
    Press(dlg, CDialogManual::IDC_AUTO);
    // Play starts from row 2, so the two ticks lead to rows 3 and 4. Each second is split into 999
    // and 1 milliseconds to pin down the moment of the step.
    for (int expected : {3, 4}) {
        CClock::Advance(999);
        Pump();
        EXPECT_EQ(Selected(dlg), expected - 1) << "not before a second";
        CClock::Advance(1);
        Pump();
        EXPECT_EQ(Selected(dlg), expected);
    }
    EXPECT_EQ(Stones(dlg), Stones(Diagram()));
    // At the end the next tick stops the timer: later ticks step nothing.
    CClock::Advance(1000);
    Pump();
    // Back on the start there are moves ahead again, so a timer still running would show by moving
    // the selection; on the last row it could not.
    dlg->m_treeRecord.SelectItem(Item(dlg, 0));
    CClock::Advance(3000);
    Pump();
    EXPECT_EQ(Selected(dlg), 0);
}

TEST_F(DialogManualTest, DeletingTheRecordCutsTheLineBeforeTheSelectedMove) {
    PlayFourMoves();
    CDialogManual* dlg = Open();
    // Row 4 is the last move, I7. The selected move goes too, so three remain.
    dlg->m_treeRecord.SelectItem(Item(dlg, 4));
    Press(dlg, CDialogManual::IDC_DELETE_RECORD);
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========", "1 黑方：黑子:H8", "1 白方：白子:H7",
                                                   "2 黑方：黑子:G9"}));
    EXPECT_EQ(Stones(dlg), (std::map<PointIndex, int>{{606, 0}, {707, 0}, {708, 1}}));
    EXPECT_EQ(dlg->m_mapRecord.size(), 3u);

    // Cutting at the first move removes it and the two after it, leaving just the root.
    dlg->m_treeRecord.SelectItem(Item(dlg, 1));
    Press(dlg, CDialogManual::IDC_DELETE_RECORD);
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========"}));
    EXPECT_TRUE(dlg->m_mapRecord.empty());
    EXPECT_TRUE(Stones(dlg).empty());
    // On the start there is nothing to delete.
    Press(dlg, CDialogManual::IDC_DELETE_RECORD);
    EXPECT_EQ(Tree(dlg), (std::vector<std::string>{"========"}));
}

TEST_F(DialogManualTest, PassRotateAndTakeBackActOnTheStudyBoardOnly) {
    PlayGame({Move(MOVE_PLACE, 0, 707, 1), Move(MOVE_PLACE, 1, 708, 1), Move(MOVE_PLACE, 0, 606, 2),
              Move(MOVE_PLACE, 1, 808, 2), Move(MOVE_PLACE, 0, 505, 3), Move(MOVE_PLACE, 1, 909, 3),
              Move(MOVE_PLACE, 0, 404, 4), Move(MOVE_PLACE, 1, 1010, 4)});
    CDialogManual* dlg = Open();
    // Eight moves fill rounds 1 to 4, so the diagram already stands in round 5.
    ASSERT_EQ(Study(dlg)->GetDiagram()->GetRound(), 5);
    Press(dlg, CDialogManual::IDC_TAKE_BACK);
    EXPECT_EQ(Study(dlg)->GetDiagram()->GetRound(), 4);
    // One press takes back a whole round, a stone of each colour: eight become six.
    EXPECT_EQ(Stones(dlg).size(), 6u);
    EXPECT_EQ(Tree(dlg).size(), 9u) << "the line stays as it is";
    EXPECT_EQ(Diagram()->m_mapPiece.size(), 8u);

    Press(dlg, CDialogManual::IDC_PASS);
    // After the take-back it is seat 0's turn; the pass hands it to seat 1 without a stone.
    EXPECT_EQ(Study(dlg)->m_nTurnSeat, 1);
    Press(dlg, CDialogManual::IDC_ROTATE);
    EXPECT_EQ(Study(dlg)->GetSeatOrder(0), 1);
    EXPECT_EQ(Study(dlg)->m_nStartSeat, 1);
    // A refresh after the rotation starts from the table's start seat, moved on once.
    Press(dlg, CDialogManual::IDC_REFRESH);
    EXPECT_EQ(Stones(dlg), Stones(Diagram()));
    // The buttons with nothing behind them change nothing.
    for (int id : {CDialogManual::IDC_LOAD, CDialogManual::IDC_SAVE, CDialogManual::IDC_HANDICAP}) {
        Press(dlg, id);
    }
    EXPECT_EQ(Tree(dlg).size(), 9u);
    EXPECT_TRUE(::IsWindowVisible(dlg->GetSafeHwnd()));
}

TEST_F(DialogManualTest, AClosedWindowLeavesNoWindowTimerOrObject) {
    PlayFourMoves();
    struct Way {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    // IDOK and IDCANCEL are listed because MFC's default handlers only end the dialog, which hides
    // a modeless window without destroying it. Each way must really destroy it.
    const Way ways[] = {
        {"关闭", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)},
        {"Escape", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
        {"the close box", WM_CLOSE, 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        CDialogManual* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        // Starting at the root leaves four moves to step through, so the timer is still running
        // when the window closes.
        dlg->m_treeRecord.SelectItem(Item(dlg, 0));
        Press(dlg, CDialogManual::IDC_AUTO);
        // Both handles are taken beforehand, since dlg must not be used once the message has been
        // handled.
        HWND window = dlg->GetSafeHwnd();
        HWND study = Study(dlg)->GetSafeHwnd();
        ::SendMessage(window, way.message, way.wParam, 0);
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(::IsWindow(study));
        EXPECT_EQ(board.m_pManualDlg, nullptr) << "the object is gone and the board knows it";
        // The timer went with the window: a tick would replay into a freed object.
        CClock::Advance(5000);
        Pump();
    }
}

TEST_F(DialogManualTest, EveryPressOpensANewWindowAndTheBoardKeepsTheLast) {
    PlayFourMoves();
    CDialogManual* first = Open();
    CDialogManual* second = Open();
    ASSERT_NE(first, second);
    EXPECT_EQ(board.m_pManualDlg, second);
    EXPECT_TRUE(::IsWindow(first->GetSafeHwnd()));
    // A closing window may clear the board's pointer only if it is the one stored there. Clearing
    // it regardless would lose the second window, which TearDown() could then no longer find.
    first->DestroyWindow();
    EXPECT_EQ(board.m_pManualDlg, second) << "closing an older window leaves the last";
    second->DestroyWindow();
    EXPECT_EQ(board.m_pManualDlg, nullptr);

    // A window outlives the board that opened it.
    HWND left = nullptr;
    {
        CCountingBoard opener;
        opener.OpenManual();
        // The handle is saved inside the block because the pointer goes with the opener.
        // TearDown() looks only at the fixture's board, so this window has to be closed here.
        left = opener.m_pManualDlg->GetSafeHwnd();
    }
    ASSERT_TRUE(::IsWindow(left));
    ::SendMessage(left, WM_CLOSE, 0, 0);
    // The close has to complete although the board that opened the window no longer exists.
    EXPECT_FALSE(::IsWindow(left));
}

}  // namespace
