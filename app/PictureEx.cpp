/*
 * Loads a GIF or another picture OleLoadPicture can read and draws it through an off-screen canvas
 * into part of a window. Loading walks a GIF's blocks twice: the first pass counts the frames, the
 * second cuts each one out as a small GIF of its own; a single frame or any other format becomes
 * one still picture. Draw makes the canvas on first use, then either renders the still itself or
 * starts a thread that plays the frames in a loop. Both sides share a reference-counted Stage,
 * which the drawing code leaves to the thread until StopAnimation has closed its handle.
 */
#include "app/PictureEx.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "app/DrawingHelpers.h"
#include "platform/base/Event.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Thread.h"
#include "platform/base/WaitableTimer.h"
#include "platform/com/Stream.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "platform/wm/Window.h"

namespace {

constexpr int kHeaderBytes = 13;  // "GIF89a" and the logical screen descriptor
constexpr BYTE kExtension = 0x21;
constexpr BYTE kImage = 0x2C;
constexpr BYTE kTrailer = 0x3B;
// A larger logical screen would ask for a canvas no skin needs.
constexpr int kMaxSide = 16384;
// 16384 x 16384 would be four times this, so the limit on the sides does not replace the one on
// the area; 16384 x 4096 just passes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

constexpr DWORD kShortDelayMs = 100;  // delays of 0 to 4 hundredths, and a pass that waited nothing
// Caps the timer as well as the wait on it, so a huge delay in the data cannot hold one frame
// longer.
constexpr DWORD kLongestHoldMs = 10000;
constexpr DWORD kStopWaitMs = 5000;

// GIF words are little-endian whatever the alignment: the bytes 2C 01 give 44 + 256 = 300.
int Word(const BYTE* p) {
    return p[0] | (p[1] << 8);
}

// Bit 7 says whether a table is there, the low three bits its size: 0xF7 gives 3 * 256 = 768
// bytes, 0x80 gives 3 * 2 = 6, and 0x77 gives 0.
int ColourTableBytes(BYTE packed) {
    return (packed & 0x80) != 0 ? 3 * (1 << ((packed & 7) + 1)) : 0;
}

void ReleasePicture(IPicture*& picture) {
    if (picture != nullptr) {
        picture->Release();
        picture = nullptr;
    }
}

// With streamFreesBlock the block is given away by the call, on failure too, and the caller must
// not free it. Without it the block stays the caller's.
IPicture* LoadPicture(HGLOBAL block, DWORD length, bool streamFreesBlock) {
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, streamFreesBlock ? TRUE : FALSE, &stream))) {
        if (streamFreesBlock) {
            // No stream exists to free the block, so the promise to the caller is kept here.
            GlobalFree(block);
        }
        return nullptr;
    }
    IPicture* picture = nullptr;
    if (FAILED(OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture)))) {
        picture = nullptr;
    }
    stream->Release();
    return picture;
}

// The whole picture, upright, into (x, y, cx, cy).
bool Render(IPicture* picture, HDC dc, int x, int y, int cx, int cy) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // The source rectangle of IPicture runs from the bottom up, so it starts at the full height
    // and extends by the negative height; a positive one would turn the picture over.
    return SUCCEEDED(picture->Render(dc, x, y, cx, cy, 0, height, width, -height, nullptr));
}

}  // namespace

PictureFrame::~PictureFrame() {
    ReleasePicture(picture);
}

// Emptying the source keeps one owner for each reference; otherwise the picture would be released
// twice when the frame vector moves its elements.
PictureFrame::PictureFrame(PictureFrame&& other) noexcept
    : picture(std::exchange(other.picture, nullptr)),
      size(other.size),
      offset(other.offset),
      delay(other.delay),
      disposal(other.disposal) {}

PictureFrame& PictureFrame::operator=(PictureFrame&& other) noexcept {
    // Moving a frame onto itself would release the very picture it is about to keep.
    if (this != &other) {
        ReleasePicture(picture);
        picture = std::exchange(other.picture, nullptr);
        size = other.size;
        offset = other.offset;
        delay = other.delay;
        disposal = other.disposal;
    }
    return *this;
}

// What the drawing thread needs, kept apart from CPictureEx so that a thread outliving its stop
// still has valid frames and a canvas. The last shared_ptr to go destroys it, on whichever thread
// that happens.
struct CPictureEx::Stage {
    ~Stage() {
        if (canvas != nullptr) {
            // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
            // first.
            SelectObject(canvas, canvasOld);
            DeleteDC(canvas);
            DeleteObject(canvasBitmap);
        }
    }

    // Copies the canvas from the origin to the target's top-left corner, at most the target's size.
    bool CopyToWindow() const {
        // False means only that the window gave no DC, which the thread takes as its cue to end. A
        // 200 x 50 picture in a target 150 wide and 80 high copies 150 x 50 pixels.
        HDC dc = GetDC(host);
        if (dc == nullptr) {
            return false;
        }
        BitBlt(dc, target.left, target.top, std::min<int>(size.cx, target.Width()),
               std::min<int>(size.cy, target.Height()), canvas, origin.x, origin.y, SRCCOPY);
        ReleaseDC(host, dc);
        return true;
    }

    // Filled while loading and left alone once a thread runs, which is why the thread reads it
    // without a lock.
    std::vector<PictureFrame> frames;
    HDC canvas = nullptr;
    HBITMAP canvasBitmap = nullptr;
    HGDIOBJ canvasOld = nullptr;
    COLORREF fill = RGB(255, 255, 255);
    // Set by the user-interface thread before the drawing thread starts; read by it alone after.
    HWND host = nullptr;
    CRect target{0, 0, 0, 0};
    CPoint origin{0, 0};
    CSize size{0, 0};
    HANDLE stopEvent = nullptr;
    FrameHook hook;
    // Set by StopAnimation and never cleared in this file; Unload supplies a fresh stage instead.
    // Atomic because both threads use it at once.
    std::atomic<bool> stopRequested{false};
};

// The event is manual-reset: it stays signalled until StopAnimation resets it, so a thread busy
// drawing still finds it at its next wait.
CPictureEx::CPictureEx()
    : m_hStopEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_pStage(std::make_shared<Stage>()) {}

// Unload stops the thread before the event it waits on is closed.
CPictureEx::~CPictureEx() {
    Unload();
    CloseHandle(m_hStopEvent);
}

bool CPictureEx::LoadFromFile(LPCTSTR path) {
    HGLOBAL block = nullptr;
    DWORD length = 0;
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        ULONGLONG size = file.GetLength();
        // The parser keeps lengths and offsets in int, so anything longer could not be addressed.
        if (size > 0x7FFFFFFF) {
            return false;
        }
        length = static_cast<DWORD>(size);
        block = GlobalAlloc(GMEM_MOVEABLE, length);
        if (block == nullptr) {
            return false;
        }
        // A short read counts as a failure; the rest of the block would hold undefined bytes.
        if (file.Read(GlobalLock(block), length) != length) {
            GlobalUnlock(block);
            GlobalFree(block);
            return false;
        }
        GlobalUnlock(block);
    } catch (const CFileException&) {
        // Reached with a block when reading threw, and with none when opening the file did.
        if (block != nullptr) {
            GlobalFree(block);
        }
        return false;
    }
    bool loaded = LoadFromBlock(block, length);
    // LoadFromBlock never takes the block over, so it is freed here whatever the result.
    GlobalFree(block);
    return loaded;
}

// The previous picture is dropped first, so a failed load leaves none behind. The block stays the
// caller's and is locked only while the GIF parser holds pointers into it.
bool CPictureEx::LoadFromBlock(HGLOBAL block, DWORD length) {
    Unload();
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(block));
    if (data == nullptr || length > 0x7FFFFFFF) {
        GlobalUnlock(block);
        return false;
    }
    m_pGifData = data;
    m_nGifLength = static_cast<int>(length);
    // The length test comes first because the comparisons read six bytes.
    m_bGif = length >= 6 && std::memcmp(data, "GIF", 3) == 0 &&
             (std::memcmp(data + 3, "87a", 3) == 0 || std::memcmp(data + 3, "89a", 3) == 0);
    if (!m_bGif) {
        GlobalUnlock(block);
        m_pGifData = nullptr;
        return LoadStill(block, length, true);
    }
    bool loaded = LoadGif();
    // Success without frames is how LoadGif reports a single frame; the whole block then goes to
    // LoadStill, while the size stays that of the logical screen.
    bool single = loaded && m_pStage->frames.empty();
    m_pGifData = nullptr;
    m_pScreenDesc = nullptr;
    GlobalUnlock(block);
    if (single) {
        loaded = LoadStill(block, length, false);
    }
    if (!loaded) {
        m_bGif = false;
    }
    return loaded;
}

// True with the frames appended, or with none when the data holds a single frame.
bool CPictureEx::LoadGif() {
    // The header, the screen descriptor and the global colour table must all be there.
    if (m_nGifLength < kHeaderBytes) {
        return false;
    }
    // The descriptor follows the six signature bytes: width, height, then the packed byte at
    // offset 4 that gives the size of the global colour table.
    m_pScreenDesc = m_pGifData + 6;
    m_nPaletteBytes = ColourTableBytes(m_pScreenDesc[4]);
    if (m_nGifLength < kHeaderBytes + m_nPaletteBytes) {
        return false;
    }
    const int width = Word(m_pScreenDesc);
    const int height = Word(m_pScreenDesc + 2);
    // The product is taken in 64 bits before it is compared.
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels) {
        return false;
    }
    m_szImage = CSize(width, height);

    m_nParsePos = kHeaderBytes + m_nPaletteBytes;
    int count = 0;
    // Counting first spares a GIF of one frame the cutting apart. The count ends at the trailer or
    // at the first damaged block, so the frames before the damage still play.
    while (SkipFrameBlocks()) {
        ++count;
    }
    if (count <= 1) {
        return count == 1;
    }
    // The second pass starts again at the first block after the global colour table.
    m_nParsePos = kHeaderBytes + m_nPaletteBytes;
    for (;;) {
        PictureFrame frame;
        HGLOBAL one = ExtractFrame(frame);
        if (one == nullptr) {
            break;
        }
        // The stream frees the frame's block with its last reference.
        frame.picture = LoadPicture(one, static_cast<DWORD>(GlobalSize(one)), true);
        // A frame that cannot be decoded is left out and the others are kept.
        if (frame.picture != nullptr) {
            m_pStage->frames.push_back(std::move(frame));
        }
    }
    return !m_pStage->frames.empty();
}

// sizeFromPicture is false for a GIF, whose size LoadGif has already set.
bool CPictureEx::LoadStill(HGLOBAL block, DWORD length, bool sizeFromPicture) {
    m_pStill = LoadPicture(block, length, false);
    if (m_pStill == nullptr) {
        return false;
    }
    if (sizeFromPicture) {
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        m_pStill->get_Width(&width);
        m_pStill->get_Height(&height);
        HDC dc = GetDC(m_hHostWnd);
        // OLE sizes are in hundredths of a millimetre, 2540 to the inch: a width of 5080 at 96 dpi
        // becomes 5080 * 96 / 2540 = 192 pixels.
        m_szImage = CSize(MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), 2540),
                          MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), 2540));
        ReleaseDC(m_hHostWnd, dc);
    }
    return true;
}

// Looks without moving the position. The end of the data and an unfamiliar byte both give Unknown,
// for which BlockLength returns -1, so the walks over the blocks stop there.
CPictureEx::BlockKind CPictureEx::PeekBlockKind() const {
    if (m_nParsePos >= m_nGifLength) {
        return BlockKind::Unknown;
    }
    switch (m_pGifData[m_nParsePos]) {
        case kImage:
            return BlockKind::Image;
        case kTrailer:
            return BlockKind::Trailer;
        case kExtension:
            if (m_nParsePos + 1 >= m_nGifLength) {
                return BlockKind::Unknown;
            }
            switch (m_pGifData[m_nParsePos + 1]) {
                case 0xFF:
                    return BlockKind::Application;
                case 0xFE:
                    return BlockKind::Comment;
                case 0xF9:
                    return BlockKind::GraphicControl;
                case 0x01:
                    return BlockKind::PlainText;
                default:
                    return BlockKind::Unknown;
            }
        default:
            return BlockKind::Unknown;
    }
}

// Adds up sub-blocks, each a length byte and that many bytes, up to and including the zero that
// ends them: 03 a b c 02 d e 00 gives 4 + 3 + 1 = 8. A length that leads past the data is caught
// on the next round and gives -1.
int CPictureEx::ChainLength(int offset) const {
    int pos = offset;
    for (;;) {
        if (pos >= m_nGifLength) {
            return -1;
        }
        const int size = m_pGifData[pos];
        pos += size + 1;
        if (size == 0) {
            return pos - offset;
        }
    }
}

// The length of the whole block at the parse position, or -1 when it is unknown or cut short. The
// position does not move.
int CPictureEx::BlockLength() const {
    // The fixed part of each kind, then its sub-blocks.
    int fixed = 0;
    switch (PeekBlockKind()) {
        case BlockKind::Application:
            fixed = 14;
            break;
        case BlockKind::Comment:
            fixed = 2;
            break;
        case BlockKind::PlainText:
            fixed = 15;
            break;
        case BlockKind::GraphicControl:
            // This block has a fixed size, its terminator included, so no chain is followed;
            // ExtractFrame relies on all eight bytes being there.
            return m_nGifLength - m_nParsePos >= 8 ? 8 : -1;
        case BlockKind::Trailer:
            return 1;
        case BlockKind::Image:
            // The descriptor's packed field (offset 9) says whether a local colour table follows.
            if (m_nGifLength - m_nParsePos < 10) {
                return -1;
            }
            // The separator, nine descriptor bytes and the code size byte after the table make 11.
            // With a packed byte of 0x81 the local table adds 12, so the sub-blocks start at 23.
            fixed = 11 + ColourTableBytes(m_pGifData[m_nParsePos + 9]);
            break;
        case BlockKind::Unknown:
            return -1;
    }
    if (m_nGifLength - m_nParsePos < fixed) {
        return -1;
    }
    const int chain = ChainLength(m_nParsePos + fixed);
    return chain < 0 ? -1 : fixed + chain;
}

// Success moves on by at least one byte, which is what makes the loops over blocks end.
bool CPictureEx::SkipBlock() {
    const int length = BlockLength();
    if (length < 0 || length > m_nGifLength - m_nParsePos) {
        return false;
    }
    m_nParsePos += length;
    return true;
}

// Passes one frame: leading application and comment blocks, an optional graphic control, then an
// image or plain text. It must accept the same sequences as ExtractFrame, or the count and the
// frames cut out would disagree. On false the position may already have moved.
bool CPictureEx::SkipFrameBlocks() {
    BlockKind kind = PeekBlockKind();
    while (kind == BlockKind::Application || kind == BlockKind::Comment) {
        if (!SkipBlock()) {
            return false;
        }
        kind = PeekBlockKind();
    }
    if (kind == BlockKind::GraphicControl) {
        if (!SkipBlock()) {
            return false;
        }
        for (kind = PeekBlockKind(); kind != BlockKind::Image && kind != BlockKind::PlainText;
             kind = PeekBlockKind()) {
            // The trailer has a valid length of 1, so without its own test SkipBlock would step
            // over the end of the GIF.
            if (kind == BlockKind::Trailer || !SkipBlock()) {
                return false;
            }
        }
    }
    if (kind != BlockKind::Image && kind != BlockKind::PlainText) {
        return false;
    }
    return SkipBlock();
}

// Builds a complete one-frame GIF from the header with the global colour table, the frame's own
// blocks and a trailer, and leaves the position behind the frame. The caller owns the block; null
// means the end, damage or no memory.
HGLOBAL CPictureEx::ExtractFrame(PictureFrame& frame) {
    BlockKind kind = PeekBlockKind();
    while (kind == BlockKind::Application || kind == BlockKind::Comment) {
        if (!SkipBlock()) {
            return nullptr;
        }
        kind = PeekBlockKind();
    }
    // Taken before the graphic control, so the copy keeps it and with it the frame's transparency.
    const int start = m_nParsePos;
    // -1 marks a frame without a graphic control, which the thread tells apart from a stated delay
    // of 0.
    frame.delay = -1;
    frame.disposal = 0;
    if (kind == BlockKind::GraphicControl) {
        if (BlockLength() < 0) {
            return nullptr;
        }
        const BYTE* control = m_pGifData + m_nParsePos;
        frame.delay = Word(control + 4);
        // The disposal sits in bits 2 to 4: a packed byte of 0x0D gives 3. The delay before it is
        // in hundredths of a second.
        frame.disposal = (control[3] >> 2) & 7;
        SkipBlock();
        for (kind = PeekBlockKind(); kind != BlockKind::Image && kind != BlockKind::PlainText;
             kind = PeekBlockKind()) {
            if (kind == BlockKind::Trailer || !SkipBlock()) {
                return nullptr;
            }
        }
    }
    if (kind != BlockKind::Image && kind != BlockKind::PlainText) {
        return nullptr;
    }
    const int length = BlockLength();
    if (length < 0 || length > m_nGifLength - m_nParsePos) {
        return nullptr;
    }
    // Plain text carries no image descriptor, so its frame keeps the default offset and size.
    if (kind == BlockKind::Image) {
        const BYTE* descriptor = m_pGifData + m_nParsePos;
        frame.offset = POINT{Word(descriptor + 1), Word(descriptor + 3)};
        frame.size = SIZE{Word(descriptor + 5), Word(descriptor + 7)};
    }
    m_nParsePos += length;

    const int head = kHeaderBytes + m_nPaletteBytes;
    const int body = m_nParsePos - start;
    // With a 768-byte colour table and 500 bytes of blocks this is 13 + 768 + 500 + 1 = 1282, the
    // last byte being the trailer.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(head) + body + 1);
    if (block == nullptr) {
        return nullptr;
    }
    BYTE* out = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(out, m_pGifData, head);
    std::memcpy(out + head, m_pGifData + start, body);
    out[head + body] = kTrailer;
    GlobalUnlock(block);
    return block;
}

bool CPictureEx::IsMultiFrame() const {
    return m_bGif && m_pStage->frames.size() > 1;
}

// Only stores the handle and the part. They take effect when MakeCanvas runs, once for each stage,
// so call this before the first Draw after loading and keep the bitmap alive until then.
void CPictureEx::SetBackground(HBITMAP bitmap, CRect part) {
    m_hBackBitmap = bitmap;
    m_rcBackPart = part;
}

bool CPictureEx::MakeCanvas(int cx, int cy) {
    HDC window = GetDC(m_hHostWnd);
    if (window == nullptr) {
        return false;
    }
    Stage& stage = *m_pStage;
    HDC canvas = CreateCompatibleDC(window);
    // Made compatible with the window, not the new memory DC, which still holds a monochrome
    // bitmap and would yield another.
    HBITMAP bitmap = canvas != nullptr ? CreateCompatibleBitmap(window, cx, cy) : nullptr;
    if (bitmap == nullptr) {
        if (canvas != nullptr) {
            DeleteDC(canvas);
        }
        ReleaseDC(m_hHostWnd, window);
        return false;
    }
    // Stored only once both exist, so the stage's destructor has either everything to undo or
    // nothing.
    stage.canvas = canvas;
    stage.canvasBitmap = bitmap;
    stage.canvasOld = SelectObject(canvas, bitmap);
    if (m_hBackBitmap == nullptr) {
        HBRUSH brush = CreateSolidBrush(m_clrFill);
        RECT all{0, 0, cx, cy};
        FillRect(canvas, &all, brush);
        DeleteObject(brush);
    } else {
        CDC dc;
        dc.Attach(canvas);
        DrawSkinBitmap(&dc, CRect(0, 0, m_rcBackPart.Width(), m_rcBackPart.Height()), m_hBackBitmap,
                       m_rcBackPart, nullptr);
        // Without this the wrapper would delete the canvas DC as it goes out of scope.
        dc.Detach();
        // Over a background bitmap, frames of disposal 2 are cleared to the button face colour;
        // the bitmap itself is not drawn again.
        m_clrFill = GetSysColor(COLOR_BTNFACE);
    }
    stage.fill = m_clrFill;
    ReleaseDC(m_hHostWnd, window);
    return true;
}

// Returns true only when a still picture reached the window; starting an animation, or finding one
// started, gives false.
bool CPictureEx::Draw(HWND hwnd, CRect target, int x, int y) {
    m_ptCanvasOrigin = CPoint(x, y);
    if (m_pStage->canvas == nullptr) {
        MakeCanvas(m_szImage.cx, m_szImage.cy);
    }
    m_rcTarget = target;
    m_hHostWnd = hwnd;
    m_bPaintPending = false;
    Stage& stage = *m_pStage;
    if (stage.canvas == nullptr) {
        return false;
    }
    // The handle stays set until StopAnimation, even if the thread has ended by itself; until then
    // the stage is not touched here.
    if (m_hDrawThread != nullptr) {
        return false;  // the thread has the stage
    }
    stage.host = m_hHostWnd;
    stage.target = m_rcTarget;
    stage.origin = m_ptCanvasOrigin;
    stage.size = m_szImage;
    if (IsMultiFrame()) {
        stage.stopEvent = m_hStopEvent;
        stage.hook = m_frameHook;
        // The thread gets its own share through a heap copy, which it deletes itself; if no thread
        // starts, the copy is deleted here.
        auto* handed = new std::shared_ptr<Stage>(m_pStage);
        m_hDrawThread =
            CreateThread(nullptr, 0, &CPictureEx::AnimateFrames, handed, CREATE_SUSPENDED, nullptr);
        if (m_hDrawThread == nullptr) {
            delete handed;
        } else {
            // Started suspended so that m_hDrawThread is set before the first frame is drawn or
            // the hook is called.
            ResumeThread(m_hDrawThread);
        }
        return false;
    }
    m_bPaintPending = true;
    if (m_pStill == nullptr || !Render(m_pStill, stage.canvas, 0, 0, m_szImage.cx, m_szImage.cy)) {
        return false;
    }
    return stage.CopyToWindow();
}

// Works on the stage alone and never on the CPictureEx object, which may be gone before the thread
// is.
DWORD CPictureEx::AnimateFrames(LPVOID parameter) {
    std::shared_ptr<Stage> stage = std::move(*static_cast<std::shared_ptr<Stage>*>(parameter));
    delete static_cast<std::shared_ptr<Stage>*>(parameter);
    HANDLE timer = CreateWaitableTimer(nullptr, TRUE, nullptr);
    if (timer == nullptr) {
        return 0;
    }
    const HANDLE waits[] = {timer, stage->stopEvent};
    // The area a frame of disposal 3 covers, as it was before that frame.
    HDC savedDc = nullptr;
    HBITMAP saved = nullptr;
    HGDIOBJ savedOld = nullptr;
    // Clearing savedDc makes a second call harmless: it runs after a restore and again at the end,
    // for a loop left between saving and restoring.
    auto freeSaved = [&] {
        if (savedDc != nullptr) {
            SelectObject(savedDc, savedOld);
            DeleteDC(savedDc);
            DeleteObject(saved);
            savedDc = nullptr;
        }
    };
    const std::vector<PictureFrame>& frames = stage->frames;
    bool running = true;
    while (running) {
        bool passWaited = false;
        for (std::size_t i = 0; i < frames.size() && running; ++i) {
            const PictureFrame& frame = frames[i];
            const CRect area(frame.offset, frame.size);
            // What a frame of disposal 3 covers of the canvas, however large it claims to be.
            CRect covered;
            covered.IntersectRect(area, CRect(CPoint(0, 0), stage->size));
            if (frame.disposal == 3 && !covered.IsRectEmpty()) {
                savedDc = CreateCompatibleDC(stage->canvas);
                saved = CreateCompatibleBitmap(stage->canvas, area.Width(), area.Height());
                savedOld = SelectObject(savedDc, saved);
                BitBlt(savedDc, 0, 0, area.Width(), area.Height(), stage->canvas, area.left, area.top,
                       SRCCOPY);
            }
            // A failed render leaves the window as it was; without the window's DC there is
            // nowhere to draw any more.
            if (Render(frame.picture, stage->canvas, area.left, area.top, area.Width(), area.Height()) &&
                !stage->CopyToWindow()) {
                running = false;
            }
            if (!running || stage->stopRequested) {
                running = false;
                break;
            }
            // A delay of -1 holds 0 ms, 3 holds 100, 7 holds 70, and 2000 would be 20000 but is
            // cut to 10000.
            DWORD hold = frame.delay < 0 ? 0
                         : frame.delay < 5
                             ? kShortDelayMs
                             : std::min<DWORD>(static_cast<DWORD>(frame.delay) * 10, kLongestHoldMs);
            passWaited = passWaited || hold > 0;
            // Frames without delays draw together, but a whole pass of them must not spin.
            if (i + 1 == frames.size() && !passWaited) {
                hold = kShortDelayMs;
            }
            if (hold > 0) {
                // A negative due time is relative, in units of 100 ns: 70 ms becomes -700000. The
                // timer is set before the hook runs, so the hook's time counts towards the hold.
                LARGE_INTEGER due{-static_cast<LONGLONG>(hold) * 10000};
                SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
            }
            if (stage->hook) {
                stage->hook(static_cast<int>(i), hold);
            }
            // A stop event closed under a thread that outlived its stop ends it too.
            if ((hold > 0 && WaitForMultipleObjects(2, waits, FALSE, kLongestHoldMs) == WAIT_FAILED) ||
                stage->stopRequested) {
                running = false;
                break;
            }
            // Disposal changes the canvas only; the window shows the result together with the next
            // frame. Values other than 2 and 3 leave the frame standing for the next one to draw
            // over.
            if (frame.disposal == 2) {
                HBRUSH brush = CreateSolidBrush(stage->fill);
                FillRect(stage->canvas, &area, brush);
                DeleteObject(brush);
            } else if (frame.disposal == 3 && savedDc != nullptr) {
                BitBlt(stage->canvas, area.left, area.top, area.Width(), area.Height(), savedDc, 0, 0,
                       SRCCOPY);
                freeSaved();
            }
        }
    }
    freeSaved();
    CloseHandle(timer);
    return 0;
}

// Blocks the caller until the thread ends or the wait runs out, so a frame hook that waits for the
// calling thread would delay it by the full time. Without a thread it only sets the flags.
void CPictureEx::StopAnimation() {
    m_bPaintPending = true;
    // Set before the event, so a thread woken by it finds the request already there.
    m_pStage->stopRequested = true;
    SetEvent(m_hStopEvent);
    if (m_hDrawThread != nullptr) {
        // A thread that does not end in time keeps its own share of the stage.
        WaitForSingleObject(m_hDrawThread, kStopWaitMs);
        CloseHandle(m_hDrawThread);
        m_hDrawThread = nullptr;
    }
    // Left signalled, the event would end every hold of the next animation at once. A late thread
    // still sees the flag in its own stage.
    ResetEvent(m_hStopEvent);
}

// Stopping comes first because the thread may be drawing from the frames. The canvas goes with the
// old stage, while the background, the fill colour and the frame hook stay for the next picture.
void CPictureEx::Unload() {
    StopAnimation();
    ReleasePicture(m_pStill);
    // A new stage, its stop flag clear; the old one goes with the last of its users.
    m_pStage = std::make_shared<Stage>();
    m_pGifData = nullptr;
    m_pScreenDesc = nullptr;
    m_bGif = false;
    m_nPaletteBytes = 0;
    m_nParsePos = 0;
    m_nGifLength = 0;
}
