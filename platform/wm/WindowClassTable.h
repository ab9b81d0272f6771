// The registered window classes, by name (compared without case), once per process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wm/WindowDefs.h"

struct WindowClass {
    std::string name;
    WNDCLASS info;  // lpszClassName and lpszMenuName point into this record
    std::string menuName;
};

class CWindowClassTable {
public:
    static CWindowClassTable& Instance();

    // Nonzero on success; 0 when a class of that name exists or the record is unusable.
    ATOM Register(const WNDCLASS& wc);
    std::shared_ptr<const WindowClass> Find(const char* name) const;

private:
    std::vector<std::shared_ptr<WindowClass>> m_classes;
};
