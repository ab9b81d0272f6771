// A message box as the layer draws it: a captioned window centred on the screen with the text's
// lines and the box's buttons (OK, OK and Cancel, Yes and No, Yes, No and Cancel), the button
// with the focus framed, the default one at first. Run waits for the user where the screen has
// one: a click on a button, Enter for the framed button, Tab to the next one, Escape or the close
// box for Cancel (OK where it is the only button; a Yes/No box has no way out but its buttons).
// Without a user it runs what waits already and takes the default button.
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

    // The answer: IDOK, IDCANCEL, IDYES or IDNO.
    int Run(bool waitForUser);

    // The box a window is, or NULL; for those who act as the user.
    static const CMessageBoxWindow* FromHandle(HWND hwnd);
    std::size_t ButtonCount() const { return m_buttons.size(); }
    // In the box's client coordinates.
    CRect ButtonRect(std::size_t index) const { return m_buttons[index].rect; }

private:
    struct Button {
        CRect rect;
        const char* label;
        int answer;
    };

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    // The button under a client point, or -1.
    int ButtonAt(POINT point) const;
    void Choose(int answer);
    void Focus(std::size_t index);
    // What Escape and the close box give, 0 when the box has no such way out.
    int CancelAnswer() const;

    HWND m_hwnd = nullptr;
    HWND m_owner = nullptr;
    HFONT m_font;
    std::vector<CString> m_lines;
    std::vector<Button> m_buttons;
    std::size_t m_focus = 0;
    int m_pressed = -1;
    int m_answer = 0;
};
