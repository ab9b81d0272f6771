/*
 * Validates the start-up request and hands out tokens counting up from 1, atomically so concurrent
 * calls get different ones; shut-down has nothing to release.
 */
#include "platform/gdiplus/GdiplusStartup.h"

#include <atomic>

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
    static std::atomic<ULONG_PTR> next{1};
    if (token == nullptr || input == nullptr) {
        return InvalidParameter;
    }
    if (input->GdiplusVersion != 1) {
        return UnsupportedGdiplusVersion;
    }
    *token = next++;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

}  // namespace Gdiplus
