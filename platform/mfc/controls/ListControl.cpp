#include "platform/mfc/controls/ListControl.h"

#include <algorithm>
#include <cstring>

LRESULT CListControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    switch (message) {
        case LVM_GETITEMCOUNT:
            return Count();
        case LVM_INSERTITEM: {
            if (item == nullptr) {
                return -1;
            }
            int at = std::clamp(item->iItem, 0, Count());
            Item added{(item->mask & LVIF_TEXT) != 0 ? CString(item->pszText) : CString(),
                       (item->mask & LVIF_PARAM) != 0 ? item->lParam : 0};
            m_items.insert(m_items.begin() + at, added);
            if (m_nMark >= at) {
                ++m_nMark;
            }
            RowsChanged();
            return at;
        }
        case LVM_DELETEITEM: {
            auto index = static_cast<int>(wParam);
            if (!IsItem(index)) {
                return FALSE;
            }
            m_items.erase(m_items.begin() + index);
            if (m_nMark == index) {
                m_nMark = -1;
            } else if (m_nMark > index) {
                --m_nMark;
            }
            RowsChanged();
            return TRUE;
        }
        case LVM_DELETEALLITEMS:
            m_items.clear();
            m_nMark = -1;
            RowsChanged();
            return TRUE;
        case LVM_GETITEM:
        case LVM_SETITEM: {
            if (item == nullptr || !IsItem(item->iItem)) {
                return FALSE;
            }
            Item& it = m_items[static_cast<std::size_t>(item->iItem)];
            if (message == LVM_GETITEM) {
                if ((item->mask & LVIF_TEXT) != 0) {
                    CopyText(it.text, item->pszText, item->cchTextMax);
                }
                if ((item->mask & LVIF_PARAM) != 0) {
                    item->lParam = it.data;
                }
                return TRUE;
            }
            if ((item->mask & LVIF_TEXT) != 0) {
                it.text = item->pszText;
                InvalidateRect(m_hWnd, nullptr, TRUE);
            }
            if ((item->mask & LVIF_PARAM) != 0) {
                it.data = item->lParam;
            }
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            auto index = static_cast<int>(wParam);
            if (item == nullptr || !IsItem(index)) {
                return 0;
            }
            CopyText(m_items[static_cast<std::size_t>(index)].text, item->pszText, item->cchTextMax);
            return static_cast<LRESULT>(std::strlen(item->pszText));
        }
        case LVM_ENSUREVISIBLE:
            EnsureVisible(IsItem(static_cast<int>(wParam)) ? static_cast<int>(wParam) : -1);
            return TRUE;
        case LVM_GETSELECTIONMARK:
            return m_nMark;
        case LVM_SETSELECTIONMARK:
            return SetMark(static_cast<int>(lParam));
        default:
            return CRowsControl::Handle(message, wParam, lParam);
    }
}

int CListControl::SetMark(int index) {
    int previous = m_nMark;
    m_nMark = IsItem(index) ? index : -1;
    EnsureVisible(m_nMark);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return previous;
}

void CListControl::Choose(int row, UINT) {
    SetMark(row);
}

void CListControl::OnRowMouse(UINT message, int row) {
    NMITEMACTIVATE notice{};
    notice.iItem = row;
    switch (message) {
        case WM_LBUTTONUP:
            NotifyParent(NM_CLICK, notice.hdr);
            break;
        case WM_LBUTTONDBLCLK:
            NotifyParent(NM_DBLCLK, notice.hdr);
            break;
        case WM_RBUTTONDOWN:
            if (row >= 0) {
                SetMark(row);
            }
            break;
        case WM_RBUTTONUP:
            NotifyParent(NM_RCLICK, notice.hdr);
            break;
        default:
            break;
    }
}
