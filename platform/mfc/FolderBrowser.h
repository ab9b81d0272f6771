// Choosing a folder (SHBrowseForFolder): the layer's folder chooser, owned by hwndOwner, with the
// program's title above the folders and, with BIF_STATUSTEXT, a status line naming the folder
// that OK would choose. The program's callback hears BFFM_INITIALIZED once the chooser shows and
// may answer BFFM_SETSELECTION with a path to open it there. The answer is an item list that
// SHGetPathFromIDList turns into the folder's path (no trailing backslash but a root's own) and
// CoTaskMemFree frees; NULL when the user cancelled.
#pragma once

#include "platform/wm/WindowDefs.h"

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

#define BIF_RETURNONLYFSDIRS 0x0001u
#define BIF_STATUSTEXT 0x0004u

#define BFFM_INITIALIZED 1
#define BFFM_SETSELECTION (WM_USER + 102)

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName;  // MAX_PATH bytes: the chosen folder's name
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info);
// path has room for MAX_PATH bytes; FALSE, with path empty, for no list or a path that does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
