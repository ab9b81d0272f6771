// A picture file shown in a rectangle of a host window, animated when it is a GIF of several
// frames. The picture is composed on a canvas of its own size, first filled with the part of the
// skin background under it, so transparent pixels show the skin. A GIF is taken apart here into
// one small GIF per frame; every frame and every other format is decoded by the OLE picture
// loader. An animation is played by a drawing thread of its own, on a waitable timer, until the
// picture is stopped; a still picture is drawn at every paint of the host.
//
// The host calls SetBackground, LoadFromFile, then at each paint Draw while NeedsPaint holds.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/WinTypes.h"
#include "platform/gdiplus/OlePicture.h"

// One frame of an animated GIF.
struct PictureFrame {
    PictureFrame() = default;
    ~PictureFrame();
    PictureFrame(PictureFrame&& other) noexcept;
    PictureFrame& operator=(PictureFrame&& other) noexcept;

    IPicture* picture = nullptr;  // owned: the frame as a one-frame GIF
    SIZE size{0, 0};              // from its image descriptor
    POINT offset{0, 0};           // its place in the logical screen
    int delay = -1;               // hundredths of a second; -1 without a graphic control extension
    int disposal = 0;
};

class CPictureEx {
public:
    // Each frame the drawing thread has drawn, with how long it then holds it (0: not at all).
    using FrameHook = std::function<void(int frame, DWORD holdMs)>;

    CPictureEx();
    virtual ~CPictureEx();
    CPictureEx(const CPictureEx&) = delete;
    CPictureEx& operator=(const CPictureEx&) = delete;

    // True when a picture or at least one frame was loaded.
    bool LoadFromFile(LPCTSTR path);
    bool LoadFromBlock(HGLOBAL block, DWORD length);
    // The background bitmap (not owned) and its part under the picture, used by the next canvas.
    void SetBackground(HBITMAP bitmap, CRect part);
    bool NeedsPaint() const { return m_bPaintPending; }
    // Draws a still picture, or starts the animation (false then). (x, y) is the canvas point
    // copied to the target's top-left corner.
    bool Draw(HWND hwnd, CRect target, int x, int y);
    void Unload();
    bool IsMultiFrame() const;

    // Tests: reports from the drawing thread; set before the animation starts.
    void SetFrameHook(FrameHook hook) { m_frameHook = std::move(hook); }

private:
    // What the drawing thread works with: the frames, the canvas and where it goes. Shared with
    // the thread, so that whichever of the two ends last frees it, even when the thread outlives
    // the wait for it to stop.
    struct Stage;

    enum class BlockKind { Application, Comment, GraphicControl, PlainText, Image, Trailer, Unknown };

    BlockKind PeekBlockKind() const;
    // The length of the block at the parse position; -1 when it does not lie in the data.
    int BlockLength() const;
    // The length of the sub-block chain at offset, its terminator included; -1 past the end.
    int ChainLength(int offset) const;
    bool SkipBlock();
    bool SkipFrameBlocks();
    // A one-frame GIF in a new block, its frame's fields in frame; NULL when no frame is left.
    HGLOBAL ExtractFrame(PictureFrame& frame);
    bool LoadGif();
    bool LoadStill(HGLOBAL block, DWORD length, bool sizeFromPicture);
    bool MakeCanvas(int cx, int cy);
    void StopAnimation();
    static DWORD AnimateFrames(LPVOID parameter);

    bool m_bPaintPending = true;
    CSize m_szImage{0, 0};
    COLORREF m_clrFill = RGB(255, 255, 255);
    int m_nGifLength = 0;
    int m_nParsePos = 0;
    int m_nPaletteBytes = 0;
    bool m_bGif = false;
    HWND m_hHostWnd = nullptr;
    CRect m_rcTarget{0, 0, 0, 0};
    CRect m_rcBackPart{0, 0, 0, 0};
    CPoint m_ptCanvasOrigin{0, 0};
    HBITMAP m_hBackBitmap = nullptr;
    HANDLE m_hDrawThread = nullptr;
    HANDLE m_hStopEvent = nullptr;
    IPicture* m_pStill = nullptr;
    const BYTE* m_pGifData = nullptr;
    const BYTE* m_pScreenDesc = nullptr;
    std::shared_ptr<Stage> m_pStage;
    FrameHook m_frameHook;
};
