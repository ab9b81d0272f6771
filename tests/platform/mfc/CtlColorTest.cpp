/*
 * Checks which colour category each kind of control asks its dialog for, and that the answer shows
 * up in the pixels. CColouredDialog answers OnCtlColor with its own brushes and colours and
 * records each request; the tests read pixels back after Pump has let the painting happen. A plain
 * CDialog built from the same template shows the system colours used when nobody answers.
 */
#include <map>

#include "platform/mfc/Brush.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/Dialog.h"
#include "tests/support/WindowTest.h"

namespace {

const char* const kKinds = R"(
DIALOG 0 0 200 100
STYLE WS_POPUP | WS_VISIBLE
FONT 9 "宋体"
CONTROL Static 1 5 5 60 12 "字"
CONTROL Edit 2 5 20 60 12 "编辑" ES_AUTOHSCROLL
CONTROL Edit 3 5 35 60 12 "只读" ES_AUTOHSCROLL | ES_READONLY
CONTROL Edit 4 5 50 60 12 "禁用" ES_AUTOHSCROLL | WS_DISABLED
CONTROL Button 5 80 5 50 14 "按钮"
CONTROL Button 6 80 25 50 12 "选择" BS_AUTOCHECKBOX
CONTROL Button 7 140 5 50 60 "框" BS_GROUPBOX
)";

constexpr COLORREF kDialogRed = RGB(200, 0, 0);
constexpr COLORREF kStaticGreen = RGB(0, 160, 0);
constexpr COLORREF kEditBlue = RGB(0, 0, 200);

// Colours as the skinned dialogs give them: statics transparent over the dialog's own colour.
class CColouredDialog : public CDialog {
public:
    std::map<int, UINT> asked;  // control id (0: the dialog) -> category

    BOOL Make() {
        CDialogTemplate t;
        return CDialogTemplate::Parse(kKinds, t) && CreateIndirect(t);
    }

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlColor) override {
        // A control painted again overwrites its entry, so the map keeps the latest category for
        // each id.
        asked[pWnd->GetSafeHwnd() == m_hWnd ? 0 : pWnd->GetDlgCtrlID()] = ctlColor;
        switch (ctlColor) {
            case CTLCOLOR_DLG:
                return m_red;
            case CTLCOLOR_STATIC:
                pDC->SetBkMode(TRANSPARENT);
                pDC->SetTextColor(kStaticGreen);
                // A hollow brush paints no background, and TRANSPARENT keeps the text from filling
                // its cells, so the dialog's red stays visible behind the letters.
                return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
            case CTLCOLOR_EDIT:
                // The background colour matches the brush, so the cells behind the text blend into
                // the rest of the edit.
                pDC->SetBkColor(kEditBlue);
                pDC->SetTextColor(RGB(255, 255, 255));
                return m_blue;
            default:
                return CDialog::OnCtlColor(pDC, pWnd, ctlColor);
        }
    }

private:
    // Members, because OnCtlColor hands out only their handles: the brushes must live as long as
    // the dialog can paint.
    CBrush m_red{kDialogRed};
    CBrush m_blue{kEditBlue};
};

// Coordinates are relative to the client area. The device context is given back on each call,
// since HasColour calls this once for every pixel it looks at.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// Finds text without knowing where its strokes fall; it looks for the exact colour and stops at
// the first match.
bool HasColour(HWND hwnd, COLORREF colour) {
    CRect client;
    GetClientRect(hwnd, &client);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (PixelOf(hwnd, x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

class CtlColorTest : public WindowTest {};

TEST_F(CtlColorTest, EachKindOfControlAsksForItsCategoryAndAHollowBrushFillsNothing) {
    CColouredDialog dialog;
    ASSERT_TRUE(dialog.Make());
    Pump();
    // Read-only and disabled edits ask as statics, and so do the check box and the group box. Only
    // the push button asks as a button.
    const std::map<int, UINT> expected = {
        {0, CTLCOLOR_DLG},    {1, CTLCOLOR_STATIC}, {2, CTLCOLOR_EDIT},   {3, CTLCOLOR_STATIC},
        {4, CTLCOLOR_STATIC}, {5, CTLCOLOR_BTN},    {6, CTLCOLOR_STATIC}, {7, CTLCOLOR_STATIC},
    };
    EXPECT_EQ(dialog.asked, expected);

    HWND hwnd = dialog.GetSafeHwnd();
    HWND label = ::GetDlgItem(hwnd, 1);
    // The dialog's own brush, shown through the static, and the text in the colour it set.
    EXPECT_EQ(PixelOf(hwnd, 1, 1), kDialogRed);
    // Measured on the label but used for the edits below too; the template gives them all the same
    // 60 by 12 size.
    CRect rc;
    GetClientRect(label, &rc);
    // The far corner lies clear of the short text, so it shows the background.
    EXPECT_EQ(PixelOf(label, rc.right - 1, rc.bottom - 1), kDialogRed);
    EXPECT_TRUE(HasColour(label, kStaticGreen));
    // The editable edit fills with its brush; the read-only one shows the dialog.
    EXPECT_EQ(PixelOf(::GetDlgItem(hwnd, 2), rc.right - 2, 1), kEditBlue);
    EXPECT_EQ(PixelOf(::GetDlgItem(hwnd, 3), rc.right - 2, 1), kDialogRed);
    EXPECT_TRUE(HasColour(::GetDlgItem(hwnd, 3), kStaticGreen));
    // A read-only edit made editable asks as an edit.
    dialog.asked.clear();
    ::SendMessage(::GetDlgItem(hwnd, 3), EM_SETREADONLY, FALSE, 0);
    // The record was cleared before the change, so an entry for 3 can only come from the repaint
    // that follows it.
    Pump();
    EXPECT_EQ(dialog.asked.at(3), static_cast<UINT>(CTLCOLOR_EDIT));
}

TEST_F(CtlColorTest, WithoutAnswersTheControlsTakeTheSystemColours) {
    CDialogTemplate t;
    ASSERT_TRUE(CDialogTemplate::Parse(kKinds, t));
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    Pump();
    HWND hwnd = dialog.GetSafeHwnd();
    EXPECT_EQ(PixelOf(hwnd, 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(::GetDlgItem(hwnd, 2), 50, 1), GetSysColor(COLOR_WINDOW));
    // The read-only edit takes the dialog's face colour, unlike the editable one above, which
    // takes the window colour.
    EXPECT_EQ(PixelOf(::GetDlgItem(hwnd, 3), 50, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(HasColour(::GetDlgItem(hwnd, 4), GetSysColor(COLOR_GRAYTEXT)));
}

}  // namespace
