// The avatar show of one seated player: a child of the table view over the player's panel. Small,
// it covers the panel and shows the middle of the avatar on the table's background; big, it covers
// the player's animation rectangle and shows the avatar from its top-left corner. A band of five
// buttons runs along its bottom: size, buy, refresh, magic action, recharge. The avatar is a
// picture, animated on AVATAR_FRAME_TIMER, or a Flash movie in a child window.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Geometry.h"
#include "platform/controls/ShockwaveFlash.h"
#include "platform/gdiplus/Image.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/Wnd.h"
#include "show/AnimationImage.h"
#include "show/AvactSkin.h"
#include "show/AvatarInfo.h"

class CAvactManager;

// wParam: the AvatarInfo to show (null is ignored); only from inside the process.
inline constexpr UINT WM_AVATAR_UPDATE = WM_USER + 123;

class CAvactBoard : public CWnd {
public:
    static constexpr UINT_PTR AVATAR_FRAME_TIMER = 1;
    static constexpr UINT kFrameInterval = 100;
    static constexpr UINT kFlashControlId = 33005;
    static constexpr int kButtonCount = 5;
    enum Button { BUTTON_SIZE, BUTTON_BUY, BUTTON_REFRESH, BUTTON_ACTION, BUTTON_RECHARGE };

    // Copies the information (none: nothing); registers the window class.
    CAvactBoard(CAvactManager* pManager, const AvatarInfo* pInfo);
    ~CAvactBoard() override;

    // "AvactBoard", once per process; the resource exception when it cannot be registered.
    static bool RegisterWindowClass();

    // Loads the skin, makes the window, an empty child of the parent, and shows the avatar.
    bool Create(CWnd* pParent);
    // Takes the user, path and type of new information and shows them; null is ignored.
    void LoadAvatar(const AvatarInfo* pInfo);
    // In the parent's client coordinates.
    void SetRects(const RECT& rcBig, const RECT& rcSmall);
    CRect GetCurrentRect() const { return m_bBig ? m_rcBig : m_rcSmall; }
    // Moves the window to the big or the small rectangle and repaints it.
    void SetBig(bool bBig);
    void SetOriginSize(int cx, int cy) { m_szOrigin = CSize(cx, cy); }
    void SetCoreRect(const RECT& rect) { m_rcCore = rect; }
    // The tooltip (made at the first call) shows the text for the point.
    void ShowTip(const char* text, int x, int y);

    bool IsBig() const { return m_bBig; }
    const AvatarInfo& GetAvatarInfo() const { return m_info; }
    const CRect& GetButtonRect(int nButton) const { return m_rcButtons[nButton]; }
    // The client area less the button band.
    CRect GetAvatarArea() const;
    // Where the small board's picture starts in the avatar: the full avatar's middle across, and
    // down the configured core rectangle centred in the client height, never above the top.
    CPoint GetSmallSource() const;
    // The picture, when the avatar is one; null before any.
    const CAnimationImage* GetAvatarImage() const { return m_pAvatarImage.get(); }
    // The Flash host's window and the player in it, when the avatar is a movie.
    HWND GetFlashHost() const { return m_wndFlash.GetSafeHwnd(); }
    bool HasFlashPlayer() const { return m_pFlash != nullptr; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnTimer(UINT_PTR nId) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pData) override;
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // What the board's information says: the default avatar for a path that names no file, a
    // movie for type 1 (the default avatar when there is no Flash player), else the picture.
    void ShowAvatar();
    void ShowDefaultAvatar();
    // The player's default avatar into the picture; no picture when the tool does not know him.
    void LoadDefaultImage();
    void LoadPicture(const char* path);
    // False when the Flash player is not installed; true with or without its interface.
    bool CreateFlash();
    void ReleaseFlash();
    void StartFrameTimer() { SetTimer(AVATAR_FRAME_TIMER, kFrameInterval); }
    void DrawButton(CDC* pDC, int nButton, bool bPointed);
    void OpenPage(const char* path) const;

    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    std::unique_ptr<CAnimationImage> m_pAvatarImage;
    std::unique_ptr<Gdiplus::Image> m_pButtonStrip;
    std::unique_ptr<Gdiplus::Image> m_pPointedStrip;
    CWnd m_wndFlash;
    IShockwaveFlash* m_pFlash = nullptr;
    int m_nBandHeight = 0;
    bool m_bBig = false;
    CRect m_rcBig;
    CRect m_rcSmall;
    CSize m_szOrigin;
    CRect m_rcCore;
    bool m_bTracking = false;
    CPoint m_ptLast;
    CRect m_rcButtons[kButtonCount];
    CAvactSkin m_skin;
    CAvactManager* m_pManager;
    AvatarInfo m_info;
};
