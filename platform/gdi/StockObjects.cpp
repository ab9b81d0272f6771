/*
 * Creates the shared stock objects and answers requests for them and for system colours. The first
 * call that needs a handle runs TheStock, which registers all of the objects in the handle table
 * at once; later calls return the same handles. System colours come from one constant table, which
 * also supplies the colours of their brushes.
 */
#include "platform/gdi/StockObjects.h"

#include <iterator>
#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

// The classic light scheme the layer draws its frames and controls in.
struct SysColour {
    int index;
    COLORREF colour;
};
constexpr SysColour kSysColours[] = {
    {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_HIGHLIGHT, RGB(10, 36, 106)},      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(212, 208, 200)},      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_GRAYTEXT, RGB(128, 128, 128)},     {COLOR_BTNTEXT, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
    {COLOR_INFOTEXT, RGB(0, 0, 0)},           {COLOR_INFOBK, RGB(255, 255, 225)},
};
// Taken from the table, so a new row there also adds a brush slot in Stock.
constexpr std::size_t kSysColourCount = std::size(kSysColours);

HGDIOBJ AddStock(std::shared_ptr<CGdiObj> obj) {
    // Marked before it enters the table, so its handle is not given out without the mark.
    obj->m_bStock = true;
    return CGdiHandleTable::Add(std::move(obj));
}

struct Stock {
    HGDIOBJ whiteBrush;
    HGDIOBJ blackBrush;
    HGDIOBJ nullBrush;
    HGDIOBJ whitePen;
    HGDIOBJ blackPen;
    HGDIOBJ nullPen;
    HGDIOBJ systemFont;
    HGDIOBJ defaultBitmap;
    HGDIOBJ sysColourBrushes[kSysColourCount];
};

const Stock& TheStock() {
    // Initialisation of a local static runs once even if several threads arrive together; the
    // others wait for it.
    static const Stock stock = [] {
        // Values follow the field order of Stock. All fields share one handle type, so the
        // compiler would accept two swapped entries.
        Stock made{
            AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, RGB(255, 255, 255))),
            AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, RGB(0, 0, 0))),
            AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Hollow, 0)),
            AddStock(std::make_shared<CPenObj>(PS_SOLID, 1, RGB(255, 255, 255))),
            AddStock(std::make_shared<CPenObj>(PS_SOLID, 1, RGB(0, 0, 0))),
            AddStock(std::make_shared<CPenObj>(PS_NULL, 1, 0)),
            AddStock(std::make_shared<CFontObj>(12, 6)),
            AddStock(std::make_shared<CBitmapObj>(CSurface::Create(1, 1, true))),
            {},
        };
        for (std::size_t i = 0; i < kSysColourCount; ++i) {
            // Slot i belongs to row i of kSysColours; SysColorBrush depends on this pairing.
            made.sysColourBrushes[i] =
                AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, kSysColours[i].colour));
        }
        return made;
    }();
    return stock;
}

}  // namespace

HGDIOBJ CStockObjects::Get(int index) {
    const Stock& s = TheStock();
    switch (index) {
        case WHITE_BRUSH:
            return s.whiteBrush;
        case BLACK_BRUSH:
            return s.blackBrush;
        case NULL_BRUSH:
            return s.nullBrush;
        case WHITE_PEN:
            return s.whitePen;
        case BLACK_PEN:
            return s.blackPen;
        case NULL_PEN:
            return s.nullPen;
        case SYSTEM_FONT:
            return s.systemFont;
        default:
            return nullptr;
    }
}

HBITMAP CStockObjects::DefaultBitmap() {
    return static_cast<HBITMAP>(TheStock().defaultBitmap);
}

// Gives the shared brush, or null for an index not in the table.
HBRUSH CStockObjects::SysColorBrush(int index) {
    for (std::size_t i = 0; i < kSysColourCount; ++i) {
        if (kSysColours[i].index == index) {
            return static_cast<HBRUSH>(TheStock().sysColourBrushes[i]);
        }
    }
    return nullptr;
}

COLORREF CStockObjects::SysColor(int index) {
    for (const SysColour& c : kSysColours) {
        if (c.index == index) {
            return c.colour;
        }
    }
    // An unlisted index gives the same value as black, so callers cannot tell it from
    // COLOR_WINDOWTEXT.
    return 0;
}
