#include "platform/mfc/controls/TreeControl.h"

LRESULT CTreeControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TVM_INSERTITEM:
            return lParam != 0 ? reinterpret_cast<LRESULT>(Insert(*reinterpret_cast<TVINSERTSTRUCT*>(lParam)))
                               : 0;
        case TVM_DELETEITEM:
            return Delete(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
        case TVM_GETCOUNT:
            return Count();
        case TVM_GETNEXTITEM:
            return reinterpret_cast<LRESULT>(
                Neighbour(static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
        case TVM_SELECTITEM:
            return wParam == TVGN_CARET && Select(reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN) ? TRUE
                                                                                                    : FALSE;
        case TVM_ENSUREVISIBLE: {
            int index = IndexOf(reinterpret_cast<HTREEITEM>(lParam));
            EnsureVisible(index);
            return index >= 0 ? TRUE : FALSE;
        }
        case TVM_GETITEM:
        case TVM_SETITEM: {
            auto* item = reinterpret_cast<TVITEM*>(lParam);
            int index = item != nullptr ? IndexOf(item->hItem) : -1;
            if (index < 0) {
                return FALSE;
            }
            Item& it = m_items[static_cast<std::size_t>(index)];
            if (message == TVM_GETITEM) {
                Fill(it, *item);
                return TRUE;
            }
            if ((item->mask & TVIF_TEXT) != 0) {
                it.text = item->pszText;
                InvalidateRect(m_hWnd, nullptr, TRUE);
            }
            if ((item->mask & TVIF_PARAM) != 0) {
                it.data = item->lParam;
            }
            return TRUE;
        }
        default:
            return CRowsControl::Handle(message, wParam, lParam);
    }
}

int CTreeControl::IndexOf(HTREEITEM item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].handle == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HTREEITEM CTreeControl::Insert(const TVINSERTSTRUCT& insert) {
    if (insert.hParent != nullptr && insert.hParent != TVI_ROOT) {
        return nullptr;  // items at the root only
    }
    std::size_t at = m_items.size();
    if (insert.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (insert.hInsertAfter != TVI_LAST) {
        int after = IndexOf(insert.hInsertAfter);
        if (after < 0) {
            return nullptr;
        }
        at = static_cast<std::size_t>(after) + 1;
    }
    Item item{reinterpret_cast<HTREEITEM>(m_nNextHandle++), "", 0};
    if ((insert.item.mask & TVIF_TEXT) != 0) {
        item.text = insert.item.pszText;
    }
    if ((insert.item.mask & TVIF_PARAM) != 0) {
        item.data = insert.item.lParam;
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
    RowsChanged();
    return item.handle;
}

bool CTreeControl::Delete(HTREEITEM item) {
    if (item == nullptr || item == TVI_ROOT) {
        m_items.clear();
        m_hSelected = nullptr;
    } else {
        int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        m_items.erase(m_items.begin() + index);
        if (m_hSelected == item) {
            m_hSelected = nullptr;
        }
    }
    RowsChanged();
    return true;
}

HTREEITEM CTreeControl::Neighbour(UINT relation, HTREEITEM item) const {
    if (relation == TVGN_ROOT) {
        return m_items.empty() ? nullptr : m_items.front().handle;
    }
    if (relation == TVGN_FIRSTVISIBLE) {
        return FirstShown() < Count() ? m_items[static_cast<std::size_t>(FirstShown())].handle : nullptr;
    }
    if (relation == TVGN_CARET) {
        return m_hSelected;
    }
    int index = IndexOf(item);
    if (index < 0) {
        return nullptr;
    }
    if (relation == TVGN_NEXT || relation == TVGN_NEXTVISIBLE) {
        return index + 1 < Count() ? m_items[static_cast<std::size_t>(index) + 1].handle : nullptr;
    }
    if (relation == TVGN_PREVIOUS || relation == TVGN_PREVIOUSVISIBLE) {
        return index > 0 ? m_items[static_cast<std::size_t>(index) - 1].handle : nullptr;
    }
    return nullptr;
}

void CTreeControl::Fill(const Item& from, TVITEM& to) const {
    if ((to.mask & TVIF_TEXT) != 0) {
        CopyText(from.text, to.pszText, to.cchTextMax);
    }
    if ((to.mask & TVIF_PARAM) != 0) {
        to.lParam = from.data;
    }
}

bool CTreeControl::Select(HTREEITEM item, UINT how) {
    int index = IndexOf(item);
    if (item != nullptr && index < 0) {
        return false;
    }
    if (item == m_hSelected) {
        return true;
    }
    NMTREEVIEW notice{};
    notice.action = how;
    notice.itemOld.mask = notice.itemNew.mask = TVIF_PARAM;
    notice.itemOld.hItem = m_hSelected;
    if (int old = IndexOf(m_hSelected); old >= 0) {
        notice.itemOld.lParam = m_items[static_cast<std::size_t>(old)].data;
    }
    notice.itemNew.hItem = item;
    if (index >= 0) {
        notice.itemNew.lParam = m_items[static_cast<std::size_t>(index)].data;
    }
    m_hSelected = item;
    EnsureVisible(index);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyParent(TVN_SELCHANGED, notice.hdr);
    return true;
}

void CTreeControl::Choose(int row, UINT how) {
    Select(m_items[static_cast<std::size_t>(row)].handle, how);
}

void CTreeControl::OnRowMouse(UINT message, int) {
    NMHDR hdr{};
    switch (message) {
        case WM_LBUTTONUP:
            NotifyParent(NM_CLICK, hdr);
            break;
        case WM_LBUTTONDBLCLK:
            NotifyParent(NM_DBLCLK, hdr);
            break;
        case WM_RBUTTONUP:
            NotifyParent(NM_RCLICK, hdr);
            break;
        default:
            break;
    }
}
