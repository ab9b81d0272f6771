/*
 * Makes pixel rasters within fixed size limits and holds the locks of one or two of them for the
 * length of a scope.
 */
#include "platform/gdi/Surface.h"

std::shared_ptr<CSurface> CSurface::Create(int width, int height, bool mono) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        return nullptr;
    }
    return std::make_shared<CSurface>(width, height, mono);
}

CSurface::CSurface(int width, int height, bool mono)
    : m_width(width), m_height(height), m_mono(mono), m_pixels(static_cast<std::size_t>(width) * height, 0) {}

CSurface::Pixel CSurface::Realize(COLORREF colour) const {
    if (!m_mono) {
        return FromColorRef(colour);
    }
    // The channel mean decides: (128, 128, 128) sums to 384 and turns white, (255, 128, 0) sums to
    // 383 and turns black.
    int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    return sum >= 3 * 128 ? kWhite : 0;
}

CSurfaceLock::CSurfaceLock(const CSurface* a, const CSurface* b) {
    // Locking one std::mutex twice from the same thread is undefined, so a repeated surface counts
    // once.
    if (a == b) {
        b = nullptr;
    }
    if (a != nullptr && b != nullptr) {
        std::lock(a->Lock(), b->Lock());
        m_first = &a->Lock();
        m_second = &b->Lock();
    } else if (a != nullptr || b != nullptr) {
        m_first = &(a != nullptr ? a : b)->Lock();
        m_first->lock();
    }
}

CSurfaceLock::~CSurfaceLock() {
    if (m_second != nullptr) {
        m_second->unlock();
    }
    if (m_first != nullptr) {
        m_first->unlock();
    }
}
