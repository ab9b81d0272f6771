/*
 * Checks how the global settings travel to and from Tarvik.ini in the program's folder. A test
 * sets the globals, points the program path at a folder, calls SaveSettings or LoadSettings, and
 * then compares the globals, the file text or the message box shown. The settings are
 * process-wide, so tests begin from known values and must not leave their own behind.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/mfc/WinApp.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct SettingsValues {
    bool sound;
    bool onTop;
    short saveType;
    std::string manualPath;
    std::string dllFileName;
};

void Set(const SettingsValues& v) {
    g_bSound = v.sound;
    g_bShowOnTop = v.onTop;
    g_nSaveType = v.saveType;
    g_strManualPath = v.manualPath.c_str();
    g_strDllFileName = v.dllFileName.c_str();
}

// Compares all five settings, so a test that changes one key also proves that the other four
// stayed as they were.
void ExpectSettings(const SettingsValues& v) {
    EXPECT_EQ(g_bSound, v.sound);
    EXPECT_EQ(g_bShowOnTop, v.onTop);
    EXPECT_EQ(g_nSaveType, v.saveType);
    EXPECT_EQ(g_strManualPath.str(), v.manualPath);
    EXPECT_EQ(g_strDllFileName.str(), v.dllFileName);
}

// The values the process starts with.
const SettingsValues kStart{true, false, 1, "", ""};

// A program folder of its own; the globals start as in a new process and are put back afterwards.
class SettingsFixture : public ::testing::Test {
protected:
    // The body runs after the members are built, so m_globals exists before Set overwrites the
    // settings.
    SettingsFixture() : m_program(m_folder.Windows("tarvik")) { Set(kStart); }

    std::string Folder() const { return m_folder.Windows(); }
    std::string Parent() const {
        std::string folder = Folder().substr(0, Folder().size() - 1);
        return folder.substr(0, folder.rfind('\\') + 1);
    }

    // The order matters: m_program is built from m_folder, and on the way out the path goes first,
    // then the folder, then the globals.
    CGlobalsGuard m_globals;
    CScratchFolder m_folder;
    CProgramPath m_program;
};

TEST_F(SettingsFixture, SavedSettingsReplaceTheFileAndLoadBack) {
    // The old file holds a key the program does not know. It must vanish, since saving writes the
    // file anew instead of editing it.
    m_folder.Put("Tarvik.ini", "[tarvik]\r\nsound=1\r\nhand=written\r\n");
    const SettingsValues saved{false, true, 3, "\\home\\棋手\\棋谱", "\\opt\\style\\my.dll"};
    Set(saved);
    SaveSettings();
    EXPECT_EQ(m_folder.Get("Tarvik.ini"),
              "[tarvik]\r\nsound=0\r\nshowontop=1\r\nsavetype=3\r\nmanualpath=\\home\\棋手\\棋谱\r\n"
              "dllfilename=\\opt\\style\\my.dll\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(m_folder.Count(), 1u);

    // Without this reset the comparison would pass even if LoadSettings read nothing.
    Set(kStart);
    LoadSettings();
    ExpectSettings(saved);
}

TEST_F(SettingsFixture, LoadingTakesWhatTheFileHoldsAndDefaultsTheEmptyPaths) {
    const std::string manualDefault = Folder();
    const std::string dllDefault = Parent() + "style\\picture1.dll";
    struct Case {
        const char* what;
        const char* file;
        SettingsValues loaded;
    };
    // The rows start from kStart, so a missing key shows as sound on, not on top and save type 1.
    // In the 16-bit row 65539 is 65536 + 3, which leaves 3. A path holding only a space counts as
    // empty.
    const Case cases[] = {
        {"every key",
         "[tarvik]\r\nsound=0\r\nshowontop=1\r\nsavetype=2\r\nmanualpath=D:\\rec\r\ndllfilename=x.dll\r\n",
         {false, true, 2, "D:\\rec", "x.dll"}},
        {"missing keys keep their values",
         "[tarvik]\r\nsavetype=3\r\n",
         {true, false, 3, manualDefault, dllDefault}},
        {"empty paths get their defaults",
         "[tarvik]\r\nmanualpath=\r\ndllfilename= \r\n",
         {true, false, 1, manualDefault, dllDefault}},
        {"no range check on the save type",
         "[tarvik]\r\nsavetype=9\r\n",
         {true, false, 9, manualDefault, dllDefault}},
        {"the save type is kept in 16 bits",
         "[tarvik]\r\nsavetype=65539\r\n",
         {true, false, 3, manualDefault, dllDefault}},
        {"another section only", "[other]\r\nsound=0\r\n", {true, false, 1, manualDefault, dllDefault}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set(kStart);
        m_folder.Put("Tarvik.ini", c.file);
        EXPECT_TRUE(LoadSettings());
        ExpectSettings(c.loaded);
    }
}

TEST(SettingsDefaults, WithoutAFileThePathsStillGetTheirDefaults) {
    struct Case {
        const char* program;
        const char* manualPath;
        const char* dllFileName;
    };
    // The manual path defaults to the program's folder, the DLL to the style folder beside that
    // folder. At the root there is no parent to go up to, so both \opt\tarvik and \tarvik give
    // \style\picture1.dll.
    const Case cases[] = {
        {"\\opt\\tarvik\\bin\\tarvik", "\\opt\\tarvik\\bin\\", "\\opt\\tarvik\\style\\picture1.dll"},
        {"\\opt\\tarvik", "\\opt\\", "\\style\\picture1.dll"},
        {"\\tarvik", "\\", "\\style\\picture1.dll"},
        // 乗 ends in the byte of a backslash, which is no separator.
        {"\\乗\\bin\\tarvik", "\\乗\\bin\\", "\\乗\\style\\picture1.dll"},
        {"\\opt\\乗\\tarvik", "\\opt\\乗\\", "\\opt\\style\\picture1.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // Loading writes the defaults into the globals, so each row needs them empty again.
        Set(kStart);
        CProgramPath program(c.program);
        EXPECT_TRUE(LoadSettings());
        ExpectSettings({true, false, 1, c.manualPath, c.dllFileName});
    }
    // No fixture guards the globals here, so the start values are put back by hand.
    Set(kStart);
}

TEST_F(SettingsFixture, AFailedSaveIsReportedAndKeepsWhatWasThere) {
    // The settings file's place is taken by a folder, so the new file cannot be put there.
    std::filesystem::create_directory(m_folder.Native("Tarvik.ini"));
    CWinApp app("五子棋");
    CMessageBoxQueue boxes;
    // SaveSettings returns true even when the save fails; the message box is what reports it. Its
    // text names the folder, not the file.
    EXPECT_TRUE(SaveSettings());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.str(), " 文件(" + Folder() + ")无法保存 ！");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Native("Tarvik.ini")));
    // The blocking folder is the single entry left, so the failed save leaves no temporary file
    // either.
    EXPECT_EQ(m_folder.Count(), 1u);
}

TEST(SettingsFolder, SavingIntoAMissingFolderIsReported) {
    Set(kStart);
    CScratchFolder folder;
    CProgramPath program(folder.Windows("gone\\tarvik"));
    CWinApp app("五子棋");
    CMessageBoxQueue boxes;
    EXPECT_TRUE(SaveSettings());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.str(), " 文件(" + folder.Windows("gone\\") + ")无法保存 ！");
    // Saving does not create the missing folder.
    EXPECT_FALSE(folder.Exists("gone"));
}

}  // namespace
