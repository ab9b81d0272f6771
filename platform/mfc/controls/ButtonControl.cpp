/*
 * Turns window messages into the state and look of a button whose kind is read afresh from the
 * style bits each time. Mouse messages drive m_bTracking and m_bPushed; a release inside the
 * client leads to Click, as do Space and BM_CLICK. Click changes the check state by sending
 * BM_SETCHECK and tells the parent last. A change of the check or pressed state just invalidates
 * the window, and Paint later draws from the members, the style, the enabled state and the focus.
 * Messages not answered here go on to CControlWindow::Handle, which is also what calls Paint.
 */
#include "platform/mfc/controls/ButtonControl.h"

#include "platform/mfc/controls/ControlPaint.h"

namespace {

constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;
constexpr int kGroupIndent = 8;

// Enabled text takes the colour already set in dc, so CtlColor must have run before. The
// transparent mode is needed for disabled text: an opaque grey pass would wipe out the light copy
// beneath it. The colour and mode set here are not put back.
void DrawLabel(HDC dc, const CString& label, CRect rc, UINT format, bool enabled) {
    if (!enabled) {
        // Disabled text is engraved: a light copy below right, then the grey text.
        SetBkMode(dc, TRANSPARENT);
        CRect shadow = rc;
        shadow.OffsetRect(1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(dc, label.GetString(), label.GetLength(), &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawText(dc, label.GetString(), label.GetLength(), &rc, format);
}

}  // namespace

LRESULT CButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            if (Kind() == BS_GROUPBOX) {
                return HTTRANSPARENT;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (Kind() != BS_GROUPBOX) {
                // The capture brings the later moves and the release here even when the mouse
                // leaves the button, so m_bTracking is sure to be ended by a release or by
                // WM_CAPTURECHANGED.
                SetFocus(m_hWnd);
                SetCapture(m_hWnd);
                m_bTracking = true;
                SetPushed(true);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (m_bTracking) {
                SetPushed(Client().PtInRect(CPoint(lParam)) != FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_bTracking) {
                bool inside = Client().PtInRect(CPoint(lParam)) != FALSE;
                // Tracking ends before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
                // handler then finds no press to cancel. Click comes last because the parent may
                // destroy the button in it.
                m_bTracking = false;
                ReleaseCapture();
                SetPushed(false);
                if (inside) {
                    Click();
                }
            }
            return 0;
        case WM_CAPTURECHANGED:
            // The capture was taken away in mid-press: the button pops up again and no click
            // follows.
            if (m_bTracking) {
                m_bTracking = false;
                SetPushed(false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                Click();
                return 0;
            }
            PassDialogKey(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            return 0;
        case BM_GETCHECK:
            return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Any value but BST_CHECKED, BST_INDETERMINATE included, counts as unchecked. An
            // unchanged state causes no redraw.
            if (m_bChecked != (wParam == BST_CHECKED)) {
                m_bChecked = wParam == BST_CHECKED;
                InvalidateRect(m_hWnd, nullptr, TRUE);
            }
            return 0;
        case BM_GETSTATE:
            return (m_bChecked ? BST_CHECKED : 0) | (m_bPushed ? BST_PUSHED : 0) |
                   (HasFocus() ? BST_FOCUS : 0);
        case BM_SETSTYLE:
            // Just the type bits are exchanged; WS_GROUP, WS_VISIBLE and the other style bits stay
            // as they are.
            SetWindowLong(
                m_hWnd, GWL_STYLE,
                static_cast<LONG>((Style() & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
                InvalidateRect(m_hWnd, nullptr, TRUE);
            }
            return 0;
        case BM_CLICK:
            Click();
            return 0;
        default:
            break;
    }
    return CControlWindow::Handle(message, wParam, lParam);
}

void CButtonControl::SetPushed(bool pushed) {
    if (m_bPushed != pushed) {
        m_bPushed = pushed;
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

// The kinds that are not automatic, such as BS_CHECKBOX, keep their check here and leave it to the
// parent to change it on BN_CLICKED. The new state is set before the notification, so a parent
// that asks with BM_GETCHECK gets the new value.
void CButtonControl::Click() {
    if (!IsEnabled() || Kind() == BS_GROUPBOX) {
        return;
    }
    HWND self = m_hWnd;
    if (Kind() == BS_AUTOCHECKBOX) {
        // Sent as a message and not set directly, so that whatever subclasses the window sees the
        // change too.
        SendMessage(self, BM_SETCHECK, m_bChecked ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (Kind() == BS_AUTORADIOBUTTON && !m_bChecked) {
        ClearGroupRadios();
        SendMessage(self, BM_SETCHECK, BST_CHECKED, 0);
    }
    // The parent may destroy the button: nothing of it is touched afterwards.
    NotifyCommand(BN_CLICKED);
}

// Goes back to the nearest sibling with WS_GROUP, or to the first sibling if there is none, then
// forward up to the next WS_GROUP. With siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on
// C, the walk starts at A, clears A and B where they are automatic radio buttons, passes over C
// and stops at D.
void CButtonControl::ClearGroupRadios() {
    HWND first = m_hWnd;
    while ((GetWindowLong(first, GWL_STYLE) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr) {
            break;
        }
        first = previous;
    }
    for (HWND h = first; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
        // The first window may carry WS_GROUP itself, which must not end the run it opens.
        if (h != first && (style & WS_GROUP) != 0) {
            break;
        }
        char name[16];
        GetClassName(h, name, sizeof name);
        // The class is checked before the type bits, because the low style bits mean something
        // else in other window classes.
        if (h != m_hWnd && CString(name).CompareNoCase(WC_BUTTON) == 0 &&
            (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void CButtonControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectFont(dc);
    const CRect client = Client();
    const CString label = CControlPaint::WithoutMnemonics(Text());
    if (IsPushButton()) {
        PaintPushButton(dc, client, label);
    } else if (Kind() == BS_GROUPBOX) {
        PaintGroupBox(dc, client, label);
    } else {
        PaintCheck(dc, client, label);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}

void CButtonControl::PaintPushButton(HDC dc, const CRect& client, const CString& label) {
    // The erase message paints nothing for this control, so the whole client is filled here first.
    // CtlColor also sets the text colour that DrawLabel uses.
    FillRect(dc, &client, CtlColor(dc, WM_CTLCOLORBTN));
    CRect face = client;
    if (Kind() == BS_DEFPUSHBUTTON) {
        CControlPaint::Ring(dc, face, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
        face.DeflateRect(1, 1);
    }
    CControlPaint::ButtonFace(dc, face, m_bPushed);
    CRect text = face;
    if (m_bPushed) {
        text.OffsetRect(1, 1);
    }
    SetBkMode(dc, TRANSPARENT);
    DrawLabel(dc, label, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, IsEnabled());
    if (HasFocus()) {
        // Three pixels in: past the two-pixel edge of the face, with one pixel left between.
        face.DeflateRect(3, 3);
        CControlPaint::FocusFrame(dc, face);
    }
}

void CButtonControl::PaintCheck(HDC dc, const CRect& client, const CString& label) {
    FillRect(dc, &client, CtlColor(dc, WM_CTLCOLORSTATIC));
    // In a client 20 high the box starts at (20 - 13) / 2 = 3 and ends at 16; the text starts at x
    // = 17.
    const int top = (client.Height() - kBoxSize) / 2;
    CRect box(0, top, kBoxSize, top + kBoxSize);
    if (IsRadio()) {
        CControlPaint::RadioButton(dc, box, m_bChecked, IsEnabled());
    } else {
        CControlPaint::CheckBox(dc, box, m_bChecked, IsEnabled());
    }
    CRect text(kBoxSize + kBoxGap, 0, client.right, client.bottom);
    DrawLabel(dc, label, text, DT_SINGLELINE | DT_VCENTER, IsEnabled());
    if (HasFocus() && !label.IsEmpty()) {
        const int width = CControlPaint::TextWidth(dc, label.GetString(), label.GetLength());
        const int height = CControlPaint::LineHeight(dc);
        const int y = (client.Height() - height) / 2;
        CRect frame(text.left - 1, y - 1, std::min<int>(text.left + width + 1, client.right), y + height + 1);
        CControlPaint::FocusFrame(dc, frame);
    }
}

// Fills no more than the frame lines and the strip behind the label, so the inside keeps what is
// already there. In a client of 100 by 50, right is 99 and bottom 49: the dark lines end at column
// 98 and row 48, the light ones at 99 and 49, one pixel further down and right.
void CButtonControl::PaintGroupBox(HDC dc, const CRect& client, const CString& label) {
    HBRUSH brush = CtlColor(dc, WM_CTLCOLORSTATIC);
    const int height = CControlPaint::LineHeight(dc);
    const int width =
        label.IsEmpty() ? 0 : CControlPaint::TextWidth(dc, label.GetString(), label.GetLength()) + 2;
    // An etched frame whose top runs through the middle of the text, left out behind it.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int top = height / 2;
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The top line is drawn in two pieces around the label, from the left side to x = 8 and again
    // from 8 + width; with no label it is one piece.
    auto topLine = [&](int y, COLORREF colour, int left) {
        if (width == 0) {
            CControlPaint::Fill(dc, CRect(left, y, right, y + 1), colour);
            return;
        }
        CControlPaint::Fill(dc, CRect(left, y, kGroupIndent, y + 1), colour);
        CControlPaint::Fill(dc, CRect(kGroupIndent + width, y, right, y + 1), colour);
    };
    topLine(top, shadow, 0);
    topLine(top + 1, light, 1);
    CControlPaint::Fill(dc, CRect(0, top, 1, bottom), shadow);
    CControlPaint::Fill(dc, CRect(1, top + 1, 2, bottom), light);
    CControlPaint::Fill(dc, CRect(right - 1, top, right, bottom), shadow);
    CControlPaint::Fill(dc, CRect(right, top, right + 1, bottom + 1), light);
    CControlPaint::Fill(dc, CRect(0, bottom - 1, right, bottom), shadow);
    CControlPaint::Fill(dc, CRect(0, bottom, right + 1, bottom + 1), light);
    if (width > 0) {
        CRect text(kGroupIndent, 0, kGroupIndent + width, height);
        FillRect(dc, &text, brush);
        // The width has two spare pixels, so this step leaves one free on each side of the text.
        text.left += 1;
        DrawLabel(dc, label, text, DT_SINGLELINE, IsEnabled());
    }
}
