// CListCtrl: the framework's object over a list control (one column).
#pragma once

#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Wnd.h"

// Wraps a list window's messages in typed calls; it keeps no items itself, so indexes refer to the
// control's present order and shift when items are inserted or deleted.
class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTVIEW, "", style, rect, parent, id);
    }
    // Returns the index where the item landed, which may differ from the one asked for.
    int InsertItem(int index, LPCSTR text);
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    CString GetItemText(int index, int subItem) const;
    int GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }
    BOOL DeleteItem(int index) {
        return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    int GetSelectionMark() const {
        return static_cast<int>(::SendMessage(m_hWnd, LVM_GETSELECTIONMARK, 0, 0));
    }
    // Returns the previous mark; an index outside the list clears it.
    int SetSelectionMark(int index) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, index)); }
};
