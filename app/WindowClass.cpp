/*
 * Looks the name up first, so a class already registered under it counts as success, whatever its
 * style or brush.
 */
#include "app/WindowClass.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/WinApp.h"

bool RegisterOwnWindowClass(LPCTSTR name) {
    WNDCLASS existing;
    if (GetClassInfo(AfxGetInstanceHandle(), name, &existing)) {
        return true;
    }
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The system owns this brush, so it must not be deleted.
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    return AfxRegisterClass(&wc) != FALSE;
}
