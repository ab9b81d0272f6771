/*
 * Registers surfaces as bitmap handles, finds them again, and derives a font's cell metrics from
 * the requested size.
 */
#include "platform/gdi/GdiObj.h"

#include <cstdlib>

#include "platform/gdi/GdiHandleTable.h"

namespace {

constexpr int kDefaultCell = 12;

}  // namespace

HBITMAP CBitmapObj::Create(std::shared_ptr<CSurface> surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    return static_cast<HBITMAP>(CGdiHandleTable::Add(std::make_shared<CBitmapObj>(std::move(surface))));
}

std::shared_ptr<CSurface> CBitmapObj::SurfaceOf(HBITMAP hbm) {
    auto bitmap = CGdiHandleTable::Find<CBitmapObj>(hbm);
    return bitmap != nullptr ? bitmap->m_surface : nullptr;
}

CFontObj::CFontObj(int height, int width) : CGdiObj(kKind) {
    // Height 0 becomes 12. Height -16 gives a 16-pixel cell, ascent (1376 + 50) / 100 = 14 and,
    // with width 0, advance 8.
    m_nCellHeight = height != 0 ? std::abs(height) : kDefaultCell;
    // The faces the system names put the baseline at about 86% of the cell.
    m_nAscent = (m_nCellHeight * 86 + 50) / 100;
    m_nByteAdvance = width > 0 ? width : (m_nCellHeight + 1) / 2;
}
