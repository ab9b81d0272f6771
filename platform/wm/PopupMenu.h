// The window of a popup menu and the modal loop it runs: items highlighted under the pointer or
// with the arrow keys, chosen by releasing the button over them or by Enter; a press outside the
// menu or Escape cancels. Everything else keeps reaching its windows meanwhile.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/wm/Menu.h"
#include "platform/wm/Window.h"

class CPopupMenu {
public:
    // Placed with its top left at the point, moved to stay on the screen.
    CPopupMenu(std::vector<MenuItem> items, POINT at);
    ~CPopupMenu();
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;

    // The chosen item's id; none when cancelled.
    std::optional<UINT_PTR> Track();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    CRect ItemRect(std::size_t index) const;
    int ItemAt(CPoint client) const;
    void SetHot(int index);
    void Step(int direction);
    void Paint(HDC dc) const;

    std::vector<MenuItem> m_items;
    HWND m_hwnd = nullptr;
    HFONT m_font;
    int m_nWidth = 0;
    int m_nHot = -1;
};
