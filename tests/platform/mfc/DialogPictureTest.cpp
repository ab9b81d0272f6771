/*
 * Fills two dialogs with fixed contents and compares screenshots of them with stored PNG files.
 * Each test creates its dialog, sets the state that belongs to the picture, shows the window and
 * pumps before handing it to Compare. The stored pictures are found by a relative path, so the
 * working directory must be the one that holds data.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// Two dialogs as the screen shows them, compared pixel for pixel with pictures checked by eye
// once (data/*.png). A missing picture is written from what the test draws, for checking.
class DialogPictureTest : public WindowTest {
protected:
    // The fatal test macros used here need a function returning void and leave only this function,
    // not the test that called it. Both tests make it their last step.
    void Compare(HWND dialog, const std::string& name) {
        CHeadlessScreen& screen = CHeadlessScreen::Instance();
        const std::string reference = "data/" + name + ".png";
        if (!std::filesystem::exists(reference)) {
            ASSERT_TRUE(screen.Screenshot(dialog, reference));
            FAIL() << reference << " was missing and has been written: check it by eye";
        }
        const std::string actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
        ASSERT_TRUE(screen.Screenshot(dialog, actual));
        PngPixels want = ReadPng(reference);
        PngPixels got = ReadPng(actual);
        // Equal sizes are required before the loop, which indexes both pictures by the pixel count
        // of the wanted one.
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        int differing = 0;
        for (std::size_t i = 0; i < want.pixels.size(); ++i) {
            differing += got.pixels[i] != want.pixels[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "see " << actual;
        // A matching screenshot is deleted. One that differs stays in the temporary folder, at the
        // path the failure message names.
        if (differing == 0) {
            std::remove(actual.c_str());
        }
    }
};

TEST_F(DialogPictureTest, TheOptionsLookAsTheyWereChecked) {
    CDialog options;
    ASSERT_TRUE(options.Create(235));
    // These checks and texts are part of the picture, so changing one calls for a new reference
    // file.
    options.CheckDlgButton(230, BST_CHECKED);
    options.CheckDlgButton(233, BST_CHECKED);
    const std::pair<int, const char*> times[] = {{1005, "5"}, {1006, "0"}, {1003, "0"}, {1004, "30"}};
    for (const auto& [id, text] : times) {
        options.SetDlgItemText(id, text);
    }
    options.ShowWindow(SW_SHOWNORMAL);
    Pump();
    Compare(options.GetSafeHwnd(), "options");
}

TEST_F(DialogPictureTest, TheRecordStudyListsLookAsTheyWereChecked) {
    CDialog study;
    ASSERT_TRUE(study.Create(160));
    CTreeCtrl tree;
    CListCtrl list;
    // The tree and list objects must be attached to their controls before items can be inserted
    // through them.
    ASSERT_TRUE(tree.SubclassDlgItem(1018, &study));
    ASSERT_TRUE(list.SubclassDlgItem(215, &study));
    tree.InsertItem("========");
    HTREEITEM chosen = nullptr;
    for (int round = 1; round <= 30; ++round) {
        CString text;
        // Two rounds share a number, odd ones black and even ones white. Round 1 gives "1 黑方:B2";
        // round 26, the one selected later, gives (26 + 1) / 2 = 13 and 26 % 15 = 11, so "13
        // 白方:L12".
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
    Compare(study.GetSafeHwnd(), "study");
}

}  // namespace
