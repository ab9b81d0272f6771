/*
 * Turns a CSkinManager into a map from member name to text, so that tests can compare a skin by
 * name or compare two skins as a whole. KeyedMembers passes the members through a set of Text
 * overloads, and the member's declared type picks the format. The MEMBER macro derives the key and
 * the value from the same name. The order of kImagePathMembers is shared with the table of image
 * paths in the skin tests.
 */
#include "tests/app/SkinMembers.h"

namespace {

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
std::string Text(const SIZE& s) {
    return std::to_string(s.cx) + "," + std::to_string(s.cy);
}
std::string Text(const POINT& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}
// COLORREF keeps red in its lowest byte, so the three parts are taken out with the macros to print
// them as r,g,b. A member declared as int goes to the overload below and prints as one number.
std::string Text(COLORREF c) {
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c));
}
std::string Text(int n) {
    return std::to_string(n);
}
std::string Text(const CString& s) {
    return s.str();
}
// The format object cannot be compared or printed directly, so its alignment stands for it. Other
// properties of the format are not seen by the tests.
std::string Text(const Gdiplus::StringFormat& format) {
    switch (format.GetAlignment()) {
        case Gdiplus::StringAlignmentNear:
            return "near";
        case Gdiplus::StringAlignmentCenter:
            return "center";
        case Gdiplus::StringAlignmentFar:
            return "far";
    }
    // Reached only for a value outside the three enumerators. The mark matches no expected
    // alignment, so a test that checks the member fails visibly.
    return "?";
}

}  // namespace

// Tests pair these names by position with their expected paths, so a changed order must be
// followed there. A name that KeyedMembers does not produce still compiles, and looking it up with
// [] gives an empty string. The extern declaration in the header is what gives this const array
// external linkage.
const char* const kImagePathMembers[6] = {"m_strActionButtonBack", "m_strBlackPieceFile",
                                          "m_strWhitePieceFile",   "m_strChessPieceBorderFile",
                                          "m_strColor0File",       "m_strColor1File"};

std::map<std::string, std::string> KeyedMembers(const CSkinManager& skin) {
    std::map<std::string, std::string> members;
// #name makes the key from the very token that selects the member, so the two cannot drift apart.
// The tests spell the keys as strings, though, so a renamed member must be renamed in their tables
// too. A new MEMBER line needs a matching row in the full-layout test, which compares the number
// of entries.
#define MEMBER(name) members[#name] = Text(skin.name)
    MEMBER(m_szSize);
    MEMBER(m_szRectangle);
    MEMBER(m_strTitle);
    MEMBER(m_nTitleXOffset);
    MEMBER(m_nTitleYOffset);
    MEMBER(m_clrTitleColor);
    MEMBER(m_rcTopShowRect);
    MEMBER(m_rcTopHeadPicRect);
    MEMBER(m_rcTopColorRect);
    MEMBER(m_rcTopNickNameRect);
    MEMBER(m_rcTopUserNameRect);
    MEMBER(m_rcTopTotalTimeRect);
    MEMBER(m_rcTopPaceTimeRect);
    MEMBER(m_rcTopPaceNumRect);
    MEMBER(m_rcTotalTimeRect);
    MEMBER(m_rcPaceTimeRect);
    MEMBER(m_rcRuleRect);
    MEMBER(m_rcBottomShowRect);
    MEMBER(m_rcBottomHeadPicRect);
    MEMBER(m_rcBottomColorRect);
    MEMBER(m_rcBottomNickNameRect);
    MEMBER(m_rcBottomUserNameRect);
    MEMBER(m_rcBottomTotalTimeRect);
    MEMBER(m_rcBottomPaceTimeRect);
    MEMBER(m_rcBottomPaceNumRect);
    MEMBER(m_clrTimeInfoColor);
    MEMBER(m_clrPersonInfoColor);
    MEMBER(m_clrHotInfoColor);
    MEMBER(m_strPersonInfoFontName);
    MEMBER(m_nPersonInfoFontSize);
    MEMBER(m_strNickNameFontName);
    MEMBER(m_nNickNameFontSize);
    MEMBER(m_clrNickNameColor);
    MEMBER(m_fmtNickName);
    MEMBER(m_fmtUserName);
    MEMBER(m_rcChessBoardRect);
    MEMBER(m_ptChessOffset);
    MEMBER(m_szPieceSize);
    MEMBER(m_szPieceIntervalSize);
    MEMBER(m_rcButtonBoardRect);
    MEMBER(m_szButtonSize);
    MEMBER(m_szButtonIntervalSize);
    MEMBER(m_nButtonCol);
    MEMBER(m_nButtonRow);
    MEMBER(m_rcSysBtnExit);
    MEMBER(m_rcSysBtnMin);
    MEMBER(m_rcAdvRect);
    MEMBER(m_szAdvAngle);
    MEMBER(m_rcUserListRect);
    MEMBER(m_rcChatRect);
    MEMBER(m_rcHallButton);
    MEMBER(m_rcSetButton);
    MEMBER(m_rcHelpButton);
    MEMBER(m_rcExitButton);
    MEMBER(m_rcActionButtonRect);
    MEMBER(m_strActionButtonBack);
    MEMBER(m_strBlackPieceFile);
    MEMBER(m_strWhitePieceFile);
    MEMBER(m_strChessPieceBorderFile);
    MEMBER(m_nNumWidth);
    MEMBER(m_nNumHeigh);
    MEMBER(m_clrListBackColor);
    MEMBER(m_clrListTextColor);
    MEMBER(m_clrListSelfBackColor);
    MEMBER(m_clrListVipColor);
    MEMBER(m_clrListSelectColor);
    MEMBER(m_clrListSelectBkColor);
    MEMBER(m_strColor0File);
    MEMBER(m_strColor1File);
#undef MEMBER
    return members;
}
