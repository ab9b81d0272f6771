#include "platform/wm/LayerClass.h"

#include "platform/wm/Window.h"

void RegisterLayerClass(const char* name, WNDPROC proc, UINT style, HBRUSH background) {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, name, &wc)) {
        return;
    }
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}
