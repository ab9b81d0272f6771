// The common part of the layer's controls. Each control window has one object of its kind, made
// with the window (WM_NCCREATE) and deleted with it (WM_NCDESTROY); the window class's procedure
// hands every message to it. A framework object that subclasses the control sees the messages
// first and passes them on here.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/controls/ScrollBarPart.h"
#include "platform/wm/Window.h"

class CControlWindow {
public:
    virtual ~CControlWindow() = default;
    CControlWindow(const CControlWindow&) = delete;
    CControlWindow& operator=(const CControlWindow&) = delete;

    // Registers the classes of every control, once.
    static void RegisterClasses();

protected:
    explicit CControlWindow(HWND hwnd) : m_hWnd(hwnd) {}

    // The font, a new text, the focus and enabling (each draws the control again), erasing (left
    // to the paint) and painting; everything else goes to DefWindowProc.
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Paint() = 0;
    // The tail of a scrolled control's Handle: the erase fills the client with the brush that
    // background gives for the DC, the scroll-bar strip takes its non-client messages, and Handle
    // of this class the rest.
    LRESULT HandleScrolled(CScrollBarPart& bar, const std::function<HBRUSH(HDC)>& background, UINT message,
                           WPARAM wParam, LPARAM lParam);

    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }
    bool IsEnabled() const { return IsWindowEnabled(m_hWnd) != FALSE; }
    bool HasFocus() const { return GetFocus() == m_hWnd; }
    CRect Client() const;
    CString Text() const;
    // WM_COMMAND with the control's id and the code, to the parent.
    void NotifyCommand(WORD code) const;
    // WM_NOTIFY to the parent: hdr is filled in with this control and the code.
    LRESULT NotifyParent(UINT code, NMHDR& hdr) const;
    // Asks the parent for the control's colours (WM_CTLCOLOR*): the text colour and background are
    // set on dc, and the answer is the brush to fill with (a hollow brush fills nothing).
    HBRUSH CtlColor(HDC dc, UINT message) const;
    // Selects the control's font into dc and answers the one it replaced.
    HGDIOBJ SelectFont(HDC dc) const;
    // Copies a text into a caller's buffer of n bytes, cut at a character boundary and terminated.
    // Answers the length copied.
    static int CopyText(const CString& text, char* buffer, int n);

    // A memory DC with the control's font, for measuring text outside painting.
    class CFontDc {
    public:
        explicit CFontDc(const CControlWindow& control);
        ~CFontDc();
        CFontDc(const CFontDc&) = delete;
        CFontDc& operator=(const CFontDc&) = delete;
        operator HDC() const { return m_hDC; }

    private:
        HDC m_hDC;
        HGDIOBJ m_hOldFont;
    };

    // Enter, Escape and Tab that the control does not keep go to its dialog.
    bool PassDialogKey(UINT virtualKey) const;

    const HWND m_hWnd;
    HFONT m_hFont = nullptr;

private:
    using Maker = std::unique_ptr<CControlWindow> (*)(HWND);
    template <class T>
    static std::unique_ptr<CControlWindow> Make(HWND hwnd) {
        return std::make_unique<T>(hwnd);
    }
    template <class T>
    static LRESULT CALLBACK ProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return Dispatch(&Make<T>, hwnd, message, wParam, lParam);
    }
    static LRESULT Dispatch(Maker make, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
