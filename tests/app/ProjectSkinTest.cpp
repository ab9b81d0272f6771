// The skin the build puts beside the program, loaded as the program loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/GdipImage.h"
#include "app/SkinManager.h"
#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/Image.h"
#include "tests/app/ProgramPath.h"
#include "tests/app/SkinMembers.h"

namespace {

// What is expected of the skin at one screen width: the size of the whole table and the place of
// the board on it.
struct Table {
    int screenWidth;
    CSize size;
    CRect board;
};

// The test suite runs once per row, so every test below holds for both layouts.
const Table kTables[] = {
    {1024, CSize(1024, 738), CRect(239, 40, 783, 584)},
    {800, CSize(800, 570), CRect(191, 34, 607, 450)},
};

class ProjectSkin : public ::testing::TestWithParam<Table> {
protected:
    // LoadSkin runs in the body, after the members have set the program's path and the screen's
    // width. It depends on both: the path leads to the skin folder and the width picks the layout.
    ProjectSkin()
        : m_program(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik")), m_screen(GetParam().screenWidth) {
        m_skin.LoadSkin();
    }

    // Every area of the table, by name.
    std::vector<std::pair<const char*, CRect>> Areas() const {
        const CSkinManager& s = m_skin;
        // A new area of the skin has to be added here by hand, or the overlap test does not see
        // it. The names serve only to tell which area failed.
        return {
            {"topshowrect", s.m_rcTopShowRect},
            {"topheadpicrect", s.m_rcTopHeadPicRect},
            {"topcolorrect", s.m_rcTopColorRect},
            {"topnicknamerect", s.m_rcTopNickNameRect},
            {"topusernamerect", s.m_rcTopUserNameRect},
            {"toptotaltimerect", s.m_rcTopTotalTimeRect},
            {"toppacetimerect", s.m_rcTopPaceTimeRect},
            {"toppacenumrect", s.m_rcTopPaceNumRect},
            {"totaltimerect", s.m_rcTotalTimeRect},
            {"pacetimerect", s.m_rcPaceTimeRect},
            {"rulerect", s.m_rcRuleRect},
            {"bottomshowrect", s.m_rcBottomShowRect},
            {"bottomheadpicrect", s.m_rcBottomHeadPicRect},
            {"bottomcolorrect", s.m_rcBottomColorRect},
            {"bottomnicknamerect", s.m_rcBottomNickNameRect},
            {"bottomusernamerect", s.m_rcBottomUserNameRect},
            {"bottomtotaltimerect", s.m_rcBottomTotalTimeRect},
            {"bottompacetimerect", s.m_rcBottomPaceTimeRect},
            {"bottompacenumrect", s.m_rcBottomPaceNumRect},
            {"chessboardrect", s.m_rcChessBoardRect},
            {"buttonboardrect", s.m_rcButtonBoardRect},
            {"sysbtnexit", s.m_rcSysBtnExit},
            {"sysbtnmin", s.m_rcSysBtnMin},
            {"advertisement", s.m_rcAdvRect},
            {"userlistrect", s.m_rcUserListRect},
            {"chatrect", s.m_rcChatRect},
            {"hall button", s.m_rcHallButton},
            {"set button", s.m_rcSetButton},
            {"help button", s.m_rcHelpButton},
            {"exit button", s.m_rcExitButton},
            {"actionbuttonrect", s.m_rcActionButtonRect},
        };
    }

    // The order matters: members are destroyed from last to first, so the skin goes while the path
    // and the width set for it are still in force.
    CProgramPath m_program;
    CScreenWidth m_screen;
    CSkinManager m_skin;
};

CSize BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    // A bitmap that is missing or cannot be queried yields a size of 0 by 0, so the comparison
    // fails with a readable size and there is no crash.
    if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) {
        return CSize();
    }
    return CSize(info.bmWidth, info.bmHeight);
}

// Right and bottom edges lie outside a rectangle, so areas that only touch do not overlap: with a
// from 10 to 20 and b from 20 to 30, b.left < a.right is 20 < 20 and false.
bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_P(ProjectSkin, SetsEveryKeyedMemberAndEveryBitmap) {
    std::map<std::string, std::string> members = KeyedMembers(m_skin);
    // A value passes as soon as it has one character other than "0" and ",". So "0,0,0,0" fails
    // and "0,0,75,20" passes, and a key that is rightly all zero cannot be told from a missing
    // one.
    for (const auto& [member, value] : members) {
        // Empty, or nothing but zeros: what a missing key leaves.
        EXPECT_NE(value.find_first_not_of("0,"), std::string::npos) << member << " is empty or zero";
    }
    EXPECT_EQ(members["m_fmtNickName"], "center");
    EXPECT_EQ(members["m_fmtUserName"], "center");
    for (HBITMAP bitmap : {m_skin.m_hbmFrmBack, m_skin.m_hbmMin, m_skin.m_hbmClose, m_skin.m_hbmHallBtn,
                           m_skin.m_hbmSetBtn, m_skin.m_hbmHelpBtn, m_skin.m_hbmExitBtn, m_skin.m_hbmNum}) {
        EXPECT_NE(bitmap, nullptr);
    }
}

TEST_P(ProjectSkin, EveryImagePathNamesAFileOfTheSkin) {
    std::map<std::string, std::string> members = KeyedMembers(m_skin);
    std::vector<std::string> paths = {m_skin.m_strShow1Gif.str(), m_skin.m_strShow2Gif.str()};
    for (const char* member : kImagePathMembers) {
        // A name that is not in the map yields an empty path, which then fails the folder check
        // below and is not passed over.
        paths.push_back(members[member]);
    }
    const std::string folder =
        PathMap::ToWindows(TARVIK_BUILD_DIR) +
        (GetParam().screenWidth >= 1024 ? "\\skin\\image\\1024\\" : "\\skin\\image\\800\\");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // rfind with position 0 can match only at the very start, so this asks whether the path
        // begins with the folder for this width. An image taken from the other layout's folder
        // fails here.
        EXPECT_EQ(path.rfind(folder, 0), 0u);
        // A path that is just the folder is what a key without a file name would leave.
        EXPECT_GT(path.size(), folder.size());
        // A carriage return left over from the end of a settings line would be invisible in a
        // message, yet would name a different file.
        EXPECT_EQ(path.find('\r'), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_regular_file(PathMap::ToNative(path)));
    }
}

TEST_P(ProjectSkin, HasTheTableSizeTitleAndBoardPlace) {
    EXPECT_EQ(m_skin.m_strTitle.str(), "五子棋");
    EXPECT_EQ(m_skin.m_szSize, GetParam().size);
    EXPECT_EQ(m_skin.m_rcChessBoardRect, GetParam().board);
}

TEST_P(ProjectSkin, AreasLieInsideTheWindowWithoutOverlapping) {
    // The main window is one pixel narrower than the skin's size.
    const CRect window(0, 0, m_skin.m_szSize.cx - 1, m_skin.m_szSize.cy);
    auto areas = Areas();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto& [name, area] = areas[i];
        SCOPED_TRACE(name);
        EXPECT_GT(area.Width(), 0);
        EXPECT_GT(area.Height(), 0);
        // The right edge may equal the window's, as it is exclusive. For the 1024 table the window
        // is 1023 wide, so an area may end at 1023 but not at 1024.
        EXPECT_TRUE(area.left >= window.left && area.top >= window.top && area.right <= window.right &&
                    area.bottom <= window.bottom);
        // Starting after i compares each pair once and never an area with itself.
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            EXPECT_FALSE(Overlap(area, areas[j].second)) << "overlaps " << areas[j].first;
        }
    }
}

TEST_P(ProjectSkin, TheBoardAndTheButtonGridFitTheirRectangles) {
    // Fourteen intervals between the outer lines and the margin on both sides.
    const CSize board(2 * (7 * m_skin.m_szPieceIntervalSize.cx + m_skin.m_ptChessOffset.x),
                      2 * (7 * m_skin.m_szPieceIntervalSize.cy + m_skin.m_ptChessOffset.y));
    // For the 1024 table the board is 783 - 239 = 544 wide and 584 - 40 = 544 high, so seven
    // intervals plus one margin must make 272 each way. For the 800 table it is 416, and so 208.
    EXPECT_EQ(board, m_skin.m_rcChessBoardRect.Size());
    // Room for the bar's ten buttons.
    EXPECT_GE(m_skin.m_nButtonCol * m_skin.m_nButtonRow, 10);
}

TEST_P(ProjectSkin, BitmapsHaveTheSizesTheLayoutNeeds) {
    const CSkinManager& s = m_skin;
    // Button strips hold three states side by side.
    auto strip = [](const CRect& button) { return CSize(3 * button.Width(), button.Height()); };
    // Each bitmap is paired with a size worked out from the loaded skin and not from fixed
    // numbers, so a layout and its pictures have to be changed together. The number strip is ten
    // cells wide.
    const std::pair<const char*, std::pair<HBITMAP, CSize>> bitmaps[] = {
        {"frmback.bmp", {s.m_hbmFrmBack, s.m_szSize}},
        {"close.bmp", {s.m_hbmClose, strip(s.m_rcSysBtnExit)}},
        {"min.bmp", {s.m_hbmMin, strip(s.m_rcSysBtnMin)}},
        {"hallbtn.bmp", {s.m_hbmHallBtn, strip(s.m_rcHallButton)}},
        {"setbtn.bmp", {s.m_hbmSetBtn, strip(s.m_rcSetButton)}},
        {"helpbtn.bmp", {s.m_hbmHelpBtn, strip(s.m_rcHelpButton)}},
        {"exitbtn.bmp", {s.m_hbmExitBtn, strip(s.m_rcExitButton)}},
        {"num.bmp", {s.m_hbmNum, CSize(10 * s.m_nNumWidth, s.m_nNumHeigh)}},
    };
    for (const auto& [name, bitmap] : bitmaps) {
        EXPECT_EQ(BitmapSize(bitmap.first), bitmap.second) << name;
    }
}

TEST_P(ProjectSkin, ImagesHaveTheSizesTheLayoutNeeds) {
    const CSkinManager& s = m_skin;
    auto sizeOf = [](const CString& path) {
        GdipImage image;
        // A failed load is reported with its path, but the function still returns a size, so the
        // comparison at the call may fail as well.
        EXPECT_TRUE(image.Load(path)) << path.str();
        return image.GetSize(nullptr);
    };
    const CSize piece = s.m_szPieceSize;
    EXPECT_EQ(sizeOf(s.m_strBlackPieceFile), piece);
    EXPECT_EQ(sizeOf(s.m_strWhitePieceFile), piece);
    EXPECT_EQ(sizeOf(s.m_strChessPieceBorderFile), piece);
    // Needed for the next line, where two images that both have no size would count as equal.
    EXPECT_NE(sizeOf(s.m_strColor0File), CSize(0, 0));
    EXPECT_EQ(sizeOf(s.m_strColor0File), sizeOf(s.m_strColor1File));
    // Normal and hot side by side.
    EXPECT_EQ(sizeOf(s.m_strActionButtonBack),
              CSize(2 * s.m_rcActionButtonRect.Width(), s.m_rcActionButtonRect.Height()));

    // The numbering runs from the bottom: the first animation belongs to the bottom player's area
    // and the second to the top one. The pointers refer to members of m_skin, which outlives the
    // loop.
    const std::pair<const CString*, CRect> shows[] = {{&s.m_strShow1Gif, s.m_rcBottomShowRect},
                                                      {&s.m_strShow2Gif, s.m_rcTopShowRect}};
    for (const auto& [path, rect] : shows) {
        SCOPED_TRACE(path->str());
        EXPECT_EQ(sizeOf(*path), rect.Size());
        // GDI+ takes file names as wide strings, so the GBK path is converted first.
        Gdiplus::Image gif(Gbk::ToUtf16(path->str()).c_str());
        // One frame would be a still picture; at least two make it an animation.
        EXPECT_GE(gif.GetFrameCount(&Gdiplus::FrameDimensionTime), 2u);
    }
}

// The screen width becomes the last part of each test's name, such as 1024. These names must be
// unique, so two rows of kTables cannot share a width unless the naming changes.
INSTANTIATE_TEST_SUITE_P(BothScreens, ProjectSkin, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) {
                             return std::to_string(info.param.screenWidth);
                         });

}  // namespace
