/*
 * Two threads keep filling one shared surface with red and with blue while the main thread looks
 * at it under CSurfaceLock. Each fill covers the whole surface, so a finished frame has a single
 * colour and a mix means that a fill was seen halfway. The count of mixed frames must be 0 at the
 * end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kSide = 64;

// Compares everything with the corner pixel, so the surface must be at least 1 x 1.
bool Uniform(const CSurface& s) {
    const CSurface::Pixel first = s.At(0, 0);
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.At(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

TEST(SurfaceLock, AFrameIsNeverSeenHalfDrawnWhileTwoThreadsDrawOnOneSurface) {
    auto surface = CSurface::Create(kSide, kSide, false);
    const CRegionData all(RECT{0, 0, kSide, kSide});
    // Counts the painters still at work and ends the loop below. It is atomic because both threads
    // lower it while the main thread reads it.
    std::atomic<int> running{2};
    auto painter = [&](COLORREF colour) {
        // A DC of its own on the shared surface, as a drawing thread gets a window's DC.
        HDC dc = CDeviceContext::CreateOnSurface(surface, POINT{0, 0}, all);
        HBRUSH brush = CreateSolidBrush(colour);
        SelectObject(dc, brush);
        for (int i = 0; i < 3000; ++i) {
            PatBlt(dc, 0, 0, kSide, kSide, PATCOPY);
        }
        // The brush is still selected, so the DC goes first and the brush after it.
        DeleteDC(dc);
        DeleteObject(brush);
        --running;
    };
    std::thread a(painter, RGB(255, 0, 0));
    std::thread b(painter, RGB(0, 0, 255));
    int torn = 0;
    while (running > 0) {
        // The lock is held for the whole scan and released at the end of each turn, which lets the
        // painters go on. Without it a fill could run between two pixel reads and look like a torn
        // frame.
        CSurfaceLock lock(surface.get());
        if (!Uniform(*surface)) {
            ++torn;
        }
    }
    a.join();
    b.join();
    EXPECT_EQ(torn, 0);
}
