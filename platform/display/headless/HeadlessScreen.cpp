/*
 * Plays the part of a monitor, a mouse and a keyboard in memory. Injected input goes into the
 * input manager's queue and does nothing until a message loop runs, so a caller that presses or
 * types must let messages run before it looks at the result. Pictures are built at the time of
 * asking, from the surfaces the windows have drawn, painted bottom to top over the desktop colour.
 * A message box has its answer settled before it is recorded, and then runs a bounded loop so that
 * waiting messages, paints among them, are handled while the box is up.
 */
#include "platform/display/headless/HeadlessScreen.h"

#include <algorithm>

#include "platform/base/DebugOutput.h"
#include "platform/display/headless/MessageBoxWindow.h"
#include "platform/gdi/PngWriter.h"
#include "platform/mfc/ChooserDialog.h"
#include "platform/wm/WindowDc.h"

namespace {

// Bounds the loop under a message box, should the windows keep posting to themselves.
constexpr int kMaxDeliveredUnderABox = 10000;

constexpr CSurface::Pixel kDesktop = CSurface::FromColorRef(RGB(58, 110, 165));

// Mixes each of the three colour bytes by alpha out of 255; adding 127 before the division rounds
// to the nearest value. With 200 over 100 at alpha 128 the sum is 25600 + 12700 + 127 = 38427,
// which gives 150. The top byte of the result stays 0.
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
    // The shape starts at the surface's own size, so the copy below never reads outside the
    // surface, and is cut by the region while both are in window coordinates. Only then is it
    // moved to the screen.
    CRegionData shape(CRect(0, 0, surface->Width(), surface->Height()));
    if (w.region.has_value()) {
        shape = CRegionData::Combine(shape, *w.region, RGN_AND);
    }
    shape.Offset(w.rect.left, w.rect.top);
    const bool blended = (w.exStyle & WS_EX_LAYERED) != 0 && (w.layeredFlags & LWA_ALPHA) != 0;
    const unsigned alpha = blended ? w.alpha : 255;
    CSurfaceLock lock(surface.get());
    // Clipping to the screen keeps the rows and columns valid for a window that lies partly
    // outside it.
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

CSize CHeadlessScreen::Size() const {
    return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

std::vector<HWND> CHeadlessScreen::Windows() const {
    std::vector<HWND> windows;
    const auto& tops = CWindowManager::Instance().TopLevels();
    // The manager lists top-level windows from the top down; walking backwards gives the
    // bottom-to-top order that Compose paints in.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (CWindowManager::IsShown(**it)) {
            windows.push_back((*it)->hwnd);
        }
    }
    return windows;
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

// Queues two plain clicks at one point; nothing here marks the second as a double click.
void CHeadlessScreen::DoubleClick(POINT screen) {
    Click(screen);
    Click(screen);
}

void CHeadlessScreen::PressKey(UINT virtualKey) {
    CInputManager::Instance().QueueKey(virtualKey, true);
    CInputManager::Instance().QueueKey(virtualKey, false);
}

void CHeadlessScreen::TypeText(const char* text) {
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        // The cast to BYTE keeps GBK bytes above 0x7F from turning negative. A two-byte character
        // arrives as two queued characters. Null text types nothing.
        CInputManager::Instance().QueueChar(static_cast<BYTE>(*p));
    }
}

int CHeadlessScreen::Show(HWND owner, const char* text, const char* caption, UINT type) {
    CMessageBoxWindow box(owner, text, caption, type);
    int answer = DefaultMessageBoxAnswer(type);
    // Recorded before the loop runs, so a box opened by a message handled below comes after this
    // one in the list.
    m_boxes.push_back(MessageBoxRecord{owner, text, caption, type, answer});
    OutputDebugString("message box: ");
    OutputDebugString(text);
    OutputDebugString("\n");
    // The box's modal loop runs what waits already, the box on the screen; nobody here answers
    // it, so it never waits for more.
    MSG msg;
    for (int i = 0; i < kMaxDeliveredUnderABox && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue here; it is posted again so that the
            // loop outside the box ends too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return answer;
}

INT_PTR CHeadlessScreen::Present(CChooserDialog& chooser) {
    return chooser.RunOnScreen(false);
}
