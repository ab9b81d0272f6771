/*
 * Fills the table's skin from a folder picked by the screen's width. LoadSkin sets the fixed file
 * names and loads the bitmaps, ReadLayout then reads the layout file over the members, and last
 * the values used as divisors or counts are raised to at least 1. The small readers clamp a number
 * only when its key was read, so a missing key leaves what the variable held before. GetInstance
 * keeps the one shared object, and the destructor gives back the bitmaps.
 */
#include "app/SkinManager.h"

#include <algorithm>

#include "app/IniFile.h"
#include "app/ProgramFolder.h"
#include "app/SkinBitmap.h"
#include "platform/wm/ScreenMetrics.h"
#include "show/ActionSkin.h"

namespace {

const char kSection[] = "chess";

// Turns the layout's number into a GDI+ alignment: 0 is near, 2 is far, and 1 or any other number,
// negative ones included, is centred.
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
    if (value < 1) {
        value = 1;
    }
}

// One template serves both the int members and the fields of RECT, SIZE and POINT: 20000 becomes
// 16384 and -20000 becomes -16384.
template <typename Number>
void Clamp(Number& value) {
    // std::clamp returns a reference, possibly to a temporary made from a limit, so the result is
    // copied within the same expression and must not be kept as a reference.
    value = std::clamp<Number>(value, -CSkinManager::kLayoutLimit, CSkinManager::kLayoutLimit);
}

// The layout's readers, each number clamped as it is read.
void ReadLayoutInt(CIniFile& ini, const char* key, int& value) {
    if (ini.ReadInt(kSection, key, value)) {
        Clamp(value);
    }
}
// Each edge is clamped on its own, so a rectangle can be at most 32768 wide, from -16384 to 16384.
void ReadLayoutRect(CIniFile& ini, const char* key, RECT& value) {
    if (ini.ReadRect(kSection, key, value)) {
        Clamp(value.left);
        Clamp(value.top);
        Clamp(value.right);
        Clamp(value.bottom);
    }
}
void ReadLayoutSize(CIniFile& ini, const char* key, SIZE& value) {
    if (ini.ReadSize(kSection, key, value)) {
        Clamp(value.cx);
        Clamp(value.cy);
    }
}
void ReadLayoutPoint(CIniFile& ini, const char* key, POINT& value) {
    if (ini.ReadPoint(kSection, key, value)) {
        Clamp(value.x);
        Clamp(value.y);
    }
}

}  // namespace

// The object is held by a plain static pointer, so no destructor runs for it when the program's
// statics are destroyed.
CSkinManager* CSkinManager::GetInstance() {
    static CSkinManager* instance = nullptr;
    if (instance == nullptr) {
        // Stored before the load, which therefore must not ask for it.
        instance = new CSkinManager;
        instance->LoadSkin();
    }
    return instance;
}

// The members are passed by address so that each handle is nulled once its bitmap is deleted;
// images that failed to load are null and are skipped.
CSkinManager::~CSkinManager() {
    ReleaseSkinBitmaps({&m_hbmFrmBack, &m_hbmMin, &m_hbmClose, &m_hbmHallBtn, &m_hbmSetBtn, &m_hbmHelpBtn,
                        &m_hbmExitBtn, &m_hbmNum});
}

// The order matters: the names set here are defaults that ReadLayout may replace, and the lower
// bound of 1 has to follow the layout, or a 0 read from it would stay.
bool CSkinManager::LoadSkin() {
    // The magic-action skin loads before the table's.
    g_actionSkin.LoadSkin();
    m_nViewTop = 0;
    m_nViewLeft = 0;

    CString folder;
    GetProgramFolder(folder);
    // The width is that of the primary screen at the time of the load: 1024 and 1920 take the
    // first folder, 1023 and 800 the second.
    folder += GetSystemMetrics(SM_CXSCREEN) >= 1024 ? "skin\\image\\1024\\" : "skin\\image\\800\\";

    // This name lasts only when the layout file does not open, as ReadLayout otherwise sets it
    // anew. The two GIF names below are not layout keys and stay as they are.
    m_strChessPieceBorderFile = folder + "frame.png";
    m_strShow1Gif = folder + "show1.gif";
    m_strShow2Gif = folder + "show2.gif";

    m_hbmFrmBack = LoadSkinBitmap(folder, "frmback.bmp");
    m_hbmMin = LoadSkinBitmap(folder, "min.bmp");
    m_hbmClose = LoadSkinBitmap(folder, "close.bmp");
    m_hbmHallBtn = LoadSkinBitmap(folder, "hallbtn.bmp");
    m_hbmSetBtn = LoadSkinBitmap(folder, "setbtn.bmp");
    m_hbmHelpBtn = LoadSkinBitmap(folder, "helpbtn.bmp");
    m_hbmExitBtn = LoadSkinBitmap(folder, "exitbtn.bmp");
    m_hbmNum = LoadSkinBitmap(folder, "num.bmp");

    ReadLayout(folder);

    // These run even when no layout was read; the six values are then still 0 and become 1.
    AtLeastOne(m_szPieceIntervalSize.cx);
    AtLeastOne(m_szPieceIntervalSize.cy);
    AtLeastOne(m_nButtonCol);
    AtLeastOne(m_nButtonRow);
    AtLeastOne(m_nNumWidth);
    AtLeastOne(m_nNumHeigh);
    return true;
}

void CSkinManager::ReadLayout(const CString& folder) {
    CIniFile ini;
    // The name is given without its extension, which SetName adds.
    ini.SetName("config");
    ini.SetPath(folder);
    // Leaving here keeps the defaults of LoadSkin, and the piece and marker file names stay empty
    // instead of becoming the bare folder path.
    if (!ini.OpenRead()) {
        return;
    }
    ReadLayoutSize(ini, "size", m_szSize);
    ReadLayoutSize(ini, "rectangle", m_szRectangle);
    ini.ReadString(kSection, "title", m_strTitle);
    ReadLayoutInt(ini, "titlexoffset", m_nTitleXOffset);
    ReadLayoutInt(ini, "titleyoffset", m_nTitleYOffset);
    // Colours and texts are read by CIniFile directly, since the clamp is meant for coordinates,
    // sizes and counts.
    ini.ReadColor(kSection, "titlecolor", m_clrTitleColor);

    ReadLayoutRect(ini, "topshowrect", m_rcTopShowRect);
    ReadLayoutRect(ini, "topheadpicrect", m_rcTopHeadPicRect);
    ReadLayoutRect(ini, "topcolorrect", m_rcTopColorRect);
    ReadLayoutRect(ini, "topnicknamerect", m_rcTopNickNameRect);
    ReadLayoutRect(ini, "topusernamerect", m_rcTopUserNameRect);
    ReadLayoutRect(ini, "toptotaltimerect", m_rcTopTotalTimeRect);
    ReadLayoutRect(ini, "toppacetimerect", m_rcTopPaceTimeRect);
    ReadLayoutRect(ini, "toppacenumrect", m_rcTopPaceNumRect);
    ReadLayoutRect(ini, "totaltimerect", m_rcTotalTimeRect);
    ReadLayoutRect(ini, "pacetimerect", m_rcPaceTimeRect);
    ReadLayoutRect(ini, "rulerect", m_rcRuleRect);
    ReadLayoutRect(ini, "bottomshowrect", m_rcBottomShowRect);
    ReadLayoutRect(ini, "bottomheadpicrect", m_rcBottomHeadPicRect);
    ReadLayoutRect(ini, "bottomcolorrect", m_rcBottomColorRect);
    ReadLayoutRect(ini, "bottomnicknamerect", m_rcBottomNickNameRect);
    ReadLayoutRect(ini, "bottomusernamerect", m_rcBottomUserNameRect);
    ReadLayoutRect(ini, "bottomtotaltimerect", m_rcBottomTotalTimeRect);
    ReadLayoutRect(ini, "bottompacetimerect", m_rcBottomPaceTimeRect);
    ReadLayoutRect(ini, "bottompacenumrect", m_rcBottomPaceNumRect);

    ini.ReadColor(kSection, "timeinfocolor", m_clrTimeInfoColor);
    ini.ReadColor(kSection, "personinfocolor", m_clrPersonInfoColor);
    ini.ReadColor(kSection, "hotinfocolor", m_clrHotInfoColor);
    ini.ReadString(kSection, "personinfofontname", m_strPersonInfoFontName);
    ReadLayoutInt(ini, "personinfofontsize", m_nPersonInfoFontSize);
    ini.ReadString(kSection, "nicknamefontname", m_strNickNameFontName);
    ReadLayoutInt(ini, "nicknamefontsize", m_nNickNameFontSize);
    ini.ReadColor(kSection, "nicknamecolor", m_clrNickNameColor);
    // A missing alignment is near.
    int alignment = 0;
    ReadLayoutInt(ini, "nicknamealignment", alignment);
    m_fmtNickName.SetAlignment(AlignmentOf(alignment));
    // Reset so that the user name does not inherit the nickname's value: with 2 for the nickname
    // and no key for the user name, the first is far and the second near.
    alignment = 0;
    ReadLayoutInt(ini, "usernamealignment", alignment);
    m_fmtUserName.SetAlignment(AlignmentOf(alignment));

    ReadLayoutRect(ini, "chessboardrect", m_rcChessBoardRect);
    ReadLayoutPoint(ini, "chessoffset", m_ptChessOffset);
    ReadLayoutSize(ini, "piecesize", m_szPieceSize);
    // A spacing of 0 or less passes through here unchanged and is raised only afterwards, by
    // LoadSkin.
    ReadLayoutSize(ini, "pieceintervalsize", m_szPieceIntervalSize);
    ReadLayoutRect(ini, "buttonboardrect", m_rcButtonBoardRect);
    ReadLayoutSize(ini, "buttonsize", m_szButtonSize);
    ReadLayoutSize(ini, "buttonintervalsize", m_szButtonIntervalSize);
    ReadLayoutInt(ini, "buttoncol", m_nButtonCol);
    ReadLayoutInt(ini, "buttonrow", m_nButtonRow);
    ReadLayoutRect(ini, "sysbtnexit", m_rcSysBtnExit);
    ReadLayoutRect(ini, "sysbtnmin", m_rcSysBtnMin);

    CPoint advPoint;
    CSize advSize;
    ReadLayoutPoint(ini, "advpoint", advPoint);
    ReadLayoutSize(ini, "advsize", advSize);
    // The layout gives a corner and a size, and CRect adds them: point (600, 20) with size (200,
    // 80) becomes left 600, top 20, right 800, bottom 100.
    m_rcAdvRect = CRect(advPoint, advSize);
    ReadLayoutSize(ini, "advangle", m_szAdvAngle);
    ReadLayoutRect(ini, "userlistrect", m_rcUserListRect);
    ReadLayoutRect(ini, "chatrect", m_rcChatRect);

    CPoint hallPoint, setPoint, exitPoint, helpPoint;
    ReadLayoutPoint(ini, "hallbuttonpoint", hallPoint);
    ReadLayoutPoint(ini, "setbuttonpoint", setPoint);
    ReadLayoutPoint(ini, "exitbuttonpoint", exitPoint);
    ReadLayoutPoint(ini, "helpbuttonpoint", helpPoint);
    CSize hallSize, setSize, helpSize, exitSize;
    ReadLayoutSize(ini, "hallbuttonsize", hallSize);
    ReadLayoutSize(ini, "setbuttonsize", setSize);
    ReadLayoutSize(ini, "helpbuttonsize", helpSize);
    ReadLayoutSize(ini, "exitbuttonsize", exitSize);
    // Points and sizes are matched by name: the point keys come with exit before help, the size
    // keys with help before exit.
    m_rcHallButton = CRect(hallPoint, hallSize);
    m_rcSetButton = CRect(setPoint, setSize);
    m_rcHelpButton = CRect(helpPoint, helpSize);
    m_rcExitButton = CRect(exitPoint, exitSize);

    ReadLayoutRect(ini, "actionbuttonrect", m_rcActionButtonRect);
    ini.ReadString(kSection, "actionbuttonback", m_strActionButtonBack);
    // The folder is put only before a name that was given, so that an empty string can still mean
    // no picture.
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

    ReadLayoutInt(ini, "numwidth", m_nNumWidth);
    ReadLayoutInt(ini, "numheigh", m_nNumHeigh);
    ini.ReadColor(kSection, "listbackcolor", m_clrListBackColor);
    ini.ReadColor(kSection, "listtextcolor", m_clrListTextColor);
    ini.ReadColor(kSection, "listselfbackcolor", m_clrListSelfBackColor);
    ini.ReadColor(kSection, "listvipcolor", m_clrListVipColor);
    ini.ReadColor(kSection, "listselectcolor", m_clrListSelectColor);
    ini.ReadColor(kSection, "listselectbkcolor", m_clrListSelectBkColor);

    // The variable still holds the border's file name here, so when neither marker key is present
    // both markers take that file.
    ini.ReadString(kSection, "color0file", image);
    m_strColor0File = folder + image;
    ini.ReadString(kSection, "color1file", image);
    m_strColor1File = folder + image;
    ini.Close();
}
