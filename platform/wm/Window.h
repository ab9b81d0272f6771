// The window calls: classes, the window tree, geometry, painting, messages, the loop, timers and
// input. Everything runs on the user-interface thread except PostMessage, PostThreadMessage,
// GetDC and ReleaseDC, which any thread may call.
//
// Windows draw on their top-level window's surface through the DCs of GetDC and BeginPaint (see
// WindowDc.h): a paint DC is cut to the update region as well.
#pragma once

#include "platform/wm/ScreenMetrics.h"
#include "platform/wm/WindowDefs.h"

// Classes.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);

// Creation and the tree. A child (WS_CHILD) has a parent; any other window given a parent is
// owned by that window's top-level window. Children are created below their siblings, top-level
// windows on top of their band.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                         HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menuOrId, instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The parent of a child, the owner of a WS_POPUP window, else NULL.
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
// The top child of a window; with NULL the top top-level window.
HWND GetTopWindow(HWND hwnd);
// The class name cut to n - 1 bytes; its length.
int GetClassName(HWND hwnd, LPSTR buffer, int n);
HWND GetDlgItem(HWND hwnd, int id);
int GetDlgCtrlID(HWND hwnd);
// A top-level window whose class and title match exactly; NULL matches any.
HWND FindWindow(LPCSTR className, LPCSTR windowName);

// Called with each new window before its first message (the framework attaches its objects here).
using WindowCreateHook = void (*)(HWND hwnd);
WindowCreateHook SetWindowCreateHook(WindowCreateHook hook);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// Texts are GBK; GetWindowText cuts to n - 1 bytes at a character boundary.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int n);
int GetWindowTextLength(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);

// Geometry, z-order and visibility.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Visible means WS_VISIBLE on the window and all its ancestors.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// The deepest visible, enabled window under a screen point, asked through WM_NCHITTEST.
HWND WindowFromPoint(POINT point);

#define LWA_COLORKEY 0x00000001u
#define LWA_ALPHA 0x00000002u
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

// Painting. A NULL rectangle means the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// Nothing the system draws needs a region here: region must be NULL.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// The paint DC; EndPaint deletes it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A DC on the client area, usable outside WM_PAINT and from another thread; NULL gives a DC of the
// screen that draws nothing and answers the screen's questions. Released with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// A DC on the whole window, its non-client area included, at the window's top left. UI thread;
// released with ReleaseDC.
HDC GetWindowDC(HWND hwnd);
// The window takes the region over (its handle is no longer valid) and is cut to it for drawing
// and for the mouse; NULL gives the whole rectangle back. 0 for a bad window or region.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);

// Messages and the loop. The loop serves every window of the thread: the window filter must be
// NULL and the message range 0, 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
LRESULT DispatchMessage(const MSG* msg);
BOOL TranslateMessage(const MSG* msg);

// Timers: periodic per window and id; setting a running id restarts its period. WM_TIMER goes to
// the window: proc must be NULL.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Focus, capture, mouse leave and cursors.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// The shape stays until the next SetCursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT point);
// The high bit is set while the key is down.
SHORT GetKeyState(int virtualKey);
