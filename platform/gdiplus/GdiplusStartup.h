// Start-up and shut-down. Nothing here needs starting: start-up checks the version asked for and
// hands out a token, and objects made before or freed after shut-down work all the same.
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// Hooks a caller gets when it suppresses the background thread; the system never asks for them.
struct GdiplusStartupOutput;

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
