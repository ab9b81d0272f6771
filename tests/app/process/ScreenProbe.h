// Another client of a test's X server, looking at the top-level windows the programs show there
// and acting on them as the user's pointer and keyboard would (XTest). Windows may go while they
// are looked at: errors about them are no failure.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

struct ShownWindow {
    unsigned long xid;
    CRect rect;
    // In GBK, as the programs name their windows.
    std::string title;
};

class CScreenProbe {
public:
    CScreenProbe() = default;
    ~CScreenProbe();
    CScreenProbe(const CScreenProbe&) = delete;
    CScreenProbe& operator=(const CScreenProbe&) = delete;

    bool Open(const std::string& display);
    // The mapped top-level windows, bottom first.
    std::vector<ShownWindow> Windows() const;
    std::optional<ShownWindow> Find(const std::string& title) const;
    // The screen's colour there, as RGB.
    COLORREF PixelAt(POINT point) const;
    // The screen's pixels in the rectangle (XGetImage of the root: what is on top there); null when
    // the rectangle is not on the screen.
    std::shared_ptr<CSurface> Grab(const CRect& rect) const;
    // What a raised window shows where its program has not painted since: a colour no skin uses.
    static constexpr CSurface::Pixel kUnpainted = 0x01FE03;
    // Puts the window on top of the others, as a click on it would with a window manager, and
    // clears it to kUnpainted, so that what the other window left there is never taken for its own.
    void Raise(unsigned long xid) const;
    void Click(POINT point) const;
    // The (GBK) text typed with the pointer over the point, one key a character: a character
    // without a key is given a spare key code of its own (its Unicode key symbol), which it keeps.
    void TypeAt(POINT point, const std::string& text) const;
    // Return, with the pointer over the point (keys go to the window under the pointer).
    void PressEnterAt(POINT point) const;
    // A round trip to the server.
    void Sync() const;

private:
    std::string Title(unsigned long xid) const;

    struct _XDisplay* m_display = nullptr;
    void* m_previousHandler = nullptr;
};
