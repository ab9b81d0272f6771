// BitBlt, StretchBlt and PatBlt over the raster engine, in the DCs' logical coordinates.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterOp.h"

namespace {

// Coordinates beyond this draw nowhere; refusing them keeps every sum within int.
constexpr long long kFar = 1LL << 29;

// With the origin-shifted x and cx both inside this range, the right edge x + o.x + cx stays below
// 2^30 and fits an int.
bool Near(long long v) {
    return v > -kFar && v < kFar;
}

// Shared body of the four calls below. A zero size passes the checks and draws nothing, while a
// negative one fails, so there is no mirroring. A non-null key makes the copy a keyed one and
// needs a rop that reads the source, because src is dereferenced for it.
BOOL Blit(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy, DWORD rop,
          const COLORREF* key = nullptr) {
    auto dst = CDeviceContext::Find(hdst);
    if (dst == nullptr || dst->Surface() == nullptr || cx < 0 || cy < 0 || scx < 0 || scy < 0) {
        return FALSE;
    }
    std::shared_ptr<CDeviceContext> src;
    // hsrc is looked up just for operations that read it, so BitBlt with PATCOPY or BLACKNESS
    // ignores whatever is passed there.
    if (CRasterOp::UsesSource(rop)) {
        src = CDeviceContext::Find(hsrc);
        if (src == nullptr || src->Surface() == nullptr) {
            return FALSE;
        }
    }
    const POINT o = dst->Origin();
    if (!Near(x + static_cast<long long>(o.x)) || !Near(y + static_cast<long long>(o.y)) || !Near(cx) ||
        !Near(cy) || !Near(sx) || !Near(sy) || !Near(scx) || !Near(scy)) {
        return FALSE;
    }
    CSurface* target = dst->Surface();
    if (key != nullptr && (target->IsMono() || src->Surface()->IsMono())) {
        return FALSE;
    }
    // One lock covers both surfaces and is held until Run has finished reading and writing them.
    CSurfaceLock lock(target, src != nullptr ? src->Surface() : nullptr);

    CRasterOp::Pattern pattern;
    if (CRasterOp::UsesPattern(rop)) {
        pattern = CRasterOp::Pattern::FromBrush(dst->Brush(), *target, dst->m_clrText, dst->m_clrBk, o);
    }
    CRasterOp::Source source{};
    if (src != nullptr) {
        const POINT so = src->Origin();
        // The source DC's background colour goes along because a colour-to-monochrome copy turns
        // pixels of that colour white.
        source = {src->Surface(),           sx + so.x, sy + so.y, scx, scy, src->m_clrBk, key != nullptr,
                  key != nullptr ? *key : 0};
    }
    CRasterOp::Run({target, &dst->Clip(), RECT{x + o.x, y + o.y, x + o.x + cx, y + o.y + cy}, dst->m_clrText,
                    dst->m_clrBk},
                   src != nullptr ? &source : nullptr, &pattern, rop);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    return Blit(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
    return Blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop) {
    // No source DC is passed on, so an operation such as SRCCOPY is refused here.
    if (CRasterOp::UsesSource(rop)) {
        return FALSE;
    }
    return Blit(hdc, x, y, cx, cy, nullptr, 0, 0, cx, cy, rop);
}

BOOL TransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                    COLORREF key) {
    return Blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, SRCCOPY, &key);
}
