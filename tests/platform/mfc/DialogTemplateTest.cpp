/*
 * Follows a dialog template from its text to the window on the screen: parsing, conversion of
 * dialog units to pixels through the font, and placement. The parameterised suite opens the
 * program's own templates and walks the child windows in step with the template's items. The other
 * tests check single controls against fixed pixel rectangles, the placement relative to an owner,
 * and the parser on short texts, both accepted and refused. Control positions are compared in
 * client coordinates, so the dialog's place and frame do not matter.
 */
#include <string>

#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/WindowTest.h"

namespace {

CRect WindowRectOf(HWND hwnd) {
    CRect rc;
    GetWindowRect(hwnd, &rc);
    return rc;
}

// A control's rectangle in its dialog's client coordinates.
CRect PlacedIn(HWND dialog, HWND control) {
    CRect rc = WindowRectOf(control);
    // The client area's origin on the screen is taken off the control's screen rectangle. With the
    // origin at (100, 70), a control at (112, 83) is placed at (12, 13).
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    rc.OffsetRect(-origin.x, -origin.y);
    return rc;
}

// The expected size is that of the client area, without caption and borders. A false centred skips
// the position check and says nothing about where the dialog opens.
struct TemplateCase {
    UINT id;
    int clientWidth;  // the template's size through its font: 9 pt is 6 x 12, 10 pt 7 x 13, 11 pt 8 x 15
    int clientHeight;
    bool centred;
};

// GoogleTest finds this by argument type and uses it to describe the parameter in its output, so
// it has to stay in the namespace of TemplateCase.
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << "template " << c.id;
}

class TemplateSizeTest : public WindowTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateSizeTest, DialogOpensAtItsPixelSizeWithEveryControlInPlace) {
    const TemplateCase& c = GetParam();
    const CDialogTemplate* t = CDialogTemplate::FromResource(c.id);
    ASSERT_NE(t, nullptr);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(c.id));
    HWND hwnd = dialog.GetSafeHwnd();

    CRect client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.Size(), CSize(c.clientWidth, c.clientHeight));
    const CRect window = WindowRectOf(hwnd);
    // The screen is taken as 1024 by 768. A window 700 wide would have its left edge at (1024 -
    // 700) / 2 = 162.
    if (c.centred) {
        EXPECT_EQ(window.left, (1024 - window.Width()) / 2);
        EXPECT_EQ(window.top, (768 - window.Height()) / 2);
    }
    // The template's frame flag is an ordinary dialog style, but on the window it has to show up
    // as an extended style.
    if ((t->m_style & DS_MODALFRAME) != 0) {
        EXPECT_NE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    }
    char caption[64];
    GetWindowText(hwnd, caption, sizeof caption);
    EXPECT_EQ(CString(caption), t->m_caption);

    // Every control, in the template's order, with its own style and its rectangle converted.
    HWND control = GetWindow(hwnd, GW_CHILD);
    // Relies on the child windows standing in the order of the template's items, so both lists
    // advance together.
    for (const DialogItemTemplate& item : t->m_items) {
        ASSERT_NE(control, nullptr) << "control " << item.id;
        // Control ids are compared as 16-bit values, so an item id of -1 is expected back as
        // 65535.
        EXPECT_EQ(GetDlgCtrlID(control), static_cast<WORD>(item.id));
        // The vertical scroll bar bit is masked on both sides, so a control that shows or hides
        // its bar still matches. WS_CHILD is added because a control in a dialog is a child
        // whatever its template line says.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & ~WS_VSCROLL,
                  (item.style | WS_CHILD) & ~WS_VSCROLL)
            << "control " << item.id;
        CRect expected = item.rect;
        CRect mapped(expected.left, expected.top, expected.left + expected.Width(),
                     expected.top + expected.Height());
        // Corner and size are converted separately, then added. At 7 / 4 pixels a unit, left 1 and
        // width 2 are 1.75 and 3.5, while right edge 3 is 5.25, so rounding the parts and rounding
        // the edge need not agree.
        RECT corner{expected.left, expected.top, expected.left, expected.top};
        RECT size{0, 0, expected.Width(), expected.Height()};
        dialog.MapDialogRect(&corner);
        dialog.MapDialogRect(&size);
        EXPECT_EQ(PlacedIn(hwnd, control),
                  CRect(corner.left, corner.top, corner.left + size.right, corner.top + size.bottom))
            << "control " << item.id;
        control = GetWindow(control, GW_HWNDNEXT);
    }
    // No child window may be left over after the last item.
    EXPECT_EQ(control, nullptr);
}

// The sizes are in pixels. Template 160 has a 9 pt font at 1.5 pixels a unit, so its 693 by 432
// stand for 462 by 288 units.
INSTANTIATE_TEST_SUITE_P(
    Resources, TemplateSizeTest,
    ::testing::Values(TemplateCase{5, 398, 60, true}, TemplateCase{99, 240, 78, false},
                      TemplateCase{135, 256, 145, false}, TemplateCase{137, 270, 115, false},
                      TemplateCase{141, 221, 114, false}, TemplateCase{142, 221, 111, false},
                      TemplateCase{143, 350, 115, false}, TemplateCase{144, 221, 115, false},
                      TemplateCase{145, 221, 115, false}, TemplateCase{160, 693, 432, true},
                      TemplateCase{204, 221, 115, false}, TemplateCase{205, 221, 115, false},
                      TemplateCase{206, 290, 144, false}, TemplateCase{219, 194, 24, false},
                      TemplateCase{235, 355, 330, false}, TemplateCase{258, 327, 153, true},
                      TemplateCase{259, 424, 294, true}));

class DialogTemplateTest : public WindowTest {};

TEST_F(DialogTemplateTest, ControlsLandAtTheirPixelsThroughTheTemplateFont) {
    // The rectangles also pin the rounding. At 1.5 pixels a unit, the left edge of 425 for control
    // 1018 can only come from 283 units, which make 424.5, so a half is rounded up.
    struct Case {
        UINT dialog;
        int control;
        CRect pixels;
    } cases[] = {
        {219, 220, CRect(0, 3, 154, 23)},       // 10 pt: x * 7 / 4, y * 13 / 8
        {235, 230, CRect(56, 33, 147, 53)},     //
        {160, 1018, CRect(425, 26, 547, 380)},  // 9 pt: 1.5 pixels a unit both ways
        {5, 1001, CRect(12, 13, 384, 51)},      // 11 pt: x * 2, y * 15 / 8
    };
    for (const Case& c : cases) {
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(c.dialog));
        EXPECT_EQ(PlacedIn(dialog.GetSafeHwnd(), GetDlgItem(dialog.GetSafeHwnd(), c.control)), c.pixels)
            << c.dialog << "/" << c.control;
    }
}

TEST_F(DialogTemplateTest, ADialogAtTheOriginIsCentredOnItsOwnerAndAMovedOneStays) {
    CWinApp app("Template Test");
    CWnd frame;
    frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(100, 50, 700, 550), nullptr, 0);
    // The dialogs below are created without naming a parent, and the main window set here becomes
    // their owner.
    app.m_pMainWnd = &frame;
    {
        CDialog options;
        ASSERT_TRUE(options.Create(235));
        CRect rc = WindowRectOf(options.GetSafeHwnd());
        // The frame spans 100 to 700 across and 50 to 550 down, so the dialog is centred in 600 by
        // 500 pixels, offset by the frame's corner.
        EXPECT_EQ(rc.left, 100 + (600 - rc.Width()) / 2);
        EXPECT_EQ(rc.top, 50 + (500 - rc.Height()) / 2);
    }
    {
        // A dialog that places itself while it initialises keeps its place.
        class CPlaced : public CDialog {
        public:
            CPlaced() : CDialog(141) {}
            BOOL OnInitDialog() override {
                CDialog::OnInitDialog();
                MoveWindow(5, 6, 220, 113);
                return TRUE;
            }
        } placed;
        ASSERT_TRUE(placed.Create(141));
        // MoveWindow takes a width and a height, the rectangle holds edges: 5 + 220 = 225 and 6 +
        // 113 = 119.
        EXPECT_EQ(WindowRectOf(placed.GetSafeHwnd()), CRect(5, 6, 225, 119));
    }
    // The frame is destroyed before app, as it was declared later, so the pointer to it is cleared
    // first.
    app.m_pMainWnd = nullptr;
}

TEST_F(DialogTemplateTest, TextsStylesIdsAndQuotesAreRead) {
    CDialogTemplate t;
    std::string error;
    ASSERT_TRUE(CDialogTemplate::Parse(R"text(# a comment line
DIALOG 3 4 100 50   # and one after a statement
STYLE WS_POPUP|WS_CAPTION | DS_MODALFRAME
EXSTYLE WS_EX_TOOLWINDOW
CAPTION "选项"
FONT 10 "新宋体"
CONTROL Static IDC_STATIC 1 2 30 8 "单击""保存""到" SS_CENTER | NOT WS_VISIBLE
CONTROL Edit 1005 10 20 40 12 "" ES_AUTOHSCROLL WS_DISABLED EXSTYLE WS_EX_CLIENTEDGE
CONTROL Button IDOK 60 20 30 14 "确定(&Y)" BS_DEFPUSHBUTTON
)text",
                                       t, &error))
        << error;
    // The statement gives x, y, width and height, but edges are stored: 3 + 100 = 103 and 4 + 50 =
    // 54.
    EXPECT_EQ(t.m_rect, CRect(3, 4, 103, 54));
    EXPECT_EQ(t.m_style, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    EXPECT_EQ(t.m_exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(t.m_caption, "选项");
    EXPECT_EQ(t.m_fontFace, "新宋体");
    EXPECT_EQ(t.m_nFontPoints, 10);
    ASSERT_EQ(t.m_items.size(), 3u);
    EXPECT_EQ(t.m_items[0].id, -1);
    // A doubled quote inside a text stands for one quote character.
    EXPECT_EQ(t.m_items[0].text, "单击\"保存\"到");
    // A control has WS_CHILD and WS_VISIBLE without asking for them, and NOT takes WS_VISIBLE away
    // again.
    EXPECT_EQ(t.m_items[0].style, WS_CHILD | SS_CENTER);
    EXPECT_EQ(t.m_items[1].className, "Edit");
    // The two styles on this control's line have no bar between them, and both are read.
    EXPECT_EQ(t.m_items[1].style, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_DISABLED);
    EXPECT_EQ(t.m_items[1].exStyle, WS_EX_CLIENTEDGE);
    EXPECT_EQ(t.m_items[2].id, IDOK);
    EXPECT_EQ(t.m_items[2].rect, CRect(60, 20, 90, 34));
}

TEST_F(DialogTemplateTest, AMalformedTemplateIsRefusedNamingItsLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"STYLE WS_POPUP\nDIALOG 0 0 1 1\nFONT 9 \"x\"", "line 1: DIALOG must come first"},
        {"DIALOG 0 0 10\nFONT 9 \"x\"", "line 1: want DIALOG x y cx cy"},
        {"DIALOG 0 0 10 -5\nFONT 9 \"x\"", "line 1: want DIALOG x y cx cy"},
        {"DIALOG 0 0 10 10", "no FONT statement"},
        {"DIALOG 0 0 10 10\nFONT 9 \"x\"\nSTYLE WS_FLOATING", "line 3: unknown style WS_FLOATING"},
        {"DIALOG 0 0 10 10\nFONT 9 \"x\"\nCAPTION \"open", "line 3: a text without its closing quote"},
        {"DIALOG 0 0 10 10\nFONT 9 \"x\"\nCONTROL Edit 70000 0 0 1 1 \"\"",
         "line 3: want CONTROL class id x y cx cy \"text\" styles"},
        {"DIALOG 0 0 10 10\nFONT 9 \"x\"\nCONTROL Edit 1 0 0 1 1 \"\" NOT", "line 3: NOT without a style"},
        {"DIALOG 0 0 10 10\nFONT 9 \"x\"\nMENU 5", "line 3: unknown statement MENU"},
    };
    // Parse gives the message through its last argument, with lines counted from 1. A lacking FONT
    // belongs to no line and is reported without one. The id 70000 does not fit a WORD, and its
    // CONTROL statement is refused as a whole.
    for (const Case& c : cases) {
        CDialogTemplate t;
        std::string error;
        EXPECT_FALSE(CDialogTemplate::Parse(c.text, t, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // An id without a template gives a null pointer here, and creating a dialog from it simply
    // fails.
    EXPECT_EQ(CDialogTemplate::FromResource(4242), nullptr);
    CDialog missing;
    EXPECT_FALSE(missing.Create(4242));
}

}  // namespace
