/*
 * Draws a button from numbered frames and changes frame as the mouse enters, presses, releases and
 * leaves. The mouse handlers choose a frame through ShowFrame, which asks for a repaint, and
 * OnPaint looks that frame up and draws it with the caption. m_bMouseInside separates entering
 * from moving about inside, so the sound and the hover frame start once per visit. The image type
 * must be set before frames are added by resource id: it decides how AddFrame loads them and how
 * OnPaint reads the stored handles.
 */
#include "ui/BitmapViewer.h"

#include "app/DrawingHelpers.h"
#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "app/WindowClass.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/WinApp.h"

namespace {

// Shared by the registration and by Create, which must name the same class.
const char* const kClassName = "MFCBitmapViewerCtrl";

// The hover animation's ticks, shared by every button of the process: a button moves on to its
// next frame only on every third tick of any of them.
int s_nAnimationTicks = 0;

}  // namespace

CBitmapViewer::CBitmapViewer() {
    // The height of 12 and width of 6 are the figures OnPaint uses to place the caption; a change
    // here needs one there.
    m_font.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    // Done in the constructor so that the class exists before Create names it.
    RegisterWindowClass();
}

CBitmapViewer::~CBitmapViewer() {
    // The tooltip was made with new in AddToolTip and is freed here; deleting null does nothing.
    // Clearing the map drops the handles without destroying the images.
    delete m_pToolTip;
    m_frames.clear();
}

bool CBitmapViewer::RegisterWindowClass() {
    // The static is set on the first call and kept. Later buttons do not register again, and after
    // a failure each later call throws without another try.
    static const bool registered = RegisterOwnWindowClass(kClassName);
    if (!registered) {
        AfxThrowResourceException();
    }
    return true;
}

BOOL CBitmapViewer::Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle) {
    // The window's own title stays empty; OnPaint draws the caption from m_strCaption.
    return CWnd::Create(kClassName, "", dwStyle, rect, pParent, nId);
}

void CBitmapViewer::SetImageType(short nType) {
    m_nImageType = nType;
}

void CBitmapViewer::AddFrame(UINT nResourceId) {
    if (m_nImageType == IMAGE_BITMAP_RESOURCE) {
        AddBitmapFrame(LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(nResourceId)));
    } else if (m_nImageType == IMAGE_ICON_RESOURCE) {
        // Zero sizes without LR_DEFAULTSIZE load the icon at its resource's own size; OnPaint
        // scales it to 32 by 32.
        AddIconFrame(static_cast<HICON>(LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nResourceId),
                                                  IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
    }
}

void CBitmapViewer::AddBitmapFrame(HBITMAP hBitmap) {
    // The size before the insertion is the next free key: with frames 0 and 1 present, the new one
    // becomes 2. This holds because no frame is ever removed singly.
    m_frames[static_cast<short>(m_frames.size())] = hBitmap;
}

void CBitmapViewer::AddIconFrame(HICON hIcon) {
    m_frames[static_cast<short>(m_frames.size())] = hIcon;
}

// Not one of the frames: OnPaint shows it in place of the current frame while the button is
// disabled, and only if at least one frame exists.
void CBitmapViewer::SetDisabledImage(UINT nResourceId) {
    if (m_nImageType == IMAGE_BITMAP_RESOURCE) {
        m_hDisabledImage = LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(nResourceId));
    } else if (m_nImageType == IMAGE_ICON_RESOURCE) {
        m_hDisabledImage = LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nResourceId), IMAGE_ICON, 0, 0,
                                     LR_DEFAULTCOLOR);
    }
}

void CBitmapViewer::SetDisabledImageHandle(HANDLE hImage) {
    m_hDisabledImage = hImage;
}

void CBitmapViewer::SetToolTipText(const CString& text) {
    m_strToolTip = text;
    // The empty text makes AddToolTip use the text stored just above, so the order matters.
    AddToolTip("");
}

void CBitmapViewer::AddToolTip(const CString& text) {
    if (m_pToolTip == nullptr) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(nullptr, TTS_ALWAYSTIP)) {
            delete m_pToolTip;
            // Back to null, so that the mouse handler skips the tooltip and a later call tries
            // again.
            m_pToolTip = nullptr;
            return;
        }
    }
    m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    m_pToolTip->AddTool(this, text.IsEmpty() ? m_strToolTip.GetString() : text.GetString());
}

void CBitmapViewer::SetAnimationTimer(bool bStart) {
    if (bStart) {
        // Starting a timer that already runs replaces it and begins its interval anew, so repeated
        // starts do not pile up.
        SetTimer(ANIMATION_TIMER, m_nInterval);
    } else {
        KillTimer(ANIMATION_TIMER);
    }
}

// The number is not checked here; OnPaint deals with one that has no frame.
void CBitmapViewer::ShowFrame(short nFrame) {
    m_nCurFrame = nFrame;
    Invalidate();
}

void CBitmapViewer::PostToParent(UINT message) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        pParent->PostMessage(message, static_cast<WPARAM>(m_nCommandId), 0);
    }
}

void CBitmapViewer::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bToolTip && m_pToolTip != nullptr) {
        MSG msg{m_hWnd, WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y), 0, point};
        m_pToolTip->RelayEvent(&msg);
    }
    if (!m_bMouseInside) {
        // A disabled button never sets m_bMouseInside, so the first move after it is enabled still
        // counts as entering.
        if (!m_bEnabled) {
            m_nCurFrame = 0;
            return;
        }
        // Windows reports the mouse leaving only on request, and one request covers one leaving,
        // so it is renewed on each entry. The flag is set only if the request succeeds, since
        // otherwise nothing would clear it.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track)) {
            m_bMouseInside = true;
        }
        if (g_bSound) {
            CLorvaneApp::PlayWaveResource(WAVE_HOVER);
        }
        const auto nCount = static_cast<short>(m_frames.size());
        // The hover frame is 1, but a button with a single frame stays on 0, as 1 % 1 is 0. The
        // test on the count prevents a division by zero.
        ShowFrame(nCount > 0 ? static_cast<short>(1 % nCount) : 1);
        if (m_bHoverAnimate) {
            SetAnimationTimer(true);
        }
    }
    Default();
}

void CBitmapViewer::OnMouseLeave() {
    // Makes the next move count as an entry again and takes the hover colour off the caption at
    // the repaint.
    m_bMouseInside = false;
    ShowFrame(0);
}

void CBitmapViewer::OnLButtonDown(UINT, CPoint) {
    if (!m_bEnabled) {
        return;
    }
    // With the hover animation on, a press neither plays a sound nor changes the frame; the parent
    // is still told.
    if (!m_bHoverAnimate) {
        if (g_bSound) {
            CLorvaneApp::PlayWaveResource(WAVE_PRESS);
        }
        // The pressed image is the third frame; with fewer, the current one stays.
        if (m_frames.size() > 2) {
            ShowFrame(2);
        }
    }
    PostToParent(WM_LBUTTONDOWN);
}

void CBitmapViewer::OnLButtonUp(UINT, CPoint) {
    if (!m_bEnabled) {
        return;
    }
    if (!m_bHoverAnimate && m_frames.size() > 1) {
        // Back to the under-the-mouse image, not to the normal one, which returns when the mouse
        // leaves.
        ShowFrame(1);
    }
    PostToParent(WM_LBUTTONUP);
}

void CBitmapViewer::OnTimer(UINT_PTR) {
    // Counts 1, 2, 0, so every third tick advances a frame. The frame number wraps as well: with
    // three frames, 2 is followed by 0.
    s_nAnimationTicks = (s_nAnimationTicks + 1) % 3;
    if (s_nAnimationTicks == 0 && m_bHoverAnimate && !m_frames.empty()) {
        m_nCurFrame = static_cast<short>((m_nCurFrame + 1) % static_cast<int>(m_frames.size()));
    }
}

BOOL CBitmapViewer::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CBitmapViewer::OnPaint() {
    // The frames are stored as plain handles, so these two flags decide which type they are cast
    // to.
    const bool bBitmap = m_nImageType == IMAGE_BITMAP_RESOURCE || m_nImageType == IMAGE_BITMAP_HANDLE;
    const bool bIcon = m_nImageType == IMAGE_ICON_RESOURCE || m_nImageType == IMAGE_ICON_HANDLE;
    HANDLE hImage = nullptr;
    if (!m_frames.empty()) {
        auto frame = m_frames.find(m_nCurFrame);
        // Default must handle the message before returning: a paint request that is never answered
        // keeps coming back.
        if (frame == m_frames.end()) {
            Default();
            return;
        }
        hImage = m_bEnabled ? frame->second : m_hDisabledImage;
        // A disabled button without a disabled image stops here for bitmaps. For icons it goes on:
        // no icon is drawn, but the caption is.
        if (bBitmap && hImage == nullptr) {
            Default();
            return;
        }
    }

    CRect client;
    GetClientRect(&client);
    {
        // The block around the drawing ends the paint DC before Default is called below.
        CPaintDC dc(this);
        int nImageHeight = 0;
        if (!m_frames.empty() && bBitmap) {
            auto hBitmap = static_cast<HBITMAP>(hImage);
            BITMAP bm{};
            GetObject(hBitmap, sizeof bm, &bm);
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, hBitmap);
            TransparentStretchBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, bm.bmWidth, bm.bmHeight,
                                  RGB(0, 0, 0));
            // The bitmap is taken out before the memory DC goes, as it can be selected into only
            // one DC at a time.
            SelectObject(memory, old);
            DeleteDC(memory);
            nImageHeight = bm.bmHeight;
        } else if (!m_frames.empty() && bIcon) {
            nImageHeight = 32;
            if (hImage != nullptr) {
                // Centred across, 2 pixels from the top: in a window 60 wide the icon starts at
                // 14.
                DrawIconEx(dc, (client.Width() - 32) / 2, 2, static_cast<HICON>(hImage), 32, 32, 0, nullptr,
                           DI_NORMAL);
            }
        }

        dc.SetBkMode(TRANSPARENT);
        // Disabled takes precedence over hover.
        dc.SetTextColor(!m_bEnabled ? m_clrDisabledText : m_bMouseInside ? m_clrHoverText : m_clrText);
        CFont* pOldFont = dc.SelectObject(&m_font);
        // Trims the stored caption itself, so GetCaption returns the trimmed text after the first
        // paint.
        m_strCaption.Trim();
        const int n = m_strCaption.GetLength();
        if (n > 0) {
            // The caption's width is taken as 6 pixels a byte, a Chinese character counting two.
            const int x = (client.right - 6 * n) / 2;
            if (m_nCaptionAlign == 1) {
                // Centred both ways, 6 being half the font's height: 8 bytes in a window of 100 by
                // 40 start at x (100 - 48) / 2 = 26 and y 14.
                dc.TextOut(x, client.Height() / 2 - 6, m_strCaption);
            } else if (!m_frames.empty()) {
                // Just under the image: an icon's height of 32 puts the text at 36.
                dc.TextOut(x, nImageHeight + 4, m_strCaption);
            } else if (m_nCaptionAlign == 0) {
                dc.TextOut(x, client.Height() + 4, m_strCaption);
            } else if (m_nCaptionAlign == 3) {
                dc.TextOut(0, 0, m_strCaption);
            }
        }
        // The old font goes back before the DC ends, so that m_font is not left selected in it.
        dc.SelectObject(pOldFont);
    }
    if (m_frames.empty()) {
        Default();
    }
}
