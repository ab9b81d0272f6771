// Popup menus: made and filled by the program, shown with TrackPopupMenu at a screen point as a
// modal loop of their own. The chosen item's id reaches the owner as a posted WM_COMMAND; Escape
// or a press outside the menu cancels it. Menu handles come from a table and are checked.
#pragma once

#include "platform/base/String.h"
#include "platform/wm/WindowDefs.h"

#define MF_STRING 0x0000u
#define MF_SEPARATOR 0x0800u

#define TPM_LEFTALIGN 0x0000u

struct MenuItem {
    UINT flags;
    UINT_PTR id;
    CString text;  // GBK
};

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// MF_STRING with its id and text, or MF_SEPARATOR.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
int GetMenuItemCount(HMENU menu);
// Returns once the menu has gone: TRUE when it was shown, chosen from or not.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
