/*
 * Supplies the window procedure of dialog windows, their keyboard handling and the calls that
 * reach a control by its id. Keys come in through HandleDialogKey, called directly or by
 * DefDlgProc on WM_KEYDOWN, which climbs from the given window to the dialog that holds it. Enter,
 * Escape and WM_CLOSE reach the dialog as a WM_COMMAND, so its own command handling decides what
 * follows; nothing here destroys the window. No state is kept: styles, child order and focus are
 * read afresh at each call.
 */
#include "platform/mfc/DialogManager.h"

#include <cstdio>
#include <vector>

#include "platform/base/MessageBoxEntry.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/wm/LayerClass.h"

namespace {

bool IsClass(HWND hwnd, const char* name) {
    char actual[32];
    return GetClassName(hwnd, actual, sizeof actual) > 0 && CString(actual).CompareNoCase(name) == 0;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool IsPushButton(HWND hwnd) {
    DWORD kind = StyleOf(hwnd) & BS_TYPEMASK;
    return IsClass(hwnd, WC_BUTTON) && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// The class test comes before the style test so that a dialog that is itself a popup is found. The
// climb ends at the first window without WS_CHILD, because GetParent of a popup gives its owner,
// which may belong to another dialog.
HWND DialogOf(HWND window) {
    for (HWND w = window; w != nullptr; w = GetParent(w)) {
        if (IsClass(w, WC_DIALOG)) {
            return w;
        }
        if ((StyleOf(w) & WS_CHILD) == 0) {
            break;
        }
    }
    return nullptr;
}

// The control's own styles decide: the dialog may not show yet.
bool TakesFocus(HWND hwnd) {
    // One comparison tests three bits: visible and tab stop must be set, disabled must be clear.
    return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED | WS_TABSTOP)) == (WS_VISIBLE | WS_TABSTOP);
}

void FocusControl(HWND hwnd) {
    SetFocus(hwnd);
    if (IsClass(hwnd, WC_EDIT)) {
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    }
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
    }
    const auto n = static_cast<long>(children.size());
    long at = backwards ? n : -1;  // from outside the controls: the first or the last
    for (long i = 0; i < n; ++i) {
        if (children[static_cast<std::size_t>(i)] == from) {
            at = i;
        }
    }
    for (long step = 1; step <= n; ++step) {
        // Adding n before the second % keeps the index from being negative: with n = 4, going
        // backwards from 0 gives -1 % 4 = -1, then 3. From outside, step 1 lands on 0 forwards or
        // 3 backwards. Step n comes back to the starting control, so a lone tab stop finds itself.
        long i = ((backwards ? at - step : at + step) % n + n) % n;
        if (TakesFocus(children[static_cast<std::size_t>(i)])) {
            return children[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

int DefaultId(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsClass(c, WC_BUTTON) && (StyleOf(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            return GetDlgCtrlID(c);
        }
    }
    return IDOK;
}

void SendCommand(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(control));
}

}  // namespace

void RegisterDialogClass() {
    RegisterLayerClass(WC_DIALOG, &DefDlgProc, CS_DBLCLKS);
}

bool HandleDialogKey(HWND from, UINT virtualKey) {
    HWND dialog = DialogOf(from);
    if (dialog == nullptr) {
        return false;
    }
    switch (virtualKey) {
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL);
            return true;
        case VK_RETURN: {
            int id = 0;
            if (from != dialog && IsPushButton(from)) {
                id = GetDlgCtrlID(from);
            } else {
                LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
                // An answer without DC_HASDEFID in its high word names no default button, so IDOK
                // is used.
                id = HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID ? LOWORD(answer) : IDOK;
            }
            HWND button = GetDlgItem(dialog, id);
            // A disabled button swallows Enter, while an id without a control still sends its
            // command, so a dialog with no OK button can be confirmed.
            if (button == nullptr || IsWindowEnabled(button)) {
                SendCommand(dialog, id);
            }
            return true;
        }
        case VK_TAB:
            if (HWND next = NextTabStop(dialog, GetFocus(), (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
                FocusControl(next);
            }
            return true;
        default:
            return false;
    }
}

void FocusFirstDialogControl(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (TakesFocus(c)) {
            FocusControl(c);
            return;
        }
    }
    SetFocus(dialog);
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            auto dc = reinterpret_cast<HDC>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
            if (brush == nullptr) {
                brush = GetSysColorBrush(COLOR_BTNFACE);
            }
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            return 1;
        }
        case WM_KEYDOWN:
            HandleDialogKey(hwnd, static_cast<UINT>(wParam));
            return 0;
        case DM_GETDEFID:
            return MAKELONG(static_cast<WORD>(DefaultId(hwnd)), DC_HASDEFID);
        case WM_CLOSE:
            SendCommand(hwnd, IDCANCEL);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int n) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // A missing control reads as an empty string; the buffer is terminated whenever it has
        // room for a byte.
        if (buffer != nullptr && n > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, n));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // Sixteen bytes hold the longest result, -2147483648 with its terminator (12). The value
    // 0xFFFFFFFF is written as -1 when signed and as 4294967295 otherwise.
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemText(dialog, id, text);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return FALSE;
    }
    // The result tells whether the control exists; what BM_SETCHECK answers is dropped.
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

// Zero can mean a missing control as well as the message's own answer.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessage(item, message, wParam, lParam) : 0;
}
