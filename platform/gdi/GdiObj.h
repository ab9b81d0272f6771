// The objects behind GDI handles: bitmaps, pens, brushes, fonts, regions, icons and image lists.
// They live in the handle table (GdiHandleTable.h) and are shared with the DCs that select them,
// so an object deleted while selected lives on until the DC lets go of it.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/RegionData.h"
#include "platform/gdi/Surface.h"

enum class GdiKind { Dc, Bitmap, Pen, Brush, Font, Region, Icon, ImageList };

class CGdiObj {
public:
    explicit CGdiObj(GdiKind kind) : m_kind(kind) {}
    virtual ~CGdiObj() = default;
    CGdiObj(const CGdiObj&) = delete;
    CGdiObj& operator=(const CGdiObj&) = delete;

    GdiKind Kind() const { return m_kind; }
    // Stock objects are never deleted.
    bool m_bStock = false;

private:
    GdiKind m_kind;
};

class CBitmapObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Bitmap;
    explicit CBitmapObj(std::shared_ptr<CSurface> surface) : CGdiObj(kKind), m_surface(std::move(surface)) {}

    // Registers a bitmap over the surface; NULL for a null surface.
    static HBITMAP Create(std::shared_ptr<CSurface> surface);
    // The surface of a bitmap handle, null for anything else.
    static std::shared_ptr<CSurface> SurfaceOf(HBITMAP hbm);

    const std::shared_ptr<CSurface> m_surface;
};

#define PS_SOLID 0
#define PS_NULL 5

class CPenObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Pen;
    CPenObj(int style, int width, COLORREF colour)
        : CGdiObj(kKind), m_nStyle(style), m_nWidth(width < 1 ? 1 : width), m_clr(colour) {}

    const int m_nStyle;
    const int m_nWidth;
    const COLORREF m_clr;
};

class CBrushObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Brush;
    enum class Style { Solid, Hollow, Pattern };
    CBrushObj(Style style, COLORREF colour, std::shared_ptr<const CSurface> pattern = nullptr)
        : CGdiObj(kKind), m_style(style), m_clr(colour), m_pattern(std::move(pattern)) {}

    const Style m_style;
    const COLORREF m_clr;
    // A copy of the pattern bitmap, colour or monochrome.
    const std::shared_ptr<const CSurface> m_pattern;
};

// A font cell: a positive height is the cell height, a negative one the character height; the
// faces the system names have no internal leading, so both give the same cell.
class CFontObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Font;
    CFontObj(int height, int width);

    // Pixel size asked of the font engine, which is also the cell height.
    int m_nCellHeight;
    // Baseline below the top of the cell.
    int m_nAscent;
    // Advance of a single-byte character; a double-byte character advances twice as far.
    int m_nByteAdvance;
};

class CRgnObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Region;
    explicit CRgnObj(CRegionData data) : CGdiObj(kKind), m_data(std::move(data)) {}

    CRegionData m_data;
};

// An icon: a colour image and its monochrome mask (1 keeps the destination), same size.
class CIconObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Icon;
    CIconObj(std::shared_ptr<const CSurface> colour, std::shared_ptr<const CSurface> mask)
        : CGdiObj(kKind), m_colour(std::move(colour)), m_mask(std::move(mask)) {}

    const std::shared_ptr<const CSurface> m_colour;
    const std::shared_ptr<const CSurface> m_mask;
};

class CImageListObj : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::ImageList;
    CImageListObj(int cx, int cy, UINT flags) : CGdiObj(kKind), m_cx(cx), m_cy(cy), m_flags(flags) {}

    struct Image {
        std::shared_ptr<const CSurface> colour;
        std::shared_ptr<const CSurface> mask;
    };
    const int m_cx;
    const int m_cy;
    const UINT m_flags;
    std::vector<Image> m_images;
};
