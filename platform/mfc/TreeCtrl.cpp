/*
 * Talks to the tree control by messages: each method fills a zeroed structure on the stack, names
 * the wanted field in its mask and sends its address, which stays valid because the send returns
 * only after the control has answered.
 */
#include "platform/mfc/TreeCtrl.h"

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(text);
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&tv)));
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    // The zeroed lParam is the answer when the control fills nothing in, so 0 can also mean an
    // unknown item.
    TVITEM tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    ::SendMessage(m_hWnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return static_cast<DWORD_PTR>(tv.lParam);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Starts empty, so a query that fails gives an empty string.
    char text[512] = "";
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    ::SendMessage(m_hWnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}
