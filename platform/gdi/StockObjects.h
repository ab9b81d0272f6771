// The stock objects and the system colour brushes: made on first use, never deleted.
#pragma once

#include "platform/base/WinTypes.h"

class CStockObjects {
public:
    // NULL for an index without a stock object.
    static HGDIOBJ Get(int index);
    // The 1 x 1 monochrome bitmap of a new memory DC.
    static HBITMAP DefaultBitmap();
    static HBRUSH SysColorBrush(int index);
    static COLORREF SysColor(int index);
};
