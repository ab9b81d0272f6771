// One top-level window's X window. It remembers what it last told the X server (place and size,
// map state, title, band, shape, opacity) and the pixels it last sent, so that bringing it up to
// date sends only what changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/gdi/RegionData.h"
#include "platform/wm/WindowRecord.h"

class CX11Display;

class CX11Window {
public:
    // Made unmapped at the window's place.
    CX11Window(CX11Display& display, const WindowRecord& window);
    ~CX11Window();
    CX11Window(const CX11Window&) = delete;
    CX11Window& operator=(const CX11Window&) = delete;

    unsigned long Id() const { return m_id; }
    HWND Hwnd() const { return m_hwnd; }
    void* InputContext() const { return m_inputContext; }
    bool IsMapped() const { return m_state == MapState::Mapped; }
    bool IsExposed() const { return IsMapped() && m_exposed; }

    // Tells the X server what changed of the window since the last time; ownerId is the X window
    // of its owner (0 for none).
    void Update(const WindowRecord& window, unsigned long ownerId);
    // Sends the pixels of the surface that changed since they were last sent, and those an
    // exposure asked for.
    void Push(WindowRecord& window);
    void SetCursor(unsigned long cursor);

    // The server uncovered a part of the X window (window coordinates).
    void Exposed(const CRect& area);
    // The X window was mapped or unmapped: true when that was not the answer to one of this
    // window's own requests, but another client's doing (the window manager's).
    bool MappedByOthers(unsigned long serial);
    bool UnmappedByOthers(unsigned long serial);
    // The X window is now at this screen point: true when another client moved it there (the
    // window manager placing it), not when it answers this window's own requests.
    bool MovedByOthers(unsigned long serial, POINT position);

private:
    enum class MapState { Withdrawn, Mapped, Iconic };

    void SetGeometry(const CRect& rect);
    void SetTitle(const CString& text);
    void SetTopmost(bool topmost);
    void SetOpacity(BYTE alpha);
    void SetShape(const std::optional<CRegionData>& region);
    void SetState(MapState state);
    void ChangeWmState(bool add, unsigned long property);

    CX11Display& m_display;
    HWND m_hwnd;
    unsigned long m_id = 0;
    void* m_gc = nullptr;
    void* m_inputContext = nullptr;
    bool m_ownerSet = false;

    CRect m_rect;
    unsigned long m_geometrySerial = 0;  // the request that last moved or sized the X window
    CString m_title;
    bool m_topmost = false;
    BYTE m_opacity = 255;
    std::optional<CRegionData> m_shape;
    MapState m_state = MapState::Withdrawn;
    unsigned long m_stateSerial = 0;  // the request that last changed the map state
    bool m_exposed = false;

    // The pixels as the server has them, the size of the surface.
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_sent;
    CRect m_damage;  // window coordinates, sent again whatever the pixels say
};
