#include "platform/mfc/Dialog.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

const char* const kDialogClass = "#32770";

namespace {

void RegisterDialogClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kDialogClass;
        return AfxRegisterClass(&wc) != FALSE;
    }();
    (void)registered;
}

// The top-level window that owns a dialog opened from within a window.
HWND OwnerOf(CWnd* given) {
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

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

BOOL CDialog::CreateDialogWindow(HWND owner) {
    RegisterDialogClass();
    const DialogFrame& frame = m_dialogFrame;
    if (!CreateEx(frame.exStyle, kDialogClass, frame.caption, frame.style & ~WS_VISIBLE, frame.rect.left,
                  frame.rect.top, frame.rect.Width(), frame.rect.Height(), owner, nullptr)) {
        return FALSE;
    }
    HWND self = m_hWnd;
    if (SendMessage(WM_INITDIALOG, 0, 0) != 0 && ::IsWindow(self)) {
        for (HWND child = ::GetWindow(self, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::IsWindowVisible(child) && ::IsWindowEnabled(child)) {
                ::SetFocus(child);
                break;
            }
        }
    }
    return ::IsWindow(self);
}

INT_PTR CDialog::DoModal() {
    HWND owner = OwnerOf(m_pParentWnd);
    bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        ::EnableWindow(owner, FALSE);
    }
    m_bModal = true;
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
    if (ownerWasEnabled) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* owner) {
    m_nIDHelp = templateId;
    m_bModal = false;
    if (!CreateDialogWindow(OwnerOf(owner))) {
        return FALSE;
    }
    if ((m_dialogFrame.style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOWNORMAL);
    }
    return TRUE;
}

void CDialog::EndDialog(int result) {
    if (m_bModal) {
        EndModalLoop(result);
    }
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL) {
    DoDataExchange(nullptr);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

void CDialog::OnClose() {
    OnCancel();
}
