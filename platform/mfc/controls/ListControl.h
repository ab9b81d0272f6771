// The list control (class "SysListView32"), as far as the system uses it: one column of items,
// each with its text and a value, and one selected item, which is also the selection mark. A
// click or the keys move the mark; a program's LVM_SETSELECTIONMARK moves it too. Clicks, double
// clicks and right clicks (which move the mark first) are told as NM_CLICK, NM_DBLCLK and
// NM_RCLICK with the item under the pointer.
#pragma once

#include <vector>

#include "platform/mfc/controls/RowsControl.h"

class CListControl : public CRowsControl {
public:
    explicit CListControl(HWND hwnd) : CRowsControl(hwnd) {}

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Count() const override { return static_cast<int>(m_items.size()); }
    CString RowText(int row) const override { return m_items[static_cast<std::size_t>(row)].text; }
    int Current() const override { return m_nMark; }
    bool ShowsCurrentUnfocused() const override { return (Style() & LVS_SHOWSELALWAYS) != 0; }
    void Choose(int row, UINT how) override;
    void OnRowMouse(UINT message, int row) override;

private:
    struct Item {
        CString text;
        LPARAM data;
    };

    bool IsItem(int index) const { return index >= 0 && index < Count(); }
    int SetMark(int index);

    std::vector<Item> m_items;
    int m_nMark = -1;
};
