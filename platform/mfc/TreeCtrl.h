// CTreeCtrl: the framework's object over a tree control (items at the root only).
#pragma once

#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Wnd.h"

// Keeps no copy of the items or the selection: each call asks the window by message, so the window
// must exist first. Item handles come from the control and mean something only to it.
class CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_TREEVIEW, "", style, rect, parent, id);
    }
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    CString GetItemText(HTREEITEM item) const;
    // The selection changes, and the parent hears TVN_SELCHANGED, before this returns.
    BOOL SelectItem(HTREEITEM item) {
        // TVGN_CARET names the selected item, here as the thing to set and in GetSelectedItem as
        // the thing to ask for.
        return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, Lparam(item)));
    }
    HTREEITEM GetSelectedItem() const { return Next(nullptr, TVGN_CARET); }
    HTREEITEM GetRootItem() const { return Next(nullptr, TVGN_ROOT); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return Next(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return Next(item, TVGN_PREVIOUSVISIBLE); }
    BOOL DeleteItem(HTREEITEM item) {
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Lparam(item)));
    }
    // TVI_ROOT in place of an item handle makes TVM_DELETEITEM remove the whole tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    UINT GetCount() const { return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETCOUNT, 0, 0)); }

private:
    static LPARAM Lparam(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
    // The relation travels in wParam and the starting item in lParam; a null result means there is
    // no such item, which ends a walk.
    HTREEITEM Next(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(::SendMessage(m_hWnd, TVM_GETNEXTITEM, relation, Lparam(item)));
    }
};
