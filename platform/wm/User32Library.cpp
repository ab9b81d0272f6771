#include "platform/wm/User32Library.h"

#include <cstring>

#include "platform/res/ResourceLibrary.h"
#include "platform/wm/Window.h"

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module != User32Module() || name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    if (std::strcmp(name, "SetLayeredWindowAttributes") == 0) {
        return reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes);
    }
    return nullptr;
}
