/*
 * Checks how CSkinManager turns a skin folder's config.ini into its members. The fixture gives the
 * program a scratch folder, writes layouts into skin\image below it and loads a manager from them;
 * KeyedMembers then gives the members as text by name, which the tests compare with tables. The
 * tables pin down the folder choice, the line a key takes, the values used when keys are missing,
 * and the limits put on numbers. The last test covers the shared instance and needs a process of
 * its own.
 */
#include "app/SkinManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/ProgramPath.h"
#include "tests/app/SkinMembers.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The path is relative, so the tests must run from the directory that holds data. A file that
// cannot be opened gives an empty string, which the caller has to check.
std::string ReadData(const char* name) {
    std::ifstream in(std::string("data/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A program folder of its own with skin folders the test fills.
class SkinFixture : public ::testing::Test {
protected:
    SkinFixture() : m_program(m_folder.Windows("tarvik")) {}

    // The skin folder for a screen of this width, in Windows form.
    std::string SkinFolder(const char* size) const { return m_folder.Windows("skin\\image\\") + size + "\\"; }
    void PutLayout(const char* size, const std::string& text) {
        // The folder has to exist before Put can write into it, and create_directories accepts one
        // that is already there, so a test can replace its layout by calling this again.
        std::filesystem::create_directories(m_folder.Native(std::string("skin\\image\\") + size));
        m_folder.Put(std::string("skin\\image\\") + size + "\\config.ini", text);
    }
    // The keyed members of the skin loaded from a layout of this text, on a 1024-pixel screen.
    std::map<std::string, std::string> Load(const std::string& layout) {
        PutLayout("1024", layout);
        // A new manager for each load keeps values of an earlier layout from showing up as the
        // result of a missing key.
        CSkinManager skin;
        EXPECT_TRUE(skin.LoadSkin());
        return KeyedMembers(skin);
    }

    // Declared before m_program, whose path is taken from it.
    CScratchFolder m_folder;
    CProgramPath m_program;
};

TEST_F(SkinFixture, EveryKeyLandsInItsOwnMemberFromTheFolderOfTheScreenWidth) {
    const std::string layout = ReadData("layout.ini");
    ASSERT_FALSE(layout.empty());
    PutLayout("1024", layout);
    std::string small = layout;
    // The two layouts differ in the title alone, which shows the folder that was read. The
    // replaced length is counted in bytes, as find and replace work in bytes and not in
    // characters. The layout must contain this title line: if find fails, replace throws.
    small.replace(small.find("title=小棋桌"), std::string("title=小棋桌").size(), "title=small");
    PutLayout("800", small);

    struct Case {
        int width;
        const char* folder;
        const char* title;
    };
    // The limit is 1024: that width and wider ones take the 1024 folder, 1023 and below the 800
    // folder.
    const Case cases[] = {
        {1024, "1024", "小棋桌"},
        {1280, "1024", "小棋桌"},
        {1023, "800", "small"},
        {800, "800", "small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string skinFolder = SkinFolder(c.folder);
        // Nearly every number differs, so a key stored in the wrong member shows up. The
        // advertisement and the link buttons are read as corner and size but kept as left, top,
        // right, bottom: 1013,1014 with size 1015,1016 gives 1013,1014,2028,2030. Help and exit
        // end at the same 2056,2058 although their corners and sizes differ: 1025 + 1031 and 1023
        // + 1033 are both 2056.
        const std::pair<const char*, std::string> expected[] = {
            {"m_szSize", "1001,701"},
            {"m_szRectangle", "1001,1002"},
            {"m_strTitle", c.title},
            {"m_nTitleXOffset", "11"},
            {"m_nTitleYOffset", "12"},
            {"m_clrTitleColor", "1,2,3"},
            {"m_rcTopShowRect", "1,101,201,301"},
            {"m_rcTopHeadPicRect", "2,102,202,302"},
            {"m_rcTopColorRect", "3,103,203,303"},
            {"m_rcTopNickNameRect", "4,104,204,304"},
            {"m_rcTopUserNameRect", "5,105,205,305"},
            {"m_rcTopTotalTimeRect", "6,106,206,306"},
            {"m_rcTopPaceTimeRect", "7,107,207,307"},
            {"m_rcTopPaceNumRect", "8,108,208,308"},
            {"m_rcTotalTimeRect", "9,109,209,309"},
            {"m_rcPaceTimeRect", "10,110,210,310"},
            {"m_rcRuleRect", "11,111,211,311"},
            {"m_rcBottomShowRect", "12,112,212,312"},
            {"m_rcBottomHeadPicRect", "13,113,213,313"},
            {"m_rcBottomColorRect", "14,114,214,314"},
            {"m_rcBottomNickNameRect", "15,115,215,315"},
            {"m_rcBottomUserNameRect", "16,116,216,316"},
            {"m_rcBottomTotalTimeRect", "17,117,217,317"},
            {"m_rcBottomPaceTimeRect", "18,118,218,318"},
            {"m_rcBottomPaceNumRect", "19,119,219,319"},
            {"m_clrTimeInfoColor", "4,5,6"},
            {"m_clrPersonInfoColor", "7,8,9"},
            {"m_clrHotInfoColor", "10,11,12"},
            {"m_strPersonInfoFontName", "宋体"},
            {"m_nPersonInfoFontSize", "9"},
            {"m_strNickNameFontName", "新宋体"},
            {"m_nNickNameFontSize", "10"},
            {"m_clrNickNameColor", "13,14,15"},
            {"m_fmtNickName", "far"},
            {"m_fmtUserName", "center"},
            {"m_rcChessBoardRect", "20,120,220,320"},
            {"m_ptChessOffset", "1003,1004"},
            {"m_szPieceSize", "1005,1006"},
            {"m_szPieceIntervalSize", "1007,1008"},
            {"m_rcButtonBoardRect", "21,121,221,321"},
            {"m_szButtonSize", "1009,1010"},
            {"m_szButtonIntervalSize", "1011,1012"},
            {"m_nButtonCol", "5"},
            {"m_nButtonRow", "2"},
            {"m_rcSysBtnExit", "22,122,222,322"},
            {"m_rcSysBtnMin", "23,123,223,323"},
            {"m_rcAdvRect", "1013,1014,2028,2030"},
            {"m_szAdvAngle", "1017,1018"},
            {"m_rcUserListRect", "24,124,224,324"},
            {"m_rcChatRect", "25,125,225,325"},
            // The points are read hall, set, exit, help and the sizes hall, set, help, exit.
            {"m_rcHallButton", "1019,1020,2046,2048"},
            {"m_rcSetButton", "1021,1022,2050,2052"},
            {"m_rcHelpButton", "1025,1026,2056,2058"},
            {"m_rcExitButton", "1023,1024,2056,2058"},
            {"m_rcActionButtonRect", "26,126,226,326"},
            {"m_strActionButtonBack", skinFolder + "back.png"},
            {"m_strBlackPieceFile", skinFolder + "b.png"},
            {"m_strWhitePieceFile", skinFolder + "w.png"},
            {"m_strChessPieceBorderFile", skinFolder + "f.png"},
            {"m_nNumWidth", "12"},
            {"m_nNumHeigh", "18"},
            {"m_clrListBackColor", "16,17,18"},
            {"m_clrListTextColor", "19,20,21"},
            {"m_clrListSelfBackColor", "22,23,24"},
            {"m_clrListVipColor", "25,26,27"},
            {"m_clrListSelectColor", "28,29,30"},
            {"m_clrListSelectBkColor", "31,32,33"},
            {"m_strColor0File", skinFolder + "c0.png"},
            {"m_strColor1File", skinFolder + "c1.png"},
        };
        // Must stand before LoadSkin, as the width picks the folder.
        CScreenWidth screen(c.width);
        CSkinManager skin;
        EXPECT_TRUE(skin.LoadSkin());
        std::map<std::string, std::string> members = KeyedMembers(skin);
        // Comparing the counts catches a keyed member with no row in the table. It comes before
        // the loop because looking up an absent name with [] would add an empty entry and change
        // the size.
        EXPECT_EQ(members.size(), std::size(expected));
        for (const auto& [member, value] : expected) {
            EXPECT_EQ(members[member], value) << member;
        }
        // The two animations are not keyed members: their names are fixed and only the folder
        // varies.
        EXPECT_EQ(skin.m_strShow1Gif.str(), skinFolder + "show1.gif");
        EXPECT_EQ(skin.m_strShow2Gif.str(), skinFolder + "show2.gif");
        EXPECT_EQ(skin.m_nViewTop, 0);
        EXPECT_EQ(skin.m_nViewLeft, 0);
        // The fixture has no bitmaps.
        EXPECT_EQ(skin.m_hbmFrmBack, nullptr);
        EXPECT_EQ(skin.m_hbmNum, nullptr);
    }
}

TEST_F(SkinFixture, WithoutASkinFolderTheKeyedMembersStayEmpty) {
    CSkinManager skin;
    EXPECT_TRUE(skin.LoadSkin());

    // Starts from a manager that never loaded anything, then states what loading changes even
    // without a layout: the divisors are raised to 1 and the border image gets its default name.
    std::map<std::string, std::string> expected = KeyedMembers(CSkinManager());
    expected["m_szPieceIntervalSize"] = "1,1";
    expected["m_nButtonCol"] = "1";
    expected["m_nButtonRow"] = "1";
    expected["m_nNumWidth"] = "1";
    expected["m_nNumHeigh"] = "1";
    // The image paths that need no layout still name their files.
    expected["m_strChessPieceBorderFile"] = SkinFolder("1024") + "frame.png";
    EXPECT_EQ(KeyedMembers(skin), expected);
    // The comparison above would also pass if both sides held some default path, so this pins the
    // stone's path as empty.
    EXPECT_EQ(expected["m_strBlackPieceFile"], "");
    EXPECT_EQ(skin.m_strShow1Gif.str(), SkinFolder("1024") + "show1.gif");
    EXPECT_EQ(skin.m_strShow2Gif.str(), SkinFolder("1024") + "show2.gif");
    for (HBITMAP bitmap : {skin.m_hbmFrmBack, skin.m_hbmMin, skin.m_hbmClose, skin.m_hbmHallBtn,
                           skin.m_hbmSetBtn, skin.m_hbmHelpBtn, skin.m_hbmExitBtn, skin.m_hbmNum}) {
        EXPECT_EQ(bitmap, nullptr);
    }
}

// The images are read in the order of the paths below, and from the black stone on a missing key
// takes the name read before it. With b.png, f.png and c0.png given, white becomes b.png and
// colour 1 becomes c0.png. The action button back stands outside this chain: it stays empty
// without a value, and its a.png does not pass on to the black stone. With no name to repeat, the
// path is the bare skin folder.
TEST_F(SkinFixture, MissingImageKeysRepeatTheImageReadBeforeThem) {
    struct Case {
        const char* what;
        const char* layout;
        // Action button back, black, white, border, colour 0, colour 1; "~" is the skin folder.
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"no white stone",
         "blackpiecefile=b.png\r\nchesspieceborderfile=f.png\r\ncolor0file=c0.png\r\n",
         {"", "~b.png", "~b.png", "~f.png", "~c0.png", "~c0.png"}},
        {"no frame",
         "blackpiecefile=b.png\r\nwhitepiecefile=w.png\r\n",
         {"", "~b.png", "~w.png", "~w.png", "~w.png", "~w.png"}},
        {"no image keys at all", "size=1,1\r\n", {"", "~", "~", "~", "~", "~"}},
        {"empty values",
         "actionbuttonback=\r\nblackpiecefile=\r\nwhitepiecefile=w.png\r\n",
         {"", "~", "~w.png", "~w.png", "~w.png", "~w.png"}},
        {"an action button back",
         "actionbuttonback=a.png\r\ncolor1file=c1.png\r\n",
         {"~a.png", "~", "~", "~", "~", "~c1.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> members = Load(std::string("[chess]\r\n") + c.layout);
        // The paths of a row follow the order of kImagePathMembers and need one entry for each of
        // its names. An empty string means an empty member, while a lone "~" means the skin folder
        // with nothing after it.
        for (std::size_t i = 0; i < std::size(kImagePathMembers); ++i) {
            std::string expected = c.paths[i];
            if (!expected.empty() && expected[0] == '~') {
                expected = SkinFolder("1024") + expected.substr(1);
            }
            EXPECT_EQ(members[kImagePathMembers[i]], expected) << kImagePathMembers[i];
        }
    }
}

TEST_F(SkinFixture, TheReaderRulesDecideWhichLineAKeyTakes) {
    struct Case {
        const char* what;
        const char* layout;
        const char* member;
        const char* expected;
    };
    // A key takes the first line that begins with it, even if that line's own key is longer: title
    // takes 38 from titlexoffset, and buttoncol takes 7 from buttoncolour. Text after the equals
    // sign does not count as a key, so size skips title=size=5,6. The section is found just as
    // loosely: chessboardrect contains chess, so the search starts below that line and misses its
    // rectangle. A later section header does not end the search.
    const Case cases[] = {
        {"a key that begins a key above it takes that line", "[chess]\r\ntitlexoffset=38\r\ntitle=五子棋\r\n",
         "m_strTitle", "38"},
        {"the same key in order", "[chess]\r\ntitle=五子棋\r\ntitlexoffset=38\r\n", "m_strTitle", "五子棋"},
        {"an int key inside another key", "[chess]\r\nbuttoncolour=7\r\nbuttoncol=5\r\n", "m_nButtonCol",
         "7"},
        {"a key inside a value", "[chess]\r\ntitle=size=5,6\r\nsize=100,200\r\n", "m_szSize", "100,200"},
        {"the value holding the key", "[chess]\r\ntitle=size=5,6\r\nsize=100,200\r\n", "m_strTitle",
         "size=5,6"},
        {"a key line naming the section starts the search below it",
         "chessboardrect=1,2,3,4\r\n[chess]\r\nsize=100,200\r\n", "m_rcChessBoardRect", "0,0,0,0"},
        {"keys after a later section", "[chess]\r\nsize=100,200\r\n[other]\r\nrulerect=1,2,3,4\r\n",
         "m_rcRuleRect", "1,2,3,4"},
        {"a value holding [ is passed over", "[chess]\r\ntitle=[五子棋]\r\n", "m_strTitle", ""},
        {"the advertisement from its corner and size", "[chess]\r\nadvpoint=10,20\r\nadvsize=300,40\r\n",
         "m_rcAdvRect", "10,20,310,60"},
        {"an advertisement without its size", "[chess]\r\nadvpoint=10,20\r\n", "m_rcAdvRect", "10,20,10,20"},
        {"a link button without its corner", "[chess]\r\nhelpbuttonsize=54,22\r\n", "m_rcHelpButton",
         "0,0,54,22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The member must be spelled as KeyedMembers spells it, since [] answers an unknown name
        // with an empty string.
        EXPECT_EQ(Load(c.layout)[c.member], c.expected);
    }
}

TEST_F(SkinFixture, AlignmentsAreNearFarOrElseCentre) {
    struct Case {
        const char* line;
        const char* alignment;
    };
    // A missing key reads as near, while a number other than 0 or 2 means centre. The number ends
    // at the first character that is no digit, so 2x counts as 2.
    const Case cases[] = {
        {"nicknamealignment=0", "near"},
        {"nicknamealignment=2", "far"},
        {"nicknamealignment=1", "center"},
        {"nicknamealignment=3", "center"},
        {"nicknamealignment=-1", "center"},
        {"nicknamealignment=2x", "far"},
        {"other=1", "near"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::map<std::string, std::string> members = Load(std::string("[chess]\r\n") + c.line + "\r\n");
        EXPECT_EQ(members["m_fmtNickName"], c.alignment);
        // The user name has a key of its own, so it stays near whatever the nickname line says.
        EXPECT_EQ(members["m_fmtUserName"], "near");
    }
    EXPECT_EQ(Load("[chess]\r\nusernamealignment=2\r\n")["m_fmtUserName"], "far");
}

// The board divides by the grid spacing, the button bar by its columns, the digit strip by its cell.
TEST_F(SkinFixture, DivisorsMissingOrBelowOneBecomeOne) {
    struct Case {
        const char* layout;
        const char* spacing;
        const char* columns;
        const char* rows;
        const char* digitWidth;
        const char* digitHeight;
    };
    // The two spacing numbers are raised separately: -3,30 becomes 1,30. A spacing without a comma
    // supplies the second number, so 34 becomes 1,34. Text that is no number, as in buttoncol=x,
    // also ends as 1.
    const Case cases[] = {
        {"", "1,1", "1", "1", "1", "1"},
        {"pieceintervalsize=0,0\r\nbuttoncol=0\r\nbuttonrow=0\r\nnumwidth=0\r\nnumheigh=0\r\n", "1,1", "1",
         "1", "1", "1"},
        {"pieceintervalsize=-3,30\r\nbuttoncol=-2\r\nbuttonrow=4\r\nnumwidth=-1\r\nnumheigh=9\r\n", "1,30",
         "1", "4", "1", "9"},
        {"pieceintervalsize=34\r\nbuttoncol=x\r\n", "1,34", "1", "1", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        std::map<std::string, std::string> members = Load(std::string("[chess]\r\n") + c.layout);
        EXPECT_EQ(members["m_szPieceIntervalSize"], c.spacing);
        EXPECT_EQ(members["m_nButtonCol"], c.columns);
        EXPECT_EQ(members["m_nButtonRow"], c.rows);
        EXPECT_EQ(members["m_nNumWidth"], c.digitWidth);
        EXPECT_EQ(members["m_nNumHeigh"], c.digitHeight);
    }
}

TEST_F(SkinFixture, ExtremeLayoutNumbersAreClampedToAScreenSizedRange) {
    // Numbers are limited to -16384 to 16384 as they are read, before corner and size are added.
    // The exit button's width 16385 becomes 16384, and 16384 + 16384 gives the right edge 32768.
    // The sum is not limited again, but with both parts in range it cannot overflow an int. The
    // chat rectangle is read as four edges, so nothing is added and it stays within the range.
    const auto members = Load(
        "[chess]\n"
        "advpoint=2147483647,-2147483648\nadvsize=2147483647,2147483647\n"
        "hallbuttonpoint=-2147483648,5\nhallbuttonsize=-2147483648,0\n"
        "exitbuttonpoint=16384,16384\nexitbuttonsize=16385,1\n"
        "chatrect=-2147483648,0,2147483647,100\n"
        "size=99999,-99999\nchessoffset=2147483647,-7\n"
        "buttoncol=2147483647\ntitlexoffset=-2147483648\n");
    const std::pair<const char*, const char*> expected[] = {
        {"m_rcAdvRect", "16384,-16384,32768,0"},
        {"m_rcHallButton", "-16384,5,-32768,5"},
        {"m_rcExitButton", "16384,16384,32768,16385"},
        {"m_rcChatRect", "-16384,0,16384,100"},
        {"m_szSize", "16384,-16384"},
        {"m_ptChessOffset", "16384,-7"},
        {"m_nButtonCol", "16384"},
        {"m_nTitleXOffset", "-16384"},
    };
    for (const auto& [member, value] : expected) {
        EXPECT_EQ(members.at(member), value) << member;
    }
}

TEST_F(SkinFixture, TheInstanceIsLoadedOnceAndKept) {
    // In a process of its own: any table window an earlier test made has the instance already. The
    // process runs the program again for this test alone; a plain fork would inherit other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, and its exit code tells what went wrong: 1 if the first
    // call did not load the first layout, 2 if the second call gave another object or read the
    // changed file, 0 if the instance was kept. The layout is rewritten between the calls so that
    // a reload would show in the title.
    EXPECT_EXIT(
        {
            PutLayout("1024", "[chess]\r\ntitle=first\r\n");
            CSkinManager* skin = CSkinManager::GetInstance();
            if (skin == nullptr || skin->m_strTitle.str() != "first") {
                std::exit(1);
            }
            PutLayout("1024", "[chess]\r\ntitle=second\r\n");
            std::exit(CSkinManager::GetInstance() == skin && skin->m_strTitle.str() == "first" ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
