/*
 * Runs the folder chooser and carries its answer as an item list that is simply the path's bytes
 * with a terminator. Both functions rely on that layout, so a change to one needs the other
 * changed too.
 */
#include "platform/mfc/FolderBrowser.h"

#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/com/ComInit.h"
#include "platform/mfc/FolderChooserDialog.h"

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info) {
    if (info == nullptr) {
        return nullptr;
    }
    CFolderChooserDialog chooser(*info);
    if (chooser.DoModal() != IDOK) {
        return nullptr;
    }
    const CString& path = chooser.Result();
    if (info->pszDisplayName != nullptr) {
        std::size_t slash = Gbk::ReverseFindBackslash(path.str());
        // "C:\Games\Saves" gives "Saves"; a root such as "C:\" ends in its backslash (slash + 1 ==
        // 3 == size) and keeps its whole path.
        std::string name = slash == std::string::npos || slash + 1 == path.str().size()
                               ? path.str()
                               : path.str().substr(slash + 1);
        std::size_t length = Gbk::CutLength(name, MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.data(), length);
        info->pszDisplayName[length] = '\0';
    }
    // The list is the path itself, terminated.
    auto* list = static_cast<char*>(CoTaskMemAlloc(static_cast<std::size_t>(path.GetLength()) + 1));
    if (list == nullptr) {
        return nullptr;
    }
    std::memcpy(list, path.GetString(), static_cast<std::size_t>(path.GetLength()) + 1);
    return reinterpret_cast<LPITEMIDLIST>(list);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
    if (list == nullptr || path == nullptr) {
        return FALSE;
    }
    // A path cut short would name another folder: one that does not fit is no answer.
    const auto* text = reinterpret_cast<const char*>(list);
    // With MAX_PATH at 260, a path of 259 bytes still fits with its terminator and one of 260 is
    // refused.
    const std::size_t length = std::strlen(text);
    if (length > MAX_PATH - 1) {
        path[0] = '\0';
        return FALSE;
    }
    std::memcpy(path, text, length + 1);
    return TRUE;
}
