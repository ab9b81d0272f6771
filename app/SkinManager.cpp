/*
 * Picks one of two skin folders by screen width, then fills the manager's public members with the
 * bitmaps, file names and layout values found there. GetInstance creates the shared object and
 * runs LoadSkin, which sets names built from the folder, loads the bitmaps, lets ReadLayout
 * overwrite members from "config.ini", and last raises the values that serve as divisors or
 * counts. That order matters, because the layout replaces an earlier default and may itself hold a
 * 0. The object owns its bitmap handles until its destructor.
 */
#include "app/SkinManager.h"

#include "app/IniFile.h"
#include "app/ProgramFolder.h"
#include "platform/gdi/Gdi.h"
#include "platform/wm/ScreenMetrics.h"

namespace {

// The layout's keys are all looked up in this one section.
const char kSection[] = "chess";

// The magic-action skin loads before the table's; it comes with the action show.
void LoadActionSkin() {}

// Width and height 0 without LR_DEFAULTSIZE keep the bitmap at the size stored in its file. A file
// that cannot be loaded gives a null handle, which the destructor allows for; a handle that is
// returned belongs to the caller.
HBITMAP LoadSkinBitmap(const CString& folder, const char* name) {
    return static_cast<HBITMAP>(LoadImage(nullptr, folder + name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// Only 0 and 2 leave the centre: 1 is centre, and so is a value outside the range such as 7 or -1.
Gdiplus::StringAlignment AlignmentOf(int value) {
    switch (value) {
        case 0:
            return Gdiplus::StringAlignmentNear;
        case 2:
            return Gdiplus::StringAlignmentFar;
        default:
            return Gdiplus::StringAlignmentCenter;
    }
}

// The board divides by the grid spacing, the button bar by its columns and counts over its rows,
// and the digit strip is cut into cells: none of them may be 0.
void AtLeastOne(LONG& value) {
    // Negative values are raised too: -3 and 0 both become 1, while 38 stays 38.
    if (value < 1) {
        value = 1;
    }
}

}  // namespace

// The pointer is tested and set without a lock, so the first call must be over before another
// thread makes one.
CSkinManager* CSkinManager::GetInstance() {
    static CSkinManager* instance = nullptr;
    if (instance == nullptr) {
        // Stored before the load, which therefore must not ask for it.
        instance = new CSkinManager;
        instance->LoadSkin();
    }
    return instance;
}

CSkinManager::~CSkinManager() {
    // A bitmap whose file did not load is null here and is skipped. GDI does not delete a bitmap
    // that is still selected into a device context, so the drawing code must have let go of these
    // handles by now.
    for (HBITMAP bitmap : {m_hbmFrmBack, m_hbmMin, m_hbmClose, m_hbmHallBtn, m_hbmSetBtn, m_hbmHelpBtn,
                           m_hbmExitBtn, m_hbmNum}) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
}

// Meant for one call per instance, since the bitmap handles are assigned over whatever the members
// held.
bool CSkinManager::LoadSkin() {
    LoadActionSkin();
    m_nViewTop = 0;
    m_nViewLeft = 0;

    CString folder;
    // The result is not looked at: without a program path the folder stays empty, and the names
    // below become relative ones such as "skin\image\1024\min.bmp".
    GetProgramFolder(folder);
    // The bound is inclusive: a screen 1024 or 1920 pixels wide takes the larger set, one of 1023
    // the smaller.
    folder += GetSystemMetrics(SM_CXSCREEN) >= 1024 ? "skin\\image\\1024\\" : "skin\\image\\800\\";

    // This default lasts only when "config.ini" does not open; once it opens, ReadLayout assigns
    // the member whether or not the key is there.
    m_strChessPieceBorderFile = folder + "frame.png";
    m_strShow1Gif = folder + "show1.gif";
    m_strShow2Gif = folder + "show2.gif";

    // These file names are fixed and not taken from the layout, so the bitmaps load even when
    // "config.ini" is missing. Each one that fails leaves its own handle null and does not stop
    // the rest.
    m_hbmFrmBack = LoadSkinBitmap(folder, "frmback.bmp");
    m_hbmMin = LoadSkinBitmap(folder, "min.bmp");
    m_hbmClose = LoadSkinBitmap(folder, "close.bmp");
    m_hbmHallBtn = LoadSkinBitmap(folder, "hallbtn.bmp");
    m_hbmSetBtn = LoadSkinBitmap(folder, "setbtn.bmp");
    m_hbmHelpBtn = LoadSkinBitmap(folder, "helpbtn.bmp");
    m_hbmExitBtn = LoadSkinBitmap(folder, "exitbtn.bmp");
    m_hbmNum = LoadSkinBitmap(folder, "num.bmp");

    ReadLayout(folder);

    // Must come after ReadLayout. A layout that did not open leaves these members at 0, and one
    // that did may supply 0 or less; both cases end here as 1.
    AtLeastOne(m_szPieceIntervalSize.cx);
    AtLeastOne(m_szPieceIntervalSize.cy);
    AtLeastOne(m_nButtonCol);
    AtLeastOne(m_nButtonRow);
    AtLeastOne(m_nNumWidth);
    AtLeastOne(m_nNumHeigh);
    return true;
}

// Each read passes the member itself as the target, and a missing key leaves the target as it was.
// The members' initial values are therefore the defaults, and a new key needs a sensible initial
// value in the class.
void CSkinManager::ReadLayout(const CString& folder) {
    CIniFile ini;
    ini.SetName("config");
    ini.SetPath(folder);
    // Without the layout the members keep their initial values. The piece and colour file names
    // then stay empty instead of becoming the bare folder.
    if (!ini.OpenRead()) {
        return;
    }
    ini.ReadSize(kSection, "size", m_szSize);
    ini.ReadSize(kSection, "rectangle", m_szRectangle);
    ini.ReadString(kSection, "title", m_strTitle);
    ini.ReadInt(kSection, "titlexoffset", m_nTitleXOffset);
    ini.ReadInt(kSection, "titleyoffset", m_nTitleYOffset);
    ini.ReadColor(kSection, "titlecolor", m_clrTitleColor);

    ini.ReadRect(kSection, "topshowrect", m_rcTopShowRect);
    ini.ReadRect(kSection, "topheadpicrect", m_rcTopHeadPicRect);
    ini.ReadRect(kSection, "topcolorrect", m_rcTopColorRect);
    ini.ReadRect(kSection, "topnicknamerect", m_rcTopNickNameRect);
    ini.ReadRect(kSection, "topusernamerect", m_rcTopUserNameRect);
    ini.ReadRect(kSection, "toptotaltimerect", m_rcTopTotalTimeRect);
    ini.ReadRect(kSection, "toppacetimerect", m_rcTopPaceTimeRect);
    ini.ReadRect(kSection, "toppacenumrect", m_rcTopPaceNumRect);
    ini.ReadRect(kSection, "totaltimerect", m_rcTotalTimeRect);
    ini.ReadRect(kSection, "pacetimerect", m_rcPaceTimeRect);
    ini.ReadRect(kSection, "rulerect", m_rcRuleRect);
    ini.ReadRect(kSection, "bottomshowrect", m_rcBottomShowRect);
    ini.ReadRect(kSection, "bottomheadpicrect", m_rcBottomHeadPicRect);
    ini.ReadRect(kSection, "bottomcolorrect", m_rcBottomColorRect);
    ini.ReadRect(kSection, "bottomnicknamerect", m_rcBottomNickNameRect);
    ini.ReadRect(kSection, "bottomusernamerect", m_rcBottomUserNameRect);
    ini.ReadRect(kSection, "bottomtotaltimerect", m_rcBottomTotalTimeRect);
    ini.ReadRect(kSection, "bottompacetimerect", m_rcBottomPaceTimeRect);
    ini.ReadRect(kSection, "bottompacenumrect", m_rcBottomPaceNumRect);

    ini.ReadColor(kSection, "timeinfocolor", m_clrTimeInfoColor);
    ini.ReadColor(kSection, "personinfocolor", m_clrPersonInfoColor);
    ini.ReadColor(kSection, "hotinfocolor", m_clrHotInfoColor);
    ini.ReadString(kSection, "personinfofontname", m_strPersonInfoFontName);
    ini.ReadInt(kSection, "personinfofontsize", m_nPersonInfoFontSize);
    ini.ReadString(kSection, "nicknamefontname", m_strNickNameFontName);
    ini.ReadInt(kSection, "nicknamefontsize", m_nNickNameFontSize);
    ini.ReadColor(kSection, "nicknamecolor", m_clrNickNameColor);
    // A missing alignment is near.
    int alignment = 0;
    ini.ReadInt(kSection, "nicknamealignment", alignment);
    m_fmtNickName.SetAlignment(AlignmentOf(alignment));
    // Reset so that a missing user name key does not inherit the nickname's value: with 2 for the
    // nickname and no second key, the user name is still near.
    alignment = 0;
    ini.ReadInt(kSection, "usernamealignment", alignment);
    m_fmtUserName.SetAlignment(AlignmentOf(alignment));

    ini.ReadRect(kSection, "chessboardrect", m_rcChessBoardRect);
    ini.ReadPoint(kSection, "chessoffset", m_ptChessOffset);
    ini.ReadSize(kSection, "piecesize", m_szPieceSize);
    ini.ReadSize(kSection, "pieceintervalsize", m_szPieceIntervalSize);
    ini.ReadRect(kSection, "buttonboardrect", m_rcButtonBoardRect);
    ini.ReadSize(kSection, "buttonsize", m_szButtonSize);
    ini.ReadSize(kSection, "buttonintervalsize", m_szButtonIntervalSize);
    ini.ReadInt(kSection, "buttoncol", m_nButtonCol);
    ini.ReadInt(kSection, "buttonrow", m_nButtonRow);
    ini.ReadRect(kSection, "sysbtnexit", m_rcSysBtnExit);
    ini.ReadRect(kSection, "sysbtnmin", m_rcSysBtnMin);

    CPoint advPoint;
    CSize advSize;
    ini.ReadPoint(kSection, "advpoint", advPoint);
    ini.ReadSize(kSection, "advsize", advSize);
    // The layout gives a corner and a size, the member holds edges: point (10, 20) with size 100 x
    // 50 becomes left 10, top 20, right 110, bottom 70.
    m_rcAdvRect = CRect(advPoint, advSize);
    ini.ReadSize(kSection, "advangle", m_szAdvAngle);
    ini.ReadRect(kSection, "userlistrect", m_rcUserListRect);
    ini.ReadRect(kSection, "chatrect", m_rcChatRect);

    CPoint hallPoint, setPoint, exitPoint, helpPoint;
    ini.ReadPoint(kSection, "hallbuttonpoint", hallPoint);
    ini.ReadPoint(kSection, "setbuttonpoint", setPoint);
    ini.ReadPoint(kSection, "exitbuttonpoint", exitPoint);
    ini.ReadPoint(kSection, "helpbuttonpoint", helpPoint);
    CSize hallSize, setSize, helpSize, exitSize;
    ini.ReadSize(kSection, "hallbuttonsize", hallSize);
    ini.ReadSize(kSection, "setbuttonsize", setSize);
    ini.ReadSize(kSection, "helpbuttonsize", helpSize);
    ini.ReadSize(kSection, "exitbuttonsize", exitSize);
    // The points and sizes were read in different orders, exit before help and then help before
    // exit, so each pair is matched by its variable's name and not by its position.
    m_rcHallButton = CRect(hallPoint, hallSize);
    m_rcSetButton = CRect(setPoint, setSize);
    m_rcHelpButton = CRect(helpPoint, helpSize);
    m_rcExitButton = CRect(exitPoint, exitSize);

    ini.ReadRect(kSection, "actionbuttonrect", m_rcActionButtonRect);
    ini.ReadString(kSection, "actionbuttonback", m_strActionButtonBack);
    // The folder goes in front only of a name that was given. Added to an empty one it would make
    // a non-empty path, and the member could no longer show that the layout names no picture.
    if (!m_strActionButtonBack.IsEmpty()) {
        m_strActionButtonBack = folder + m_strActionButtonBack;
    }

    // One value for the five images, not cleared between them: a missing key repeats the file of
    // the image before it.
    CString image;
    ini.ReadString(kSection, "blackpiecefile", image);
    m_strBlackPieceFile = folder + image;
    ini.ReadString(kSection, "whitepiecefile", image);
    m_strWhitePieceFile = folder + image;
    ini.ReadString(kSection, "chesspieceborderfile", image);
    m_strChessPieceBorderFile = folder + image;

    ini.ReadInt(kSection, "numwidth", m_nNumWidth);
    ini.ReadInt(kSection, "numheigh", m_nNumHeigh);
    ini.ReadColor(kSection, "listbackcolor", m_clrListBackColor);
    ini.ReadColor(kSection, "listtextcolor", m_clrListTextColor);
    ini.ReadColor(kSection, "listselfbackcolor", m_clrListSelfBackColor);
    ini.ReadColor(kSection, "listvipcolor", m_clrListVipColor);
    ini.ReadColor(kSection, "listselectcolor", m_clrListSelectColor);
    ini.ReadColor(kSection, "listselectbkcolor", m_clrListSelectBkColor);

    // Still the same value as for the piece images, so a missing "color0file" takes the border's
    // file name. Moving these reads, or putting another string read into the same variable before
    // them, changes that fallback.
    ini.ReadString(kSection, "color0file", image);
    m_strColor0File = folder + image;
    ini.ReadString(kSection, "color1file", image);
    m_strColor1File = folder + image;
    ini.Close();
}
