/*
 * Runs the file and folder choosers end to end against real files in a scratch folder that is made
 * the current directory. An answer comes either from a CChooserQueue, which also records what the
 * chooser asked for, or from text and keys put on the headless screen. Both must be waiting before
 * DoModal or SHBrowseForFolder is called, since those calls return only with the outcome. The
 * tests then compare the result code, the path in Windows form and the message boxes shown.
 */
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/FileApi.h"
#include "platform/base/PathMap.h"
#include "platform/com/ComInit.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/FolderBrowser.h"
#include "tests/support/ChooserQueue.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// Label and pattern alternate, parted by '|', and a double '|' ends the list. The first test
// expects two pairs out of it, "Gobang Files (*.wzr)" with "*.wzr" and the second with "*.*".
const char* const kFilter = "Gobang Files (*.wzr)|*.wzr|All Files (*.*)|*.*||";

// The choosers open in the current folder: a scratch folder with two records, a note and a
// sub-folder holding a third record.
class ChooserTest : public WindowTest {
protected:
    // The current directory belongs to the whole process, so the old one is kept before it is
    // changed. A failed ASSERT here makes gtest skip the test body, which would otherwise look for
    // its files in the wrong folder.
    void SetUp() override {
        WindowTest::SetUp();
        char previous[4 * MAX_PATH];
        GetCurrentDirectory(sizeof previous, previous);
        m_previous = previous;
        m_dir.Put("对局.wzr", "record");
        m_dir.Put("b.WZR", "record");
        m_dir.Put("notes.txt", "text");
        std::filesystem::create_directory(m_dir.Native("棋谱"));
        m_dir.Put("棋谱/深.wzr", "record");
        ASSERT_TRUE(SetCurrentDirectory(Folder()));
    }
    void TearDown() override {
        // Must come first, or the changed directory would carry over into later tests. m_dir still
        // exists at this point, because the fixture's members are destroyed after TearDown.
        SetCurrentDirectory(m_previous);
        WindowTest::TearDown();
    }
    // The scratch folder in the system's form, without a trailing backslash.
    CString Folder() const { return CString(PathMap::ToWindows(m_dir.Native())); }
    // The name is joined as it stands, so a path into the sub-folder is written with backslashes,
    // as in In("棋谱\\深.wzr").
    CString In(const char* name) const { return Folder() + "\\" + name; }

    CScratchFolder m_dir;
    CString m_previous;
};

TEST_F(ChooserTest, AnOpenDialogAnsweredByTheQueueGivesThePathAndRecordsTheRequest) {
    CChooserQueue queue;
    queue.Answer("对局.wzr");
    CFileDialog dialog(TRUE, "wzr", "*.wzr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), In("对局.wzr"));
    // Fatal, unlike the checks around it, because the next line takes element 0; the same holds
    // for the filter count below.
    ASSERT_EQ(queue.Shown().size(), 1u);
    const ChooserRequest& request = queue.Shown()[0];
    EXPECT_EQ(request.kind, ChooserKind::Open);
    EXPECT_EQ(request.folder, Folder());
    EXPECT_EQ(request.fileName, "*.wzr");
    EXPECT_EQ(request.defaultExt, "wzr");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].first, "Gobang Files (*.wzr)");
    EXPECT_EQ(request.filters[0].second, "*.wzr");
    EXPECT_EQ(request.filters[1].second, "*.*");
    EXPECT_EQ(queue.Unused(), 0u);
}

TEST_F(ChooserTest, AnswersPassTheChoosersOwnChecks) {
    struct Case {
        const char* name;
        BOOL open;
        // Three states in one field: nullopt queues a cancel, "" queues nothing so that the
        // chooser finds no answer at all, and any other text is queued as the typed name.
        std::optional<const char*> answer;  // none: a cancel; "": nothing queued
        INT_PTR result;
        const char* file;     // under the scratch folder, after IDOK
        // A refused name has one message box and still ends as IDCANCEL, as the single queued
        // answer is used up. A folder name ends the same way but without a box.
        const char* message;  // a message box's text, or empty
    } cases[] = {
        {"the default extension is added", TRUE, "对局", IDOK, "对局.wzr", ""},
        {"an existing file with another extension", TRUE, "notes.txt", IDOK, "notes.txt", ""},
        {"a missing file is refused", TRUE, "missing.wzr", IDCANCEL, "",
         "missing.wzr\n找不到文件。\n请检查文件名是否正确。"},
        {"a path into a sub-folder", TRUE, "棋谱\\深", IDOK, "棋谱\\深.wzr", ""},
        {"a folder is opened, not taken", TRUE, "棋谱", IDCANCEL, "", ""},
        {"a new name to save", FALSE, "新局", IDOK, "新局.wzr", ""},
        {"an existing file is replaced without asking", FALSE, "对局.wzr", IDOK, "对局.wzr", ""},
        {"a folder that does not exist is refused", FALSE, "无\\x.wzr", IDCANCEL, "",
         "无\\x.wzr\n路径不存在。\n请检查路径是否正确。"},
        {"cancelled", TRUE, std::nullopt, IDCANCEL, "", ""},
        {"nothing queued", FALSE, "", IDCANCEL, "", ""},
    };
    // Both queues are made anew for each case, so a request, an unused answer or a message box of
    // one case cannot be counted in the next.
    for (const Case& c : cases) {
        CChooserQueue queue;
        CMessageBoxQueue boxes;
        if (!c.answer.has_value()) {
            // The first star in the test below reads the optional and the second the text's first
            // character, so nullopt has to be dealt with before it.
            queue.Cancel();
        } else if (**c.answer != '\0') {
            queue.Answer(*c.answer);
        }
        // The same flags go to open and save. "新局" must still be accepted when saving, so
        // OFN_FILEMUSTEXIST may only count for an open dialog.
        CFileDialog dialog(c.open, "wzr", c.open ? "*.wzr" : "对局_2.wzr",
                           OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        // After a cancel or a refusal the path must be empty, although the dialog was given a name
        // to propose; a caller must not mistake that proposal for a choice.
        EXPECT_EQ(dialog.GetPathName(), c.result == IDOK ? In(c.file) : CString()) << c.name;
        if (*c.message == '\0') {
            EXPECT_TRUE(boxes.Shown().empty()) << c.name;
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u) << c.name;
            EXPECT_EQ(boxes.Shown()[0].text, c.message) << c.name;
        }
    }
}

// Input is queued first and the dialog opened after it. With nothing waiting the dialog must
// cancel itself, as no user could ever end it, and leave no window behind.
TEST_F(ChooserTest, OnTheHeadlessScreenAChooserTakesWhatWaitsAndIsCancelledOtherwise) {
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    {
        CFileDialog dialog(TRUE, "wzr", "*.wzr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(screen.Windows().empty());
    }
    {
        // Typed into the name box, which has the focus with the proposed name selected; a folder
        // name opens the folder, the next name is looked for there.
        screen.TypeText("棋谱");
        screen.PressKey(VK_RETURN);
        screen.TypeText("深");
        screen.PressKey(VK_RETURN);
        CFileDialog dialog(TRUE, "wzr", "*.wzr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Two Enters, one result: the first opens "棋谱", the second takes "深" there and adds the
        // default extension, giving "棋谱\\深.wzr".
        EXPECT_EQ(dialog.GetPathName(), In("棋谱\\深.wzr"));
    }
    {
        // Escape cancels at once.
        screen.PressKey(VK_ESCAPE);
        screen.TypeText("对局");
        screen.PressKey(VK_RETURN);
        CFileDialog dialog(FALSE, "wzr", "x.wzr", OFN_HIDEREADONLY, kFilter);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Escape ended the dialog ahead of the name and Enter queued behind it; pumping here lets
        // what is left be handled before the test ends.
        Pump();
    }
}

// Filled in by BrowseCallback, which gets its address through the lParam of BROWSEINFO. It must
// therefore live until SHBrowseForFolder returns.
struct Browsed {
    std::vector<UINT> messages;
    HWND chooser = nullptr;
    std::string select;  // the path the callback selects
};

int BrowseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
    auto* browsed = reinterpret_cast<Browsed*>(data);
    browsed->messages.push_back(message);
    // The handle is tested while the callback runs, since the chooser's window is gone once the
    // call returns and could not be checked then.
    browsed->chooser = IsWindow(hwnd) ? hwnd : nullptr;
    if (message == BFFM_INITIALIZED && !browsed->select.empty()) {
        // TRUE tells the chooser that the last parameter is a path string; FALSE would mean an
        // item list.
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(browsed->select.c_str()));
    }
    return 0;
}

TEST_F(ChooserTest, TheFolderChooserStartsWhereTheCallbackSelectsAndGivesThePath) {
    struct Case {
        const char* name;
        CString select;
        std::optional<CString> answer;
        // Follows from answer and the folder selected: a relative answer is taken from select, so
        // "棋谱" with Folder() selected gives In("棋谱").
        CString path;  // empty: cancelled
        const char* displayName;
    } cases[] = {
        {"the selected folder itself", In("棋谱"), In("棋谱"), In("棋谱"), "棋谱"},
        {"a folder named from where it stands", Folder(), "棋谱", In("棋谱"), "棋谱"},
        {"a root keeps its own backslash", "\\", "\\", "\\", "\\"},
        {"a trailing backslash is dropped", Folder(), In("棋谱\\"), In("棋谱"), "棋谱"},
        {"a file is no folder", Folder(), "notes.txt", "", ""},
        {"cancelled", In("棋谱"), std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        CChooserQueue queue;
        if (c.answer.has_value()) {
            queue.Answer(*c.answer);
        } else {
            queue.Cancel();
        }
        Browsed browsed;
        // A copy held by browsed, so that the pointer the callback sends stays valid during the
        // call.
        browsed.select = c.select.str();
        char displayName[MAX_PATH] = "";
        BROWSEINFO info{nullptr,
                        nullptr,
                        displayName,
                        "棋谱保存位置",
                        BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT,
                        &BrowseCallback,
                        reinterpret_cast<LPARAM>(&browsed),
                        0};
        LPITEMIDLIST list = SHBrowseForFolder(&info);
        // Exactly one message is expected, so setting the selection from within the callback must
        // not bring a further notification.
        EXPECT_EQ(browsed.messages, std::vector<UINT>{BFFM_INITIALIZED}) << c.name;
        EXPECT_NE(browsed.chooser, nullptr) << c.name;
        ASSERT_EQ(queue.Shown().size(), 1u) << c.name;
        EXPECT_EQ(queue.Shown()[0].kind, ChooserKind::Folder) << c.name;
        EXPECT_EQ(queue.Shown()[0].title, "棋谱保存位置") << c.name;
        // The recorded folder equals the one the callback selected, which holds only if the
        // callback runs before the queue is asked.
        EXPECT_EQ(queue.Shown()[0].folder, c.select) << c.name;
        // A cancel and an answer naming a file both give a null list, so there is no path to read
        // and nothing to free.
        if (c.path.IsEmpty()) {
            EXPECT_EQ(list, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(list, nullptr) << c.name;
        char path[MAX_PATH];
        ASSERT_TRUE(SHGetPathFromIDList(list, path));
        EXPECT_EQ(CString(path), c.path) << c.name;
        EXPECT_STREQ(displayName, c.displayName) << c.name;
        CoTaskMemFree(list);
    }
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, nullptr));

    // A path longer than the buffer is no answer: cut short it would name another folder.
    for (std::size_t length : {std::size_t{MAX_PATH - 1}, std::size_t{MAX_PATH}}) {
        const std::string folder = "\\" + std::string(length - 1, 'd');
        // Relies on an item list here being a plain zero-terminated path in task memory, which is
        // what lets the test build one by hand. A change of that layout has to be made here too.
        auto* list = static_cast<char*>(CoTaskMemAlloc(folder.size() + 1));
        std::memcpy(list, folder.c_str(), folder.size() + 1);
        // Starts as "x" so that a buffer left untouched differs from one emptied on failure; the
        // empty string is what is expected.
        char path[MAX_PATH] = "x";
        EXPECT_EQ(SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(list), path), length < MAX_PATH)
            << length;
        EXPECT_EQ(std::string(path), length < MAX_PATH ? folder : "") << length;
        CoTaskMemFree(list);
    }
}

}  // namespace
