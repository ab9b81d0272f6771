// The tree control (class "SysTreeView32"), as far as the system uses it: items at the root, one
// after the other, each with its text and a value; one selected item. Every change of the
// selection, by the mouse, the keys or the program (TVM_SELECTITEM), tells the parent
// TVN_SELCHANGED before it returns; deleting the selected item clears the selection without a
// notification. Clicks, double clicks and right clicks are told as NM_CLICK, NM_DBLCLK, NM_RCLICK.
// Item handles are ids handed out once, checked on every use.
#pragma once

#include <vector>

#include "platform/base/IdTable.h"
#include "platform/mfc/controls/RowsControl.h"

class CTreeControl : public CRowsControl {
public:
    explicit CTreeControl(HWND hwnd) : CRowsControl(hwnd) {}

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Count() const override { return static_cast<int>(m_order.size()); }
    CString RowText(int row) const override;
    int Current() const override { return IndexOf(m_hSelected); }
    bool ShowsCurrentUnfocused() const override { return (Style() & TVS_SHOWSELALWAYS) != 0; }
    void Choose(int row, UINT how) override;
    void OnRowMouse(UINT message, int row) override;

private:
    struct Item {
        CString text;
        LPARAM data;
    };

    int IndexOf(HTREEITEM item) const;
    HTREEITEM Insert(const TVINSERTSTRUCT& insert);
    bool Delete(HTREEITEM item);
    HTREEITEM Neighbour(UINT relation, HTREEITEM item) const;
    bool Select(HTREEITEM item, UINT how);
    void Fill(const Item& from, TVITEM& to) const;

    CIdTable<HTREEITEM, Item> m_items{1, 1};
    std::vector<HTREEITEM> m_order;  // from the top row down
    HTREEITEM m_hSelected = nullptr;
};
