// The table's skin: every rectangle, font, colour and alignment of the table view, the board's
// geometry, the button bar's grid, the caption buttons and the images, read once from the skin
// folder beside the program ("skin\image\1024\" on screens at least 1024 pixels wide, else
// "skin\image\800\") and its layout file "config.ini". The windows of the table read the members
// directly; nothing writes them after the load. A key missing from the layout leaves its member
// empty or zero, except the values that are divided by or counted over (grid spacing, button
// columns and rows, digit cell), which are at least 1.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/gdiplus/StringFormat.h"

class CSkinManager {
public:
    // Every number of the layout is clamped to this, either sign, where it is read: beyond any screen,
    // and a point plus a size stays far inside the range of int.
    static constexpr int kLayoutLimit = 16384;

    // The one instance, created and loaded on the first call.
    static CSkinManager* GetInstance();

    // Tests load instances of their own; the program has only GetInstance's.
    CSkinManager() = default;
    virtual ~CSkinManager();
    CSkinManager(const CSkinManager&) = delete;
    CSkinManager& operator=(const CSkinManager&) = delete;

    // Reads the skin folder chosen by the screen's width now; a missing folder or layout file leaves
    // the keyed members empty. Always true.
    bool LoadSkin();

    HBITMAP m_hbmFrmBack = nullptr;
    HBITMAP m_hbmMin = nullptr;
    HBITMAP m_hbmClose = nullptr;
    // Offsets of the table view in the frame; always 0.
    int m_nViewTop = 0;
    short m_nViewLeft = 0;
    CSize m_szSize;
    // The rounded corners of the main window.
    CSize m_szRectangle;
    CString m_strTitle;
    int m_nTitleXOffset = 0;
    int m_nTitleYOffset = 0;
    COLORREF m_clrTitleColor = 0;
    // The player panels, the table's clock texts and the rule label.
    CRect m_rcTopShowRect;
    CRect m_rcTopHeadPicRect;
    CRect m_rcTopColorRect;
    CRect m_rcTopNickNameRect;
    CRect m_rcTopUserNameRect;
    CRect m_rcTopTotalTimeRect;
    CRect m_rcTopPaceTimeRect;
    CRect m_rcTopPaceNumRect;
    CRect m_rcTotalTimeRect;
    CRect m_rcPaceTimeRect;
    CRect m_rcRuleRect;
    CRect m_rcBottomShowRect;
    CRect m_rcBottomHeadPicRect;
    CRect m_rcBottomColorRect;
    CRect m_rcBottomNickNameRect;
    CRect m_rcBottomUserNameRect;
    CRect m_rcBottomTotalTimeRect;
    CRect m_rcBottomPaceTimeRect;
    CRect m_rcBottomPaceNumRect;
    COLORREF m_clrTimeInfoColor = 0;
    COLORREF m_clrPersonInfoColor = 0;
    CString m_strPersonInfoFontName;
    int m_nPersonInfoFontSize = 0;
    COLORREF m_clrHotInfoColor = 0;
    COLORREF m_clrNickNameColor = 0;
    CString m_strNickNameFontName;
    int m_nNickNameFontSize = 0;
    // How the names are laid out in their rectangles: near, centre or far along the line.
    Gdiplus::StringFormat m_fmtNickName;
    Gdiplus::StringFormat m_fmtUserName;
    // The turn markers of colour 0 and colour 1.
    CString m_strColor0File;
    CString m_strColor1File;
    CRect m_rcChessBoardRect;
    // The board's margin to its first line.
    CPoint m_ptChessOffset;
    // The grid spacing.
    CSize m_szPieceIntervalSize;
    CSize m_szPieceSize;
    CRect m_rcButtonBoardRect;
    // Button pitch and size of the bar.
    CSize m_szButtonIntervalSize;
    CSize m_szButtonSize;
    int m_nButtonCol = 0;
    int m_nButtonRow = 0;
    CRect m_rcSysBtnExit;
    CRect m_rcSysBtnMin;
    CRect m_rcAdvRect;
    // Read; nothing uses it.
    CSize m_szAdvAngle;
    CRect m_rcUserListRect;
    CRect m_rcChatRect;
    // The caption's link buttons: lobby, options, help, leave the table.
    CRect m_rcHallButton;
    CRect m_rcSetButton;
    CRect m_rcHelpButton;
    CRect m_rcExitButton;
    HBITMAP m_hbmHallBtn = nullptr;
    HBITMAP m_hbmSetBtn = nullptr;
    HBITMAP m_hbmHelpBtn = nullptr;
    HBITMAP m_hbmExitBtn = nullptr;
    CString m_strBlackPieceFile;
    CString m_strWhitePieceFile;
    // The frame drawn around a marked stone.
    CString m_strChessPieceBorderFile;
    // A strip of digit images, cells of m_nNumWidth x m_nNumHeigh.
    HBITMAP m_hbmNum = nullptr;
    int m_nNumWidth = 0;
    int m_nNumHeigh = 0;
    // The animated pictures of the player panels.
    CString m_strShow1Gif;
    CString m_strShow2Gif;
    // The person list's colours; the VIP colour is read but nothing uses it.
    COLORREF m_clrListBackColor = 0;
    COLORREF m_clrListTextColor = 0;
    COLORREF m_clrListSelfBackColor = 0;
    COLORREF m_clrListVipColor = 0;
    COLORREF m_clrListSelectBkColor = 0;
    COLORREF m_clrListSelectColor = 0;
    CRect m_rcActionButtonRect;
    // Empty when the layout names none.
    CString m_strActionButtonBack;

private:
    // The 74 keys of "config.ini" in the skin folder, in their order.
    void ReadLayout(const CString& folder);
};
