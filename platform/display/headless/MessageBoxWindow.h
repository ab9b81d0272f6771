// A message box as the screen shows it: a captioned window centred on the screen with the text's
// lines and the box's buttons (OK, OK and Cancel, Yes and No, Yes, No and Cancel), the default
// button framed. It only shows the box; who answers it is the presenter's business.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/wm/Window.h"

class CMessageBoxWindow {
public:
    // Shown above the owner's top-level window, without taking the activation, and painted.
    CMessageBoxWindow(HWND owner, const char* text, const char* caption, UINT type);
    ~CMessageBoxWindow();
    CMessageBoxWindow(const CMessageBoxWindow&) = delete;
    CMessageBoxWindow& operator=(const CMessageBoxWindow&) = delete;

private:
    struct Button {
        CRect rect;  // client coordinates
        const char* label;
        int answer;
    };

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    HWND m_hwnd = nullptr;
    HFONT m_font;
    std::vector<CString> m_lines;
    std::vector<Button> m_buttons;
    std::size_t m_default = 0;
};
