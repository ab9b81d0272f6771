/*
 * Runs the options dialog modally with a scripted user and checks what it shows, what it leaves in
 * the settings globals and what it writes to the settings file. Each test sets the globals, hands
 * Run a function that changes controls and posts button presses, and looks at the results once
 * DoModal has returned. The settings file lives in a scratch folder that poses as the program's
 * folder, and choosers and message boxes are answered by queues that must exist before the dialog
 * runs.
 */
#include "ui/DialogSet.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/Settings.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerTimeControl.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/ChooserQueue.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// What the dialog showed once initialised, as the user first sees it.
struct Shown {
    std::map<int, bool> checked;      // every check box and radio
    std::map<int, std::string> text;  // the five time edits
};

// The options run modally as the table view runs them; the user's part runs once the dialog
// shows, and ends by posting the buttons it presses.
class CScriptedDialogSet : public CDialogSet {
public:
    // May be empty, but then nobody presses a button and the modal loop does not end by itself.
    std::function<void(CScriptedDialogSet&)> user;
    Shown shown;

    // Posted and not sent: the presses wait until initialisation is over and are then handled by
    // the modal loop in the order they were made.
    void Press(int id) { ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Changes this one control only. Checking a radio button this way does not clear the others in
    // its group, so a script has to clear the old one itself.
    void Check(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

protected:
    BOOL OnInitDialog() override {
        // The base class has to run first, since the snapshot below reads what it put into the
        // controls. The user's part comes last, so its changes do not get into the snapshot.
        BOOL result = CDialogSet::OnInitDialog();
        for (int id : {IDC_SOUND, IDC_ON_TOP, IDC_SAVE_AUTO, IDC_SAVE_ASK, IDC_SAVE_NEVER}) {
            shown.checked[id] = IsDlgButtonChecked(id) == BST_CHECKED;
        }
        for (int id : {IDC_TOTAL_MINUTES, IDC_TOTAL_SECONDS, IDC_COUNTDOWN_MINUTES, IDC_COUNTDOWN_SECONDS,
                       IDC_MIN_MOVES}) {
            CString text;
            GetDlgItemText(id, text);
            shown.text[id] = text.str();
        }
        if (user) {
            user(*this);
        }
        return result;
    }
};

// The settings file as SaveSettings writes it.
std::string SettingsFile(bool sound, bool onTop, int saveType, const std::string& manualPath) {
    // The whole file is compared, so the order of the keys and the line ends count too.
    // SettingsFile(false, false, 3, folder) expects sound=0, showontop=0 and savetype=3, followed
    // by the folder and the style name that Reset sets.
    return "[tarvik]\r\nsound=" + std::string(sound ? "1" : "0") + "\r\nshowontop=" + (onTop ? "1" : "0") +
           "\r\nsavetype=" + std::to_string(saveType) + "\r\nmanualpath=" + manualPath +
           "\r\ndllfilename=\\style.dll\r\n";
}

// A program folder of its own with a hand-written settings file, the main frame the dialog acts
// on, and the settings globals put back afterwards.
class DialogSetTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_folder.Put("Tarvik.ini", kHandWritten);
        Reset(true, false, 1, m_folder.Windows());
        m_frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480),
                         nullptr, 0);
        m_app.m_pMainWnd = &m_frame;
        // A total time of 300 seconds and a countdown of 30 seconds with one move in it; the first
        // test expects these in the time edits.
        CPlayerTimeControl::GetInstance()->SetTimeSettings(300, 0, 30, 1);
    }
    void TearDown() override {
        // Cleared before the frame goes, so that the application does not point at a destroyed
        // window.
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        CPlayerTimeControl::DestroyInstance();
        Reset(true, false, 1, "");
        // Has to follow Reset, which sets the style name again.
        g_strDllFileName = "";
        WindowTest::TearDown();
    }
    static void Reset(bool sound, bool onTop, short saveType, const std::string& manualPath) {
        g_bSound = sound;
        g_bShowOnTop = onTop;
        g_nSaveType = saveType;
        g_strManualPath = manualPath.c_str();
        g_strDllFileName = "\\style.dll";
    }
    // Each run uses a new dialog. What it showed is copied out before the dialog goes out of
    // scope, and the user's part must press a button that ends it, or DoModal does not return.
    INT_PTR Run(std::function<void(CScriptedDialogSet&)> user, Shown* shown = nullptr) {
        CScriptedDialogSet dialog;
        dialog.user = std::move(user);
        INT_PTR result = dialog.DoModal();
        if (shown != nullptr) {
            *shown = dialog.shown;
        }
        return result;
    }
    bool FrameOnTop() const {
        // Reads the style of the window itself and not the global, so the test sees whether the
        // setting really reached the frame.
        return (GetWindowLong(m_frame.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    std::string File() const { return m_folder.Get("Tarvik.ini"); }

    // The line "hand=written" is a marker: a file that was left alone still has it, while a file
    // saved by the program does not.
    static constexpr const char* kHandWritten = "[tarvik]\r\nsound=1\r\nhand=written\r\n";
    CScratchFolder m_folder;
    // Built from m_folder, which therefore has to be declared before it.
    CProgramPath m_program{m_folder.Windows("tarvik")};
    CWinApp m_app{"Options Test"};
    CWnd m_frame;
};

TEST_F(DialogSetTest, TheDialogShowsTheSettingsAndTheAgreedTimes) {
    struct Case {
        short saveType;
        // Empty when the save type matches none of the three radio buttons, as with 0 and 9.
        std::optional<int> radio;
    } cases[] = {
        {0, std::nullopt},
        {1, CDialogSet::IDC_SAVE_AUTO},
        {2, CDialogSet::IDC_SAVE_ASK},
        {3, CDialogSet::IDC_SAVE_NEVER},
        {9, std::nullopt},
    };
    for (const Case& c : cases) {
        // Even types have sound on and top-most off, odd ones the reverse. Type 1 thus shows only
        // the top-most box checked and type 2 only the sound box, so swapped boxes would be
        // noticed.
        Reset(c.saveType % 2 == 0, c.saveType % 2 == 1, c.saveType, m_folder.Windows());
        Shown shown;
        EXPECT_EQ(Run([](CScriptedDialogSet& d) { d.Press(IDCANCEL); }, &shown), IDCANCEL);
        for (int id : {CDialogSet::IDC_SAVE_AUTO, CDialogSet::IDC_SAVE_ASK, CDialogSet::IDC_SAVE_NEVER}) {
            // An empty optional equals no id, so for types 0 and 9 all three buttons must be
            // unchecked.
            EXPECT_EQ(shown.checked[id], c.radio == id) << "save type " << c.saveType << ", radio " << id;
        }
        EXPECT_EQ(shown.checked[CDialogSet::IDC_SOUND], c.saveType % 2 == 0) << "save type " << c.saveType;
        EXPECT_EQ(shown.checked[CDialogSet::IDC_ON_TOP], c.saveType % 2 == 1) << "save type " << c.saveType;
    }
    // 300 s of total time and a countdown of 30 s, one move within it.
    Shown shown;
    Run([](CScriptedDialogSet& d) { d.Press(IDCANCEL); }, &shown);
    // The seconds are split into minutes and a rest: 300 becomes 5 and 0, 30 becomes 0 and 30.
    EXPECT_EQ(shown.text, (std::map<int, std::string>{{CDialogSet::IDC_TOTAL_MINUTES, "5"},
                                                      {CDialogSet::IDC_TOTAL_SECONDS, "0"},
                                                      {CDialogSet::IDC_COUNTDOWN_MINUTES, "0"},
                                                      {CDialogSet::IDC_COUNTDOWN_SECONDS, "30"},
                                                      {CDialogSet::IDC_MIN_MOVES, "1"}}));
    EXPECT_EQ(File(), kHandWritten) << "Cancel writes nothing";
}

TEST_F(DialogSetTest, ConfirmingTakesTheThreeGroupsAndRewritesTheFile) {
    const std::string folder = m_folder.Windows();
    struct Case {
        const char* name;
        short saveType;
        std::function<void(CScriptedDialogSet&)> user;
        bool sound;
        short savedType;
    } cases[] = {
        {"unchanged", 1, {}, true, 1},
        {"save type 0 with nothing chosen keeps 0", 0, {}, true, 0},
        {"another save type and no sound", 1,
         [](CScriptedDialogSet& d) {
             // The old choice is cleared by hand, otherwise two radio buttons of the group would
             // be checked when OK is pressed.
             d.Check(CDialogSet::IDC_SAVE_AUTO, false);
             d.Check(CDialogSet::IDC_SAVE_NEVER, true);
             d.Check(CDialogSet::IDC_SOUND, false);
         },
         false, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from the hand-written file again, so the marker line has to disappear
        // every time, even when no setting changed.
        m_folder.Put("Tarvik.ini", kHandWritten);
        Reset(true, false, c.saveType, folder);
        EXPECT_EQ(Run([&](CScriptedDialogSet& d) {
                      if (c.user) {
                          // The changes come before the posted OK, so the dialog reads them when
                          // it confirms.
                          c.user(d);
                      }
                      d.Press(IDOK);
                  }),
                  IDOK)
            << c.name;
        EXPECT_EQ(g_nSaveType, c.savedType) << c.name;
        EXPECT_EQ(g_bSound, c.sound) << c.name;
        EXPECT_EQ(File(), SettingsFile(c.sound, false, c.savedType, folder)) << c.name;
    }
}

TEST_F(DialogSetTest, TopMostIsAppliedToTheFrameAtOnce) {
    for (bool wanted : {false, true}) {
        // Both the global and the window start at the opposite of what is wanted, so neither check
        // can pass unless confirming does its work.
        Reset(true, !wanted, 1, m_folder.Windows());
        SetWindowPos(m_frame.GetSafeHwnd(), wanted ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE);
        // The frame is hidden on purpose: it must be visible again after confirming, and its
        // rectangle must be the same as before.
        ShowWindow(m_frame.GetSafeHwnd(), SW_HIDE);
        CRect before;
        GetWindowRect(m_frame.GetSafeHwnd(), &before);
        ASSERT_EQ(FrameOnTop(), !wanted);
        Run([&](CScriptedDialogSet& d) {
            d.Check(CDialogSet::IDC_ON_TOP, wanted);
            d.Press(IDOK);
        });
        EXPECT_EQ(FrameOnTop(), wanted) << "wanted " << wanted;
        EXPECT_TRUE(IsWindowVisible(m_frame.GetSafeHwnd())) << "wanted " << wanted;
        CRect after;
        GetWindowRect(m_frame.GetSafeHwnd(), &after);
        EXPECT_EQ(after, before) << "wanted " << wanted;
        EXPECT_EQ(g_bShowOnTop, wanted);
        EXPECT_EQ(File(), SettingsFile(true, wanted, 1, m_folder.Windows())) << "wanted " << wanted;
    }
}

TEST_F(DialogSetTest, AChosenFolderIsKeptWithOneBackslashAndSavedAtOnce) {
    // A folder whose name ends in a character with the trail byte 0x5C, and one too deep to name.
    std::filesystem::create_directory(m_folder.Native("棋谱"));
    std::filesystem::create_directory(m_folder.Native("乗"));
    std::string deep = "深";
    for (int level = 0; level < 12; ++level) {
        // Each level adds 25 characters, so twelve levels add 300. That is more than MAX_PATH,
        // which is 260, before the scratch folder's own path is counted.
        deep += "\\" + std::string(24, 'd');
    }
    std::filesystem::create_directories(m_folder.Native(deep));
    const std::string start = m_folder.Windows();
    struct Case {
        const char* name;
        std::string manualPath;  // before
        std::optional<std::string> answer;
        std::string chooserStart;  // where the chooser opens
        std::string kept;          // the record folder afterwards
        bool saved;
    } cases[] = {
        {"a folder", start, m_folder.Windows("棋谱"), start, m_folder.Windows("棋谱") + "\\", true},
        {"a drive root keeps its own backslash", start, "\\", start, "\\", true},
        {"a name ending in a trail byte 0x5C gets one", start, m_folder.Windows("乗"), start,
         m_folder.Windows("乗") + "\\", true},
        {"a cancelled chooser changes nothing", start, std::nullopt, start, start, false},
        {"a folder too long to name changes nothing", start, m_folder.Windows(deep), start, start, false},
        {"without a folder the chooser opens in the program's", "", std::nullopt, start, "", false},
    };
    for (const Case& c : cases) {
        m_folder.Put("Tarvik.ini", kHandWritten);
        Reset(true, false, 1, c.manualPath);
        CChooserQueue chooser;
        // The answer is queued before the dialog runs, because the chooser opens inside the modal
        // loop where the test has no turn.
        if (c.answer) {
            chooser.Answer(c.answer->c_str());
        } else {
            chooser.Cancel();
        }
        // The folder, then Cancel: the folder stays, the unchecked sound does not.
        EXPECT_EQ(Run([](CScriptedDialogSet& d) {
                      d.Check(CDialogSet::IDC_SOUND, false);
                      d.Press(CDialogSet::IDC_BROWSE);
                      d.Press(IDCANCEL);
                  }),
                  IDCANCEL)
            << c.name;
        // Stops here if no chooser was shown, since the lines below read the first entry.
        ASSERT_EQ(chooser.Shown().size(), 1u) << c.name;
        EXPECT_EQ(chooser.Shown()[0].kind, ChooserKind::Folder) << c.name;
        EXPECT_EQ(chooser.Shown()[0].title, "棋谱保存位置") << c.name;
        // The chooser gets its folder without the closing backslash, while the start path has one.
        // With no record folder set, the same path is expected because the scratch folder is also
        // the program's folder.
        EXPECT_EQ(chooser.Shown()[0].folder.str() + "\\", c.chooserStart) << c.name;
        EXPECT_EQ(g_strManualPath.str(), c.kept) << c.name;
        // Cancel drops the unchecked sound box although the folder picked in the same run is kept.
        EXPECT_TRUE(g_bSound) << c.name;
        // A saved file holds the new folder but still sound=1: browsing writes the settings in
        // force, not the unconfirmed state of the controls.
        EXPECT_EQ(File(), c.saved ? SettingsFile(true, false, 1, c.kept) : kHandWritten) << c.name;
    }
}

TEST_F(DialogSetTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogCloses) {
    // Moves the program path into a folder "gone" that is never created, so the settings file
    // cannot be opened for writing there.
    CProgramPath missing(m_folder.Windows("gone\\tarvik"));
    CMessageBoxQueue boxes;
    EXPECT_EQ(Run([](CScriptedDialogSet& d) {
                  d.Check(CDialogSet::IDC_SOUND, false);
                  d.Press(IDOK);
              }),
              IDOK);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The message names the folder with its closing backslash, not the settings file.
    EXPECT_EQ(boxes.Shown()[0].text, " 文件(" + m_folder.Windows("gone\\") + ")无法保存 ！");
    EXPECT_FALSE(g_bSound) << "the settings in memory are taken all the same";
}

}  // namespace
