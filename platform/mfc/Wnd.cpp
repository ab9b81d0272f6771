#include "platform/mfc/Wnd.h"

#include <map>
#include <memory>

#include "platform/com/ClassRegistry.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/DialogManager.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/controls/ControlWindow.h"
#include "platform/mfc/WindowedControl.h"
#include "platform/wm/LayerClass.h"

IMPLEMENT_DYNCREATE(CWnd, CObject)

const char* const kAfxWndClass = "AfxWnd";
const char* const kAfxFrameOrViewClass = "AfxFrameOrView";

// These markers carry special handle values for SetWindowPos and are not entered in the permanent
// map, so their destructors at program end find no window of theirs to destroy.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

const char* const kControlClass = "AfxControl";

// A stand-in object of a window without one: never destroys the window it stands for.
struct TemporaryDeleter {
    // With the handle cleared first, ~CWnd skips its DestroyWindow branch and deletes just the C++
    // object.
    void operator()(CWnd* wnd) const {
        wnd->m_hWnd = nullptr;
        delete wnd;
    }
};
using TemporaryPtr = std::unique_ptr<CWnd, TemporaryDeleter>;

// Both maps outlive every window object, static ones included.
std::map<HWND, CWnd*>& Permanent() {
    // Allocated once and not deleted, so a static CWnd destroyed at program end can still look
    // itself up here.
    static auto* map = new std::map<HWND, CWnd*>;
    return *map;
}

std::map<HWND, TemporaryPtr>& Temporary() {
    static auto* map = new std::map<HWND, TemporaryPtr>;
    return *map;
}

// The object whose CreateEx is running on this thread and still waits for its window; null once
// the hook has matched the two.
thread_local CWnd* t_creating = nullptr;

// The message being handled on this thread, kept raw so that Default can pass it on without the
// handler's unpacked arguments.
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
thread_local CurrentMessage t_current{};

// The initializer of the static runs once, so each CreateEx can call this at no further cost.
void RegisterFrameworkClasses() {
    static const bool registered = [] {
        RegisterLayerClass(kAfxWndClass, &::DefWindowProc, CS_DBLCLKS);
        // The two redraw styles repaint the whole window whenever its width or height changes; the
        // plain class repaints what was uncovered.
        RegisterLayerClass(kAfxFrameOrViewClass, &::DefWindowProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
        RegisterLayerClass(kControlClass, &::DefWindowProc);
        CControlWindow::RegisterClasses();
        RegisterDialogClass();
        return true;
    }();
    (void)registered;
}

const char* AppTitle() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : "";
}

}  // namespace

// A class already known under this name and instance counts as success and stays as it is, even
// when wc describes other styles or another procedure.
BOOL AfxRegisterClass(WNDCLASS* wc) {
    WNDCLASS existing;
    if (GetClassInfo(wc->hInstance, wc->lpszClassName, &existing)) {
        return TRUE;
    }
    return RegisterClass(wc) != 0 ? TRUE : FALSE;
}

CWnd::CWnd() = default;

// Destroying the window here sends WM_DESTROY and WM_NCDESTROY back to this object. The derived
// parts are already gone by then, so CWnd's own handlers run, not the overrides; a derived class
// that needs its handlers must destroy the window in its own destructor.
CWnd::~CWnd() {
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
    }
    // A window destroyed while one of its handlers runs is finished later, without this object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // Once the entry is gone, AfxWndProc finds no object for the messages still to come and
        // gives them to the system's default procedure.
        Permanent().erase(m_hWnd);
    }
    // OnNcDestroy has normally released the control and cleared the pointer; this covers an object
    // that goes before its window has finished.
    if (m_pCtrlUnknown != nullptr) {
        m_pCtrlUnknown->Release();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto it = Permanent().find(hwnd);
    return it != Permanent().end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    if (CWnd* wnd = FromHandlePermanent(hwnd)) {
        return wnd;
    }
    auto& temporary = Temporary();
    std::erase_if(temporary, [](const auto& entry) { return !::IsWindow(entry.first); });
    auto it = temporary.find(hwnd);
    if (it != temporary.end()) {
        return it->second.get();
    }
    if (!::IsWindow(hwnd)) {
        return nullptr;
    }
    TemporaryPtr wnd(new CWnd);
    wnd->m_hWnd = hwnd;
    return temporary.emplace(hwnd, std::move(wnd)).first->second.get();
}

// Keeps the relation one to one: an object that has a window and a window that has an object are
// both refused. The window's procedure is untouched, so messages reach the object only after
// SubclassWindow.
BOOL CWnd::Attach(HWND hwnd) {
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr) {
        return FALSE;
    }
    m_hWnd = hwnd;
    Permanent()[hwnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr && FromHandlePermanent(hwnd) == this) {
        Permanent().erase(hwnd);
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    // Attaching comes before the procedure is exchanged, so AfxWndProc finds the object from its
    // first call on.
    if (!::IsWindow(hwnd) || !Attach(hwnd)) {
        return FALSE;
    }
    auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    // If AfxWndProc were stored as the previous procedure, DefWindowProc would call back into it
    // and recurse without end.
    if (proc != &AfxWndProc) {
        m_pfnSuper = proc;
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
    return TRUE;
}

// A missing item gives a null handle, which SubclassWindow refuses, so the result is FALSE as for
// a null parent.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent != nullptr ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

void CWnd::AttachCreatedWindow(HWND hwnd) {
    CWnd* wnd = t_creating;
    if (wnd == nullptr) {
        return;
    }
    // Cleared before anything else happens: windows made while this one handles its creation
    // messages also pass through the hook and must not be taken for the same object.
    t_creating = nullptr;
    wnd->SubclassWindow(hwnd);
}

// Overrides may change any field of cs before the window is made; returning FALSE cancels the
// creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = kAfxWndClass;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU idOrMenu, LPVOID param) {
    // An object holds one window: a second could never be attached to it.
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    RegisterFrameworkClasses();
    // The initializers follow the structure's field order, in which cy precedes cx and y precedes
    // x.
    CREATESTRUCT cs{param, AfxGetInstanceHandle(),   idOrMenu,   parent,    cy,     cx, y,
                    x,     static_cast<LONG>(style), windowName, className, exStyle};
    // A refused creation still ends in PostNcDestroy, so an object that deletes itself there is
    // freed. No member may be touched after that call.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The slot and the hook are saved and put back because creations nest: a parent's OnCreate
    // commonly creates its children through this same method.
    CWnd* outer = t_creating;
    t_creating = this;
    WindowCreateHook previous = SetWindowCreateHook(&CWnd::AttachCreatedWindow);
    // The hook attaches this object during the call, which lets OnCreate run on it. Afterwards
    // only locals and the thread's slot are used, since the object may have been deleted.
    HWND hwnd =
        ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                         cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    SetWindowCreateHook(previous);
    t_creating = outer;
    // A window that failed in WM_CREATE is gone again, and its object may be too.
    return hwnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    // A default rectangle (CW_USEDEFAULT at its left) leaves place and size to the system.
    bool chosen = rect.left != CW_USEDEFAULT;
    // The rectangle's edges become a size: {10, 20, 110, 70} gives x 10, y 20, width 100 and
    // height 50. The id travels in the menu argument, which a child window reads as its id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    chosen ? rect.right - rect.left : CW_USEDEFAULT,
                    chosen ? rect.bottom - rect.top : CW_USEDEFAULT,
                    parent != nullptr ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    // The context becomes the creation parameter, so a WM_CREATE handler finds it in
    // lpCreateParams.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

// The object may delete itself in PostNcDestroy during this call, so callers must not use it
// afterwards unless they know it does not.
BOOL CWnd::DestroyWindow() {
    return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE;
}

// Two references are in play: the one from Create is kept in m_pCtrlUnknown on success and
// released on failure, while the one from QueryInterface is released as soon as the window has
// been asked for.
BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id) {
    IUnknown* control = CClassRegistry::Instance().Create(clsid);
    if (control == nullptr) {
        return FALSE;
    }
    void* windowed = nullptr;
    bool created = false;
    if (control->QueryInterface(IID_IWindowedControl, &windowed) == S_OK) {
        auto* owner = static_cast<IWindowedControl*>(windowed);
        HWND hwnd = owner->CreateControlWindow(parent != nullptr ? parent->m_hWnd : nullptr, windowName,
                                               style | WS_CHILD, rect, id);
        owner->Release();
        // The object attaches to a finished window, so it misses that window's creation messages.
        // The control's own procedure becomes m_pfnSuper and gets what the object passes on. An
        // object that already has a window fails here.
        created = hwnd != nullptr && SubclassWindow(hwnd);
    } else {
        created = CreateEx(0, kControlClass, windowName, style | WS_CHILD, rect, parent, id) != FALSE;
    }
    if (!created) {
        control->Release();
        return FALSE;
    }
    m_pCtrlUnknown = control;
    return TRUE;
}

void CWnd::PostNcDestroy() {}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr) {
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Handling one message often sends others to windows of this thread, and each overwrites
    // t_current. Restoring it lets an outer handler call Default after, say, moving a child. The
    // saved copy is a local, so the object is not needed for it.
    CurrentMessage outer = t_current;
    t_current = CurrentMessage{message, wParam, lParam};
    LRESULT result = wnd->WindowProc(message, wParam, lParam);  // the object may be gone after this
    t_current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch(message, wParam, lParam);
}

// m_pfnSuper is null for an object that was merely attached, or whose window already had
// AfxWndProc; the system's default procedure then answers.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) {
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, so changes a handler made to its arguments are not seen; to
// pass changed values, call DefWindowProc. It has meaning only while a message is being handled.
LRESULT CWnd::Default() {
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

// Messages with a case go to their handler, the rest to OnUserMessage or DefWindowProc. Where the
// case returns 0, the handler has no say in the answer, whatever Default returned to it.
LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    auto hwndOf = [](std::uintptr_t value) { return FromHandle(reinterpret_cast<HWND>(value)); };
    auto dcOf = [](std::uintptr_t value) { return CDC::FromHandle(reinterpret_cast<HDC>(value)); };
    CPoint point(lParam);
    switch (message) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NCDESTROY:
            OnNcDestroy();
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_SIZE:
            // The size is packed into lParam, width in the low word: 0x00C80140 gives cx 0x0140 =
            // 320 and cy 0x00C8 = 200.
            OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                   HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(dcOf(wParam));
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), point);
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), point);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), point);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), point);
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), point);
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(static_cast<UINT>(wParam), point);
            return 0;
        case WM_MOUSEWHEEL:
            // The high word is signed: 0xFF88 becomes -120, one notch towards the user. Without
            // the cast to short it would arrive as 65416.
            return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_KEYDOWN:
            // The low word is the repeat count, the high word holds the scan code and the key
            // state flags.
            OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                      HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_KEYUP:
            OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                    HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                   HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // The seven messages are consecutive, so the difference is the CTLCOLOR_ value:
            // WM_CTLCOLORLISTBOX 0x0134 less 0x0132 gives 2.
            return reinterpret_cast<LRESULT>(OnCtlColor(
                dcOf(wParam), hwndOf(static_cast<std::uintptr_t>(lParam)), message - WM_CTLCOLORMSGBOX));
        case WM_COMMAND:
            // A command no override handled still reaches the previous procedure, which matters
            // for subclassed controls that use WM_COMMAND themselves.
            return OnCommand(wParam, lParam) ? 0 : Default();
        case WM_NOTIFY: {
            LRESULT result = 0;
            return OnNotify(wParam, lParam, &result) ? result : Default();
        }
        case WM_SETFOCUS:
            OnSetFocus(hwndOf(wParam));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(hwndOf(wParam));
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(hwndOf(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_COPYDATA:
            return OnCopyData(hwndOf(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_NCCALCSIZE:
            // Without valid rectangles to compute, lParam is a RECT: rgrc[0] alone.
            OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
            return 0;
        case WM_NCPAINT:
            OnNcPaint();
            return 0;
        default:
            // The range from WM_USER up also takes in WM_APP and registered messages. Lower
            // numbers without a case go straight to the previous procedure.
            return message >= WM_USER ? OnUserMessage(message, wParam, lParam)
                                      : DefWindowProc(message, wParam, lParam);
    }
}

// A result of -1 makes the system abandon the creation, and CreateEx then returns FALSE; 0 lets it
// go on.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

void CWnd::OnDestroy() {
    Default();
}

// Overrides must end by calling this version, or the object stays attached to a dead handle and
// PostNcDestroy does not run. They may not touch the object afterwards.
void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // The main window's end is the program's end.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The previous procedure needs the handle and may still need the control, so it runs before
    // Detach and Release.
    Default();
    Detach();
    if (m_pCtrlUnknown != nullptr) {
        m_pCtrlUnknown->Release();
        // Cleared so that the destructor does not release the same reference again.
        m_pCtrlUnknown = nullptr;
    }
    PostNcDestroy();
}

// The system's default answer to WM_CLOSE is to destroy the window; an override that does not pass
// it on keeps the window open.
void CWnd::OnClose() {
    Default();
}

void CWnd::OnSize(UINT, int, int) {
    Default();
}

// An override that does not call this must validate the update region, usually with BeginPaint and
// EndPaint, or WM_PAINT keeps coming back.
void CWnd::OnPaint() {
    Default();
}

// A nonzero result tells the system that the background has been erased.
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnMouseLeave() {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnSetFocus(CWnd*) {
    Default();
}

void CWnd::OnKillFocus(CWnd*) {
    Default();
}

void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}

BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}

void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}

void CWnd::OnNcPaint() {
    Default();
}

// Many common controls have their own messages in this range, so an override should pass on the
// numbers it does not know.
LRESULT CWnd::OnUserMessage(UINT, WPARAM, LPARAM) {
    return Default();
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

// Besides EndModalLoop and WM_QUIT, the destruction of the window ends the loop. The result is
// then whatever m_nModalResult last held, -1 if nothing has set it.
int CWnd::RunModalLoop() {
    m_bContinueModal = true;
    HWND self = m_hWnd;
    MSG msg;
    while (m_bContinueModal && ::IsWindow(self)) {
        // The null window filter takes the messages of every window of this thread, so the others
        // keep working during the loop.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // The outer loop ends too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return -1;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return m_nModalResult;
}

// Only records the result and clears the flag; the loop sees it after the current message has been
// dispatched. The window is not destroyed here.
void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    m_bContinueModal = false;
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// A null insertAfter equals HWND_TOP, so callers who want to keep the z-order must pass
// SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          flags);
}

namespace {

void OffsetBy(LPRECT rect, POINT offset) {
    rect->left += offset.x;
    rect->right += offset.x;
    rect->top += offset.y;
    rect->bottom += offset.y;
}

}  // namespace

// Converts the client origin once and shifts all edges by it, keeping the size: with the client
// area at (100, 50) on the screen, {0, 0, 20, 10} becomes {100, 50, 120, 60}.
void CWnd::ClientToScreen(LPRECT rect) const {
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    OffsetBy(rect, origin);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    // The screen origin in client coordinates is already the negative offset, (-100, -50) in that
    // example, so it is added here as well.
    POINT origin{0, 0};
    ::ScreenToClient(m_hWnd, &origin);
    OffsetBy(rect, origin);
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLength(m_hWnd);
    // The window call's limit counts the terminating zero: a text of 5 characters needs 6.
    // ReleaseBuffer then sets the string's length from that zero.
    char* buffer = text.GetBuffer(length);
    ::GetWindowText(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

void CWnd::SetDlgItemText(int id, LPCSTR text) {
    ::SetDlgItemText(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, LPSTR buffer, int n) const {
    return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, n));
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    // Emptied first, so a missing item yields an empty text and 0 instead of the caller's old
    // content.
    text.Empty();
    if (item != nullptr) {
        FromHandle(item)->GetWindowText(text);
    }
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}

// A null font makes the control use the system font. The control does not take ownership, so the
// font must last as long as the control uses it.
void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc) {
    return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

// Returns the icon set before, which is how a caller gets it back to free or restore it.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

namespace {

BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
    auto style = static_cast<DWORD>(::GetWindowLong(hwnd, index));
    // Removal comes first, so a bit in both masks ends up set: style 5 with remove 1 and add 2
    // gives 6. FALSE means that nothing had to change.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLong(hwnd, index, static_cast<LONG>(changed));
    // Some style changes show only after the frame is computed anew, which a caller requests with
    // SWP_FRAMECHANGED; the fixed flags keep place, size, z-order and activation.
    if (swpFlags != 0) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    }
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
    return ::MessageBox(m_hWnd, text, caption != nullptr ? caption : AppTitle(), type);
}
