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
            std::shared_ptr<Item> found = item != nullptr ? m_items.Find(item->hItem) : nullptr;
            if (found == nullptr) {
                return FALSE;
            }
            Item& it = *found;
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

CString CTreeControl::RowText(int row) const {
    return m_items.Find(m_order[static_cast<std::size_t>(row)])->text;
}

int CTreeControl::IndexOf(HTREEITEM item) const {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (m_order[i] == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HTREEITEM CTreeControl::Insert(const TVINSERTSTRUCT& insert) {
    if (insert.hParent != nullptr && insert.hParent != TVI_ROOT) {
        return nullptr;  // items at the root only
    }
    std::size_t at = m_order.size();
    if (insert.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (insert.hInsertAfter != TVI_LAST) {
        int after = IndexOf(insert.hInsertAfter);
        if (after < 0) {
            return nullptr;
        }
        at = static_cast<std::size_t>(after) + 1;
    }
    auto item = std::make_shared<Item>();
    if ((insert.item.mask & TVIF_TEXT) != 0) {
        item->text = insert.item.pszText;
    }
    if ((insert.item.mask & TVIF_PARAM) != 0) {
        item->data = insert.item.lParam;
    }
    const HTREEITEM handle = m_items.Add(std::move(item));
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(at), handle);
    RowsChanged();
    return handle;
}

bool CTreeControl::Delete(HTREEITEM item) {
    if (item == nullptr || item == TVI_ROOT) {
        for (HTREEITEM each : m_order) {
            m_items.Remove(each);
        }
        m_order.clear();
        m_hSelected = nullptr;
    } else {
        if (m_items.Remove(item) == nullptr) {
            return false;
        }
        m_order.erase(m_order.begin() + IndexOf(item));
        if (m_hSelected == item) {
            m_hSelected = nullptr;
        }
    }
    RowsChanged();
    return true;
}

HTREEITEM CTreeControl::Neighbour(UINT relation, HTREEITEM item) const {
    if (relation == TVGN_ROOT) {
        return m_order.empty() ? nullptr : m_order.front();
    }
    if (relation == TVGN_FIRSTVISIBLE) {
        return FirstShown() < Count() ? m_order[static_cast<std::size_t>(FirstShown())] : nullptr;
    }
    if (relation == TVGN_CARET) {
        return m_hSelected;
    }
    int index = IndexOf(item);
    if (index < 0) {
        return nullptr;
    }
    if (relation == TVGN_NEXT || relation == TVGN_NEXTVISIBLE) {
        return index + 1 < Count() ? m_order[static_cast<std::size_t>(index) + 1] : nullptr;
    }
    if (relation == TVGN_PREVIOUS || relation == TVGN_PREVIOUSVISIBLE) {
        return index > 0 ? m_order[static_cast<std::size_t>(index) - 1] : nullptr;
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
    std::shared_ptr<Item> chosen = item != nullptr ? m_items.Find(item) : nullptr;
    if (item != nullptr && chosen == nullptr) {
        return false;
    }
    if (item == m_hSelected) {
        return true;
    }
    NMTREEVIEW notice{};
    notice.action = how;
    notice.itemOld.mask = notice.itemNew.mask = TVIF_PARAM;
    notice.itemOld.hItem = m_hSelected;
    if (std::shared_ptr<Item> old = m_items.Find(m_hSelected)) {
        notice.itemOld.lParam = old->data;
    }
    notice.itemNew.hItem = item;
    if (chosen != nullptr) {
        notice.itemNew.lParam = chosen->data;
    }
    m_hSelected = item;
    EnsureVisible(IndexOf(item));
    InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyParent(TVN_SELCHANGED, notice.hdr);
    return true;
}

void CTreeControl::Choose(int row, UINT how) {
    Select(m_order[static_cast<std::size_t>(row)], how);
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
