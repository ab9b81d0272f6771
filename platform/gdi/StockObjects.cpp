#include "platform/gdi/StockObjects.h"

#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

constexpr COLORREF kButtonFace = RGB(212, 208, 200);

HGDIOBJ AddStock(std::shared_ptr<CGdiObj> obj) {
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
    HGDIOBJ buttonFaceBrush;
};

const Stock& TheStock() {
    static const Stock stock{
        AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, RGB(255, 255, 255))),
        AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, RGB(0, 0, 0))),
        AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Hollow, 0)),
        AddStock(std::make_shared<CPenObj>(PS_SOLID, 1, RGB(255, 255, 255))),
        AddStock(std::make_shared<CPenObj>(PS_SOLID, 1, RGB(0, 0, 0))),
        AddStock(std::make_shared<CPenObj>(PS_NULL, 1, 0)),
        AddStock(std::make_shared<CFontObj>(12, 6)),
        AddStock(std::make_shared<CBitmapObj>(CSurface::Create(1, 1, true))),
        AddStock(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, kButtonFace)),
    };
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

HBRUSH CStockObjects::SysColorBrush(int index) {
    return index == COLOR_BTNFACE ? static_cast<HBRUSH>(TheStock().buttonFaceBrush) : nullptr;
}

COLORREF CStockObjects::SysColor(int index) {
    return index == COLOR_BTNFACE ? kButtonFace : 0;
}
