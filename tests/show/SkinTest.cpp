// The action and avatar skins, from the folders the build puts beside the program and from a copy
// with a picture and a key missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "app/SkinManager.h"
#include "platform/base/PathMap.h"
#include "platform/gdi/Gdi.h"
#include "show/ActionSkin.h"
#include "show/AvactSkin.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Loads the action and avatar skins and compares their bitmap sizes, rectangles and paths with
// fixed tables. Pictures and Rectangles turn a skin into maps by name, so a single comparison
// covers the whole set. LoadSkin looks beside the program, so a CProgramPath has to be in place
// before it is called. SkinCopy points that path at a scratch copy, which can be damaged without
// touching the build's folders.
const std::string kBuild = TARVIK_BUILD_DIR;

CSize BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    // A null handle and one GetObject refuses both come out as 0 x 0, which is how the expected
    // tables write a picture that did not load.
    if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) {
        return CSize(0, 0);
    }
    return CSize(info.bmWidth, info.bmHeight);
}

// Handles differ from load to load, so the pictures are compared by size.
std::map<std::string, CSize> Pictures(const CActionSkin& skin) {
    return {{"topbtn", BitmapSize(skin.m_hbmTopBtn)},
            {"worddlg", BitmapSize(skin.m_hbmWordDlg)},
            {"worddlgmask", BitmapSize(skin.m_hbmWordDlgMask)},
            {"btnPreview", BitmapSize(skin.m_hbmBtnPreview)},
            {"btnSend", BitmapSize(skin.m_hbmBtnSend)},
            {"btnclose", BitmapSize(skin.m_hbmBtnClose)},
            {"list", BitmapSize(skin.m_hbmList)}};
}

std::map<std::string, CRect> Rectangles(const CActionSkin& skin) {
    return {{"previewrect", skin.m_rcPreviewRect},       {"pricetiprect", skin.m_rcPriceTipRect},
            {"actionnamerect", skin.m_rcActionNameRect}, {"recvrect", skin.m_rcRecvRect},
            {"recvlistrect", skin.m_rcRecvListRect},     {"wordrect", skin.m_rcWordRect},
            {"wordlenrect", skin.m_rcWordLenRect},       {"previewbtnrect", skin.m_rcPreviewBtnRect},
            {"sendbtnrect", skin.m_rcSendBtnRect},       {"closebtnrect", skin.m_rcCloseBtnRect}};
}

// Each CRect is left, top, right, bottom. The button rectangles tie in with kPictures: sendbtnrect
// is 382 - 318 = 64 wide and 278 - 254 = 24 high, and two such cells make the 128 x 24 of btnSend;
// closebtnrect is 18 x 18 and btnclose 36 x 18.
const std::map<std::string, CRect> kRectangles = {
    {"previewrect", CRect(20, 44, 180, 204)},     {"pricetiprect", CRect(16, 214, 184, 232)},
    {"actionnamerect", CRect(180, 44, 194, 204)}, {"recvrect", CRect(259, 44, 378, 60)},
    {"recvlistrect", CRect(382, 43, 400, 61)},    {"wordrect", CRect(197, 130, 410, 240)},
    {"wordlenrect", CRect(277, 76, 340, 92)},     {"previewbtnrect", CRect(236, 254, 300, 278)},
    {"sendbtnrect", CRect(318, 254, 382, 278)},   {"closebtnrect", CRect(398, 8, 416, 26)},
};

// The word dialog's template comes to 424 x 294 pixels; the buttons are two cells of their rectangles.
const std::map<std::string, CSize> kPictures = {
    {"topbtn", CSize(192, 27)},     {"worddlg", CSize(424, 294)}, {"worddlgmask", CSize(424, 294)},
    {"btnPreview", CSize(128, 24)}, {"btnSend", CSize(128, 24)},  {"btnclose", CSize(36, 18)},
    {"list", CSize(36, 18)},
};

TEST(ActionSkin, EveryValueComesFromTheFolderBesideTheProgram) {
    CProgramPath program(PathMap::ToWindows(kBuild + "/tarvik"));
    CActionSkin skin;
    skin.LoadSkin();
    EXPECT_EQ(Pictures(skin), kPictures);
    EXPECT_EQ(Rectangles(skin), kRectangles);
    EXPECT_EQ(skin.m_szTopBtnSize, CSize(64, 27));
    EXPECT_EQ(skin.m_nTopBtnInterval, 66);
    EXPECT_EQ(skin.m_ptTopBtnOffset, CPoint(3, 3));
    EXPECT_EQ(skin.m_nBtmBtnHeigh, 25);
    // The skin holds the preview as a path, not as a loaded image, so the string says nothing
    // about the file; its existence is checked separately.
    EXPECT_EQ(skin.m_strDefaultPreview.str(),
              PathMap::ToWindows(kBuild) + "\\actionskin\\defaultPreview.gif");
    EXPECT_TRUE(std::filesystem::is_regular_file(kBuild + "/actionskin/defaultPreview.gif"));
}

TEST(AvactSkin, EveryValueComesFromTheFolderBesideTheProgram) {
    CProgramPath program(PathMap::ToWindows(kBuild + "/tarvik"));
    CAvactSkin skin;
    skin.LoadSkin();
    const std::string folder = PathMap::ToWindows(kBuild) + "\\avactskin\\";
    EXPECT_EQ(skin.m_strAvactBtn.str(), folder + "avactbtn.png");
    EXPECT_EQ(skin.m_strAvactBtnMouseMove.str(), folder + "avactbtn_mousemove.png");
    EXPECT_EQ(skin.m_szAvactBtnSize, CSize(18, 18));
    // The button images are held as paths too, so the files are looked for under the build
    // folder's native name.
    for (const char* name : {"avactbtn.png", "avactbtn_mousemove.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(kBuild + "/avactskin/" + name)) << name;
    }
}

// The generated folders copied beside a program of the test's own, with one line taken out of each
// layout file.
class SkinCopy : public ::testing::Test {
protected:
    // m_folder is declared before m_program and is therefore constructed first; with the two
    // members swapped, the program path would be built from a folder that does not exist yet.
    SkinCopy() : m_program(m_folder.Windows("tarvik")) {
        for (const char* name : {"actionskin", "avactskin"}) {
            // Without the recursive option the copy takes the files lying directly in each folder,
            // which is where the pictures and config.ini are.
            std::filesystem::copy(kBuild + "/" + name, m_folder.Native(name));
        }
    }

    void DropLine(const std::string& file, const std::string& key) const {
        const std::string text = m_folder.Get(file);
        // Searching for the key with its equals sign skips longer keys that merely begin with it.
        // The first match is taken, so the key must not be the tail of an earlier one.
        const std::size_t at = text.find(key + "=");
        ASSERT_NE(at, std::string::npos);
        // Joins the text before the key to the text after that line's newline, so the line goes as
        // a whole and its neighbours stay as they were.
        m_folder.Put(file, text.substr(0, at) + text.substr(text.find('\n', at) + 1));
    }

    CScratchFolder m_folder;
    CProgramPath m_program;
};

TEST_F(SkinCopy, AMissingPictureIsNullAndAMissingKeyZero) {
    std::filesystem::remove(m_folder.Native("actionskin\\list.bmp"));
    DropLine("actionskin\\config.ini", "wordrect");
    CActionSkin skin;
    skin.LoadSkin();
    // The expected maps are the full tables with one entry changed, so the comparison also proves
    // that the damage does not spread to the other pictures and rectangles.
    std::map<std::string, CSize> pictures = kPictures;
    pictures["list"] = CSize(0, 0);
    EXPECT_EQ(Pictures(skin), pictures);
    // Checked on its own because BitmapSize also gives 0 x 0 for a handle that is not null.
    EXPECT_EQ(skin.m_hbmList, nullptr);
    std::map<std::string, CRect> rectangles = kRectangles;
    rectangles["wordrect"] = CRect(0, 0, 0, 0);
    EXPECT_EQ(Rectangles(skin), rectangles);
    EXPECT_EQ(skin.m_szTopBtnSize, CSize(64, 27));

    std::filesystem::remove(m_folder.Native("avactskin\\avactbtn.png"));
    DropLine("avactskin\\config.ini", "avactbtnsize");
    CAvactSkin avact;
    avact.LoadSkin();
    EXPECT_EQ(avact.m_szAvactBtnSize, CSize(0, 0));
    EXPECT_EQ(avact.m_strAvactBtn.str(), m_folder.Windows("avactskin\\avactbtn.png"))
        << "a path is held as it is; its image simply does not load";
}

TEST(ActionSkin, WithoutTheProgramsWholePathThereIsNoSkin) {
    // Longer than any path the program's folder is taken from.
    CProgramPath program("\\" + std::string(9000, 'a') + "\\tarvik");
    CActionSkin action;
    action.LoadSkin();
    // All seven names must be listed, since the maps are compared whole; each {} stands for the 0
    // x 0 of a picture that did not load.
    EXPECT_EQ(Pictures(action), (std::map<std::string, CSize>{{"topbtn", {}},
                                                              {"worddlg", {}},
                                                              {"worddlgmask", {}},
                                                              {"btnPreview", {}},
                                                              {"btnSend", {}},
                                                              {"btnclose", {}},
                                                              {"list", {}}}));
    EXPECT_TRUE(action.m_strDefaultPreview.IsEmpty());
    EXPECT_EQ(action.m_szTopBtnSize, CSize(0, 0));
    CAvactSkin avact;
    avact.LoadSkin();
    // Unlike a missing image file, which leaves its path in place, an unusable program folder
    // leaves no path at all.
    EXPECT_TRUE(avact.m_strAvactBtn.IsEmpty());
    EXPECT_TRUE(avact.m_strAvactBtnMouseMove.IsEmpty());
}

TEST(ActionSkin, TheTableSkinLoadsTheActionSkinFirst) {
    CProgramPath program(PathMap::ToWindows(kBuild + "/tarvik"));
    CSkinManager table;
    table.LoadSkin();
    // LoadSkin on the table's skin fills the global g_actionSkin, whereas the tests above load
    // skins of their own. Nothing here resets the global, so it stays loaded for later tests in
    // the same process.
    EXPECT_EQ(Pictures(g_actionSkin), kPictures);
    EXPECT_EQ(g_actionSkin.m_szTopBtnSize, CSize(64, 27));
}

}  // namespace
