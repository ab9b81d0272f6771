#include "platform/wm/Window.h"

#include <algorithm>

#include <strings.h>

#include "platform/wm/ForeignWindows.h"
#include "platform/wm/InputManager.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"

WindowCreateHook SetWindowCreateHook(WindowCreateHook hook) {
    return CWindowManager::Instance().SetCreateHook(hook);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    CREATESTRUCT cs{param,      instance,  menuOrId, parent, cy, cx, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    return CWindowManager::Instance().Create(cs);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && CWindowManager::Instance().Destroy(w) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return CWindowManager::Instance().IsLive(hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (w->IsChild()) {
        return w->parent->hwnd;
    }
    return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    CWindowManager& wm = CWindowManager::Instance();
    WindowPtr w = wm.Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    }
    if (relation == GW_OWNER) {
        return w->IsChild() ? nullptr : w->owner;
    }
    const std::vector<WindowRecord*>& list = w->IsChild() ? w->parent->children : wm.TopLevels();
    auto it = std::find(list.begin(), list.end(), w.get());
    switch (relation) {
        case GW_HWNDFIRST:
            return list.front()->hwnd;
        case GW_HWNDLAST:
            return list.back()->hwnd;
        case GW_HWNDNEXT:
            return it + 1 != list.end() ? (*(it + 1))->hwnd : nullptr;
        case GW_HWNDPREV:
            return it != list.begin() ? (*(it - 1))->hwnd : nullptr;
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    if (hwnd == nullptr) {
        const auto& list = CWindowManager::Instance().TopLevels();
        return list.empty() ? nullptr : list.front()->hwnd;
    }
    return GetWindow(hwnd, GW_CHILD);
}

int GetClassName(HWND hwnd, LPSTR buffer, int n) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || buffer == nullptr || n <= 0) {
        return 0;
    }
    std::size_t length = std::min<std::size_t>(w->cls->name.size(), static_cast<std::size_t>(n - 1));
    w->cls->name.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HWND GetDlgItem(HWND hwnd, int id) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    for (WindowRecord* c : w->children) {
        if (c->id == static_cast<UINT>(id)) {
            return c->hwnd;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && w->IsChild() ? static_cast<int>(w->id) : 0;
}

namespace {

IForeignWindows* g_foreign = nullptr;

}  // namespace

void SetForeignWindows(IForeignWindows* windows) {
    g_foreign = windows;
}

IForeignWindows* GetForeignWindows() {
    return g_foreign;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (WindowRecord* t : CWindowManager::Instance().TopLevels()) {
        if (t->life != WindowLife::Live) {
            continue;
        }
        if (className != nullptr && strcasecmp(t->cls->name.c_str(), className) != 0) {
            continue;
        }
        if (windowName != nullptr && t->text != windowName) {
            continue;
        }
        return t->hwnd;
    }
    // Other programs' windows have no class the layer knows.
    return className == nullptr && windowName != nullptr && g_foreign != nullptr ? g_foreign->Find(windowName)
                                                                                 : nullptr;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_ID:
            return static_cast<LONG_PTR>(w->id);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
        case GWLP_USERDATA:
            return w->userData;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    LONG_PTR previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
        case GWLP_WNDPROC:
            if (value != 0) {
                w->proc = reinterpret_cast<WNDPROC>(value);
            }
            break;
        case GWL_ID:
            w->id = static_cast<UINT>(value);
            break;
        case GWL_STYLE:
            // A frame change takes effect with SetWindowPos(SWP_FRAMECHANGED); a window does not
            // change between child and top-level.
            w->style = (static_cast<DWORD>(value) & ~WS_CHILD) | (w->style & WS_CHILD);
            CWindowManager::Instance().LayoutChanged();
            break;
        case GWL_EXSTYLE:
            // The topmost bit stays that of the band; SetWindowPos moves a window between bands.
            w->exStyle = (static_cast<DWORD>(value) & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
            break;
        case GWLP_USERDATA:
            w->userData = value;
            break;
        default:
            return 0;
    }
    return previous;
}

LONG GetWindowLong(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        return static_cast<LONG>(
            SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    }
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int n) {
    if (buffer == nullptr || n <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || w->IsChild()) {
        return FALSE;
    }
    w->menu = menu;
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && !w->IsChild() ? w->menu : nullptr;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && CWindowManager::Instance().SetPos(w, insertAfter, x, y, cx, cy, flags) ? TRUE
                                                                                                  : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = CRect(CWindowManager::WindowOrigin(*w), w->rect.Size());
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = CWindowManager::ClientArea(*w);
    return TRUE;
}

namespace {

// Moves a point by a window's client origin on the screen, forwards (sign 1) or back (-1).
BOOL ShiftByClientOrigin(HWND hwnd, LPPOINT point, int sign) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    CPoint origin = CWindowManager::ClientOrigin(*w);
    point->x += sign * origin.x;
    point->y += sign * origin.y;
    return TRUE;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    return ShiftByClientOrigin(hwnd, point, 1);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    return ShiftByClientOrigin(hwnd, point, -1);
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return g_foreign != nullptr && g_foreign->Show(hwnd, command) ? TRUE : FALSE;
    }
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    CWindowManager::Instance().Show(w, command);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    for (const WindowRecord* p = w.get(); p != nullptr; p = p->IsChild() ? p->parent : nullptr) {
        if ((p->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && w->state == ShowState::Minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && w->state == ShowState::Maximized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    if (static_cast<bool>(enable) == static_cast<bool>(wasDisabled)) {
        if (enable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
            CInputManager& input = CInputManager::Instance();
            WindowPtr focus = CWindowManager::Instance().Find(input.Focus());
            if (focus != nullptr && CWindowManager::IsDescendant(focus.get(), w.get())) {
                input.SetFocus(nullptr);
            }
        }
        CWindowManager::Instance().Call(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return g_foreign != nullptr && g_foreign->Activate(hwnd) ? TRUE : FALSE;
    }
    CInputManager::Instance().Activate(*CWindowManager::Root(w.get()), true);
    return TRUE;
}

HWND GetForegroundWindow() {
    return CInputManager::Instance().Active();
}

HWND GetActiveWindow() {
    return CInputManager::Instance().Active();
}

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = CInputManager::Instance().Active();
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || w->IsChild()) {
        return nullptr;
    }
    CInputManager::Instance().Activate(*w, true);
    return previous;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || (w->exStyle & WS_EX_LAYERED) == 0) {
        return FALSE;
    }
    w->colorKey = key;
    w->alpha = alpha;
    w->layeredFlags = flags;
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || (w->exStyle & WS_EX_LAYERED) == 0) {
        return FALSE;
    }
    if (key != nullptr) {
        *key = w->colorKey;
    }
    if (alpha != nullptr) {
        *alpha = w->alpha;
    }
    if (flags != nullptr) {
        *flags = w->layeredFlags;
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    CRect area = rect != nullptr ? CRect(*rect) : CRect();
    CWindowManager::Instance().Invalidate(*w, rect != nullptr ? &area : nullptr, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    CRect area = rect != nullptr ? CRect(*rect) : CRect();
    CWindowManager::Instance().Validate(*w, rect != nullptr ? &area : nullptr);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = w->update.Bounds();
    }
    if (erase && w->erasePending && !w->update.IsEmpty()) {
        w->erasePending = false;
        CRegionData updated = w->update.ToRegion();
        HDC dc = CWindowDc::Create(*w, true, &updated);
        CWindowManager::Instance().Call(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        DeleteDC(dc);
    }
    return w->update.IsEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    CWindowManager::Instance().PaintNow(w, true);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    CWindowManager& wm = CWindowManager::Instance();
    WindowPtr w = wm.Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    CRect area = rect != nullptr ? CRect(*rect) : CRect();
    const CRect* part = rect != nullptr ? &area : nullptr;
    if ((flags & RDW_INVALIDATE) != 0) {
        wm.Invalidate(*w, part, (flags & RDW_ERASE) != 0);
        if ((flags & RDW_ALLCHILDREN) != 0) {
            std::vector<WindowRecord*> pending(w->children.begin(), w->children.end());
            while (!pending.empty()) {
                WindowRecord* c = pending.back();
                pending.pop_back();
                wm.Invalidate(*c, nullptr, (flags & RDW_ERASE) != 0);
                pending.insert(pending.end(), c->children.begin(), c->children.end());
            }
        }
        if ((flags & RDW_FRAME) != 0 && w->HasFrame() && CWindowManager::IsShown(*w)) {
            w->framePending = true;
        }
    } else if ((flags & RDW_VALIDATE) != 0) {
        wm.Validate(*w, part);
    }
    if ((flags & RDW_UPDATENOW) != 0) {
        wm.PaintNow(w, true);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    return CWindowManager::Instance().BeginPaint(w, *paint);
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return FALSE;
    }
    DeleteDC(paint->hdc);
    return IsWindow(hwnd);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CWindowManager::Instance().Send(hwnd, message, wParam, lParam);
}
