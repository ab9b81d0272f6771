// The bitmaps of a skin folder, as the table's skin and the action skin load and release them.
#pragma once

#include <initializer_list>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"

// The BMP file of that name in the folder (a Windows-form path ending in a backslash); null when it
// is missing or cannot be read.
HBITMAP LoadSkinBitmap(const CString& folder, const char* name);

// Deletes each bitmap there is and leaves its place null.
void ReleaseSkinBitmaps(std::initializer_list<HBITMAP*> bitmaps);
