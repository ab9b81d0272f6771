// The action board over a stand-in table view: its grid and pages, the tabs, which actions each
// target sees, the record a click sends, the ways it closes, and what it looks like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/show/ActionDialogTest.h"
#include "tests/support/ReferencePicture.h"

namespace {

// Adds two helpers to the dialog fixture; the boards themselves come from its Open and close by
// themselves, so a test must not use a board reference once Boards() has become empty.
class ActionBoard : public ActionDialog {
protected:
    static CPoint Middle(const CRect& rect) { return rect.CenterPoint(); }
    // The IDs of the listed items, in order.
    static std::vector<std::int32_t> ListedIds(CDialogActionBoard& board) {
        std::vector<std::int32_t> ids;
        for (const ActionItem* pItem : board.ListedItems()) {
            ids.push_back(pItem->m_nID);
        }
        return ids;
    }
};

// Layout is called directly on the grid, without a window. The right and bottom edges follow from
// the counts: 3 + 7 x 55 = 388 and 3 + 4 x 54 = 219, and for a single cell 3 + 55 = 58 and 3 + 54
// = 57.
TEST_F(ActionBoard, TheGridFillsTheBoardWithAtLeastOneCellEachWay) {
    struct Case {
        int cx, cy;
        int columns, rows;
        int right, bottom;
    };
    const Case cases[] = {
        // 398 / 55 and (300 - 3 - 25 - 30) / 54.
        {400, 300, 7, 4, 388, 219},
        {57, 300, 1, 4, 58, 219},
        // Too narrow and too low for one cell: still one, no division by zero.
        {40, 40, 1, 1, 58, 57},
        {0, 0, 1, 1, 58, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
        CDialogActionBoard::CActionBoard grid;
        grid.Layout(c.cx, c.cy, 30, 25);
        EXPECT_EQ(grid.m_nColumns, c.columns);
        EXPECT_EQ(grid.m_nRows, c.rows);
        EXPECT_EQ(grid.m_nGridRight, c.right);
        EXPECT_EQ(grid.m_nGridBottom, c.bottom);
    }
    CDialogActionBoard::CActionBoard odd;
    // A cell of 40 x 40 takes a step of 55 x 54, so the spacing is 15 and 14. With -15 and -14 the
    // step becomes 0 each way, which would be a division by zero if Layout did not guard it.
    odd.m_nCellWidth = -15;
    odd.m_nCellHeight = -14;
    odd.Layout(400, 300, 30, 25);
    EXPECT_GE(odd.PerPage(), 1) << "a cell size that cancels the spacing divides by nothing";
    CDialogActionBoard::CActionBoard grid;
    grid.Layout(400, 300, 30, 25);
    // Cells are numbered from 1. The second starts one step of 55 to the right of the first (10 +
    // 55 = 65), and the eighth one step of 54 below it (3 + 54 = 57).
    EXPECT_EQ(grid.CellRect(1), CRect(10, 3, 50, 43));
    EXPECT_EQ(grid.CellRect(2), CRect(65, 3, 105, 43));
    EXPECT_EQ(grid.CellRect(8), CRect(10, 57, 50, 97)) << "a row of seven, then the next row";
}

// The board of 400 x 300 has 7 x 4 = 28 cells, so 30 actions need two pages and 3 need one.
TEST_F(ActionBoard, PagesTurnWithinTheirCountAndATabStartsAtPageOne) {
    Load({Numbered("礼物", 30), Numbered("表情", 3, 200)});
    CDialogActionBoard& board = *Open(0);
    CRect client;
    board.GetClientRect(&client);
    ASSERT_EQ(client, CRect(0, 0, 400, 300));
    EXPECT_EQ(board.GetGrid().m_nColumns, 7);
    EXPECT_EQ(board.GetGrid().m_nRows, 4);
    EXPECT_EQ(board.GetTopBand(), 30);
    EXPECT_EQ(board.GetPageRect(), CRect(200, 280, 240, 300));
    EXPECT_EQ(board.GetPreviousRect(), CRect(280, 280, 320, 300));
    EXPECT_EQ(board.GetNextRect(), CRect(340, 280, 380, 300));
    EXPECT_EQ(board.GetPageCount(), 2);

    struct Step {
        const char* name;
        CRect rect;
        int page;
    };
    // The rectangles are taken before the first click, which works because the buttons stay where
    // they are when the page changes. The last step leaves page 2 open, so that the click on a tab
    // below has a page to reset.
    const Step steps[] = {
        {"next", board.GetNextRect(), 2},
        {"next again stays on the last page", board.GetNextRect(), 2},
        {"previous", board.GetPreviousRect(), 1},
        {"previous again stays on the first", board.GetPreviousRect(), 1},
        {"next", board.GetNextRect(), 2},
    };
    for (const Step& step : steps) {
        ClickAt(board, Middle(step.rect));
        EXPECT_EQ(board.GetPage(), step.page) << step.name;
    }
    ASSERT_EQ(board.GetTabs().size(), 2u);
    ClickAt(board, Middle(board.GetTabs().at(1).rect));
    EXPECT_EQ(board.GetCurrentType(), 1);
    EXPECT_EQ(board.GetPage(), 1);
    EXPECT_EQ(board.GetPageCount(), 1);
    EXPECT_EQ(board.GetTabs().at(1).rect, CRect(69, 3, 133, 30)) << "3 + 1 x 66, the skin's tab size";
    ClickAt(board, Middle(board.GetTabs().at(0).rect));
    // ListedItems gives the actions of the whole type, not of the page shown: 30 here, although a
    // page holds 28.
    EXPECT_EQ(ListedIds(board).size(), 30u);
    EXPECT_EQ(board.GetPage(), 1);
    EXPECT_EQ(Boards().size(), 1u) << "none of it closed the board";
}

// With no type there is nothing to list and the page count is 0, yet the current page stays at 1,
// also after a click on the next button.
TEST_F(ActionBoard, ACatalogueWithoutTypesShowsPageOneOfNone) {
    Load({});
    CDialogActionBoard& board = *Open(0);
    EXPECT_TRUE(board.GetTabs().empty());
    EXPECT_EQ(board.GetPage(), 1);
    EXPECT_EQ(board.GetPageCount(), 0);
    ClickAt(board, Middle(board.GetNextRect()));
    EXPECT_EQ(board.GetPage(), 1);
}

// The client area of 40 x 40 gives a grid of one cell. The redraw and the click run the painting
// and the hit test at that size; the board is not used after the click, which may have chosen an
// action and closed it.
TEST_F(ActionBoard, ABoardTooSmallForACellKeepsOneAndPagesByIt) {
    Load({Numbered("礼物", 3)});
    CDialogActionBoard& board = *Open(0, 40, 40);
    EXPECT_GE(board.GetGrid().PerPage(), 1);
    EXPECT_GE(board.GetPageCount(), 1);
    board.RedrawWindow();
    ClickAt(board, CPoint(20, 20));
    Pump();
}

TEST_F(ActionBoard, EachTargetSeesItsOwnActionsAndThePagesCountOnlyThose) {
    CatalogueType type{"礼物", {}};
    for (int i = 0; i < 30; ++i) {
        // Two in three are given to another person.
        type.items.push_back(CatalogueItem{100 + i, "礼" + std::to_string(i), i % 3 != 0 ? 1 : 0});
    }
    Load({type});
    struct Case {
        const char* name;
        std::int32_t nTarget;
        std::size_t nListed;
        int nPages;
        bool bShowTypeOne;
    };
    // Of the 30 actions, those with an index divisible by three have show type 0, which makes 10,
    // and the other 20 have type 1. Only the full 30 exceed the 28 cells of a page, so only that
    // case has two pages.
    const Case cases[] = {
        {"everybody: all", 0, 30, 2, false},
        {"another person: show type 1", kRival, 20, 1, true},
        {"somebody the tool does not know counts as another person", 12345, 20, 1, true},
        {"the local user: the others", kMe, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogActionBoard& board = *Open(c.nTarget);
        const std::vector<ActionItem*> listed = board.ListedItems();
        EXPECT_EQ(listed.size(), c.nListed);
        EXPECT_EQ(board.GetPageCount(), c.nPages);
        for (const ActionItem* pItem : listed) {
            // For target 0 both kinds are listed, so there is no single show type to expect.
            if (c.nTarget != 0) {
                EXPECT_EQ(pItem->m_nShowType == 1, c.bShowTypeOne) << pItem->m_nID;
            }
        }
        // The board is cancelled and the loop pumped before the next round, so that each target
        // starts with an empty screen.
        board.SendMessage(WM_COMMAND, IDCANCEL);
        Pump();
        EXPECT_TRUE(Boards().empty());
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ActionBoard, AReleaseOnAPaintedCellSendsThatActionAndCloses) {
    // The IDs start at 100, so index 9 is action 109. It alone gets show type 1, which is why the
    // list for the opponent has one entry.
    CatalogueType type = Numbered("礼物", 12);
    // Words allowed but none given: sent at once all the same.
    type.items[9].nMaxWords = 40;
    type.items[9].nShowType = 1;
    Load({Numbered("表情", 2, 500), type});
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // The listener outlives the rounds, so its list is emptied for the check on exactly one
        // send.
        listener.sent.clear();
        CDialogActionBoard& board = *Open(kRival);
        // The type under test is the second one, and its index comes back as the record's type 1.
        ClickAt(board, Middle(board.GetTabs().at(1).rect));
        const std::vector<ActionItem*> listed = board.ListedItems();
        ASSERT_EQ(listed.size(), 1u) << "only the one given to another person";
        // The rectangle is stored by painting, so it is valid only after the loop run at the end
        // of ClickAt has painted the new tab. The grid puts the first cell at y 3 to 43, and the
        // tab band of 30 moves it to 33 to 73. It is copied because the click below closes the
        // board.
        const CRect cell = listed[0]->m_rcCell;
        EXPECT_EQ(cell, CRect(10, 33, 50, 73)) << "stored in board coordinates at the paint";
        MoveTo(board, Middle(cell));
        // One pixel in from the corner is the first point that counts as inside; the corner itself
        // does not.
        ClickAt(board, CPoint(cell.left + 1, cell.top + 1));
        ASSERT_EQ(listener.sent.size(), 1u);
        const ActionRecord& record = listener.sent[0];
        EXPECT_GE(record.m_nSerial, 0);
        EXPECT_EQ(record.m_nType, 1);
        EXPECT_EQ(record.m_nItemId, 109);
        EXPECT_EQ(record.m_nSenderId, kMe);
        EXPECT_EQ(record.m_nReceiverId, kRival);
        EXPECT_EQ(record.m_nTextLength, 0);
        EXPECT_EQ(record.m_nReserved1, 0);
        EXPECT_EQ(record.m_nReserved2, 0);
        // The string is built with an explicit length of 200, so a stray byte behind the first
        // zero would be found as well.
        EXPECT_EQ(std::string(record.m_szText, sizeof record.m_szText), std::string(200, '\0'));
        EXPECT_TRUE(Boards().empty()) << "closed after the choice";
    }
}

// CRect's own PtInRect counts the left and top edges as inside. The board is stricter: neither the
// top-left corner nor the right edge chooses an action.
TEST_F(ActionBoard, ACellsEdgeIsNotInsideIt) {
    Load({Numbered("礼物", 3)});
    CDialogActionBoard& board = *Open(0);
    const CRect cell = board.ListedItems()[0]->m_rcCell;
    ClickAt(board, cell.TopLeft());
    ClickAt(board, CPoint(cell.right, cell.top + 5));
    EXPECT_TRUE(listener.sent.empty());
    EXPECT_EQ(Boards().size(), 1u);
}

// The serial is a 16-bit signed field filled from rand, which can give more than 32767: 40000 cut
// to 16 bits would read as -25536. Running 200 seeds makes it very likely that such values come
// up.
TEST_F(ActionBoard, TheSerialNeverTurnsNegative) {
    ActionItem item;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::srand(seed);
        const ActionRecord record = CDialogActionBoard::NewRecord(item, kMe, 0);
        ASSERT_GE(record.m_nSerial, 0) << seed;
    }
}

TEST_F(ActionBoard, ItClosesWithoutSendingWhenTheMouseLeavesOrTheFocusGoesOrItIsCancelled) {
    Load({Numbered("礼物", 3)});
    // The second window lies at x 900 to 1000, clear of the board, which reaches from 300 to 702,
    // so a click at (950, 50) hits this window and not the board.
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(900, 0, 1000, 100));
    struct Case {
        const char* name;
        std::function<void(CDialogActionBoard&)> close;
    };
    const Case cases[] = {
        {"the mouse leaves",
         [this](CDialogActionBoard& board) {
             MoveTo(board, CPoint(200, 150));
             EXPECT_EQ(Boards().size(), 1u) << "still open over it";
             MoveTo(board, CPoint(-50, 150));
         }},
        {"a press on another window takes the focus",
         [&](CDialogActionBoard&) {
             CHeadlessScreen::Instance().Click(CPoint(950, 50));
             Pump();
         }},
        {"the focus goes to another window",
         [&](CDialogActionBoard&) {
             ::SetFocus(other);
             Pump();
         }},
        {"Escape",
         [this](CDialogActionBoard&) {
             CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
             Pump();
         }},
        {"the capture changes",
         [this](CDialogActionBoard& board) {
             board.SendMessage(WM_CAPTURECHANGED, 0, 0);
             Pump();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogActionBoard& board = *Open(0);
        // Each case needs a fresh board that holds the focus; otherwise a board that was already
        // closing could pass the check after it.
        ASSERT_EQ(Boards().size(), 1u);
        ASSERT_EQ(::GetFocus(), board.GetSafeHwnd()) << "a shown board takes the focus";
        c.close(board);
        EXPECT_TRUE(Boards().empty());
    }
    EXPECT_TRUE(listener.sent.empty());
    // A box that turns up is reported with its text, which tells more than a failed count.
    for (const MessageBoxRecord& box : boxes.Shown()) {
        ADD_FAILURE() << box.text;
    }
}

// Here the manager makes the boards, and the rectangle is that of the whole window, so it is
// compared with GetWindowRect as it stands. Open in the fixture adds two pixels for the border
// instead.
TEST_F(ActionBoard, EachOpeningMakesANewBoardAtTheRectangleAndTheOldOneCloses) {
    Load({Numbered("礼物", 3)});
    manager->OpenActionBoard(CRect(100, 100, 500, 400), kRival);
    Pump();
    ASSERT_EQ(Boards().size(), 1u);
    const HWND first = Boards()[0];
    CRect placed;
    ::GetWindowRect(first, &placed);
    EXPECT_EQ(placed, CRect(100, 100, 500, 400));
    EXPECT_EQ(::GetFocus(), first);
    manager->OpenActionBoard(CRect(200, 100, 600, 400), 0);
    Pump();
    ASSERT_EQ(Boards().size(), 1u) << "the first lost the focus to the second";
    EXPECT_NE(Boards()[0], first);
}

TEST_F(ActionBoard, LooksAsCheckedWithPreviewsAndThePointedCell) {
    CatalogueType gifts = Numbered("礼物", 10);
    // A preview name that is not empty keeps Load from writing a GIF, so the fifth cell points to
    // a file that does not exist and is drawn without its picture.
    gifts.items[4].preview = "missing.gif";
    Load({gifts, Numbered("表情", 2, 200), Numbered("道具", 1, 300)});
    CDialogActionBoard& board = *Open(0);
    // The pointer goes to a cell, away to a tab and back to the cell. The picture therefore also
    // shows that the tab has lost its highlight, and since nothing is clicked, the first type
    // stays listed.
    MoveTo(board, Middle(board.ListedItems()[2]->m_rcCell));
    MoveTo(board, Middle(board.GetTabs().at(2).rect));
    MoveTo(board, Middle(board.ListedItems()[2]->m_rcCell));
    ExpectLooksAsChecked(board.GetSafeHwnd(), "action_board");
}

// The catalogue is the one copied with the lobby's folder, not one written by Load, so a change to
// that file alters both the count of three and the picture.
TEST_F(ActionBoard, TheLobbysCatalogueLooksAsChecked) {
    LoadInstalled();
    CDialogActionBoard& board = *Open(kRival);
    ASSERT_EQ(board.ListedItems().size(), 3u) << "the rose, the kiss and the egg go to another person";
    // Pointing at the second tab highlights it without switching to it.
    MoveTo(board, Middle(board.GetTabs().at(1).rect));
    ExpectLooksAsChecked(board.GetSafeHwnd(), "action_board_lobby");
}

}  // namespace
