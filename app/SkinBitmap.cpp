/*
 * Loads skin images from disk into GDI bitmaps that the caller owns and later hands back by
 * address for deletion.
 */
#include "app/SkinBitmap.h"

HBITMAP LoadSkinBitmap(const CString& folder, const char* name) {
    return static_cast<HBITMAP>(LoadImage(nullptr, folder + name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

void ReleaseSkinBitmaps(std::initializer_list<HBITMAP*> bitmaps) {
    for (HBITMAP* bitmap : bitmaps) {
        if (*bitmap != nullptr) {
            DeleteObject(*bitmap);
            *bitmap = nullptr;
        }
    }
}
