/*
 * Checks a tree and a list control inside a dialog, by calling their methods and by clicking and
 * typing on the headless screen. The dialog is built from a text template, its two controls are
 * attached to C++ objects, and its OnNotify turns each notification into a Notice. The tests
 * compare those records, in order, with what the controls report about selection, handles,
 * scrolling and marks. Input from the screen takes effect only after Pump, while a selection made
 * by a call is told before the call returns.
 */
#include <vector>

#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "tests/support/WindowTest.h"

namespace {

// The ids 10 and 20 tie this template to Make, which attaches the controls by them, and to
// OnNotify, which recognises the list by 20.
const char* const kLists = R"(
DIALOG 0 0 240 160
STYLE WS_POPUP | WS_VISIBLE
FONT 9 "宋体"
CONTROL SysTreeView32 10 5 5 100 140 "" TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP
CONTROL SysListView32 20 120 5 100 140 "" LVS_LIST | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP
)";

// A flat copy of one notification, since the structure behind lParam is only good while the
// notification is being sent.
struct Notice {
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    HTREEITEM newItem;
    LPARAM newData;
    HTREEITEM selectedMeanwhile;  // what the tree said was selected while it told the parent
    int item;                     // of a list notice
};

class CListsDialog : public CDialog {
public:
    CTreeCtrl tree;
    CListCtrl list;
    std::vector<Notice> notices;

    // The children exist only once the dialog has been created, so attaching comes last; a failure
    // at any step gives FALSE.
    BOOL Make() {
        CDialogTemplate t;
        if (!CDialogTemplate::Parse(kLists, t) || !CreateIndirect(t)) {
            return FALSE;
        }
        return tree.SubclassDlgItem(10, this) && list.SubclassDlgItem(20, this);
    }
    // The screen point of a row's text in one of the two controls.
    POINT Row(CWnd& control, int row) const {
        // Rows are 15 pixels high, so 7 more lands mid-row: row 2 gives y = 37. Rows count from
        // the top of the client area, which matches item order only while the control is not
        // scrolled.
        POINT p{20, row * 15 + 7};
        control.ClientToScreen(&p);
        return p;
    }

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // The selection is read here, during the notification, to show that the tree has already
        // changed it by then. An item of -1 stays for notices that do not come from the list.
        Notice n{hdr->code, 0, nullptr, nullptr, 0, tree.GetSelectedItem(), -1};
        if (hdr->code == TVN_SELCHANGED) {
            // The code tells which structure lParam points to, so it must be checked before the
            // cast.
            const auto* tv = reinterpret_cast<const NMTREEVIEW*>(lParam);
            n.action = tv->action;
            n.oldItem = tv->itemOld.hItem;
            n.newItem = tv->itemNew.hItem;
            n.newData = tv->itemNew.lParam;
        } else if (hdr->idFrom == 20) {
            n.item = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        }
        notices.push_back(n);
        *result = 0;
        return TRUE;
    }
};

class TreeListTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dialog.Make());
        // The tree starts with four rows: this one at row 0, then m_items[0] to m_items[2] at rows
        // 1 to 3 with the data 10, 20 and 30.
        m_start = m_dialog.tree.InsertItem("========");
        for (int i = 0; i < 3; ++i) {
            CString text;
            text.Format("%d 黑方:H%d", i + 1, 8 + i);
            m_items[i] = m_dialog.tree.InsertItem(text);
            m_dialog.tree.SetItemData(m_items[i], static_cast<DWORD_PTR>(10 * (i + 1)));
        }
        Pump();
    }

    CListsDialog m_dialog;
    HTREEITEM m_start = nullptr;
    HTREEITEM m_items[3] = {};
    CHeadlessScreen& m_screen = CHeadlessScreen::Instance();
};

TEST_F(TreeListTest, AProgramsSelectionIsToldBeforeSelectItemReturns) {
    CTreeCtrl& tree = m_dialog.tree;
    ASSERT_TRUE(tree.SelectItem(m_items[1]));
    ASSERT_EQ(m_dialog.notices.size(), 1u);
    const Notice& n = m_dialog.notices[0];
    EXPECT_EQ(n.code, TVN_SELCHANGED);
    // A selection made by the program carries TVC_UNKNOWN, unlike those by mouse or keyboard
    // further down.
    EXPECT_EQ(n.action, TVC_UNKNOWN);
    EXPECT_EQ(n.oldItem, nullptr);
    EXPECT_EQ(n.newItem, m_items[1]);
    EXPECT_EQ(n.newData, 20);
    EXPECT_EQ(n.selectedMeanwhile, m_items[1]);

    // The same item again is no change; none at all is one.
    EXPECT_TRUE(tree.SelectItem(m_items[1]));
    EXPECT_EQ(m_dialog.notices.size(), 1u);
    EXPECT_TRUE(tree.SelectItem(nullptr));
    ASSERT_EQ(m_dialog.notices.size(), 2u);
    EXPECT_EQ(m_dialog.notices[1].oldItem, m_items[1]);
    EXPECT_EQ(m_dialog.notices[1].newItem, nullptr);

    // Emptying the tree drops the selection without a word, and old handles are refused.
    tree.SelectItem(m_items[2]);
    m_dialog.notices.clear();
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_TRUE(m_dialog.notices.empty());
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    // m_items[2] was selected and valid before the tree was emptied; now selecting it fails and
    // its data reads as 0.
    EXPECT_FALSE(tree.SelectItem(m_items[2]));
    EXPECT_EQ(tree.GetItemData(m_items[2]), 0u);
}

TEST_F(TreeListTest, TreeItemsFollowEachOtherFromTheRoot) {
    CTreeCtrl& tree = m_dialog.tree;
    EXPECT_EQ(tree.GetRootItem(), m_start);
    EXPECT_EQ(tree.GetNextVisibleItem(m_start), m_items[0]);
    EXPECT_EQ(tree.GetNextVisibleItem(m_items[2]), nullptr);
    EXPECT_EQ(tree.GetPrevVisibleItem(m_items[0]), m_start);
    EXPECT_EQ(tree.GetPrevVisibleItem(m_start), nullptr);
    EXPECT_EQ(tree.GetItemText(m_items[1]), "2 黑方:H9");
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.InsertItem("child", m_items[0]), nullptr);  // items at the root only
}

TEST_F(TreeListTest, ADeletedItemsHandleIsRefusedAndNeverGivenAgain) {
    CTreeCtrl& tree = m_dialog.tree;
    ASSERT_TRUE(tree.DeleteItem(m_items[1]));
    EXPECT_FALSE(tree.DeleteItem(m_items[1]));
    EXPECT_EQ(tree.GetNextVisibleItem(m_items[0]), m_items[2]);
    EXPECT_FALSE(tree.SelectItem(m_items[1]));
    // A deleted item cannot serve as the place to insert after either; the call fails instead of
    // appending.
    EXPECT_EQ(tree.InsertItem("again", TVI_ROOT, m_items[1]), nullptr);
    HTREEITEM again = tree.InsertItem("again");
    ASSERT_NE(again, nullptr);
    for (HTREEITEM old : {m_start, m_items[0], m_items[1], m_items[2]}) {
        EXPECT_NE(again, old);
    }
    EXPECT_FALSE(tree.SelectItem(reinterpret_cast<HTREEITEM>(0x7777)));  // never handed out
    // Four at first, one deleted, one added: the refused insertion left nothing behind.
    EXPECT_EQ(tree.GetCount(), 4u);
}

TEST_F(TreeListTest, AScrollBarComesWhileTheRowsDoNotFitAndScrollsThem) {
    CTreeCtrl& tree = m_dialog.tree;
    auto firstShown = [&] {
        return reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    };
    CRect before;
    tree.GetClientRect(&before);
    EXPECT_EQ(tree.GetStyle() & WS_VSCROLL, 0u);
    // Holds the handles in display order, so that an expected scroll position can be written as an
    // index.
    std::vector<HTREEITEM> rows{m_start, m_items[0], m_items[1], m_items[2]};
    for (int i = 0; i < 30; ++i) {
        rows.push_back(tree.InsertItem("更多"));
    }
    EXPECT_NE(tree.GetStyle() & WS_VSCROLL, 0u);
    CRect after;
    tree.GetClientRect(&after);
    // The bar takes its width out of the client area, not out of the window.
    EXPECT_EQ(after.Width(), before.Width() - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(firstShown(), m_start);

    // The lower arrow scrolls one row, a press in the track below the thumb a page.
    CRect window;
    tree.GetWindowRect(&window);
    // Four pixels in from the window's bottom right corner is on the lower arrow.
    m_screen.Click(POINT{window.right - 4, window.bottom - 4});
    Pump();
    EXPECT_EQ(firstShown(), rows[1]);
    // Twenty pixels higher is past the arrow and on the track, still below the thumb, which sits
    // near the top after a scroll of one row.
    m_screen.Click(POINT{window.right - 4, window.bottom - 24});
    Pump();
    // A page is the number of whole rows that fit, and it adds to the one row already scrolled.
    const int page = after.Height() / 15;
    EXPECT_EQ(firstShown(), rows[1 + static_cast<std::size_t>(page)]);
    // Selecting brings the item into view.
    tree.SelectItem(m_start);
    EXPECT_EQ(firstShown(), m_start);

    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetStyle() & WS_VSCROLL, 0u);
}

TEST_F(TreeListTest, TheMouseAndTheKeysSelectAndAreTold) {
    CTreeCtrl& tree = m_dialog.tree;
    // Row 2 holds m_items[1], because m_start takes row 0. The change of selection is told before
    // the click.
    m_screen.Click(m_dialog.Row(tree, 2));
    Pump();
    ASSERT_EQ(m_dialog.notices.size(), 2u);
    EXPECT_EQ(m_dialog.notices[0].action, TVC_BYMOUSE);
    EXPECT_EQ(m_dialog.notices[0].newItem, m_items[1]);
    EXPECT_EQ(m_dialog.notices[1].code, NM_CLICK);
    EXPECT_EQ(GetFocus(), tree.GetSafeHwnd());

    m_dialog.notices.clear();
    m_screen.PressKey(VK_DOWN);
    m_screen.PressKey(VK_DOWN);  // already the last: nothing
    // From m_items[2] this goes to m_start, so three key presses make just two notices.
    m_screen.PressKey(VK_HOME);
    Pump();
    ASSERT_EQ(m_dialog.notices.size(), 2u);
    EXPECT_EQ(m_dialog.notices[0].action, TVC_BYKEYBOARD);
    EXPECT_EQ(m_dialog.notices[0].newItem, m_items[2]);
    EXPECT_EQ(m_dialog.notices[1].newItem, m_start);

    m_dialog.notices.clear();
    m_screen.Click(m_dialog.Row(tree, 0), MouseButton::Right);
    // A second on the clock keeps the earlier click from pairing with the presses of the double
    // click.
    CClock::Advance(1000);
    m_screen.DoubleClick(m_dialog.Row(tree, 3));
    Pump();
    std::vector<UINT> codes;
    for (const Notice& n : m_dialog.notices) {
        codes.push_back(n.code);
    }
    // The right click falls on the item already selected and tells only itself. In the double
    // click the first press selects and clicks, the second gives NM_DBLCLK, and a further NM_CLICK
    // follows it.
    EXPECT_EQ(codes, (std::vector<UINT>{NM_RCLICK, TVN_SELCHANGED, NM_CLICK, NM_DBLCLK, NM_CLICK}));
    EXPECT_EQ(tree.GetSelectedItem(), m_items[2]);
}

TEST_F(TreeListTest, TheListsMarkFollowsInsertsDeletesAndClicks) {
    CListCtrl& list = m_dialog.list;
    for (int i = 0; i < 4; ++i) {
        CString text;
        text.Format("%d 白方：G%d", i, i);
        EXPECT_EQ(list.InsertItem(list.GetItemCount(), text), i);
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_EQ(list.GetSelectionMark(), -1);
    // The call returns the mark it replaces, here -1 for none.
    EXPECT_EQ(list.SetSelectionMark(2), -1);
    list.InsertItem(0, "新的");  // before the mark: the mark moves with its item
    EXPECT_EQ(list.GetSelectionMark(), 3);
    // 102 is the data given to item 2, so data, text and mark have all moved to index 3 together.
    EXPECT_EQ(list.GetItemData(3), 102u);
    EXPECT_EQ(list.GetItemText(3, 0), "2 白方：G2");
    list.DeleteItem(0);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    list.DeleteItem(2);  // the marked one: no mark
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_EQ(list.GetItemCount(), 3);

    m_dialog.notices.clear();
    m_screen.DoubleClick(m_dialog.Row(list, 1));
    CClock::Advance(1000);
    m_screen.Click(m_dialog.Row(list, 2), MouseButton::Right);
    // Three items are left, so row 7 is empty space: the click is still told, with item -1.
    m_screen.Click(m_dialog.Row(list, 7));  // below the items
    Pump();
    std::vector<std::pair<UINT, int>> told;
    for (const Notice& n : m_dialog.notices) {
        told.emplace_back(n.code, n.item);
    }
    EXPECT_EQ(told, (std::vector<std::pair<UINT, int>>{
                        {NM_CLICK, 1}, {NM_DBLCLK, 1}, {NM_CLICK, 1}, {NM_RCLICK, 2}, {NM_CLICK, -1}}));
    // The right click on row 2 set the mark, and the click below the items did not take it away.
    EXPECT_EQ(list.GetSelectionMark(), 2);
}

}  // namespace
