/*
 * Packs calls into LVITEM structures and sends them to the list window, which does the work and
 * holds the items.
 */
#include "platform/mfc/ListCtrl.h"

int CListCtrl::InsertItem(int index, LPCSTR text) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    // LVITEM serves reading and writing, so its text pointer is not const; inserting just reads
    // it.
    item.pszText = const_cast<LPSTR>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    // Zeroed, so a bad index, which leaves the structure untouched, gives 0.
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    ::SendMessage(m_hWnd, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    // Starts empty because a bad index leaves the buffer as it is.
    char text[512] = "";
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(m_hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}
