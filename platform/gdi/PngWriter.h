// Writes a surface or a bitmap as an 8-bit RGB PNG (screenshots).
#pragma once

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"

class CPngWriter {
public:
    // The caller holds the surface's lock.
    static bool Write(const CSurface& surface, const std::string& nativePath);
    // Takes the bitmap's lock itself.
    static bool WriteBitmap(HBITMAP hbm, const std::string& nativePath);
};
