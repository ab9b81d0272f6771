/*
 * Builds a dialog's window and controls from a template and runs it modal or modeless. DoModal,
 * Create and CreateIndirect share CreateDialogWindow, which makes the font, derives the dialog
 * units from it, creates the hidden window and its controls, and then sends WM_INITDIALOG; the
 * callers show the window afterwards. The font and units must come first because every size
 * depends on them. m_bModal tells EndDialog whether there is a loop to end, and m_nModalResult
 * carries the code of a dialog that ended during its own initialisation.
 */
#include "platform/mfc/Dialog.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogManager.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The top-level window that owns a dialog opened from within a window.
HWND OwnerOf(CWnd* given) {
    // A parent that is null or has no window yet falls back to the main window. The climb out of
    // child windows matters because DoModal disables the owner, and that must be the whole
    // top-level window.
    HWND owner = given != nullptr ? given->GetSafeHwnd() : nullptr;
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        owner = main != nullptr ? main->GetSafeHwnd() : nullptr;
    }
    while (owner != nullptr && (::GetWindowLong(owner, GWL_STYLE) & WS_CHILD) != 0) {
        owner = ::GetParent(owner);
    }
    return owner;
}

// The font's average character width and its height, as dialog units are measured.
CSize BaseUnits(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, kLetters, 52, &size);
    // The old font goes back before the DC is deleted, so that the dialog's font is not left
    // selected and can be deleted later.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The 52 letters are averaged and rounded to the nearest pixel: a width of 390 gives 390 / 26
    // = 15, then (15 + 1) / 2 = 8 for an average of 7.5.
    return CSize((size.cx / 26 + 1) / 2, size.cy);
}

// Centres the window on the rectangle, kept on the screen.
void CentreOn(HWND hwnd, const CRect& area) {
    CRect window;
    ::GetWindowRect(hwnd, &window);
    int x = area.left + (area.Width() - window.Width()) / 2;
    int y = area.top + (area.Height() - window.Height()) / 2;
    // The lower bound is applied last, so a window larger than the screen starts at 0 and keeps
    // its top left corner visible.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - window.Width()));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - window.Height()));
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // The window goes before the font its controls draw with.
    DestroyWindow();
    if (m_hFont != nullptr) {
        DeleteObject(m_hFont);
    }
}

const CDialogTemplate* CDialog::Template() const {
    // The caller's own template wins over the resource id. The pointer may lead into m_indirect,
    // so it holds only until that is set again; it is null when the id names no template.
    return m_indirect.has_value() ? &*m_indirect : CDialogTemplate::FromResource(m_nIDHelp);
}

void CDialog::MapDialogRect(LPRECT rect) const {
    // MulDiv rounds to the nearest: with a base width of 7, 10 units are 17.5 and become 18
    // pixels. Before a window has been created the base units are 4 by 8, which leaves the
    // rectangle unchanged.
    rect->left = MulDiv(rect->left, m_baseUnits.cx, 4);
    rect->right = MulDiv(rect->right, m_baseUnits.cx, 4);
    rect->top = MulDiv(rect->top, m_baseUnits.cy, 8);
    rect->bottom = MulDiv(rect->bottom, m_baseUnits.cy, 8);
}

BOOL CDialog::CreateDialogWindow(HWND owner) {
    const CDialogTemplate* t = Template();
    if (t == nullptr) {
        return FALSE;
    }
    // The same object can be created again, perhaps from another template; the font of the earlier
    // creation is released here.
    if (m_hFont != nullptr) {
        DeleteObject(m_hFont);
    }
    // Points become pixels at a fixed 96 per inch: 9 points give 12.
    m_hFont = CreateFont(MulDiv(t->m_nFontPoints, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         t->m_fontFace.GetString());
    m_baseUnits = BaseUnits(m_hFont);
    // Each coordinate and size is converted on its own, as the dialog manager does.
    auto across = [this](LONG v) { return MulDiv(v, m_baseUnits.cx, 4); };
    auto down = [this](LONG v) { return MulDiv(v, m_baseUnits.cy, 8); };

    // The window stays hidden until its controls exist and OnInitDialog has run, so the user does
    // not see it being filled.
    const DWORD style = t->m_style & ~WS_VISIBLE;
    const DWORD exStyle = t->m_exStyle | ((style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
    const CRect insets = DefaultFrameInsets(style, exStyle);
    // The template gives the client size, while CreateEx takes the outer size, so the frame is
    // added on each side.
    const int cx = across(t->m_rect.Width()) + insets.left + insets.right;
    const int cy = down(t->m_rect.Height()) + insets.top + insets.bottom;
    int x = across(t->m_rect.left);
    int y = down(t->m_rect.top);
    if ((style & DS_CENTER) != 0) {
        x = (GetSystemMetrics(SM_CXSCREEN) - cx) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - cy) / 2;
    } else if (owner != nullptr && (style & WS_CHILD) == 0) {
        // A popup's template position counts from the owner's client area, but the window is
        // created in screen coordinates. A child keeps its position, which is relative to its
        // parent already.
        POINT origin{0, 0};
        ::ClientToScreen(owner, &origin);
        x += origin.x;
        y += origin.y;
    }
    if (!CreateEx(exStyle, WC_DIALOG, t->m_caption, style, x, y, cx, cy, owner, nullptr)) {
        return FALSE;
    }
    // Kept apart from m_hWnd so that the window can still be tested after OnInitDialog, which may
    // destroy it.
    HWND self = m_hWnd;
    for (const DialogItemTemplate& item : t->m_items) {
        // Position and size are rounded separately, so a right edge can differ from
        // MapDialogRect's: with a base width of 7, left 2 and width 2 give 4 + 4 = 8, while a
        // right edge of 4 gives 7.
        HWND control = ::CreateWindowEx(
            item.exStyle, item.className, item.text, item.style | WS_CHILD, across(item.rect.left),
            down(item.rect.top), across(item.rect.Width()), down(item.rect.Height()), self,
            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(item.id))),
            AfxGetInstanceHandle(), nullptr);
        if (control == nullptr) {
            DestroyWindow();
            return FALSE;
        }
        ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    }
    // Remembered to see whether initialisation moves or resizes the window; if it does, the
    // centring below leaves its choice alone.
    CRect placed;
    ::GetWindowRect(self, &placed);
    BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (!::IsWindow(self)) {
        return FALSE;
    }
    // FALSE from OnInitDialog means that it has set the focus itself.
    if (focusFirst) {
        FocusFirstDialogControl(self);
    }
    CRect now;
    ::GetWindowRect(self, &now);
    if ((style & (DS_CENTER | WS_CHILD)) == 0 && t->m_rect.TopLeft() == CPoint(0, 0) && now == placed) {
        CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        // A hidden or minimised owner has no useful place on the screen, so the whole screen is
        // used then.
        if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
            ::GetWindowRect(owner, &area);
        }
        CentreOn(self, area);
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    HWND owner = OwnerOf(m_pParentWnd);
    // Only an owner that was enabled is disabled and enabled again. One already disabled by an
    // outer dialog stays so when this one closes.
    bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        ::EnableWindow(owner, FALSE);
    }
    m_bModal = true;
    // -1 stands for "not ended yet", which lets the code below see an EndDialog called from
    // OnInitDialog and skip the loop.
    m_nModalResult = -1;
    int result = -1;
    if (CreateDialogWindow(owner)) {
        if (m_nModalResult == -1) {
            // Not ended by its initialisation: shown until EndDialog.
            ShowWindow(SW_SHOWNORMAL);
            result = RunModalLoop();
        } else {
            result = m_nModalResult;
        }
    }
    m_bModal = false;
    // The owner is enabled before the dialog is destroyed; while it is disabled it cannot be
    // activated, and the system could bring another program's window forward.
    if (ownerWasEnabled) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* owner) {
    m_nIDHelp = templateId;
    // Template prefers m_indirect, so one left from an earlier use would hide the id given here.
    m_indirect.reset();
    m_bModal = false;
    const CDialogTemplate* t = Template();
    if (t == nullptr || !CreateDialogWindow(OwnerOf(owner))) {
        return FALSE;
    }
    if ((t->m_style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOWNORMAL);
    }
    return TRUE;
}

BOOL CDialog::CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* owner) {
    // Copied, so the caller's template need not outlive the call.
    m_indirect = dialogTemplate;
    m_bModal = false;
    if (!CreateDialogWindow(OwnerOf(owner))) {
        return FALSE;
    }
    if ((dialogTemplate.m_style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOWNORMAL);
    }
    return TRUE;
}

void CDialog::InitModalIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent) {
    m_indirect = dialogTemplate;
    m_pParentWnd = parent;
}

void CDialog::EndDialog(int result) {
    if (m_bModal) {
        EndModalLoop(result);
    }
    // Only hidden here: a modal dialog's window lives until DoModal destroys it, so the handler
    // that called this can still read the controls.
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    // Fields set before this call appear in the controls; a derived class that sets them later
    // must call UpdateData(FALSE) itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused field leaves the dialog open for the user to correct.
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        // Only a refusal ends here; other exceptions go on to the caller.
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_hFont);
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Enter, Escape and the close box arrive here as well, since the dialog manager sends them as
    // clicks; they work even when the dialog has no such button.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDOK:
                OnOK();
                return TRUE;
            case IDCANCEL:
                OnCancel();
                return TRUE;
            default:
                break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CDialog::OnClose() {
    OnCancel();
}
