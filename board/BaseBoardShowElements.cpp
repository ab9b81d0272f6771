/*
 * Loads the two board bitmaps from a module's resources and deletes them on reload and
 * destruction.
 */
#include "board/BaseBoardShowElements.h"

#include "platform/gdi/Gdi.h"

CBaseBoardShowElements::~CBaseBoardShowElements() {
    FreeBitmaps();
}

void CBaseBoardShowElements::LoadBitmaps(HINSTANCE module) {
    FreeBitmaps();
    m_hbmBoard = LoadBitmap(module, MAKEINTRESOURCE(IDB_BOARD_TILE));
    m_hbmSecond = LoadBitmap(module, MAKEINTRESOURCE(IDB_BOARD_SECOND));
}

void CBaseBoardShowElements::FreeBitmaps() {
    // Each handle is nulled once deleted, so a repeated call cannot delete it twice.
    for (HBITMAP* bitmap : {&m_hbmBoard, &m_hbmSecond}) {
        if (*bitmap != nullptr) {
            DeleteObject(*bitmap);
            *bitmap = nullptr;
        }
    }
}
