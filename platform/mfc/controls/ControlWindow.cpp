/*
 * Ties each control window to a C++ object and gives the controls their common message handling.
 * The window procedure made for each class ends in Dispatch, which creates the object, finds it by
 * its window handle and calls the virtual Handle. Derived classes deal with their own messages and
 * pass the rest to Handle or HandleScrolled here. The remaining methods talk to the parent through
 * messages that return only when it has answered, and lend fonts to device contexts.
 */
#include "platform/mfc/controls/ControlWindow.h"

#include <cstring>
#include <map>

#include "platform/base/Gbk.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DialogManager.h"
#include "platform/mfc/controls/ButtonControl.h"
#include "platform/mfc/controls/EditControl.h"
#include "platform/mfc/controls/ListControl.h"
#include "platform/mfc/controls/StaticControl.h"
#include "platform/mfc/controls/ToolTipControl.h"
#include "platform/mfc/controls/TreeControl.h"
#include "platform/wm/LayerClass.h"

namespace {

// Never destroyed: windows may still go while the program exits.
std::map<HWND, std::unique_ptr<CControlWindow>>& Objects() {
    static auto* objects = new std::map<HWND, std::unique_ptr<CControlWindow>>;
    return *objects;
}

}  // namespace

void CControlWindow::RegisterClasses() {
    // The static initialiser runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        RegisterLayerClass(WC_STATIC, &ProcOf<CStaticControl>);
        RegisterLayerClass(WC_BUTTON, &ProcOf<CButtonControl>);
        RegisterLayerClass(WC_EDIT, &ProcOf<CEditControl>, CS_DBLCLKS);
        RegisterLayerClass(WC_TREEVIEW, &ProcOf<CTreeControl>, CS_DBLCLKS);
        RegisterLayerClass(WC_LISTVIEW, &ProcOf<CListControl>, CS_DBLCLKS);
        RegisterLayerClass(TOOLTIPS_CLASS, &ProcOf<CToolTipControl>);
        return true;
    }();
    (void)registered;
}

// Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get the
// default handling. WM_NCCREATE itself still reaches the new object's Handle.
LRESULT CControlWindow::Dispatch(Maker make, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& objects = Objects();
    if (message == WM_NCCREATE && objects.count(hwnd) == 0) {
        objects.emplace(hwnd, make(hwnd));
    }
    auto it = objects.find(hwnd);
    if (it == objects.end()) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Taken out of the map first, so a message sent during the default handling no longer
        // finds the object; it is deleted on return.
        std::unique_ptr<CControlWindow> gone = std::move(it->second);
        objects.erase(it);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // If the window is destroyed inside this call, the object is deleted while its Handle still
    // runs. A handler must therefore touch no member after a call that can have this effect.
    return it->second->Handle(message, wParam, lParam);
}

LRESULT CControlWindow::HandleScrolled(CScrollBarPart& bar, const std::function<HBRUSH(HDC)>& background,
                                       UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        auto dc = reinterpret_cast<HDC>(wParam);
        const CRect client = Client();
        FillRect(dc, &client, background(dc));
        return 1;
    }
    // The qualified name matters: a virtual call would enter the derived Handle again, which ends
    // in this method, and never finish.
    auto base = [&] { return CControlWindow::Handle(message, wParam, lParam); };
    // The test asks whether there is an answer, so a result of 0 also counts as handled.
    if (std::optional<LRESULT> answer = bar.NonClient(m_hWnd, message, wParam, lParam, base)) {
        return *answer;
    }
    return base();
}

LRESULT CControlWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            // The handle is just kept and never deleted here; whoever sent it must keep the font
            // alive while the control uses it.
            m_hFont = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
                InvalidateRect(m_hWnd, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_hFont);
        case WM_SETTEXT: {
            LRESULT result = DefWindowProc(m_hWnd, message, wParam, lParam);
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return DefWindowProc(m_hWnd, message, wParam, lParam);
    }
}

CRect CControlWindow::Client() const {
    CRect rc;
    GetClientRect(m_hWnd, &rc);
    return rc;
}

CString CControlWindow::Text() const {
    CString text;
    int length = GetWindowTextLength(m_hWnd);
    GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// The parent may destroy the control before SendMessage returns, so nothing follows it here, and
// callers should notify last.
void CControlWindow::NotifyCommand(WORD code) const {
    HWND parent = GetParent(m_hWnd);
    if (parent != nullptr) {
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_hWnd)), code),
                    reinterpret_cast<LPARAM>(m_hWnd));
    }
}

LRESULT CControlWindow::NotifyParent(UINT code, NMHDR& hdr) const {
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    hdr.code = code;
    HWND parent = GetParent(m_hWnd);
    return parent != nullptr ? SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

// Call it even where the brush is not needed, since the answering window sets the colours in dc on
// the way. The brush is not the caller's to delete.
HBRUSH CControlWindow::CtlColor(HDC dc, UINT message) const {
    HWND parent = GetParent(m_hWnd);
    auto brush = reinterpret_cast<HBRUSH>(
        parent != nullptr
            ? SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd))
            : DefWindowProc(m_hWnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush == nullptr) {
        // A parent that answers nothing leaves the defaults.
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProc(m_hWnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    }
    return brush;
}

HGDIOBJ CControlWindow::SelectFont(HDC dc) const {
    return SelectObject(dc, m_hFont != nullptr ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(SYSTEM_FONT));
}

int CControlWindow::CopyText(const CString& text, char* buffer, int n) {
    if (buffer == nullptr || n <= 0) {
        return 0;
    }
    // One byte is kept for the terminator. Two double-byte characters and n = 4 leave room for 3
    // bytes, so one character, 2 bytes long, is copied.
    std::size_t length = Gbk::CutLength(text.str(), static_cast<std::size_t>(n - 1));
    std::memcpy(buffer, text.GetString(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// m_hDC must stay declared before m_hOldFont: members are initialised in that order, and selecting
// the font needs the DC.
CControlWindow::CFontDc::CFontDc(const CControlWindow& control)
    : m_hDC(CreateCompatibleDC(nullptr)), m_hOldFont(control.SelectFont(m_hDC)) {}

CControlWindow::CFontDc::~CFontDc() {
    // The control's font is taken out before the DC goes, so it does not remain selected in it.
    SelectObject(m_hDC, m_hOldFont);
    DeleteDC(m_hDC);
}

bool CControlWindow::PassDialogKey(UINT virtualKey) const {
    return HandleDialogKey(m_hWnd, virtualKey);
}
