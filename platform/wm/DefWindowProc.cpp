/*
 * Gives the default answer to window messages a window procedure does not handle itself. Mouse
 * hits on the frame become WM_SYSCOMMAND, and that becomes WM_CLOSE or a ShowWindow call; going
 * through messages lets the window's own procedure step in at each stage. Texts and icons are kept
 * in the window's record, and the frame's geometry and painting come from CFramePainter.
 */
#include <algorithm>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/gdi/Gdi.h"
#include "platform/wm/FramePainter.h"
#include "platform/wm/NonClientTracker.h"
#include "platform/wm/WindowManager.h"

namespace {

// The maximums keep a window smaller than its frame from getting an inverted client area: left 0,
// right 5 and insets of 4 give left 4 and right 4, which is empty.
void DeflateByFrame(RECT& rect, const WindowRecord& w) {
    CRect insets = DefaultFrameInsets(w.style, w.exStyle);
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right = std::max(rect.left, rect.right - insets.right);
    rect.bottom = std::max(rect.top, rect.bottom - insets.bottom);
}

LRESULT HitTest(const WindowRecord& w, POINT screen) {
    CPoint p(screen.x, screen.y);
    // From here the point is relative to the window's corner, as are w.client and the caption
    // rectangles.
    p -= CWindowManager::WindowOrigin(w) - CPoint(0, 0);
    if (!CRect(0, 0, w.rect.Width(), w.rect.Height()).PtInRect(p)) {
        return HTNOWHERE;
    }
    if (w.client.PtInRect(p)) {
        return HTCLIENT;
    }
    if (CFramePainter::CaptionBand(w).PtInRect(p)) {
        // Without a system menu there is no close box, so the minimize box takes position 0
        // instead of 1. PaintCaption chooses the positions in the same way, and the two must
        // agree.
        bool close = (w.style & WS_SYSMENU) != 0;
        if (close && CFramePainter::CaptionBox(w, 0).PtInRect(p)) {
            return HTCLOSE;
        }
        if ((w.style & WS_MINIMIZEBOX) != 0 && CFramePainter::CaptionBox(w, close ? 1 : 0).PtInRect(p)) {
            return HTMINBUTTON;
        }
        return HTCAPTION;
    }
    return HTBORDER;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowManager& wm = CWindowManager::Instance();
    // Holding the pointer keeps the record in memory when a nested message or DestroyWindow ends
    // the window.
    WindowPtr w = wm.Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_NCCALCSIZE:
            // A nonzero wParam means that lParam points to NCCALCSIZE_PARAMS, whose first
            // rectangle is the one to shrink; otherwise it points to a bare RECT.
            if (wParam != 0) {
                DeflateByFrame(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0], *w);
            } else {
                DeflateByFrame(*reinterpret_cast<RECT*>(lParam), *w);
            }
            return 0;
        case WM_NCHITTEST:
            return HitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The pair draws nothing itself, but in Win32 it is what clears the update region;
            // without it WM_PAINT would be asked for again.
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND: {
            // A class without a brush erases nothing.
            HBRUSH brush = w->cls->info.hbrBackground;
            if (brush == nullptr) {
                return 0;
            }
            RECT client = CWindowManager::ClientArea(*w);
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            // Nonzero tells the sender that the background has been erased.
            return 1;
        }
        case WM_NCPAINT:
            CFramePainter::Paint(*w);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_NCLBUTTONDOWN:
            if (w->IsChild()) {
                return 0;
            }
            if (wParam == HTCAPTION) {
                // A press on the caption starts a move, while a press on a box sends its command
                // only when PressBox returns true.
                CNonClientTracker::Move(hwnd);
            } else if ((wParam == HTCLOSE || wParam == HTMINBUTTON) &&
                       CNonClientTracker::PressBox(hwnd, static_cast<int>(wParam))) {
                SendMessage(hwnd, WM_SYSCOMMAND, wParam == HTCLOSE ? SC_CLOSE : SC_MINIMIZE, 0);
            }
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION && !w->IsChild()) {
                SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are not part of it: 0xF012 counts as SC_MOVE,
            // 0xF010.
            switch (wParam & 0xFFF0u) {
                case SC_CLOSE:
                    // Asks first: a window that handles WM_CLOSE can stay open, and the default
                    // above destroys it.
                    SendMessage(hwnd, WM_CLOSE, 0, 0);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(hwnd, SW_MINIMIZE);
                    break;
                case SC_MAXIMIZE:
                    ShowWindow(hwnd, SW_MAXIMIZE);
                    break;
                case SC_RESTORE:
                    ShowWindow(hwnd, SW_RESTORE);
                    break;
                case SC_MOVE:
                    CNonClientTracker::Move(hwnd);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            // The system's colours: fields on the window colour, everything else on the face.
            const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
            const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
            auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(background));
            // The brush has the same colour as the text background, so the text does not stand out
            // in a box of its own.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        }
        case WM_MOUSEWHEEL:
            // Climbs one parent at a time as long as the procedures pass the message on to here,
            // and ends with 0 at a window that is no child.
            return w->IsChild() ? SendMessage(w->parent->hwnd, message, wParam, lParam) : 0;
        case WM_SETTEXT:
            w->text = reinterpret_cast<const char*>(lParam);
            // The title shows in the caption.
            if (HasCaption(w->style) && CWindowManager::IsShown(*w)) {
                // Marks the frame for a later repaint instead of painting it now.
                w->framePending = true;
            }
            return TRUE;
        case WM_GETTEXT: {
            auto n = static_cast<std::size_t>(wParam);
            auto* buffer = reinterpret_cast<char*>(lParam);
            if (n == 0 || buffer == nullptr) {
                return 0;
            }
            // One byte is held back for the closing zero: a buffer of 10 asks for at most 9 bytes
            // of text.
            std::size_t length = Gbk::CutLength(w->text.str(), n - 1);
            std::memcpy(buffer, w->text.GetString(), length);
            buffer[length] = '\0';
            return static_cast<LRESULT>(length);
        }
        case WM_GETTEXTLENGTH:
            return w->text.GetLength();
        case WM_SETICON: {
            // A wParam other than ICON_BIG means the small icon. The old handle goes back to the
            // sender and is not destroyed here.
            HICON& slot = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
        default:
            return 0;
    }
}
