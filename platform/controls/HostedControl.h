// The common part of the windowed stand-ins: reference counting, the interfaces they answer and
// the window of their own class that CWnd::CreateControl has them make. The window's messages go
// to Handle; the window goes with the control, and the control forgets a window destroyed first.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/mfc/WindowedControl.h"
#include "platform/wm/Window.h"

template <class Interface>
class CHostedControl : public CRefCounted<Interface>, public IWindowedControl {
public:
    CHostedControl(const CHostedControl&) = delete;
    CHostedControl& operator=(const CHostedControl&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == m_iid) {
            *object = static_cast<Interface*>(this);
        } else if (iid == IID_IWindowedControl) {
            *object = static_cast<IWindowedControl*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return CRefCounted<Interface>::AddRef(); }
    ULONG Release() override { return CRefCounted<Interface>::Release(); }

    HWND CreateControlWindow(HWND parent, LPCSTR windowName, DWORD style, const RECT& rect,
                             UINT id) override {
        if (m_hWnd != nullptr) {
            return nullptr;
        }
        WNDCLASS wc{};
        if (!GetClassInfo(nullptr, m_className, &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = &CHostedControl::Proc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = m_className;
            RegisterClass(&wc);
        }
        CreateWindowEx(0, m_className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent,
                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, this);
        return m_hWnd;
    }

protected:
    CHostedControl(REFIID iid, const char* className) : m_iid(iid), m_className(className) {}
    ~CHostedControl() override {
        if (m_hWnd != nullptr) {
            HWND hwnd = m_hWnd;
            SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
            m_hWnd = nullptr;
            DestroyWindow(hwnd);
        }
    }

    // The window's messages from WM_CREATE up to WM_DESTROY.
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Raises an event as the last thing a handler does: a sink that releases the control's last
    // reference deletes it only once the event is over.
    template <class Call>
    void Raise(Call call) {
        AddRef();
        call();
        Release();
    }

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self =
                static_cast<CHostedControl*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
            self->m_hWnd = hwnd;
            SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<CHostedControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (self == nullptr) {
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        if (message == WM_NCCREATE) {
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        const LRESULT result = self->Handle(message, wParam, lParam);
        // The handle stops answering before the window's last message.
        if (message == WM_DESTROY) {
            SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
            self->m_hWnd = nullptr;
        }
        return result;
    }

    const IID m_iid;
    const char* const m_className;
};
