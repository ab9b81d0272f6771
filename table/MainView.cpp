/*
 * Runs the table window: it paints the skin, the two players' panels, the markers and the clocks,
 * hosts the board, the button bar, the chat and the other child windows, and takes the game's
 * messages. OnCreate builds the parts in the order in which they must listen to the frame, and
 * OnNcDestroy takes the objects down. OnGameMessage and its helpers change the two side records,
 * the shared clock and the turn, then invalidate; OnPaint and the timers read that state. The
 * mouse handlers draw button states straight into the window and act on release.
 */
#include "table/MainView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/DrawingHelpers.h"
#include "app/LobbyInstall.h"
#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "app/SkinManager.h"
#include "board/GobangBoardImp.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/ClosingMessages.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/Gbk.h"
#include "platform/com/ComError.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/Shell.h"
#include "show/AnimationImage.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "ui/ButtonBoardImp.h"
#include "ui/DialogSet.h"
#include "ui/GameCloseDialog.h"

namespace {

CSkinManager* Skin() {
    return CSkinManager::GetInstance();
}

CPlayerManager* Players() {
    return CPlayerManager::GetInstance();
}

CPlayerTimeControl* Clock() {
    return CPlayerTimeControl::GetInstance();
}

bool Playing() {
    return CSingletonGameParas::m_nGameState == GAMESTATE_PLAYING;
}

bool InReview() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

bool IsTableSeat(std::int32_t seat) {
    return seat == 0 || seat == 1;
}

CSize BitmapSize(HBITMAP bitmap) {
    // A null or invalid handle counts as 0 by 0, which OnPaint takes as having no background
    // picture.
    BITMAP bm{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof(bm), &bm) == 0) {
        return CSize(0, 0);
    }
    return CSize(bm.bmWidth, bm.bmHeight);
}

// Skin rectangles are measured on the frame's background, the view's drawing from its own corner.
// With the view at left 200, a skin rectangle starting at 250 starts at 50 here.
CRect InViewRect(const CRect& rect) {
    CRect moved = rect;
    moved.OffsetRect(-Skin()->m_nViewLeft, -Skin()->m_nViewTop);
    return moved;
}

Gdiplus::Color Opaque(COLORREF colour) {
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

Gdiplus::RectF LayoutRect(const CRect& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.Width()), static_cast<Gdiplus::REAL>(rect.Height()));
}

// The skin's GBK face name for GDI+.
std::u16string FaceName(const CString& name) {
    return Gbk::ToUtf16(std::string_view(name.GetString(), static_cast<std::size_t>(name.GetLength())));
}

// Text stays inside a layout rectangle that has an area, so one off the part painted is left out.
void DrawText(Gdiplus::Graphics& graphics, const CString& text, const Gdiplus::Font& font, const CRect& rect,
              const Gdiplus::StringFormat& format, COLORREF colour, const CRect& part) {
    CRect common;
    // A rectangle without area gives GDI+ only a starting point and no limit to the text, so it
    // cannot be tested against the part and its text is drawn in any case.
    if (!rect.IsRectEmpty() && !common.IntersectRect(InViewRect(rect), part)) {
        return;
    }
    const std::u16string wide =
        Gbk::ToUtf16(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
    Gdiplus::SolidBrush brush(Opaque(colour));
    graphics.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &font, LayoutRect(InViewRect(rect)),
                        &format, &brush);
}

CString Seconds(int seconds) {
    CString text;
    text.Format("%02d秒", seconds);
    return text;
}

// 125 seconds give 02分05秒. There is no hour field, so the minutes simply run past 59.
CString MinutesSeconds(int seconds) {
    CString text;
    text.Format("%02d分%02d秒", seconds / 60, seconds % 60);
    return text;
}

// The memory picture's part copied to the window, but for the rectangles left out.
void CopyExcept(CDC* pTarget, CDC* pSource, const CRect& part, const std::vector<CRect>& left) {
    // The part is cut into bands at the top and bottom of each left-out rectangle, so that within
    // a band such a rectangle covers the full height or none of it. A part from 0 to 100 with a
    // rectangle from 20 to 50 gives the bands 0 to 20, 20 to 50 and 50 to 100, and only the middle
    // one has a gap.
    std::vector<int> edges{part.top, part.bottom};
    for (const CRect& rect : left) {
        // Clamping keeps the bands within the part. A rectangle wholly above or below it adds two
        // equal edges, whose band is empty and is skipped below.
        edges.push_back(std::clamp(static_cast<int>(rect.top), static_cast<int>(part.top), static_cast<int>(part.bottom)));
        edges.push_back(std::clamp(static_cast<int>(rect.bottom), static_cast<int>(part.top), static_cast<int>(part.bottom)));
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        if (top == bottom) {
            continue;
        }
        std::vector<std::pair<int, int>> gaps;
        for (const CRect& rect : left) {
            if (rect.top <= top && rect.bottom >= bottom && rect.left < rect.right) {
                gaps.emplace_back(rect.left, rect.right);
            }
        }
        std::sort(gaps.begin(), gaps.end());
        // x is the right end of what has been copied or left out so far in this band.
        int x = part.left;
        for (const auto& [from, to] : gaps) {
            if (from > x) {
                pTarget->BitBlt(x, top, std::min<int>(from, part.right) - x, bottom - top, pSource, x, top, SRCCOPY);
            }
            // The maximum keeps x from moving back when gaps overlap: after a gap from 10 to 40,
            // one from 20 to 30 leaves x at 40.
            x = std::max(x, to);
        }
        if (x < part.right) {
            pTarget->BitBlt(x, top, part.right - x, bottom - top, pSource, x, top, SRCCOPY);
        }
    }
}

const char* ActionFailureText(std::int32_t code) {
    switch (code) {
        case 1:
            return "魔法动作发送失败，可能您不是会员或者泡点不够！";
        case 3:
            return "发送频率太高,魔法动作发送失败！";
        case 4:
            return "发送频率太高,超出本局上限！";
        case 7:
            return "本游戏不支持魔法动作！";
        default:
            // Codes without a text of their own, 2, 5 and 6 among them, get the general line.
            return "魔法动作发送失败！";
    }
}

void SendQuit(const PlayerInfo* pMe) {
    // Without the local player's record there is nobody to report as leaving, so nothing is sent.
    if (pMe != nullptr) {
        SendQuitOnClosing(*pMe);
    }
}

}  // namespace

CMainView::CMainView() = default;

CMainView::~CMainView() = default;

CRect CMainView::InView(const CRect& rect) {
    return InViewRect(rect);
}

int CMainView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    LoadSettings();

    // A watcher sees the player of the seat it watches at the bottom.
    CPlayerManager* pPlayers = Players();
    for (const auto& [seat, pPlayer] : pPlayers->GetSeatPlayers()) {
        TableSide& side = seat == pPlayers->GetMySeat() ? m_sideMe : m_sideOpponent;
        side.nSeat = seat;
        side.nUserId = static_cast<std::int32_t>(pPlayer->id);
    }

    // Each object is given plain pointers to those made before it: the listener and the tool come
    // first, then the avatar manager, then the action manager that takes all three. A change of
    // this order would hand out null pointers.
    m_pListener = std::make_unique<CGameActionListion>(this);
    m_pTool = std::make_unique<CBaseTool>();
    for (short seat : {0, 1}) {
        m_pTool->AddPlayer(pPlayers->GetPlayerBySeat(seat));
    }
    m_pTool->setMySelf(pPlayers->GetMe());
    m_pAvactManager = std::make_unique<CAvactManager>(this, m_pListener.get(), m_pTool.get());
    m_pAvactManager->LoadAvatarConfig();
    m_pActionManager =
        std::make_unique<CActionManager>(this, m_pListener.get(), m_pTool.get(), m_pAvactManager.get());
    m_pActionManager->LoadActionConfig();

    m_font.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");

    const CSkinManager* pSkin = Skin();
    m_rcHall = InView(pSkin->m_rcHallButton);
    m_rcSet = InView(pSkin->m_rcSetButton);
    m_rcHelp = InView(pSkin->m_rcHelpButton);
    m_rcExit = InView(pSkin->m_rcExitButton);
    m_rcAction = InView(pSkin->m_rcActionButtonRect);
    m_rcClose = pSkin->m_rcSysBtnExit;
    // Only the left offset is taken off the two system buttons; their vertical position stays as
    // the skin gives it, unlike that of the buttons above.
    m_rcClose.OffsetRect(-pSkin->m_nViewLeft, 0);
    m_rcMin = pSkin->m_rcSysBtnMin;
    m_rcMin.OffsetRect(-pSkin->m_nViewLeft, 0);

    m_imgColor0.Load(pSkin->m_strColor0File);
    m_imgColor1.Load(pSkin->m_strColor1File);

    m_picBottom.SetBackground(pSkin->m_hbmFrmBack, pSkin->m_rcBottomShowRect);
    m_picTop.SetBackground(pSkin->m_hbmFrmBack, pSkin->m_rcTopShowRect);
    m_picBottom.LoadFromFile(pSkin->m_strShow1Gif);
    m_picTop.LoadFromFile(pSkin->m_strShow2Gif);

    // The frame this view is made in: while the lobby's ShowWindow makes the frame, the frame is not
    // the application's main window yet. The view listens first, before the windows it makes.
    auto* pFrame = dynamic_cast<CMainFrame*>(GetParent());
    if (pFrame != nullptr) {
        pFrame->AddMessageListener(m_hWnd);
    }

    m_pBoardImp = std::make_unique<CGobangBoardImp>();
    // The child windows are made without a size; OnSize gives them their places from the skin.
    if (m_pBoardImp->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                            this, IDC_BOARD_ADAPTER)) {
        // The component's window is there to be registered only after this call, and it is that
        // window, not the adapter around it, that listens to the frame.
        m_pBoardImp->CreateComponent(this, this);
        if (pFrame != nullptr && m_pBoardImp->GetComponentWnd() != nullptr) {
            pFrame->AddMessageListener(m_pBoardImp->GetComponentWnd());
        }
    }
    // The bar listens after the board: when it sees a move, the board has applied it.
    m_pButtonImp = std::make_unique<CButtonBoardImp>();
    if (m_pButtonImp->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, IDC_BUTTONBOARD_IMP)) {
        m_pButtonImp->CreateComponent(this, this);
        if (pFrame != nullptr && m_pButtonImp->GetComponentWnd() != nullptr) {
            pFrame->AddMessageListener(m_pButtonImp->GetComponentWnd());
        }
    }

    m_webView.Open(this);
    // The panels register with the frame themselves, after the board.
    m_chatView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_CHATVIEW);
    m_personView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_GAMEINFOVIEW);
    return 0;
}

void CMainView::OnNcDestroy() {
    // The children went before the view: what is left are the objects.
    m_pActionManager.reset();
    // The avatar manager goes after the action manager, which holds a pointer to it, and before
    // the tool and the listener, to which it holds pointers itself.
    m_pAvactManager.reset();
    m_pTool.reset();
    m_pListener.reset();
    m_pButtonImp.reset();
    // The last board adapter takes the process's singletons with it.
    m_pBoardImp.reset();
    CWnd::OnNcDestroy();
}

void CMainView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    const CSkinManager* pSkin = Skin();
    // A part that does not exist yet or whose window could not be made is passed over, and the
    // others are still placed.
    if (m_pBoardImp != nullptr && m_pBoardImp->GetSafeHwnd() != nullptr) {
        const CRect board = InView(pSkin->m_rcChessBoardRect);
        m_pBoardImp->LayoutComponent(board.left, board.top, board.Width(), board.Height());
    }
    if (m_pButtonImp != nullptr && m_pButtonImp->GetSafeHwnd() != nullptr) {
        const CRect bar = InView(pSkin->m_rcButtonBoardRect);
        m_pButtonImp->LayoutComponent(bar.left, bar.top, bar.Width(), bar.Height());
    }
    if (m_webView.GetSafeHwnd() != nullptr) {
        const CRect strip = InView(pSkin->m_rcAdvRect);
        m_webView.ShowWindow(SW_SHOW);
        // With SWP_NOZORDER the null window argument is ignored, so placing the strip does not
        // change the stacking of the child windows.
        m_webView.SetWindowPos(nullptr, strip.left, strip.top, strip.Width(), strip.Height(), SWP_NOZORDER);
    }
    for (auto [pPanel, rect] : {std::pair<CWnd*, CRect>{&m_chatView, pSkin->m_rcChatRect},
                                std::pair<CWnd*, CRect>{&m_personView, pSkin->m_rcUserListRect}}) {
        if (pPanel->GetSafeHwnd() != nullptr) {
            const CRect at = InView(rect);
            pPanel->SetWindowPos(nullptr, at.left, at.top, at.Width(), at.Height(), SWP_NOZORDER);
        }
    }
}

// Painting.

void CMainView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) {
        return;
    }
    // The canvas is kept between paints and made anew only when the client size changes. The DC
    // goes before the bitmap, because a bitmap cannot be deleted while a DC holds it.
    if (m_bmCanvas.GetSafeHandle() == nullptr || m_szCanvas != client.Size()) {
        m_dcCanvas.DeleteDC();
        m_bmCanvas.DeleteObject();
        if (!m_dcCanvas.CreateCompatibleDC(&dc) ||
            !m_bmCanvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
            // The bitmap has no handle after a failure, so the next paint takes this branch again
            // and makes another attempt.
            m_dcCanvas.DeleteDC();
            return;
        }
        m_dcCanvas.SelectObject(&m_bmCanvas);
        m_szCanvas = client.Size();
    }
    CDC& memory = m_dcCanvas;

    const CSkinManager* pSkin = Skin();
    const CSize back = BitmapSize(pSkin->m_hbmFrmBack);
    // The right and bottom edges are those of the background picture, not a width and a height:
    // with the view at left 200 and a picture 1000 wide, the part is 800 wide.
    const CRect part(pSkin->m_nViewLeft, pSkin->m_nViewTop, back.cx, back.cy);
    // Without a background picture the whole client area counts as the panel and is filled with
    // black below.
    const CRect panel = back.cx > 0 ? CRect(0, 0, part.Width(), part.Height()) : client;
    // Only the part to update is laid afresh and copied: the marker's pulse and the clock ask for
    // small ones many times a second. What is drawn beyond it stays on the canvas unseen.
    CRect dirty;
    if (!dirty.IntersectRect(dc.m_ps.rcPaint, panel)) {
        return;
    }
    CDC backDc;
    if (back.cx > 0 && backDc.CreateCompatibleDC(&dc)) {
        // The skin's bitmap is shared, so it is selected only for this copy and released right
        // after it; while backDc held it, no other DC could select it.
        HGDIOBJ old = ::SelectObject(backDc.GetSafeHdc(), pSkin->m_hbmFrmBack);
        memory.BitBlt(dirty.left, dirty.top, dirty.Width(), dirty.Height(), &backDc, part.left + dirty.left,
                      part.top + dirty.top, SRCCOPY);
        ::SelectObject(backDc.GetSafeHdc(), old);
    } else {
        memory.FillSolidRect(&dirty, RGB(0, 0, 0));
    }
    // Only the panels' text is tested against the dirty part. The other pieces are drawn in full
    // on the canvas, and the copy to the window trims them.
    DrawPlayerPanels(&memory, dirty);
    DrawHeadPictures(&memory);
    DrawMarkers(&memory);
    DrawButtons(&memory);
    DrawActionButton(&memory, false);
    DrawTitle(&memory);

    // An animation's drawing thread keeps its show rectangle: the copy leaves it out, so that a
    // repaint never wipes the frame on show until the thread draws the next.
    std::vector<CRect> kept;
    for (auto [pPicture, rect] : {std::pair{&m_picBottom, pSkin->m_rcBottomShowRect},
                                  std::pair{&m_picTop, pSkin->m_rcTopShowRect}}) {
        if (pPicture->IsMultiFrame() && !pPicture->NeedsPaint()) {
            kept.push_back(InView(rect));
        }
    }
    CopyExcept(&dc, &memory, dirty, kept);

    // Drawn over the copy, straight into the window.
    for (auto [pPicture, rect] : {std::pair{&m_picBottom, pSkin->m_rcBottomShowRect},
                                  std::pair{&m_picTop, pSkin->m_rcTopShowRect}}) {
        // A show rectangle without width means that the skin has no place for this picture.
        if (pPicture->NeedsPaint() && rect.Width() > 0) {
            pPicture->Draw(m_hWnd, InView(rect), 0, 0);
        }
    }
}

void CMainView::DrawPlayerPanels(CDC* pDC, const CRect& rect) {
    // Both seats must be taken, or nothing is drawn, not even the shared times and the rule. The
    // test is also what makes the two player pointers below good to use, since HasPanel looks up
    // the same seats.
    if (!HasPanel(m_sideOpponent) || !HasPanel(m_sideMe)) {
        return;
    }
    const PlayerInfo* pOpponent = Players()->GetPlayerBySeat(static_cast<short>(m_sideOpponent.nSeat));
    const PlayerInfo* pMe = Players()->GetPlayerBySeat(static_cast<short>(m_sideMe.nSeat));
    const CSkinManager* pSkin = Skin();
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());

    const std::u16string nickFace = FaceName(pSkin->m_strNickNameFontName);
    const Gdiplus::Font nickFont(nickFace.c_str(), static_cast<Gdiplus::REAL>(pSkin->m_nNickNameFontSize));
    DrawText(graphics, pOpponent->nickname, nickFont, pSkin->m_rcTopNickNameRect, pSkin->m_fmtNickName,
             pSkin->m_clrNickNameColor, rect);
    DrawText(graphics, pMe->nickname, nickFont, pSkin->m_rcBottomNickNameRect, pSkin->m_fmtNickName,
             pSkin->m_clrNickNameColor, rect);

    const std::u16string infoFace = FaceName(pSkin->m_strPersonInfoFontName);
    const Gdiplus::Font font(infoFace.c_str(), static_cast<Gdiplus::REAL>(pSkin->m_nPersonInfoFontSize));
    DrawText(graphics, pOpponent->username, font, pSkin->m_rcTopUserNameRect, pSkin->m_fmtUserName,
             pSkin->m_clrPersonInfoColor, rect);
    DrawText(graphics, pMe->username, font, pSkin->m_rcBottomUserNameRect, pSkin->m_fmtUserName,
             pSkin->m_clrPersonInfoColor, rect);

    const int total = Clock()->GetTotalTime();
    const int countdown = Clock()->GetCountdown();
    // The clock counts only the move in progress; the seconds of finished moves are kept in each
    // side's nUsedTime.
    const int elapsed = Clock()->GetElapsed();
    const bool opponentToMove = OpponentToMove();

    Gdiplus::StringFormat near;
    near.SetAlignment(Gdiplus::StringAlignmentNear);
    DrawText(graphics, Seconds(countdown), font, pSkin->m_rcPaceTimeRect, near, pSkin->m_clrTimeInfoColor,
             rect);
    DrawText(graphics, MinutesSeconds(total), font, pSkin->m_rcTotalTimeRect, near, pSkin->m_clrTimeInfoColor,
             rect);
    DrawText(graphics, CSingletonGameParas::m_nSubType == SUBTYPE_FREE ? "无禁手" : "有禁手", font,
             pSkin->m_rcRuleRect, near, pSkin->m_clrTimeInfoColor, rect);

    struct PanelPlace {
        // The references point into the view and the skin, so a place is good only for the loop
        // below.
        const TableSide& side;
        bool toMove;
        const CRect& pace;
        const CRect& total;
        const CRect& steps;
    };
    // Whatever is not the opponent's turn counts as the lower side's, so exactly one panel carries
    // the running time.
    for (const PanelPlace& place :
         {PanelPlace{m_sideOpponent, opponentToMove, pSkin->m_rcTopPaceTimeRect, pSkin->m_rcTopTotalTimeRect,
                     pSkin->m_rcTopPaceNumRect},
          PanelPlace{m_sideMe, !opponentToMove, pSkin->m_rcBottomPaceTimeRect, pSkin->m_rcBottomTotalTimeRect,
                     pSkin->m_rcBottomPaceNumRect}}) {
        const int counted = place.toMove ? elapsed : 0;
        // The seconds of the move in progress are added for the side to move only: 95 used and 7
        // elapsed show as 01分42秒 there, while the waiting side stays at what its finished moves
        // took.
        const auto running = static_cast<std::int16_t>(place.side.nUsedTime + counted);
        const int shown =
            place.toMove ? ShownCountdown(place.side.nUsedTime, total, countdown, elapsed) : countdown;
        // The highlight needs a running game as well as the turn; after the game both panels go
        // back to the ordinary colour.
        const COLORREF colour =
            place.toMove && Playing() ? pSkin->m_clrHotInfoColor : pSkin->m_clrPersonInfoColor;
        DrawText(graphics, Seconds(shown), font, place.pace, near, colour, rect);
        DrawText(graphics, MinutesSeconds(running), font, place.total, near, colour, rect);
        CString steps;
        steps.Format("%d", place.side.nSteps);
        DrawText(graphics, steps, font, place.steps, near, pSkin->m_clrPersonInfoColor, rect);
    }
}

int CMainView::ShownCountdown(std::int16_t nUsedBefore, int nTotal, int nCountdown, int nElapsed) {
    const auto running = static_cast<std::int16_t>(nUsedBefore + nElapsed);
    int shown = 0;
    // The countdown stands still until the total time is used up. With a total of 600 and a
    // countdown of 30, a side that had used 590 sees 30 after 5 seconds (running 595) and 20 after
    // 20 seconds (600 + 30 - 610). A side that had already used 600 before the move counts from
    // its start, so 20 seconds leave 10.
    if (nUsedBefore < nTotal) {
        shown = running <= nTotal ? nCountdown : nTotal + nCountdown - running;
    } else {
        shown = nCountdown - nElapsed;
    }
    // Seconds past the end show as 0 and never as a negative number.
    return std::max(shown, 0);
}

void CMainView::DrawHeadPictures(CDC* pDC) {
    if (!HasPanel(m_sideOpponent) || !HasPanel(m_sideMe)) {
        return;
    }
    auto* pApp = dynamic_cast<CLorvaneApp*>(AfxGetApp());
    if (pApp == nullptr) {
        return;
    }
    const HeadPictureStore* pStore = pApp->GetHeadPictureStore();
    const CSkinManager* pSkin = Skin();
    for (auto [pSide, rect] : {std::pair{&m_sideMe, pSkin->m_rcBottomHeadPicRect},
                               std::pair{&m_sideOpponent, pSkin->m_rcTopHeadPicRect}}) {
        const PlayerInfo* pPlayer = Players()->GetPlayerBySeat(static_cast<short>(pSide->nSeat));
        const int id = pPlayer->headpicid;
        // A picture id outside the store or a rectangle without width skips this side only; the
        // other one still gets its picture.
        if (id < 0 || static_cast<std::size_t>(id) >= pStore->m_icons.size() || rect.Width() <= 0) {
            continue;
        }
        if (HICON icon = pStore->GetHeadPicture(id)) {
            const CRect place = InView(rect);
            // The icon is drawn 32 by 32 from the rectangle's corner, whatever size the skin gives
            // the rectangle.
            DrawIconEx(pDC->GetSafeHdc(), place.left, place.top, icon, 32, 32, 0, nullptr, DI_NORMAL);
        }
    }
}

int CMainView::MarkerHalfSide(int w, int nCounter, bool bPulsing) {
    if (!bPulsing) {
        return w / 2;
    }
    // Ten ticks make one pulse: the sine runs through half a period, so the half side grows from
    // half the width to at most two thirds of it and shrinks again. For a width of 30, count 0
    // gives 15, count 2 gives (5 + 30) / 2 = 17 and count 3 gives (8 + 30) / 2 = 19.
    const int k = nCounter % 10;
    return (static_cast<int>(std::sin(k * 0.314159265) * (w / 3)) + w) / 2;
}

bool CMainView::GetMarker(bool bMine, CRect& square, bool& bColour1) {
    const TableSide& side = bMine ? m_sideMe : m_sideOpponent;
    // During a game only the side to move has a marker, and the upper side is asked first, so both
    // can never claim the turn. Outside a game this test is skipped and both sides show theirs at
    // rest.
    if (Playing()) {
        const short turn = Players()->GetTurnSeat();
        const bool opponentHasTurn = IsTableSeat(m_sideOpponent.nSeat) && m_sideOpponent.nSeat == turn;
        const bool hasTurn = bMine ? !opponentHasTurn && IsTableSeat(side.nSeat) && side.nSeat == turn
                                   : opponentHasTurn;
        if (!hasTurn) {
            return false;
        }
    }
    // For a colour other than 0 and 1 the lower side takes picture 1 and the upper side picture 0,
    // so the two markers still differ.
    bColour1 = bMine ? side.nColour != 0 : side.nColour == 1;
    const int w = m_imgColor1.GetSize(nullptr).cx;
    const int d = MarkerHalfSide(w, m_nMarkerCounter, Playing());
    const CRect colour = ColourRect(bMine);
    const CPoint centre((colour.left + colour.right) / 2, (colour.top + colour.bottom) / 2);
    // The square is centred on the skin's colour rectangle. That rectangle must have room for the
    // largest pulse, because the marker timer repaints nothing beyond it.
    square = CRect(centre.x - d, centre.y - d, centre.x + d, centre.y + d);
    return true;
}

void CMainView::DrawMarkers(CDC* pDC) {
    // The size of m_imgColor1 is used for both pictures, so m_imgColor0 is expected to have the
    // same.
    const CSize size = m_imgColor1.GetSize(pDC);
    for (bool mine : {false, true}) {
        CRect square;
        bool colour1 = false;
        if (GetMarker(mine, square, colour1)) {
            (colour1 ? m_imgColor1 : m_imgColor0).Draw(pDC, square, CRect(0, 0, size.cx, size.cy));
        }
    }
}

void CMainView::DrawButton(CDC* pDC, HBITMAP bitmap, const CRect& rect, int nFrame) {
    CDC source;
    if (bitmap == nullptr || !source.CreateCompatibleDC(pDC)) {
        return;
    }
    HGDIOBJ old = ::SelectObject(source.GetSafeHdc(), bitmap);
    // The frames lie side by side, each as wide as the button: frame 2 of a button 40 wide starts
    // at x 80.
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, nFrame * rect.Width(), 0, SRCCOPY);
    ::SelectObject(source.GetSafeHdc(), old);
}

namespace {

// The link buttons that are drawn: with a bitmap and a rectangle of some size.
bool Shown(HBITMAP bitmap, const CRect& rect) {
    return bitmap != nullptr && rect.Width() > 0 && rect.Height() > 0;
}

}  // namespace

void CMainView::DrawButtons(CDC* pDC) {
    const CSkinManager* pSkin = Skin();
    DrawButton(pDC, pSkin->m_hbmClose, m_rcClose, 0);
    DrawButton(pDC, pSkin->m_hbmMin, m_rcMin, 0);
    for (auto [bitmap, rect] : {std::pair{pSkin->m_hbmHallBtn, m_rcHall}, std::pair{pSkin->m_hbmSetBtn, m_rcSet},
                                std::pair{pSkin->m_hbmHelpBtn, m_rcHelp}, std::pair{pSkin->m_hbmExitBtn, m_rcExit}}) {
        if (Shown(bitmap, rect)) {
            DrawButton(pDC, bitmap, rect, 0);
        }
    }
}

void CMainView::DrawTitle(CDC* pDC) {
    const CSkinManager* pSkin = Skin();
    // A title of a single byte counts as no title.
    if (pSkin->m_strTitle.GetLength() <= 1) {
        return;
    }
    CFont* pOld = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pSkin->m_clrTitleColor);
    // The title's offsets are used as the view's own coordinates, without InView. The box is fixed
    // at 400 by 14, and longer text is clipped by DrawText.
    CRect rect(pSkin->m_nTitleXOffset, pSkin->m_nTitleYOffset, pSkin->m_nTitleXOffset + 400,
               pSkin->m_nTitleYOffset + 14);
    pDC->DrawText(pSkin->m_strTitle, &rect, DT_SINGLELINE | DT_VCENTER);
    // The old font is put back because the DC belongs to the canvas and lives on, and m_font must
    // not stay selected in it.
    pDC->SelectObject(pOld);
}

// The sides and the turn.

bool CMainView::HasPanel(const TableSide& side) {
    // The seat is tested first, so that the look-up is asked for 0 or 1 only.
    return IsTableSeat(side.nSeat) && Players()->GetPlayerBySeat(static_cast<short>(side.nSeat)) != nullptr;
}

bool CMainView::OpponentToMove() const {
    // The range test keeps an opponent seat of -1, which OnTablePlayers sets, from passing for the
    // turn, whatever the turn seat holds.
    return IsTableSeat(m_sideOpponent.nSeat) && Players()->GetTurnSeat() == m_sideOpponent.nSeat;
}

// Colour 0 belongs to the side that moves first: with first seat 1 and own seat 0, the own side
// gets 1 and the opponent 0.
void CMainView::AssignColours(std::int32_t nFirstSeat) {
    const bool mine = nFirstSeat == Players()->GetMySeat();
    m_sideMe.nColour = mine ? 0 : 1;
    m_sideOpponent.nColour = mine ? 1 : 0;
}

void CMainView::SwapColours() {
    std::swap(m_sideMe.nColour, m_sideOpponent.nColour);
}

void CMainView::ClearClocks() {
    m_nMoveCount = 0;
    // 0 switches the resume test in OnMove off: the count is raised before it is compared, so the
    // first move of a game already stands at 1.
    m_nResumeMoveCount = 0;
    m_nRecoverUsedTime = 0;
    for (TableSide* pSide : {&m_sideMe, &m_sideOpponent}) {
        pSide->nSteps = 0;
        pSide->nUsedTime = 0;
    }
}

void CMainView::CheckTimeout() {
    Clock()->CheckTimeout();
}

void CMainView::RestartMarker() {
    // Starting over with the count at 0 lets the marker of the new turn begin its pulse at the
    // resting size and keep it for a full period.
    KillTimer(MARKER_TIMER);
    m_nMarkerCounter = 0;
    SetTimer(MARKER_TIMER, MARKER_PERIOD);
}

CRect CMainView::ClockArea(bool bMine) const {
    const CSkinManager* pSkin = Skin();
    const CRect& total = bMine ? pSkin->m_rcBottomTotalTimeRect : pSkin->m_rcTopTotalTimeRect;
    const CRect& steps = bMine ? pSkin->m_rcBottomPaceNumRect : pSkin->m_rcTopPaceNumRect;
    // One rectangle spans from the top of the total time to the bottom of the step count, so
    // whatever the panel shows between the two is refreshed as well.
    return InView(CRect(std::min(total.left, steps.left), total.top, std::max(total.right, steps.right),
                        steps.bottom));
}

CRect CMainView::ColourRect(bool bMine) const {
    return InView(bMine ? Skin()->m_rcBottomColorRect : Skin()->m_rcTopColorRect);
}

CMainFrame* CMainView::MainFrame() const {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// Timers.

void CMainView::OnTimer(UINT_PTR nId) {
    const bool mineToMove = Players()->GetTurnSeat() == Players()->GetMySeat();
    if (nId == MARKER_TIMER) {
        if (Playing()) {
            ++m_nMarkerCounter;
            // Only the side to move pulses, so only its rectangle is painted again.
            InvalidateRect(ColourRect(mineToMove));
        } else {
            m_nMarkerCounter = 0;
        }
    } else if (nId == CLOCK_TIMER) {
        if (!Playing()) {
            // The clock stops itself at its first tick outside a game, so ending a game needs no
            // call to stop it.
            KillTimer(CLOCK_TIMER);
            return;
        }
        // The check comes before this tick is counted, so it sees the seconds up to the tick
        // before.
        CheckTimeout();
        InvalidateRect(ClockArea(mineToMove));
        // The rectangle above is only marked for painting; the paint comes once this handler has
        // returned and therefore shows the new second.
        Clock()->SetElapsed(static_cast<std::int16_t>(Clock()->GetElapsed() + 1));
    } else {
        CWnd::OnTimer(nId);
    }
}

// Game messages.

LRESULT CMainView::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_REPLAY_ACTION) {
        // The link value is a remembered record's id: an id never given replays nothing.
        if (m_pActionManager != nullptr) {
            m_pActionManager->PlayAction(
                m_pActionManager->FindLinkedRecord(static_cast<std::uint32_t>(wParam)));
        }
        return 0;
    }
    if (message != WM_GAME_MESSAGE) {
        return CWnd::OnUserMessage(message, wParam, lParam);
    }
    if (auto* pRev = reinterpret_cast<CMessageRev*>(wParam)) {
        OnGameMessage(pRev);
        // The release must come last, because the handler reads the body that the message holds.
        pRev->Release();
    }
    return 0;
}

void CMainView::OnGameMessage(CMessageRev* pRev) {
    // The body is raw bytes with the length the header gives. When ReadBody cannot make a
    // structure of it, the branch that asked leaves the state as it was.
    const void* pBody = pRev->m_pBody.get();
    const std::int32_t nLength = pRev->m_header.m_nLength;
    switch (pRev->m_header.m_nType) {
        case MSG_NEW_ROUND:
            KillTimer(CLOCK_TIMER);
            m_nMoveCount = 0;
            break;
        case MSG_GAME_CONFIG:
            if (const auto config = ReadBody<GameConfigBody>(nLength, pBody)) {
                KillTimer(CLOCK_TIMER);
                Clock()->ResetTime();
                // A new configuration starts from zero for both sides, and this also clears what
                // an earlier restored game had left for OnMove.
                ClearClocks();
                AssignColours(config->m_nFirstSeat);
                Players()->SetStartSeat(config->m_nFirstSeat);
                Players()->SetTurnSeat(config->m_nFirstSeat);
                Players()->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);
                Repaint();
            }
            break;
        case MSG_SWAP_ANSWER:
            if (const auto answer = ReadBody<SwapAnswerBody>(nLength, pBody); answer && answer->m_nAgree != 0) {
                SwapColours();
                if (const PlayerInfo* pMe = Players()->GetMe()) {
                    // With the local player's record at hand the colours are set outright, which
                    // overrides the swap: the side of the next seat gets 0. Without the record the
                    // plain swap above stands.
                    const bool mine = answer->m_nNextSeat == pMe->seatno;
                    m_sideMe.nColour = mine ? 0 : 1;
                    m_sideOpponent.nColour = mine ? 1 : 0;
                    Repaint();
                }
            }
            break;
        case MSG_GAME_START:
            if (const auto start = ReadBody<GameStartBody>(nLength, pBody)) {
                m_nMoveCount = 0;
                for (TableSide* pSide : {&m_sideMe, &m_sideOpponent}) {
                    pSide->nSteps = 0;
                    pSide->nUsedTime = 0;
                }
                // The first move's seconds count from here, together with the timer set below.
                Clock()->SetElapsed(0);
                if (InReview()) {
                    // In a review the sides are laid out anew: the lower one takes seat and colour
                    // 0 when the start seat's order equals its number and 1 otherwise, and the
                    // upper one takes the opposite.
                    const bool first = Players()->GetOrderOfSeat(start->m_nSeat) == start->m_nSeat;
                    m_sideMe.nSeat = first ? 0 : 1;
                    m_sideMe.nColour = first ? 0 : 1;
                    m_sideOpponent.nSeat = first ? 1 : 0;
                    m_sideOpponent.nColour = first ? 1 : 0;
                }
                SetTimer(CLOCK_TIMER, CLOCK_PERIOD);
                Repaint();
                RestartMarker();
            }
            break;
        case MSG_MOVE:
            OnMove(pBody, nLength);
            break;
        case MSG_GAME_RESULT:
            // The clocks stop, and the markers with them: painted once more as they rest, since
            // no tick paints them after the game.
            for (bool mine : {false, true}) {
                InvalidateRect(ColourRect(mine));
                InvalidateRect(ClockArea(mine));
            }
            break;
        case MSG_TAKEBACK_REQUEST:
            // In a review the request itself takes the steps off; in a live game nothing changes
            // until an answer agrees.
            if (const auto request = ReadBody<TakeBackRequestBody>(nLength, pBody); request && InReview()) {
                m_sideMe.nSteps = static_cast<std::int16_t>(m_sideMe.nSteps - request->m_nSteps);
                m_sideOpponent.nSteps = static_cast<std::int16_t>(m_sideOpponent.nSteps - request->m_nSteps);
                Repaint();
            }
            break;
        case MSG_TAKEBACK_ANSWER:
            if (const auto answer = ReadBody<TakeBackAnswerBody>(nLength, pBody)) {
                if (answer->m_nAgree != 0) {
                    // Both sides lose the same number of steps. The seconds they have used are not
                    // given back.
                    m_sideMe.nSteps = static_cast<std::int16_t>(m_sideMe.nSteps - answer->m_nSteps);
                    m_sideOpponent.nSteps = static_cast<std::int16_t>(m_sideOpponent.nSteps - answer->m_nSteps);
                }
                Repaint();
            }
            break;
        case MSG_RECOVER_CONFIG:
            if (const auto config = ReadBody<RecoverConfigBody>(nLength, pBody)) {
                m_nMoveCount = 0;
                g_nClickLock = 2;
                AssignColours(config->m_nFirstSeat);
                Repaint();
            }
            break;
        case MSG_RECOVER_GAME:
            OnRecoverGame(pBody, nLength);
            break;
        case MSG_SEQUENCE_SYNC:
            // From here SendMagicAction lets records out; until then it drops them unless a review
            // is on.
            m_bActionsAllowed = true;
            break;
        case MSG_MAGIC_ACTION:
            OnMagicAction(pBody, nLength);
            break;
        case MSG_MAGIC_ACTION_FAILED:
            OnActionFailed(pBody, nLength);
            break;
        case MSG_TABLE_PLAYERS:
            OnTablePlayers(pBody, nLength);
            break;
        case MSG_AVATAR_LIST:
        case MSG_AVATAR_SHOW:
            // Taken as 16 bits: a length of 32 KiB or more is refused there.
            m_pAvactManager->OnAvatarData(pBody, static_cast<short>(nLength));
            break;
        default:
            break;
    }
}

void CMainView::OnMove(const void* pBody, std::int32_t nLength) {
    const auto move = ReadBody<MoveRecord>(nLength, pBody);
    if (!move) {
        return;
    }
    ++m_nMoveCount;
    // The move names its side by play order, not by seat, so it is compared with the local
    // player's order.
    const bool mineMoved = move->m_nSide == Players()->GetMyOrder();
    // In a game restored with 12 moves, moves 1 to 11 set the clock to 0, the 12th sets it to the
    // seconds already used on the move in progress, and the 13th starts from 0 again.
    if (m_nMoveCount == m_nResumeMoveCount) {
        // The last move of a restored game: the move in progress goes on from what it had used,
        // which its clock shows and its move reports, once.
        Clock()->SetElapsed(static_cast<std::int16_t>(m_nRecoverUsedTime));
    } else {
        Clock()->SetElapsed(0);
    }
    TableSide& mover = mineMoved ? m_sideMe : m_sideOpponent;
    // The step count is taken from the move's round and not counted up, while the seconds add up
    // move by move.
    mover.nSteps = move->m_nRound;
    mover.nUsedTime = static_cast<std::int16_t>(mover.nUsedTime + move->m_nUsedTime);
    if (move->m_nType == MOVE_SWAP) {
        SwapColours();
    }
    // The marker leaves one side and appears on the other, so both sides are painted again and the
    // one that moved shows its final time.
    for (bool mine : {false, true}) {
        InvalidateRect(ColourRect(mine));
        InvalidateRect(ClockArea(mine));
    }
    // Setting the timer anew gives the next move a full first second instead of the rest of the
    // last one.
    KillTimer(CLOCK_TIMER);
    SetTimer(CLOCK_TIMER, CLOCK_PERIOD);
    RestartMarker();
}

void CMainView::OnRecoverGame(const void* pBody, std::int32_t nLength) {
    const auto game = ReadBody<RecoverGameBody>(nLength, pBody);
    if (!game) {
        return;
    }
    m_nMoveCount = 0;
    // The restored moves count the steps and seconds again: what a returning player's table had
    // counted before it lost the line goes.
    for (TableSide* pSide : {&m_sideMe, &m_sideOpponent}) {
        pSide->nSteps = 0;
        pSide->nUsedTime = 0;
    }
    AssignColours(game->m_nFirstSeat);
    // OnMove compares its own count with this number to recognise the last restored move, so it
    // has to be set before the moves arrive.
    m_nResumeMoveCount = game->m_nMoveCount;
    m_nRecoverUsedTime = game->m_nMoveTime;
    // OnMove's count can never meet 0, so for a game without moves the recovered seconds are set
    // here and the clock is started at once.
    if (game->m_nMoveCount == 0) {
        Clock()->SetElapsed(static_cast<std::int16_t>(m_nRecoverUsedTime));
        SetTimer(CLOCK_TIMER, CLOCK_PERIOD);
    }
    RestartMarker();
}

void CMainView::OnTablePlayers(const void* pBody, std::int32_t nLength) {
    if (Players()->GetMe() == nullptr) {
        return;
    }
    if (const auto records = ReadRecords<PlayerInfoBody>(nLength, pBody, MAX_TABLE_PLAYERS)) {
        const short mySeat = Players()->GetMySeat();
        for (const PlayerInfoBody& record : *records) {
            PersonListItem person;
            person.FillFromPlayerInfoBody(record);
            // Only the record of the local seat matters here; from it follow both sides' seats,
            // and the search ends. For seat 0 the opponent gets 1, and for seat 1 he gets 0.
            if (person.seatno == mySeat) {
                m_sideMe.nSeat = person.seatno;
                // A seat outside the table's two has no opposite.
                m_sideOpponent.nSeat = IsTableSeat(person.seatno) ? 1 - person.seatno : -1;
                break;
            }
        }
    }
    Repaint();
    // This is done even when the records could not be read: the clock rests and the moves count
    // from 0 again.
    KillTimer(CLOCK_TIMER);
    m_nMoveCount = 0;
}

void CMainView::OnActionFailed(const void* pBody, std::int32_t nLength) {
    const auto failed = ReadBody<MagicActionFailedBody>(nLength, pBody);
    if (!failed) {
        return;
    }
    const ChatFont style = ChatFont::RedNotice();
    GetChatView()->ShowPlainLine(&style, ActionFailureText(failed->m_nFailureCode));
}

void CMainView::OnMagicAction(const void* pBody, std::int32_t nLength) {
    const auto record = ReadBody<ActionRecord>(nLength, pBody);
    if (!record || m_pActionManager == nullptr) {
        return;
    }
    // The action is played before its item is looked up, so an item not known here costs only the
    // chat line.
    m_pActionManager->PlayAction(&*record);
    const ActionItem* pItem = m_pActionManager->FindActionItem(record->m_nType, record->m_nItemId);
    if (pItem == nullptr) {
        return;
    }
    ChatActionLine line = MagicActionLine(*record, pItem->m_strName, m_hWnd);
    // The link is the value that WM_REPLAY_ACTION brings back, by which OnUserMessage finds the
    // record to play again.
    line.m_nLink = m_pActionManager->GetRecordLink(
        m_pActionManager->FindReceivedRecord(record->m_nSerial, record->m_nType, record->m_nItemId));
    CZuqChatImp* pChat = GetChatView();
    try {
        // A missing chat and a failed call leave by the same way: both throw, and the handler
        // below ends the matter here.
        if (pChat == nullptr || pChat->m_pChatControl == nullptr) {
            _com_issue_error(E_POINTER);
        }
        if (const HRESULT hr = pChat->m_pChatControl->AddActionLine(&line, 0); FAILED(hr)) {
            _com_issue_error(hr);
        }
    } catch (const _com_error&) {
        // The chat loses the line; the show has played.
    }
}

ChatActionLine CMainView::MagicActionLine(const ActionRecord& record, const CString& strItemName,
                                          HWND hView) {
    const PlayerInfo* pSender = Players()->GetPlayerById(static_cast<std::uint32_t>(record.m_nSenderId));
    const PlayerInfo* pReceiver = Players()->GetPlayerById(static_cast<std::uint32_t>(record.m_nReceiverId));
    auto nick = [](const PlayerInfo* pPlayer) {
        // The length is bounded by the field, since a nickname that fills it has no terminator.
        return std::string(pPlayer->nickname, strnlen(pPlayer->nickname, sizeof(pPlayer->nickname)));
    };
    CString said;
    // With both people known the line names them, or the sender alone if he is his own receiver.
    if (pSender != nullptr && pReceiver != nullptr) {
        if (record.m_nSenderId == record.m_nReceiverId) {
            said.Format("%s发送了一个魔法动作", nick(pSender).c_str());
        } else {
            said.Format("%s向%s发送了一个魔法动作", nick(pSender).c_str(), nick(pReceiver).c_str());
        }
    } else if (pSender != nullptr) {
        // A receiver of 0 and one no longer in the list both read as everybody. If the sender is
        // not known either, the sentence stays empty and the line holds only the item.
        said.Format("%s向大家发送了一个魔法动作", nick(pSender).c_str());
    }
    CString text;
    text.Format("%s (%s) ！", said.GetString(), strItemName.GetString());
    ChatActionLine line;
    line.m_nKind = 1;
    // Window handles carry no more than 32 significant bits, also in a 64-bit process, so the cast
    // loses nothing.
    line.m_hWindow = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hView));
    const std::string_view whole(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    // The text is cut between whole characters and leaves the last byte of the field free.
    const std::size_t cut = Gbk::CutLength(whole, sizeof(line.m_szText) - 1);
    std::memcpy(line.m_szText, whole.data(), cut);
    // The link's ends count UTF-16 units, not GBK bytes: a Chinese character is one unit here but
    // two bytes in the text.
    const auto saidLength = static_cast<std::int16_t>(Gbk::ToUtf16(said.str()).size());
    line.m_nLinkStart = saidLength;
    // The 4 covers the space and bracket before the item's name and the bracket and space behind
    // it. With 12 units said and a name of 3, the link runs from 12 to 19, which leaves out only
    // the closing mark.
    line.m_nLinkEnd = static_cast<std::int16_t>(saidLength + Gbk::ToUtf16(strItemName.str()).size() + 4);
    return line;
}

void CMainView::DrawActionButton(CDC* pDC, bool bHovered) {
    const CString& strPicture = Skin()->m_strActionButtonBack;
    if (strPicture.IsEmpty()) {
        return;
    }
    // Read once, not on every paint.
    if (strPicture != m_strActionPicture) {
        m_picAction.LoadFromFile(strPicture);
        m_strActionPicture = strPicture;
    }
    // The hovered frame lies one button width to the right of the normal one in the same picture.
    m_picAction.Draw(pDC->GetSafeHdc(), m_rcAction, bHovered ? m_rcAction.Width() : 0, 0);
}

// The link buttons.

void CMainView::DoToolButton(short nButton) {
    switch (nButton) {
        case TOOL_HALL:
            RaiseLobbyWindow();
            break;
        case TOOL_SET: {
            CDialogSet dialog(this);
            dialog.DoModal();
            break;
        }
        case TOOL_EXIT: {
            CPlayerManager* pPlayers = Players();
            const PlayerInfo* pMe = pPlayers->GetMe();
            // A lost opponent is asked about first, whatever the role or state of the game.
            // Declining leaves the table open and sends nothing.
            if (g_bOpponentDisconnected) {
                if (MessageBox("对方断线了，您确定不再等待一会了么？", Skin()->m_strTitle,
                               MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
                    return;
                }
                SendQuit(pMe);
            } else if (CSingletonGameParas::m_nMyRole == PERSONSTATUS_WATCHING) {
                if (pMe != nullptr) {
                    UserLeaveBody leave;
                    leave.m_nUserId = static_cast<std::int32_t>(pMe->id);
                    leave.m_nSeatNo = pMe->seatno;
                    leave.m_nWatchNo = pMe->watchno;
                    leave.m_nKind = 0;
                    SendLeaveOnClosing(leave);
                }
            } else if (Playing() && CSingletonGameParas::m_bConnectionLost == 0 && !InReview()) {
                // The dialog is shown without waiting for its end, so it has to outlive this call
                // and cannot be a local object.
                auto* pDialog = new CGameCloseDialog(this);
                pDialog->SetRequestMode(TRUE);
                pDialog->ShowModeless();
                return;
            } else {
                SendQuit(pMe);
            }
            // Reached by the ways out that were not stopped above, after their message has been
            // handed over for sending.
            if (CMainFrame* pFrame = MainFrame()) {
                pFrame->CloseGame();
            }
            break;
        }
        case TOOL_HELP:
            ShellExecute(m_hWnd, "open", "IExplore.exe", CSingletonGameParas::m_szHelpUrl, nullptr, SW_SHOWNORMAL);
            break;
        default:
            break;
    }
}

// The mouse.

bool CMainView::OnAnyButton(CPoint point) const {
    for (const CRect* pRect : {&m_rcClose, &m_rcMin, &m_rcHall, &m_rcSet, &m_rcHelp, &m_rcExit, &m_rcAction}) {
        // An empty rectangle contains no point, so a button for which the skin gives no area is
        // never hit.
        if (pRect->PtInRect(point)) {
            return true;
        }
    }
    return false;
}

void CMainView::DrawButtonStates(CPoint point, int nFrameOnPoint, bool bCloseFirst) {
    const CSkinManager* pSkin = Skin();
    // The buttons are drawn straight into the window, past the canvas, so the next paint of their
    // place shows them in frame 0 again.
    CDC* pDC = GetDC();
    if (pDC == nullptr) {
        return;
    }
    auto frame = [&](const CRect& rect) { return rect.PtInRect(point) ? nFrameOnPoint : 0; };
    // A press draws either the close button, if the point is on it, or the minimise button, and
    // leaves the other as it looks. A move, with bCloseFirst false, draws both.
    if (bCloseFirst && m_rcClose.PtInRect(point)) {
        DrawButton(pDC, pSkin->m_hbmClose, m_rcClose, nFrameOnPoint);
    } else {
        if (!bCloseFirst) {
            DrawButton(pDC, pSkin->m_hbmClose, m_rcClose, frame(m_rcClose));
        }
        DrawButton(pDC, pSkin->m_hbmMin, m_rcMin, frame(m_rcMin));
    }
    for (auto [bitmap, rect] : {std::pair{pSkin->m_hbmHallBtn, m_rcHall}, std::pair{pSkin->m_hbmSetBtn, m_rcSet},
                                std::pair{pSkin->m_hbmHelpBtn, m_rcHelp}, std::pair{pSkin->m_hbmExitBtn, m_rcExit}}) {
        if (Shown(bitmap, rect)) {
            DrawButton(pDC, bitmap, rect, frame(rect));
        }
    }
    ReleaseDC(pDC);
}

void CMainView::OnMouseMove(UINT, CPoint point) {
    // Frame 1 is the look under the pointer and 2 the pressed one. Each move draws the buttons
    // again, which also puts the one just left back to frame 0.
    DrawButtonStates(point, 1, false);
    if (CDC* pDC = GetDC()) {
        DrawActionButton(pDC, m_rcAction.PtInRect(point));
        ReleaseDC(pDC);
    }
}

void CMainView::OnLButtonDown(UINT, CPoint point) {
    DrawButtonStates(point, 2, true);
    // Buttons act on release, so a press on one must not begin to drag the window.
    if (OnAnyButton(point)) {
        return;
    }
    if (CWnd* pFrame = MainFrame()) {
        // Dragging the empty table drags the whole window.
        pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    }
}

void CMainView::OnLButtonUp(UINT, CPoint point) {
    CWnd* pFrame = MainFrame();
    if (m_rcClose.PtInRect(point)) {
        if (pFrame != nullptr) {
            // The frame gets the command its own system menu would send, so both ways of closing
            // run through the same handling.
            pFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return;
    }
    if (m_rcMin.PtInRect(point)) {
        if (pFrame != nullptr) {
            pFrame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        return;
    }
    if (m_rcHall.PtInRect(point)) {
        DoToolButton(TOOL_HALL);
    } else if (m_rcSet.PtInRect(point)) {
        DoToolButton(TOOL_SET);
    } else if (m_rcHelp.PtInRect(point)) {
        DoToolButton(TOOL_HELP);
    } else if (m_rcExit.PtInRect(point)) {
        DoToolButton(TOOL_EXIT);
    } else if (m_rcAction.PtInRect(point) && m_pActionManager != nullptr) {
        // Just above the button, its right edge on the button's.
        CRect button = m_rcAction;
        ClientToScreen(&button);
        const CSize board = m_pActionManager->GetBoardSize();
        // For a button with its right edge at 500 and its top at 400, a board of 300 by 200 opens
        // from 200, 200 to 500, 400.
        m_pActionManager->OpenActionBoard(
            CRect(button.right - board.cx, button.top - board.cy, button.right, button.top), 0);
    }
    // The press outside the buttons went to the frame as one on its caption, so the release is
    // handed over in the same way.
    if (pFrame != nullptr) {
        pFrame->PostMessage(WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(point.x, point.y));
    }
}

void CMainView::OnLButtonDblClk(UINT, CPoint point) {
    if (CWnd* pFrame = MainFrame()) {
        pFrame->PostMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(point.x, point.y));
    }
}

// What the action listener asks of the view.

CRect CMainView::GetPanelRect(std::int32_t nUserId) {
    return InView(nUserId == m_sideMe.nUserId ? Skin()->m_rcBottomShowRect : Skin()->m_rcTopShowRect);
}

CRect CMainView::GetActionRect(std::int32_t nUserId) {
    // Without the avatar manager the size is 0 by 0, and CentreActionRect then keeps the panel's
    // own size.
    const CSize animation = m_pAvactManager != nullptr ? m_pAvactManager->GetAvactOrigionSize() : CSize(0, 0);
    return CentreActionRect(GetPanelRect(nUserId), animation, Skin()->m_szSize.cy);
}

CRect CMainView::CentreActionRect(const CRect& panel, const CSize& animation, int nFrameHeight) {
    // The rectangle takes the larger of panel and animation in each direction and shares the
    // panel's centre. A panel from 10, 400 to 110, 500 with an animation of 200 by 160 gives -40,
    // 370 to 160, 530. With a frame height of 520 it is moved to 0, 360 to 200, 520.
    const auto w = static_cast<short>(std::max<int>(static_cast<short>(panel.Width()), animation.cx));
    const auto h = static_cast<short>(std::max<int>(static_cast<short>(panel.Height()), animation.cy));
    const int cx = (panel.left + panel.right) / 2;
    const int cy = (panel.top + panel.bottom) / 2;
    CRect rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    if (rect.left < 0) {
        rect.left = 0;
        rect.right = w;
    }
    if (rect.top < 0) {
        rect.top = 0;
        rect.bottom = h;
    }
    // The lower edge is tested last and so has the last word: in a frame lower than the animation
    // the top becomes negative again. The right edge is not limited.
    if (rect.bottom > nFrameHeight) {
        rect.bottom = nFrameHeight;
        rect.top = nFrameHeight - h;
    }
    return rect;
}

CRect CMainView::GetActionBoardRect(std::int32_t x, std::int32_t y, std::int32_t nUserId) const {
    const CSize board = m_pActionManager != nullptr ? m_pActionManager->GetBoardSize() : CSize(0, 0);
    // The opponent's panel is at the top, so his board opens downwards from the point, and any
    // other user's opens upwards. At y 300 with a board 200 high it spans 300 to 500 for the
    // opponent and 100 to 300 for the others.
    if (nUserId == m_sideOpponent.nUserId) {
        return CRect(x, y, x + board.cx, y + board.cy);
    }
    return CRect(x, y - board.cy, x + board.cx, y);
}

void CMainView::ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) {
    if (m_pActionManager != nullptr) {
        m_pActionManager->OpenActionBoard(GetActionBoardRect(x, y, nUserId), nUserId);
    }
}

void CMainView::SendMagicAction(ActionRecord* pRecord) {
    // A review needs no permission from the server, while a live game waits for the sequence
    // message. A record that comes too early is dropped, not kept for later.
    if (pRecord == nullptr || (!InReview() && !m_bActionsAllowed)) {
        return;
    }
    MessageHeader header;
    header.m_nType = MSG_MAGIC_ACTION;
    header.m_nLength = ActionRecord::GetSize();
    // The send path turns its body into network order.
    ActionRecord copy = *pRecord;
    CCommunicationLayer::GetInstance()->SendGameMessage(&header, &copy);
}
