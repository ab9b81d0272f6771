/*
 * Creates two dialogs from their numbered templates, gives them fixed contents, shows them and
 * hands the window to ExpectLooksAsChecked with a picture's name. Everything that affects the look
 * has to be set before that call, with Pump run so that pending messages are handled. A change of
 * any text or selection here calls for a new picture.
 */
#include <string>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// Two dialogs as the screen shows them, compared pixel for pixel with pictures checked by eye
// once (data/*.png). A missing picture is written from what the test draws, for checking.
class DialogPictureTest : public WindowTest {};

TEST_F(DialogPictureTest, TheOptionsLookAsTheyWereChecked) {
    CDialog options;
    ASSERT_TRUE(options.Create(235));
    options.CheckDlgButton(230, BST_CHECKED);
    options.CheckDlgButton(233, BST_CHECKED);
    const std::pair<int, const char*> times[] = {{1005, "5"}, {1006, "0"}, {1003, "0"}, {1004, "30"}};
    for (const auto& [id, text] : times) {
        options.SetDlgItemText(id, text);
    }
    options.ShowWindow(SW_SHOWNORMAL);
    Pump();
    ExpectLooksAsChecked(options.GetSafeHwnd(), "options");
}

TEST_F(DialogPictureTest, TheRecordStudyListsLookAsTheyWereChecked) {
    CDialog study;
    ASSERT_TRUE(study.Create(160));
    CTreeCtrl tree;
    CListCtrl list;
    // Attaches the object to the control the template has already made, so items must be inserted
    // after this.
    ASSERT_TRUE(tree.SubclassDlgItem(1018, &study));
    ASSERT_TRUE(list.SubclassDlgItem(215, &study));
    tree.InsertItem("========");
    HTREEITEM chosen = nullptr;
    for (int round = 1; round <= 30; ++round) {
        CString text;
        // Two rounds share a number: round 26 gives 27 / 2 = 13, the even side 白方, 'A' + 11 = 'L'
        // and 1 + 11 = 12, so "13 白方:L12".
        text.Format("%d %s:%c%d", (round + 1) / 2, round % 2 == 1 ? "黑方" : "白方", 'A' + round % 15,
                    1 + round % 15);
        HTREEITEM item = tree.InsertItem(text);
        if (round == 26) {
            chosen = item;
        }
    }
    list.InsertItem(0, "3 白方：G7");
    list.InsertItem(1, "5 黑方：H8");
    list.SetSelectionMark(1);
    study.ShowWindow(SW_SHOWNORMAL);
    tree.SetFocus();
    tree.SelectItem(chosen);
    Pump();
    ExpectLooksAsChecked(study.GetSafeHwnd(), "study");
}

}  // namespace
