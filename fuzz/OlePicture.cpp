// The OLE picture loaded from a stream over any bytes, as the animated picture loads a still, and
// rendered into a small bitmap.
#include <cstring>

#include "fuzz/Check.h"
#include "platform/base/GlobalMemory.h"
#include "platform/com/Stream.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/OlePicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    // An empty input skips the copy: a movable block of size 0 has no memory to lock.
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    // FALSE leaves the block owned by this function, which frees it at the end, after the stream
    // that reads from it is released.
    Check(CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK, "a stream over the block");
    IPicture* picture = nullptr;
    if (OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                       reinterpret_cast<void**>(&picture)) == S_OK) {
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture->get_Width(&width);
        picture->get_Height(&height);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 16);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // HIMETRIC heights grow upwards, so the source starts at height and runs by -height to
        // draw the picture upright.
        picture->Render(dc, 0, 0, 16, 16, 0, height, width, -height, nullptr);
        // The bitmap has to leave the device context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        picture->Release();
    }
    stream->Release();
    GlobalFree(block);
    return 0;
}
