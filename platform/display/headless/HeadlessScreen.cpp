/*
 * Paints the desktop and the windows' surfaces into a new surface on request, and turns injected
 * input into entries in CInputManager's queue. No picture is kept between calls: the size and the
 * window list come from IScreen, the pixels from CWindowDc.
 */
#include "platform/display/headless/HeadlessScreen.h"

#include <algorithm>

#include "platform/gdi/PngWriter.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"

namespace {

constexpr CSurface::Pixel kDesktop = CSurface::FromColorRef(RGB(58, 110, 165));

// Mixes each of the three colour bytes with rounding: 200 over 100 at alpha 128 gives (25600 +
// 12700 + 127) / 255 = 150. The top byte of the result stays 0.
CSurface::Pixel Blend(CSurface::Pixel over, CSurface::Pixel under, unsigned alpha) {
    CSurface::Pixel out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned a = (over >> shift) & 0xFF;
        unsigned b = (under >> shift) & 0xFF;
        out |= static_cast<CSurface::Pixel>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Draws one top-level window's surface at its place on the screen.
void ComposeWindow(CSurface& screen, WindowRecord& w) {
    std::shared_ptr<CSurface> surface = CWindowDc::SurfaceOf(w);
    if (surface == nullptr) {
        return;
    }
    CRegionData shape(CRect(0, 0, surface->Width(), surface->Height()));
    if (w.region.has_value()) {
        shape = CRegionData::Combine(shape, *w.region, RGN_AND);
    }
    // Up to here the shape is in window coordinates; the offset moves it to screen ones, which is
    // why the loops subtract w.rect again to find the source pixel.
    shape.Offset(w.rect.left, w.rect.top);
    const bool blended = (w.exStyle & WS_EX_LAYERED) != 0 && (w.layeredFlags & LWA_ALPHA) != 0;
    const unsigned alpha = blended ? w.alpha : 255;
    CSurfaceLock lock(surface.get());
    // Clipping to the screen keeps a window that is partly off it from indexing outside the
    // target. A window at left -10 starts at screen column 0 with its own column 10.
    shape.ForEachRectIn(RECT{0, 0, screen.Width(), screen.Height()}, [&](const RECT& rc) {
        for (int y = rc.top; y < rc.bottom; ++y) {
            const CSurface::Pixel* from = surface->Row(y - w.rect.top);
            CSurface::Pixel* to = screen.Row(y);
            for (int x = rc.left; x < rc.right; ++x) {
                CSurface::Pixel p = from[x - w.rect.left];
                to[x] = alpha == 255 ? p : Blend(p, to[x], alpha);
            }
        }
    });
}

}  // namespace

CHeadlessScreen& CHeadlessScreen::Instance() {
    static auto* screen = new CHeadlessScreen;
    return *screen;
}

void CHeadlessScreen::SetSize(int cx, int cy) {
    SetScreenSize(cx, cy);
}

std::shared_ptr<CSurface> CHeadlessScreen::Compose() {
    CSize size = Size();
    std::shared_ptr<CSurface> screen = CSurface::Create(size.cx, size.cy, false);
    if (screen == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < size.cy; ++y) {
        std::fill_n(screen->Row(y), size.cx, kDesktop);
    }
    // The order matters: a layered window blends with whatever has been painted below it so far.
    for (HWND hwnd : Windows()) {
        ComposeWindow(*screen, *CWindowManager::Instance().Find(hwnd));
    }
    return screen;
}

bool CHeadlessScreen::Screenshot(const std::string& nativePath) {
    std::shared_ptr<CSurface> screen = Compose();
    return screen != nullptr && CPngWriter::Write(*screen, nativePath);
}

bool CHeadlessScreen::Screenshot(HWND topLevel, const std::string& nativePath) {
    WindowPtr w = CWindowManager::Instance().Find(topLevel);
    if (w == nullptr || w->IsChild()) {
        return false;
    }
    // The surface is written as it is, with no window region, alpha or desktop applied.
    std::shared_ptr<CSurface> surface = CWindowDc::SurfaceOf(*w);
    if (surface == nullptr) {
        return false;
    }
    CSurfaceLock lock(surface.get());
    return CPngWriter::Write(*surface, nativePath);
}

void CHeadlessScreen::MoveMouse(POINT screen) {
    CInputManager::Instance().QueueMouseMove(screen);
}

void CHeadlessScreen::Press(POINT screen, MouseButton button) {
    CInputManager::Instance().QueueMouseButton(button, true, screen);
}

void CHeadlessScreen::Release(POINT screen, MouseButton button) {
    CInputManager::Instance().QueueMouseButton(button, false, screen);
}

void CHeadlessScreen::Click(POINT screen, MouseButton button) {
    Press(screen, button);
    Release(screen, button);
}

void CHeadlessScreen::DoubleClick(POINT screen) {
    // Two full pairs of press and release are queued; making a double click of them is left to the
    // input side.
    Click(screen);
    Click(screen);
}

void CHeadlessScreen::PressKey(UINT virtualKey) {
    CInputManager::Instance().QueueKey(virtualKey, true);
    CInputManager::Instance().QueueKey(virtualKey, false);
}

void CHeadlessScreen::TypeText(const char* text) {
    // A null text types nothing. The cast to BYTE keeps GBK bytes of 0x80 and above from being
    // sign-extended.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        CInputManager::Instance().QueueChar(static_cast<BYTE>(*p));
    }
}
