/*
 * Keeps popup menus in a process-wide table of item lists keyed by number, the number itself
 * serving as the menu handle. Calls that take a handle look it up there, so an unknown or
 * destroyed one fails instead of being followed as a pointer. Showing a menu runs a modal popup
 * and posts the choice to the owner.
 */
#include "platform/wm/Menu.h"

#include <map>
#include <vector>

#include "platform/wm/PopupMenu.h"
#include "platform/wm/Window.h"

namespace {

struct MenuTable {
    std::map<std::uintptr_t, std::vector<MenuItem>> menus;
    // Starts at 1 so that no menu gets the null handle; numbers are not reused after a menu is
    // destroyed.
    std::uintptr_t next = 1;
};

// Never destroyed, like the windows' tables.
MenuTable& Table() {
    static auto* table = new MenuTable;
    return *table;
}

std::vector<MenuItem>* Find(HMENU menu) {
    auto it = Table().menus.find(reinterpret_cast<std::uintptr_t>(menu));
    return it != Table().menus.end() ? &it->second : nullptr;
}

}  // namespace

HMENU CreatePopupMenu() {
    MenuTable& table = Table();
    std::uintptr_t handle = table.next++;
    table.menus.emplace(handle, std::vector<MenuItem>());
    return reinterpret_cast<HMENU>(handle);
}

BOOL DestroyMenu(HMENU menu) {
    return Table().menus.erase(reinterpret_cast<std::uintptr_t>(menu)) != 0 ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu) {
    return Find(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    std::vector<MenuItem>* items = Find(menu);
    // MF_STRING is 0, so only 0 and MF_SEPARATOR itself pass; 0x0801, say, is refused.
    if (items == nullptr || (flags & ~MF_SEPARATOR) != 0) {
        return FALSE;
    }
    items->push_back(MenuItem{flags, (flags & MF_SEPARATOR) != 0 ? 0 : id,
                              (flags & MF_SEPARATOR) != 0 ? CString() : CString(text)});
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    std::vector<MenuItem>* items = Find(menu);
    return items != nullptr ? static_cast<int>(items->size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
    std::vector<MenuItem>* items = Find(menu);
    if (items == nullptr || items->empty() || !IsWindow(owner)) {
        return FALSE;
    }
    // A copy: the owner may change or destroy the menu while it shows.
    CPopupMenu popup(*items, POINT{x, y});
    if (std::optional<UINT_PTR> chosen = popup.Track()) {
        // Posted, so the owner handles it after this call has returned. No choice posts nothing.
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(*chosen), 0), 0);
    }
    return TRUE;
}
