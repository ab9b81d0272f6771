/*
 * Stores window classes for the whole process and looks them up by name. Register copies the
 * caller's record and its strings, and Find hands out shared pointers to the stored copy. Classes
 * are only ever added, and an atom is computed from the class's place in the list.
 */
#include "platform/wm/WindowClassTable.h"

#include <strings.h>

#include "platform/wm/Window.h"

CWindowClassTable& CWindowClassTable::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* table = new CWindowClassTable;
    return *table;
}

ATOM CWindowClassTable::Register(const WNDCLASS& wc) {
    if (wc.lpszClassName == nullptr || wc.lpszClassName[0] == '\0' || wc.lpfnWndProc == nullptr ||
        Find(wc.lpszClassName) != nullptr || m_classes.size() >= 0xBFFF) {
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->info = wc;
    // Points at the record's own copy, so the caller's string may go. The record sits on the heap,
    // so the pointer holds when the vector grows.
    cls->info.lpszClassName = cls->name.c_str();
    // A null or integer menu name is kept as it is; reading it as a string would follow an invalid
    // address.
    if (IS_INTRESOURCE(wc.lpszMenuName)) {
        cls->info.lpszMenuName = wc.lpszMenuName;
    } else {
        cls->menuName = wc.lpszMenuName;
        cls->info.lpszMenuName = cls->menuName.c_str();
    }
    m_classes.push_back(cls);
    // Atoms of registered classes start at 0xC000.
    return static_cast<ATOM>(0xC000 + m_classes.size() - 1);
}

std::shared_ptr<const WindowClass> CWindowClassTable::Find(const char* name) const {
    // An atom passed in place of a name is not looked up.
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    for (const auto& cls : m_classes) {
        if (strcasecmp(cls->name.c_str(), name) == 0) {
            return cls;
        }
    }
    return nullptr;
}

ATOM RegisterClass(const WNDCLASS* wc) {
    return wc != nullptr ? CWindowClassTable::Instance().Register(*wc) : 0;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* wc) {
    auto cls = CWindowClassTable::Instance().Find(name);
    if (cls == nullptr) {
        return FALSE;
    }
    // A null wc just asks whether the class exists. The strings in the copy still belong to the
    // table.
    if (wc != nullptr) {
        *wc = cls->info;
    }
    return TRUE;
}
