// What the skin and the settings depend on, set for one test: where the program file is (so its
// folder) and how wide the screen is. Both go back to the real ones when the object goes.
#pragma once

#include <string>

#include "platform/mfc/ModuleFileName.h"
#include "platform/wm/ScreenMetrics.h"

class CProgramPath {
public:
    // The program file in Windows form, as GetModuleFileName reports it.
    explicit CProgramPath(const std::string& windowsPath) { SetModuleFileNameOverride(windowsPath.c_str()); }
    ~CProgramPath() { SetModuleFileNameOverride(nullptr); }
    CProgramPath(const CProgramPath&) = delete;
    CProgramPath& operator=(const CProgramPath&) = delete;
};

class CScreenWidth {
public:
    explicit CScreenWidth(int width) { SetScreenSize(width, 768); }
    ~CScreenWidth() { SetScreenSize(1024, 768); }
    CScreenWidth(const CScreenWidth&) = delete;
    CScreenWidth& operator=(const CScreenWidth&) = delete;
};
