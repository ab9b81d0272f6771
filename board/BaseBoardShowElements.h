// The board's bitmaps, owned by the game style: the tile the study board's background is laid with,
// and a second bitmap of the program's that nothing draws.
#pragma once

#include "platform/base/WinTypes.h"

inline constexpr UINT IDB_BOARD_TILE = 212;
inline constexpr UINT IDB_BOARD_SECOND = 149;

class CBaseBoardShowElements {
public:
    CBaseBoardShowElements() = default;
    virtual ~CBaseBoardShowElements();
    CBaseBoardShowElements(const CBaseBoardShowElements&) = delete;
    CBaseBoardShowElements& operator=(const CBaseBoardShowElements&) = delete;

    // Both bitmaps from the module's resources, in place of (and freeing) any loaded before.
    void LoadBitmaps(HINSTANCE module);
    // Null until loaded, or when the resource is missing.
    HBITMAP GetBoardBitmap() const { return m_hbmBoard; }

private:
    void FreeBitmaps();

    HBITMAP m_hbmBoard = nullptr;
    HBITMAP m_hbmSecond = nullptr;
};
