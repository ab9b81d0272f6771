// The skinned image button of the button bar and of every skinned dialog: a child window of its own
// class that shows one of its frames (0 normal, 1 under the mouse, 2 pressed), a caption whose
// colour follows its state and an optional tooltip, and plays the hover and press sounds. It sends
// no commands: a click reaches the parent as the mouse-button messages themselves, posted with the
// command id in place of the key flags. A new button is disabled; its owner enables it.
#pragma once

#include <map>

#include "platform/mfc/Font.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/Wnd.h"

class CBitmapViewer : public CWnd {
public:
    // The window timer of the hover animation.
    static constexpr UINT_PTR ANIMATION_TIMER = 1;

    // Image types: the program's bitmap or icon resources, or handles of either.
    static constexpr short IMAGE_BITMAP_RESOURCE = 1;
    static constexpr short IMAGE_ICON_RESOURCE = 2;
    static constexpr short IMAGE_BITMAP_HANDLE = 3;
    static constexpr short IMAGE_ICON_HANDLE = 4;

    // Registers the window class; throws the resource exception when that fails.
    CBitmapViewer();
    ~CBitmapViewer() override;

    // "MFCBitmapViewerCtrl", once per process; the resource exception when it cannot be registered.
    static bool RegisterWindowClass();

    BOOL Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle);

    // Before frames are added.
    void SetImageType(short nType);
    // A resource of the program, as the image type says (bitmap or icon; other types add nothing).
    void AddFrame(UINT nResourceId);
    void AddBitmapFrame(HBITMAP hBitmap);
    void AddIconFrame(HICON hIcon);
    void SetDisabledImage(UINT nResourceId);
    void SetDisabledImageHandle(HANDLE hImage);
    void SetCommandId(int nId) { m_nCommandId = nId; }
    // No repaint: the caller repaints.
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetHoverAnimate(bool bAnimate) { m_bHoverAnimate = bAnimate; }
    void EnableToolTip(bool bEnable) { m_bToolTip = bEnable; }
    // Stores the text and adds a tool with it.
    void SetToolTipText(const CString& text);
    // An empty text stands for the stored one. The first call makes the tooltip window.
    void AddToolTip(const CString& text);
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    void SetCaptionAlign(short nAlign) { m_nCaptionAlign = nAlign; }
    void SetTextColor(COLORREF colour) { m_clrText = colour; }
    void SetHoverTextColor(COLORREF colour) { m_clrHoverText = colour; }
    void SetDisabledTextColor(COLORREF colour) { m_clrDisabledText = colour; }
    // Starts ANIMATION_TIMER at the button's interval, or stops it.
    void SetAnimationTimer(bool bStart);

    int GetCommandId() const { return m_nCommandId; }
    const CString& GetCaption() const { return m_strCaption; }

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nId) override;
    void OnPaint() override;
    // Done without erasing: the window never clears its background.
    BOOL OnEraseBkgnd(CDC* pDC) override;

    CFont m_font;
    // 1 centred in the window; with frames any other value below the image; without frames 0
    // below the window, 3 at the top-left corner, other values no caption.
    short m_nCaptionAlign = 1;
    bool m_bEnabled = false;
    bool m_bHoverAnimate = true;
    bool m_bToolTip = true;
    CToolTipCtrl* m_pToolTip = nullptr;
    COLORREF m_clrDisabledText = 0x969696;
    COLORREF m_clrText = 0x640000;
    COLORREF m_clrHoverText = 0x1414C8;
    CString m_strToolTip;
    CString m_strCaption;
    // The mouse is inside and its leaving is tracked.
    bool m_bMouseInside = false;
    HANDLE m_hDisabledImage = nullptr;
    short m_nCurFrame = 0;
    UINT m_nInterval = 250;
    int m_nCommandId = 1;
    short m_nImageType = IMAGE_ICON_RESOURCE;
    // Keyed 0, 1, 2 ... in the order added; the button does not own the images.
    std::map<short, HANDLE> m_frames;

private:
    void PostToParent(UINT message);
    void ShowFrame(short nFrame);
};
