/*
 * Shows one player's avatar in a child window, as a picture painted here or as a Flash movie in a
 * hosted control, above a band of five buttons. Create loads the skin, makes an empty window and
 * shows the avatar; the size comes later, and OnSize then lays out the buttons that painting and
 * the mouse handlers use. New information arrives through LoadAvatar, directly or by
 * WM_AVATAR_UPDATE, and switches between picture and movie. A path that names no file ends at the
 * default avatar, which is looked up through the manager, so the manager must outlive the board.
 */
#include "show/AvactBoard.h"

#include <algorithm>
#include <cstdio>

#include "app/DrawingHelpers.h"
#include "app/LobbyInstall.h"
#include "app/SkinManager.h"
#include "app/WindowClass.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassRegistry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/Shell.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "table/ActionListion.h"

namespace {

const char* const kClassName = "AvactBoard";
const char kRechargePage[] = "/zuqcom/finance/";
const char kShowPage[] = "/zuqcom/show";
// The view's other children have ids of their own below this range: each board takes the next.
constexpr UINT kFirstBoardId = 40000;
constexpr UINT kBoardIds = 1000;
constexpr COLORREF kBigBackground = RGB(245, 245, 245);
// A shorter path names no avatar file.
constexpr int kLeastPathLength = 3;

// The remainder is taken before the addition, so the ids run from 40000 to 40999 and the 1001st
// board gets 40000 again.
UINT NextControlId() {
    static UINT s_nBoards = 0;
    return kFirstBoardId + s_nBoards++ % kBoardIds;
}

// An existing file that is no folder: the avatar folder alone, "." and ".." are folders.
bool NamesAvatarFile(const CString& path) {
    return path.GetLength() >= kLeastPathLength && GetFileAttributes(path) == FILE_ATTRIBUTE_NORMAL;
}

// GDI+ takes a UTF-16 path, hence the conversion from GBK. The Image object exists even when
// loading failed, so its status decides. A null strip is a normal result: DrawButton then draws
// nothing.
std::unique_ptr<Gdiplus::Image> LoadStrip(const CString& path) {
    if (path.IsEmpty()) {
        return nullptr;
    }
    const std::u16string widePath = Gbk::ToUtf16(path.GetString());
    auto pImage = std::make_unique<Gdiplus::Image>(widePath.c_str());
    if (pImage->GetLastStatus() != Gdiplus::Ok) {
        return nullptr;
    }
    return pImage;
}

}  // namespace

// Only the user, the path and the type are copied; the record inside AvatarInfo is not. The board
// therefore keeps no pointer into the caller's information, which may move or go away afterwards.
CAvactBoard::CAvactBoard(CAvactManager* pManager, const AvatarInfo* pInfo) : m_pManager(pManager) {
    if (pInfo != nullptr) {
        m_info.nUserId = pInfo->nUserId;
        m_info.strAvatarPath = pInfo->strAvatarPath;
        m_info.nAvatarType = pInfo->nAvatarType;
    }
    RegisterWindowClass();
}

// m_pFlash is a raw COM pointer, so its reference has to be given back by hand; the other members
// clean up after themselves.
CAvactBoard::~CAvactBoard() {
    ReleaseFlash();
}

// The static is set once, by the first call that gets here. A failed registration is remembered
// too: later boards throw again without another attempt.
bool CAvactBoard::RegisterWindowClass() {
    static const bool registered = RegisterOwnWindowClass(kClassName);
    if (!registered) {
        AfxThrowResourceException();
    }
    return true;
}

bool CAvactBoard::Create(CWnd* pParent) {
    // The skin comes first because the strip paths and the band height are read from it. The
    // height must be set before the window exists, since OnSize and GetAvatarArea subtract it.
    m_skin.LoadSkin();
    m_pButtonStrip = LoadStrip(m_skin.m_strAvactBtn);
    m_pPointedStrip = LoadStrip(m_skin.m_strAvactBtnMouseMove);
    m_nBandHeight = m_skin.m_szAvactBtnSize.cy;
    if (!CWnd::Create(kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(),
                      pParent, NextControlId())) {
        return false;
    }
    // This has to follow the creation of the window: the frame timer and the Flash host both need
    // its handle.
    ShowAvatar();
    return true;
}

void CAvactBoard::ShowAvatar() {
    if (!NamesAvatarFile(m_info.strAvatarPath)) {
        ShowDefaultAvatar();
        return;
    }
    if (m_info.nAvatarType == 1) {
        // A movie plays without the frame timer.
        if (!CreateFlash()) {
            ShowDefaultAvatar();
        }
        return;
    }
    LoadPicture(m_info.strAvatarPath);
    StartFrameTimer();
}

void CAvactBoard::ShowDefaultAvatar() {
    // The type goes back to 0 so that the stored information describes a picture, also after a
    // movie could not be made.
    m_info.nAvatarType = 0;
    LoadDefaultImage();
    StartFrameTimer();
}

// Does what ShowAvatar does, but for a board that may already show something: a running player is
// given the new movie, and a movie is taken down before a picture is shown. The fields are copied
// before any check, so the default avatar is looked up for the new user.
void CAvactBoard::LoadAvatar(const AvatarInfo* pInfo) {
    if (pInfo == nullptr) {
        return;
    }
    m_info.nUserId = pInfo->nUserId;
    m_info.strAvatarPath = pInfo->strAvatarPath;
    m_info.nAvatarType = pInfo->nAvatarType;
    if (!NamesAvatarFile(m_info.strAvatarPath)) {
        // The default avatar is a picture: a movie would hide it.
        ReleaseFlash();
        ShowDefaultAvatar();
        Invalidate();
        return;
    }
    if (m_info.nAvatarType == 1) {
        if (m_pFlash != nullptr) {
            m_pFlash->put_Movie(_bstr_t(m_info.strAvatarPath.GetString()));
        } else if (!CreateFlash()) {
            ShowDefaultAvatar();
            Invalidate();
        }
        // CreateFlash makes the host with an empty rectangle. The board itself does not change
        // size here, so no OnSize would follow to stretch the host over the area above the band.
        if (::IsWindow(m_wndFlash.GetSafeHwnd())) {
            CRect client;
            GetClientRect(&client);
            m_wndFlash.MoveWindow(0, 0, client.Width(), client.Height() - m_nBandHeight);
        }
        return;
    }
    ReleaseFlash();
    LoadPicture(m_info.strAvatarPath);
    StartFrameTimer();
    Invalidate();
}

void CAvactBoard::LoadDefaultImage() {
    const PlayerInfo* pPerson = m_pManager->GetTool()->FindPlayer(m_info.nUserId);
    // For an unknown player the old picture is freed but its object kept, so the board draws no
    // avatar rather than the previous one.
    if (pPerson == nullptr) {
        if (m_pAvatarImage != nullptr) {
            m_pAvatarImage->Free();
        }
        return;
    }
    LoadPicture(m_pManager->GetDefaultAvatar(*pPerson));
}

// The image object is made once and reused; LoadFromFile frees the old frames itself. Its result
// can be ignored because an image that did not load draws nothing.
void CAvactBoard::LoadPicture(const char* path) {
    if (m_pAvatarImage == nullptr) {
        m_pAvatarImage = std::make_unique<CAnimationImage>();
    }
    m_pAvatarImage->LoadFromFile(path);
}

bool CAvactBoard::CreateFlash() {
    // Takes down an earlier host first, including one whose control gave no player interface and
    // so left m_pFlash null.
    ReleaseFlash();
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(Gbk::ToUtf16(kShockwaveFlashProgId).c_str(), &clsid)) ||
        !m_wndFlash.CreateControl(clsid, "", WS_CHILD | WS_VISIBLE, CRect(), this, kFlashControlId)) {
        return false;
    }
    void* pFlash = nullptr;
    // In MFC, GetControlUnknown hands out the pointer without adding a reference, so pControl is
    // not released. The reference from QueryInterface is the one m_pFlash owns until ReleaseFlash.
    IUnknown* pControl = m_wndFlash.GetControlUnknown();
    if (pControl != nullptr && SUCCEEDED(pControl->QueryInterface(IID_IShockwaveFlash, &pFlash))) {
        m_pFlash = static_cast<IShockwaveFlash*>(pFlash);
        m_pFlash->put_Movie(_bstr_t(m_info.strAvatarPath.GetString()));
    }
    return true;
}

// Gives up the player's interface before destroying the window that hosts it. Both steps check for
// something to release, so it may be called at any time, also twice.
void CAvactBoard::ReleaseFlash() {
    if (m_pFlash != nullptr) {
        m_pFlash->Release();
        m_pFlash = nullptr;
    }
    if (::IsWindow(m_wndFlash.GetSafeHwnd())) {
        m_wndFlash.DestroyWindow();
    }
}

// Only stores the rectangles. The window moves when SetBig is called or when the manager places
// the boards.
void CAvactBoard::SetRects(const RECT& rcBig, const RECT& rcSmall) {
    m_rcBig = rcBig;
    m_rcSmall = rcSmall;
}

void CAvactBoard::SetBig(bool bBig) {
    // The flag must change before GetCurrentRect, which chooses the rectangle by it.
    m_bBig = bBig;
    const CRect rect = GetCurrentRect();
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// A tooltip that could not be created is not stored, so the next call tries again. The tip never
// takes the focus, because SWP_NOACTIVATE is set.
void CAvactBoard::ShowTip(const char* text, int x, int y) {
    if (m_pToolTip == nullptr) {
        auto pToolTip = std::make_unique<CToolTipCtrl>();
        if (!pToolTip->Create(nullptr, TTS_ALWAYSTIP)) {
            return;
        }
        pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        pToolTip->AddTool(this, text);
        m_pToolTip = std::move(pToolTip);
    } else {
        m_pToolTip->UpdateTipText(text, this);
    }
    // The tooltip control learns of the mouse only through relayed messages, so a mouse move at
    // the point is made up for it.
    MSG msg{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, POINT{x, y}};
    m_pToolTip->RelayEvent(&msg);
}

CRect CAvactBoard::GetAvatarArea() const {
    CRect client;
    GetClientRect(&client);
    client.bottom -= m_nBandHeight;
    return client;
}

// For example, a 400 wide avatar in a 160 wide client starts at x = (400 - 160) / 2 = 120. With a
// core from 100 to 200 and a client height of 140, the 40 spare pixels are split and y = 100 - 20
// = 80; a core top of 10 would give -10, which is raised to 0. A core taller than the client
// starts at its own top. The client height here includes the button band.
CPoint CAvactBoard::GetSmallSource() const {
    CRect client;
    GetClientRect(&client);
    const int x = m_szOrigin.cx > client.Width() ? (m_szOrigin.cx - client.Width()) / 2 : 0;
    const int nCoreHeight = m_rcCore.bottom - m_rcCore.top;
    int y = m_rcCore.top;
    if (client.Height() > nCoreHeight) {
        y = std::max(0, m_rcCore.top - (client.Height() - nCoreHeight) / 2);
    }
    return CPoint(x, y);
}

void CAvactBoard::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (::IsWindow(m_wndFlash.GetSafeHwnd())) {
        m_wndFlash.MoveWindow(0, 0, cx, cy - m_nBandHeight);
        char line[64];
        std::snprintf(line, sizeof line, "m_Flash CAvactBoard::OnSize(%d,%d)", cx, cy);
        OutputDebugString(line);
    }
    const int w = m_skin.m_szAvactBtnSize.cx;
    // Five buttons share the width with six equal gaps. With cx = 300 and w = 40 the gap is 100 /
    // 6 = 16: button 0 spans 16 to 56 and button 1 spans 72 to 112. The 4 pixels left by the
    // division stay at the right edge.
    const int gap = (cx - kButtonCount * w) / (kButtonCount + 1);
    for (int i = 0; i < kButtonCount; ++i) {
        m_rcButtons[i] = CRect(i * w + (i + 1) * gap, cy - m_nBandHeight, (i + 1) * (w + gap), cy);
    }
}

// Reports the background as erased, because OnPaint covers the whole client area from its buffer;
// erasing first would flicker.
BOOL CAvactBoard::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CAvactBoard::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap buffer;
    if (!memory.CreateCompatibleDC(&dc) ||
        !buffer.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* pOld = memory.SelectObject(&buffer);
    if (m_bBig) {
        memory.FillSolidRect(&client, kBigBackground);
    } else {
        DrawSkinBitmap(&memory, client, CSkinManager::GetInstance()->m_hbmFrmBack, m_rcSmall, nullptr);
    }
    if (m_pAvatarImage != nullptr) {
        // The big board shows the avatar from its top-left corner, the small one from the point
        // that brings the core into view.
        const CPoint source = m_bBig ? CPoint(0, 0) : GetSmallSource();
        m_pAvatarImage->Draw(memory, GetAvatarArea(), source.x, source.y);
    }
    if (m_pButtonStrip != nullptr) {
        // The band is painted with no button pointed at. The pointed look is drawn straight onto
        // the window by OnMouseMove, so a repaint of the band removes it until the mouse moves
        // again.
        for (int i = 0; i < kButtonCount; ++i) {
            DrawButton(&memory, i, false);
        }
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The buffer must leave the device context before it is destroyed, as GDI does not delete a
    // selected bitmap.
    memory.SelectObject(pOld);
}

void CAvactBoard::DrawButton(CDC* pDC, int nButton, bool bPointed) {
    Gdiplus::Image* pStrip = bPointed ? m_pPointedStrip.get() : m_pButtonStrip.get();
    if (pStrip == nullptr) {
        return;
    }
    // A strip holds the buttons side by side in the order of the Button enum: with cells 20 wide,
    // button 3 is cut out from x = 60.
    const CSize cell = m_skin.m_szAvactBtnSize;
    const CRect& rect = m_rcButtons[nButton];
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.DrawImage(pStrip, Gdiplus::Rect(rect.left, rect.top, cell.cx, cell.cy), nButton * cell.cx, 0,
                       cell.cx, cell.cy, Gdiplus::UnitPixel);
}

void CAvactBoard::OnTimer(UINT_PTR) {
    if (m_pAvatarImage != nullptr && m_pAvatarImage->AdvanceFrame()) {
        // AdvanceFrame is true for an animation even when the frame stayed, so animations repaint
        // on each tick and still pictures do not. Only the avatar area is invalidated, which
        // leaves a highlighted button in the band untouched.
        const CRect area = GetAvatarArea();
        InvalidateRect(&area, TRUE);
    }
    Default();
}

void CAvactBoard::OnMouseMove(UINT, CPoint point) {
    const CRect area = GetAvatarArea();
    // A move within the avatar concerns no button. Returning without updating m_ptLast does no
    // harm, since the old point lies in the same area.
    if (area.PtInRect(point) && area.PtInRect(m_ptLast)) {
        return;
    }
    {
        CClientDC dc(this);
        for (int i = 0; i < kButtonCount; ++i) {
            // Entering and leaving are found by comparing the new point with the last one, so no
            // state is kept per button. The tip is shown only on entering and popped only on
            // leaving, not on each move.
            const bool bIn = m_rcButtons[i].PtInRect(point) != FALSE;
            const bool bWasIn = m_rcButtons[i].PtInRect(m_ptLast) != FALSE;
            DrawButton(&dc, i, bIn);
            if (bIn && !bWasIn) {
                // The first text is null because the size button's text depends on the current
                // size and is chosen below.
                static const char* const kTexts[kButtonCount] = {nullptr, "购买形象秀", "刷新形象秀",
                                                                 "魔法动作", "充值"};
                ShowTip(i == BUTTON_SIZE ? (m_bBig ? "小窗口显示" : "大窗口显示") : kTexts[i], point.x,
                        point.y);
            } else if (!bIn && bWasIn && m_pToolTip != nullptr) {
                m_pToolTip->Pop();
            }
        }
    }
    // Windows ends a tracking request once it has sent the leave message, so OnMouseLeave clears
    // the flag and the next move over the band asks again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    m_ptLast = point;
    Default();
}

void CAvactBoard::OnMouseLeave() {
    // The corner lies outside the button band, so a button entered next counts as newly entered
    // and shows its tip.
    m_ptLast = CPoint(0, 0);
    m_bTracking = false;
    Invalidate(TRUE);
}

// The action board is given screen coordinates. The last branch takes in more than the buy button:
// a click on the avatar or in a gap between buttons opens the show page as well.
void CAvactBoard::OnLButtonDown(UINT, CPoint point) {
    const auto in = [&](int nButton) { return m_rcButtons[nButton].PtInRect(point) != FALSE; };
    if (in(BUTTON_RECHARGE)) {
        OpenPage(kRechargePage);
    } else if (in(BUTTON_ACTION)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_pManager->GetListener()->ShowActionBoard(screen.x, screen.y, m_info.nUserId);
    } else if (in(BUTTON_SIZE)) {
        SetBig(!m_bBig);
    } else if (in(BUTTON_BUY) || !in(BUTTON_REFRESH)) {
        OpenPage(kShowPage);
    }
    Default();
}

// The path is appended to the lobby's site; when no site can be read, nothing is opened.
void CAvactBoard::OpenPage(const char* path) const {
    char site[256];
    if (!ReadLobbySite(site, sizeof site)) {
        return;
    }
    ShellExecute(m_hWnd, "open", "IExplore.exe", CString(site) + path, nullptr, SW_SHOWNORMAL);
}

// A WM_COPYDATA message serves purely as a signal to shrink the board; its data is not looked at.
BOOL CAvactBoard::OnCopyData(CWnd*, COPYDATASTRUCT*) {
    SetBig(false);
    return FALSE;
}

LRESULT CAvactBoard::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_AVATAR_UPDATE) {
        return CWnd::OnUserMessage(message, wParam, lParam);
    }
    // wParam is used as a pointer in this process. The information must stay valid until
    // LoadAvatar has copied it.
    if (wParam != 0) {
        LoadAvatar(reinterpret_cast<const AvatarInfo*>(wParam));
    }
    return 0;
}
