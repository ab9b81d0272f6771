/*
 * Creates the tooltip window and turns calls about CWnd tools into TTM_ messages that carry a
 * TOOLINFO.
 */
#include "platform/mfc/ToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                    parent != nullptr ? parent->GetSafeHwnd() : nullptr, nullptr);
}

// The tool's own handle in uId identifies it, as TTF_IDISHWND announces. The text is passed by
// pointer without a copy, so it must live until the message has been handled.
TOOLINFO CToolTipCtrl::Info(CWnd* tool, LPCSTR text) const {
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = tool != nullptr ? ::GetParent(tool->GetSafeHwnd()) : nullptr;
    info.uId = reinterpret_cast<UINT_PTR>(tool != nullptr ? tool->GetSafeHwnd() : nullptr);
    info.lpszText = const_cast<LPSTR>(text);
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, LPCSTR text) {
    TOOLINFO info = Info(tool, text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* tool) {
    TOOLINFO info = Info(tool, text);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}
