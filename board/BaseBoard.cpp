/*
 * Draws the board window, converts between board points and pixels, and applies incoming game
 * messages to the shared position, seats and parameters. OnUserMessage unwraps a message and
 * ProcessGameMessage picks its handler; a move then runs through OnMove and ApplyMove, which asks
 * the rule about a win before the diagram takes the stone. The position and the turn live in
 * singletons, while the window keeps marks, counters and the last result. Resumed and recovered
 * games are posted back as ordinary move messages, so replayed and live moves share one path, and
 * the position must be cleared before such a replay.
 */
#include "board/BaseBoard.h"

#include <array>
#include <memory>

#include "app/GameStyle.h"
#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "app/SkinManager.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonRuleFactory.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Pen.h"
#include "table/PlayerManager.h"
#include "table/GameRecord.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"
#include "ui/DialogBackPace.h"
#include "ui/DialogExchange.h"
#include "ui/DialogInformation.h"
#include "ui/DialogManual.h"
#include "ui/DialogPeace.h"
#include "ui/DialogResult.h"
#include "ui/DialogResumeAnswer.h"
#include "ui/DialogTest.h"

namespace {

const COLORREF kGridColour = RGB(100, 100, 110);
const COLORREF kCrossColour = RGB(255, 0, 0);

// Only the value 1 counts as review. There a take-back or draw request is carried out at once,
// without a question to the other player.
bool InReview() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

CBaseDiagram* Diagram() {
    return CSingletonDiagramFactory::GetInstance();
}

CPlayerManager* Players() {
    return CPlayerManager::GetInstance();
}

// After a colour swap under the swap variant the sides of the moves are colours, not play orders.
bool SidesSwapped() {
    return (CSingletonGameParas::m_nSubType & SUBTYPE_SWAP) != 0 && CSingletonGameParas::m_bSwapped;
}

// A point the Gobang position holds: 0..14 both ways, on the board's own layer.
bool OnBoard(CBaseBoard& board, const CBasePoint& point) {
    return point.GetZ() == 0 && board.IsValidPoint(point);
}

// The nickname of the seated player; empty where nobody sits.
CString NicknameAt(short seat) {
    const PlayerInfo* player = Players()->GetPlayerBySeat(seat);
    return player != nullptr ? CString(player->nickname) : CString();
}

// Without a socket control nothing goes; the board carries on with the next message.
template <typename Body>
void Send(std::int16_t type, Body body) {
    CCommunicationLayer::GetInstance()->SendBody(type, body);
}

// Without a winner the winner's seat carries no meaning: OnGameResult looks at it only when the
// has-winner field is not 0.
void SendResult(short seat, short hasWinner, short winner) {
    GameResultBody result;
    result.m_nSeat = seat;
    result.m_nHasWinner = hasWinner;
    result.m_nWinnerSeat = winner;
    result.m_nReason = 0;
    Send(MSG_GAME_RESULT, result);
}

// The dialog is shown modeless, so the call returns at once and the object has to outlive it;
// nothing here deletes it.
void ShowNotice(const CString& text) {
    auto* notice = new CDialogInformation(nullptr);
    notice->SetMessageText(text);
    notice->ShowModeless();
}

void ShowHint(const CString& text) {
    auto* hint = new CDialogTest(nullptr);
    hint->SetMessageText(text);
    hint->ShowModeless();
}

// To every listener, as the server would relay it: behind every message already waiting.
void PostMove(MoveRecord move) {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || !main->IsKindOf(RUNTIME_CLASS(CMainFrame))) {
        return;
    }
    PacketBuffer wire;
    move.WritePacket(wire);
    MessageHeader header;
    header.m_nType = MSG_MOVE;
    // The header's length must match the written record, because OnMove reads the body back by
    // that length.
    header.m_nLength = MoveRecord::GetSize();
    static_cast<CMainFrame*>(main)->PostToListeners(header, wire.GetData());
}

}  // namespace

CBaseBoard::CBaseBoard() {
    m_hArrowCursor = LoadCursor(nullptr, IDC_ARROW);
    m_hCrossCursor = LoadCursor(nullptr, IDC_CROSS);
    m_fontLabel.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

CBaseBoard::~CBaseBoard() {
    // The window stays open on its own.
    if (m_pManualDlg != nullptr) {
        // The window may outlive the board, so its back pointer is cleared before it would dangle.
        m_pManualDlg->m_pOpener = nullptr;
    }
}

void CBaseBoard::OpenManual() {
    // The window opened before stays open on its own.
    if (m_pManualDlg != nullptr) {
        m_pManualDlg->m_pOpener = nullptr;
    }
    auto* dialog = new CDialogManual(nullptr);
    // Both links are set before the window is shown. A failed creation clears m_pManualDlg through
    // m_pOpener; assigning the member afterwards would bring back a pointer to a released object.
    dialog->m_pOpener = this;
    m_pManualDlg = dialog;
    // A window that cannot be made releases the object, which clears m_pManualDlg.
    dialog->ShowModeless();
}

void CBaseBoard::DrawLine(CDC* pDC, CBasePoint from, CBasePoint to) {
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* old = pDC->SelectObject(&pen);
    const CPoint a = BoardToScreen(from);
    const CPoint b = BoardToScreen(to);
    // BoardToScreen adds the origin and this takes it off again, so lines are drawn relative to
    // the origin with only the offset left in.
    pDC->MoveTo(a.x - m_ptOrigin.x, a.y - m_ptOrigin.y);
    pDC->LineTo(b.x - m_ptOrigin.x, b.y - m_ptOrigin.y);
    // The old pen goes back in before the local one is destroyed, since a pen must not be deleted
    // while a device context holds it.
    pDC->SelectObject(old);
}

BOOL CBaseBoard::IsMyPiece(CBasePoint* point) {
    CBasePiece piece;
    // A stone's colour is compared with the local play order. A null, invalid or empty point gives
    // FALSE.
    return point != nullptr && GetPieceAt(*point, &piece) &&
           piece.GetColour() == CPlayerManager::GetInstance()->GetMyOrder();
}

// Paints from back to front: each layer covers what was drawn before it, so the background must
// come first and the marks must follow the stones.
void CBaseBoard::Draw(CDC* pDC) {
    if (pDC == nullptr) {
        AfxMessageBox("pDC=NULL");
        return;
    }
    DrawBackground(pDC);
    DrawGrid(pDC);
    DrawLabels(pDC);
    DrawBeforePieces(pDC);
    DrawPieces(pDC);
    DrawMarks(pDC);
    DrawAfterMarks(pDC);
}

// Builds a framed board of any size from one bitmap: the inside is tiled first, then the four
// edges are laid over it, then the corners. A missing bitmap leaves the surface as it was.
void CBaseBoard::DrawBackground(CDC* pDC) {
    HBITMAP tile = CGameStyle::GetInstance()->GetBoardShowElements()->GetBoardBitmap();
    BITMAP bm{};
    if (tile == nullptr || GetObject(tile, sizeof(bm), &bm) == 0) {
        return;
    }
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) {
        return;
    }
    CBitmap* old = source.SelectObject(CBitmap::FromHandle(tile));
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;
    const int cx = m_szBoard.cx;
    const int cy = m_szBoard.cy;
    const bool small = w <= 20 || h <= 20;
    // m is the margin left out of the tiled inside and b the width of the frame. A 100 by 100
    // bitmap gets m = 10 and b = 20.
    const int m = small ? 5 : 10;
    const int b = small ? 10 : 20;

    // A tile no wider or higher than its two margins has no step to lay it with.
    if (w - 2 * m > 0 && h - 2 * m > 0) {
        // The step is shorter than the piece copied. For a width of 100, pieces 90 wide are laid
        // every 80 pixels, and each next one covers the last 10 pixels of the one before.
        for (int x = 0; x < cx; x += w - 2 * m) {
            for (int y = 0; y < cy; y += h - 2 * m) {
                pDC->BitBlt(x, y, w - m, h - m, &source, m, m, SRCCOPY);
            }
        }
    }
    // The inside was tiled right up to the borders, so the edge strips have to be drawn after it.
    for (int x = 0; x < cx - b; x += b) {
        pDC->BitBlt(x, 0, b, b, &source, 10, 0, SRCCOPY);
        pDC->BitBlt(x, cy - b, b, b, &source, 10, h - b, SRCCOPY);
    }
    for (int y = 0; y < cy - b; y += b) {
        pDC->BitBlt(0, y, b, b, &source, 0, 10, SRCCOPY);
        pDC->BitBlt(cx - b, y, b, b, &source, w - b, 10, SRCCOPY);
    }
    // The corners come last because the strips start at 0 and run through the corner squares.
    pDC->BitBlt(0, 0, b, b, &source, 0, 0, SRCCOPY);
    pDC->BitBlt(0, cy - b, b, b, &source, 0, h - b, SRCCOPY);
    pDC->BitBlt(cx - b, 0, b, b, &source, w - b, 0, SRCCOPY);
    pDC->BitBlt(cx - b, cy - b, b, b, &source, w - b, h - b, SRCCOPY);
    // Takes the tile out of the memory context before that context is destroyed; the tile itself
    // belongs to the show elements and is not freed here.
    source.SelectObject(old);
}

void CBaseBoard::DrawPieces(CDC* pDC) {
    CBaseDiagram* diagram = Diagram();
    if (diagram == nullptr) {
        return;
    }
    for (const auto& [index, piece] : diagram->m_mapPiece) {
        DrawPiece(pDC, index, *piece);
    }
}

// Gives the rectangle a stone covers in the window. DrawPiece takes its corner from here, so a
// caller that invalidates this rectangle hits exactly what is drawn. Without a stone set the
// rectangle is empty.
CRect CBaseBoard::PieceRect(PointIndex index, const CBasePiece& piece) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    if (images == nullptr) {
        return CRect(0, 0, 0, 0);
    }
    const CSize half(CSkinManager::GetInstance()->m_szPieceSize.cx / 2,
                     CSkinManager::GetInstance()->m_szPieceSize.cy / 2);
    const short first = CSingletonGameParas::m_nFirstSeat;
    // In review the first seat is also the viewer, so the view does not depend on the local
    // player's order.
    const short viewer = InReview() ? first : CPlayerManager::GetInstance()->GetMyOrder();
    const CBasePoint point = PointFromIndex(index);
    const CPoint at = BoardToScreen(ViewTransform(first, viewer, point));
    // Each layer above the board shifts the stone two pixels right and down. With at.x = 100,
    // layer 1 and a half width of 16 the left edge is 100 + 2 - 16 = 86.
    const int x = at.x + 2 * point.GetZ() - half.cx;
    const int y = at.y + 2 * point.GetZ() - half.cy;
    const CSize size = (piece.GetColour() == 0 ? images->m_imgBlack : images->m_imgWhite).GetSize(nullptr);
    return CRect(x, y, x + size.cx, y + size.cy);
}

void CBaseBoard::DrawPiece(CDC* pDC, PointIndex index, const CBasePiece& piece) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    if (images == nullptr) {
        return;
    }
    const CRect rect = PieceRect(index, piece);
    (piece.GetColour() == 0 ? images->m_imgBlack : images->m_imgWhite).DrawAt(pDC, rect.left, rect.top);
}

// Marks are turned to the viewer like the stones they belong to; in review the point is used as it
// stands.
CBasePoint CBaseBoard::MarkPoint(PointIndex index) {
    const CBasePoint point = PointFromIndex(index);
    if (InReview()) {
        return point;
    }
    return ViewTransform(CSingletonGameParas::m_nFirstSeat, CPlayerManager::GetInstance()->GetMyOrder(),
                         point);
}

namespace {

// Without a stone set the crosses keep the size the skin gives the stones.
CSize MarkSize(const CGobangPieceShowElements* images) {
    const CSize skinStone = CSkinManager::GetInstance()->m_szPieceSize;
    return images != nullptr ? CSize(images->m_nPieceWidth, images->m_nPieceHeight) : skinStone;
}

}  // namespace

// Takes a snapshot to compare with after a change. Stones are kept as index and colour, not as
// pointers, so it stays valid when the diagram drops or replaces pieces.
CBaseBoard::Shown CBaseBoard::Showing() {
    Shown shown{{}, m_vecMarkPoints, m_vecCrossPoints};
    if (CBaseDiagram* diagram = Diagram()) {
        shown.stones.reserve(diagram->m_mapPiece.size());
        for (const auto& [index, piece] : diagram->m_mapPiece) {
            shown.stones.emplace_back(index, piece->GetColour());
        }
    }
    return shown;
}

// The base board ignores the snapshot and repaints the whole window.
void CBaseBoard::RepaintChanges(const Shown&) {
    Repaint();
}

CRect CBaseBoard::MarkRect(PointIndex index) {
    const CSize size = MarkSize(CGameStyle::GetInstance()->GetPieceShowElements());
    const CPoint at = BoardToScreen(MarkPoint(index));
    // The right edge is the left edge plus the full size, not the centre plus half, so odd sizes
    // lose nothing: 33 runs from 16 left of the centre to 17 right of it.
    CRect rect(at.x - size.cx / 2, at.y - size.cy / 2, at.x - size.cx / 2 + size.cx,
               at.y - size.cy / 2 + size.cy);
    // The cross's pen is two pixels wide.
    rect.InflateRect(2, 2);
    return rect;
}

void CBaseBoard::DrawMarks(CDC* pDC) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    const CSize size = MarkSize(images);
    const int width = size.cx;
    const int height = size.cy;
    if (images != nullptr) {
        for (PointIndex index : m_vecMarkPoints) {
            // In the hidden phase of the blink no border is drawn. The crosses below are outside
            // this test and stay visible.
            if (m_bBlinkPhase) {
                break;
            }
            const CBasePoint point = MarkPoint(index);
            if (!IsValidPoint(point)) {
                continue;
            }
            const CPoint at = BoardToScreen(point);
            images->m_imgBorder.DrawInRect(pDC, CRect(at.x - width / 2, at.y - height / 2,
                                                      at.x - width / 2 + width, at.y - height / 2 + height));
        }
    }
    // The crosses need no image, so they are drawn even when there is no stone set.
    CPen pen(PS_SOLID, 2, kCrossColour);
    CPen* old = pDC->SelectObject(&pen);
    for (PointIndex index : m_vecCrossPoints) {
        const CBasePoint point = MarkPoint(index);
        if (!IsValidPoint(point)) {
            continue;
        }
        const CPoint at = BoardToScreen(point);
        // Each arm reaches a third of the stone's size from the centre: 11 pixels for a size of
        // 33.
        pDC->MoveTo(at.x - width / 3, at.y);
        pDC->LineTo(at.x + width / 3, at.y);
        pDC->MoveTo(at.x, at.y + height / 3);
        pDC->LineTo(at.x, at.y - height / 3);
    }
    pDC->SelectObject(old);
}

// A linear map with optional skew. With cells of 30 by 30, no skew and origin plus offset of 20
// both ways, point (3, 2) lands on (110, 80). ScreenToBoard must stay its inverse.
CPoint CBaseBoard::BoardToScreen(CBasePoint point) {
    const int x = point.GetX();
    const int y = point.GetY();
    return CPoint(m_szCell.cx * x + m_nSkewX * y + m_ptOrigin.x + m_ptOffset.x,
                  m_nSkewY * x + m_szCell.cy * y + m_ptOrigin.y + m_ptOffset.y);
}

CBasePoint CBaseBoard::ScreenToBoard(int x, int y) {
    // Half a cell is added first so that the division picks the nearest point. In a 30-pixel grid
    // starting at 20, x = 118 gives 113 / 30 = 3, and x = 125 gives 120 / 30 = 4.
    const int u = x + m_szCell.cx / 2 - m_ptOrigin.x - m_ptOffset.x;
    const int v = y + m_szCell.cy / 2 - m_ptOrigin.y - m_ptOffset.y;
    // The determinant of the map in BoardToScreen; the two quotients below solve its two equations
    // for the column and the row. It is 0 when no cell size is set, and no point can then be
    // computed.
    const int d = m_szCell.cx * m_szCell.cy - m_nSkewY * m_nSkewX;
    if (d == 0) {
        return CBasePoint(-1, -1);
    }
    return CBasePoint(static_cast<short>((u * m_szCell.cy - m_nSkewX * v) / d),
                      static_cast<short>((m_szCell.cx * v - m_nSkewY * u) / d));
}

// Clears only what the window itself keeps. The position is separate, so the handlers that start a
// game anew reset the diagram as well.
void CBaseBoard::ResetBoard() {
    // OnMove compares this count with the number of quiet moves, so it has to start from 0 before
    // a replay.
    m_nMoveCount = 0;
    m_bBlinkPhase = 0;
    // A board without a window has no timer to stop.
    if (GetSafeHwnd() != nullptr) {
        KillTimer(BLINK_TIMER);
    }
    m_vecCrossPoints.clear();
    m_vecMarkPoints.clear();
    m_bPairStarted = 0;
    m_bValidFlag = 0;
    m_ptMoveFrom = PointFromIndex(-1);
}

void CBaseBoard::SetDragging(BOOL dragging) {
    m_bDragging = dragging ? 1 : 0;
    if (!dragging) {
        SetCursor(m_hArrowCursor);
    }
}

BOOL CBaseBoard::CanPlace(CBasePoint* pPoint) {
    CBaseRuleFactory* factory = CSingletonRuleFactory::GetInstance();
    if (CSingletonGameParas::m_nPieceState != PIECESTATE_ADD || factory == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    // The rule gets pointers to this copy, so the caller's point cannot be changed by the test.
    CBasePoint point(*pPoint);
    const std::unique_ptr<CBaseRule> rule(factory->CreateRule(&point, Diagram()));
    if (rule == nullptr) {
        return FALSE;
    }
    CPlayerManager* players = CPlayerManager::GetInstance();
    // In review one user plays for both sides, so the test is made for the side to move; otherwise
    // it is always made for the local player.
    const short side = InReview() ? players->GetOrderOfSeat(players->GetTurnSeat()) : players->GetMyOrder();
    return rule->IsValidPlace(side, &point, &point, this, 0) ? TRUE : FALSE;
}

BOOL CBaseBoard::GetPieceAt(CBasePoint point, CBasePiece* out) {
    CBaseDiagram* diagram = Diagram();
    // The range is checked before the diagram is asked, so walking over the edge simply yields
    // FALSE. FindWinningLine depends on that.
    return IsValidPoint(point) && diagram != nullptr && diagram->HasPiece(&point, out);
}

CBasePiece* CBaseBoard::FindPiece(CBasePoint point) {
    CBaseDiagram* diagram = Diagram();
    return IsValidPoint(point) && diagram != nullptr ? diagram->GetPiece(&point) : nullptr;
}

void CBaseBoard::Repaint() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

// Sends each message to its handler. Messages are dropped while there is no diagram, which is why
// the handlers can use Diagram() without testing it again.
void CBaseBoard::ProcessGameMessage(const MessageHeader* header, const void* body) {
    if (header == nullptr || Diagram() == nullptr) {
        return;
    }
    const std::int32_t length = header->m_nLength;
    switch (header->m_nType) {
        case MSG_NEW_ROUND:
            OnNewRound();
            break;
        case MSG_GAME_CONFIG:
            Repaint();
            break;
        case MSG_SWAP_REQUEST:
            OnSwapRequest(length, body);
            break;
        case MSG_SWAP_ANSWER:
            OnSwapAnswer(length, body);
            break;
        case MSG_RESUME_REQUEST:
            OnResumeRequest(length, body);
            break;
        case MSG_RESUME_ANSWER:
            OnResumeAnswer(length, body);
            break;
        case MSG_GAME_START:
            OnGameStart(length, body);
            break;
        case MSG_MOVE:
            OnMove(length, body);
            break;
        case MSG_TAKEBACK_REQUEST:
            OnTakeBackRequest(length, body);
            break;
        case MSG_TAKEBACK_ANSWER:
            OnTakeBackAnswer(length, body);
            break;
        case MSG_DRAW_REQUEST:
            OnDrawRequest(length, body);
            break;
        case MSG_DRAW_ANSWER:
            OnDrawAnswer(length, body);
            break;
        case MSG_SEAL_ANSWER:
            OnSealAnswer(length, body);
            break;
        case MSG_GAME_RESULT:
            OnGameResult(length, body);
            break;
        case MSG_LOSS_NOTICE:
            OnLossNotice(length, body);
            break;
        case MSG_TIME_OVER:
            OnTimeOver(length, body);
            break;
        case MSG_GAME_SCORE:
            OnGameScore(length, body);
            break;
        case MSG_RECOVER_TABLE:
            // While the lock is 2, OnMove plays no sound and shows no hints. MSG_RECOVER_DONE sets
            // it to 1.
            g_nClickLock = 2;
            break;
        case MSG_RECOVER_CONFIG:
            g_nClickLock = 2;
            Diagram()->Reset();
            Repaint();
            break;
        case MSG_RECOVER_GAME:
            OnRecoverGame(length, body);
            break;
        case MSG_RECOVER_DONE:
            m_bLocked = 0;
            g_nClickLock = 1;
            break;
        case MSG_RECOVER_MOVES:
            OnRecoverMoves(length, body);
            break;
        default:
            // Ready, start and the seal request (the button bar's) change nothing here.
            break;
    }
}

void CBaseBoard::OnNewRound() {
    g_nTakeBackCount = 0;
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    // A replay's silent moves end with it; the new game's moves are heard.
    CSingletonGameParas::m_nQuietMoves = -1;
    // The ready goes out as soon as the new round arrives, without asking the player.
    Send(MSG_READY, ReadyBody{Players()->GetMySeat(), 1});
    CSingletonGameParas::m_bSwapped = false;
}

void CBaseBoard::OnGameStart(std::int32_t length, const void* body) {
    const auto start = ReadBody<GameStartBody>(length, body);
    // A body that cannot be read ends the handler before any state is touched. The other handlers
    // that take a body keep to the same rule.
    if (!start) {
        return;
    }
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nQuietMoves = -1;
    // The marks and counters of the window and the shared position are cleared together, so no
    // mark of the last game is left over an empty board.
    ResetBoard();
    Diagram()->Reset();
    Repaint();
    Players()->SetTurnSeat(start->m_nSeat);
    m_bLocked = 0;
}

void CBaseBoard::OnSwapRequest(std::int32_t length, const void* body) {
    const auto request = ReadBody<SwapRequestBody>(length, body);
    // A request reaches its sender too; only the other player is asked.
    if (!request || InReview() || request->m_nSeat == Players()->GetMySeat()) {
        return;
    }
    auto* answer = new CDialogExchange(nullptr);
    answer->SetRequestMode(FALSE);
    answer->SetMessageText("对方想要交换棋子,您同意么?");
    answer->ShowModeless();
}

void CBaseBoard::OnSwapAnswer(std::int32_t length, const void* body) {
    const auto answer = ReadBody<SwapAnswerBody>(length, body);
    if (!answer) {
        return;
    }
    if (answer->m_nAgree != 0) {
        // The agreed next seat both starts and has the turn. Both are set before the play orders
        // are assigned and the board is redrawn, as the drawing depends on the local order.
        Players()->SetStartSeat(answer->m_nNextSeat);
        Players()->SetTurnSeat(answer->m_nNextSeat);
        Players()->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);
        Repaint();
    } else if (answer->m_nSeat != Players()->GetMySeat()) {
        ShowNotice("对方不同意交换！");
    }
}

void CBaseBoard::OnResumeRequest(std::int32_t length, const void* body) {
    const auto request = ReadBody<ResumeRequest>(length, body);
    if (!request) {
        return;
    }
    const ResumeRequestHead& head = request->m_head;
    // The record is built on the requester's side as well, before the seat test below, because
    // OnResumeAnswer replays the game from it for both players.
    auto record = std::make_unique<GameRecord>();
    record->m_nMySeat = head.m_nSeat;
    record->m_dwTick = static_cast<DWORD>(head.m_nStartTick);
    record->m_nSeatCount = head.m_nSeatCount;
    for (int i = 0; i < 2; ++i) {
        record->m_nUserId[i] = static_cast<std::uint32_t>(head.m_nUserId[i]);
        record->m_nPlayOrder[i] = head.m_nPlayOrder[i];
        record->m_nTakeBackCount[i] = head.m_nTakeBackCount[i];
    }
    record->m_nFirstSeat = head.m_nFirstSeat;
    record->m_nStartOrder = head.m_nStartOrder;
    record->m_nTurnOrder = head.m_nTurnOrder;
    record->m_nTotalTime = head.m_nTotalTime;
    record->m_nExtra = head.m_nExtraTime;
    record->m_nCountdown = head.m_nCountdown;
    record->m_nMinMoves = head.m_nMinMoves;
    record->m_vecMoves = request->m_moves;
    // The parameters hold the one owning raw pointer. An earlier request that was never resumed is
    // freed here; deleting null does nothing.
    delete CSingletonGameParas::m_pResumeRecord;
    CSingletonGameParas::m_pResumeRecord = record.release();

    const short mySeat = Players()->GetMySeat();
    if (head.m_nSeat == mySeat) {
        return;
    }
    CString text;
    text.Format("%s[%d][me:%d]请求续盘，你同意么？", NicknameAt(head.m_nSeat).GetString(), head.m_nSeat, mySeat);
    auto* answer = new CDialogResumeAnswer(nullptr);
    answer->SetRequestMode(FALSE);
    answer->SetMessageText(text);
    answer->ShowModeless();
}

void CBaseBoard::OnResumeAnswer(std::int32_t length, const void* body) {
    const auto answer = ReadBody<ResumeAnswerBody>(length, body);
    if (!answer) {
        return;
    }
    // A refusal leaves the running state alone. An agreement first clears the board, then restores
    // counters, orders, turn and clock from the record, and finally posts the moves.
    CPlayerManager* players = Players();
    const short mySeat = players->GetMySeat();
    if (answer->m_nAgree == 0) {
        if (answer->m_nSeat != mySeat) {
            ShowNotice("别人不同意你的续盘请求！");
        }
        return;
    }
    ResetBoard();
    Diagram()->Reset();
    // The replay starts from nothing: a swap of the sealed game comes again with its move.
    CSingletonGameParas::m_bSwapped = false;
    GameRecord* record = CSingletonGameParas::m_pResumeRecord;
    if (record == nullptr) {
        return;
    }
    // Anyone not on seat 0 or 1 has no entry in the two-element array and starts with a count of
    // 0.
    g_nTakeBackCount = mySeat == 0 || mySeat == 1 ? record->m_nTakeBackCount[mySeat] : 0;
    CSingletonGameParas::m_nFirstSeat = record->m_nFirstSeat;
    // The record holds two players, whatever seat count it names.
    for (int i = 0; i < 2; ++i) {
        if (!players->HasPlayer(record->m_nUserId[i])) {
            AfxMessageBox("用户不正确，续盘失败！");
            return;
        }
        players->SetPlayerOrder(record->m_nUserId[i], record->m_nPlayOrder[i]);
    }
    // The starter is looked up by play order, so this must come after the loop that restores the
    // orders.
    const PlayerInfo* starter = players->GetPlayerByOrder(record->m_nStartOrder);
    if (starter == nullptr) {
        AfxMessageBox("续盘失败");
        return;
    }
    players->SetStartSeat(starter->seatno);
    players->SetTurnSeat(starter->seatno);
    players->AssignPlayOrder(record->m_nStartOrder);
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CPlayerTimeControl::GetInstance()->SetTimeSettings(record->m_nTotalTime, record->m_nExtra, record->m_nCountdown,
                                                       record->m_nMinMoves);
    // The sealed game's moves are known to both players: their replay plays no sound and shows
    // no opening hint, whoever loaded the record.
    CSingletonGameParas::m_nQuietMoves = static_cast<short>(record->m_vecMoves.size());
    // The moves are queued, not applied here: OnMove gets them after this handler, when all the
    // settings above stand. PostMove writes each one into its own packet, so the record can be
    // freed straight afterwards.
    for (const MoveRecord& move : record->m_vecMoves) {
        PostMove(move);
    }
    // Its moves are on their way: the record has served.
    delete record;
    CSingletonGameParas::m_pResumeRecord = nullptr;
}

// Applies one move, live or replayed: marks, position, round counter and turn, then the repaint,
// and last the sound and hints for moves that are not quiet.
void CBaseBoard::OnMove(std::int32_t length, const void* body) {
    const auto received = ReadBody<MoveRecord>(length, body);
    if (!received) {
        return;
    }
    m_bLocked = 0;
    const MoveRecord& r = *received;
    // Two versions are used from here on. r keeps the side as a play order for the turn and the
    // round count; applied carries the colour for the position. After a swap, side 0 becomes
    // colour 1.
    MoveRecord applied = r;
    // The claim lasts until the next move of any kind; only a forbidden move sets it again below.
    g_bForbiddenClaimable = false;
    if (SidesSwapped()) {
        applied.m_nSide = static_cast<short>((applied.m_nSide + 1) % 2);
    }
    if (GetSafeHwnd() != nullptr) {
        SetTimer(BLINK_TIMER, BLINK_PERIOD, nullptr);
    }
    // Taken before the crosses and marks change, so that the old ones are part of the comparison
    // and get wiped.
    const Shown before = Showing();
    m_vecCrossPoints.clear();

    CPlayerManager* players = Players();
    CBaseDiagram* diagram = Diagram();
    const short myOrder = players->GetMyOrder();
    const bool mine = r.m_nSide == myOrder;
    // Online the counter follows my own moves; in review mode it follows the other side's.
    const auto countRound = [&] {
        if (InReview() ? !mine : mine) {
            diagram->IncRound();
        }
    };
    switch (r.m_nType) {
        case MOVE_PASS:
            players->AdvanceTurn(true);
            ApplyMove(&applied);
            countRound();
            break;
        case MOVE_PLACE:
        case MOVE_PLACE_KEEP_TURN:
        case MOVE_FORBIDDEN:
            // Set before ApplyMove, because a winning move replaces these marks with the whole
            // line.
            m_vecMarkPoints = {r.m_nFrom, r.m_nTo};
            if (r.m_nType == MOVE_FORBIDDEN) {
                g_bForbiddenClaimable = true;
            }
            ApplyMove(&applied);
            countRound();
            // With MOVE_PLACE_KEEP_TURN the same player goes on, so the turn stays where it is.
            if (r.m_nType != MOVE_PLACE_KEEP_TURN) {
                players->AdvanceTurn(true);
            }
            break;
        case MOVE_SWAP:
            CSingletonGameParas::m_bSwapped = true;
            // The swap itself is entered with its side unchanged. From the next move on, under the
            // swap variant, SidesSwapped makes OnMove turn play orders into colours.
            ApplyMove(&r);
            if (mine && (!InReview() || myOrder == CSingletonGameParas::m_nSeatNum - 1)) {
                diagram->IncRound();
            }
            players->AdvanceTurn(true);
            break;
        default:
            break;
    }
    // ApplyMove has already repainted against its own snapshot, but that one was taken after the
    // marks changed here. This wider one covers the old marks and crosses.
    RepaintChanges(before);
    ++m_nMoveCount;
    // The count has just been raised and is at least 1, so a quiet number of -1 silences nothing.
    if (g_nClickLock == 2 || m_nMoveCount <= CSingletonGameParas::m_nQuietMoves) {
        return;
    }
    if (g_bSound) {
        CLorvaneApp::PlayWaveResource(WAVE_MOVE);
    }
    if (mine) {
        return;
    }
    ShowOpeningHints(myOrder);
}

// Chooses hints from the variant, the local play order and the round counter. It runs only after a
// move of the other side that is neither recovered nor quiet.
void CBaseBoard::ShowOpeningHints(short myOrder) {
    const short subType = CSingletonGameParas::m_nSubType;
    const bool swapVariant = (subType & SUBTYPE_SWAP) != 0;
    const bool swapped = CSingletonGameParas::m_bSwapped;
    const short round = Diagram()->GetRound();
    if (swapVariant && myOrder == 1 && round == 2 && !swapped) {
        ShowHint("如果你认为黑方棋子有利，您可以按交换按钮选择交换棋子！");
    }
    if (swapVariant && myOrder == 0 && round == 3 && swapped) {
        ShowHint("对方与您交换了棋子，您现在执白子，请您下子！");
    }
    if ((subType & SUBTYPE_FIFTH_MOVE) == 0) {
        return;
    }
    // Black's play order, and the round counter at which the fifth move is due.
    const short black = swapVariant && swapped ? 1 : 0;
    // Without a swap both players wait for round 3. After one, play order 1 has black and still
    // waits for round 3, while order 0 waits for round 4.
    const short fifth = swapVariant && swapped && myOrder == 0 ? 4 : 3;
    if (round != fifth) {
        return;
    }
    if (myOrder == black) {
        ShowHint("这是第五手，请你连续下两个子，由对方确定您该保留某一个！");
    } else {
        ShowHint("这是第五手，对方连续下两个子，由您确定对方该保留某一个！请单击其中的一个黑子，去除该子，"
                 "然后继续下您的白子");
    }
}

// Returns 0 when the move was entered and -1 when it was refused; a refused move leaves the
// position untouched.
short CBaseBoard::ApplyMove(const MoveRecord* move) {
    if (move == nullptr) {
        return -1;
    }
    CBasePoint from = PointFromIndex(move->m_nFrom);
    const CBasePoint to = PointFromIndex(move->m_nTo);
    CBaseRuleFactory* factory = CSingletonRuleFactory::GetInstance();
    CBaseDiagram* diagram = Diagram();
    // A placement off the board would land in the position and the record.
    if (!OnBoard(*this, from) || !OnBoard(*this, to) || factory == nullptr || diagram == nullptr) {
        return -1;
    }
    const Shown before = Showing();
    // Without a rule for this point there is just no win test; the move is still entered.
    const std::unique_ptr<CBaseRule> rule(factory->CreateRule(&from, diagram));
    // Asked before the stone stands.
    const bool wins = rule != nullptr && rule->IsWin(move, this);
    diagram->DoMoveRecord(move, this);
    if (wins) {
        // The line is searched after DoMoveRecord because the search starts from the stone on the
        // target point, which has to be in the position by then.
        FindWinningLine(move);
        ReportWin(*move);
    }
    RepaintChanges(before);
    return 0;
}

void CBaseBoard::ReportWin(const MoveRecord& move) {
    // The side is a colour after a swap: the mover's play order is the other one.
    const short order = SidesSwapped() ? static_cast<short>((move.m_nSide + 1) % 2) : move.m_nSide;
    const PlayerInfo* mover = Players()->GetPlayerByOrder(order);
    if (mover == nullptr) {
        return;
    }
    // The result goes out under the local seat, whoever won; the winner is named separately by the
    // seat found above.
    SendResult(Players()->GetMySeat(), 1, mover->seatno);
}

void CBaseBoard::FindWinningLine(const MoveRecord* move) {
    m_bBlinkPhase = 0;
    if (move == nullptr) {
        return;
    }
    const CBasePoint at = PointFromIndex(move->m_nTo);
    CBasePiece piece;
    if (!GetPieceAt(at, &piece)) {
        return;
    }
    if (GetSafeHwnd() != nullptr) {
        // With the phase at 0 and the timer stopped, the winning line stays visible instead of
        // blinking.
        KillTimer(BLINK_TIMER);
    }
    const short colour = piece.GetColour();
    // Horizontal, diagonal, anti-diagonal, vertical: each walked this way first, then the other.
    static constexpr int kDirections[4][2] = {{1, 0}, {1, 1}, {-1, 1}, {0, -1}};
    for (const auto& direction : kDirections) {
        // Each direction starts over with the new stone alone. A stone in column 7 with its colour
        // in columns 5, 6, 8 and 9 collects 8 and 9, then 6 and 5, and the search stops at five.
        m_vecMarkPoints = {at.GetIndex()};
        for (const int sense : {1, -1}) {
            const int dx = direction[0] * sense;
            const int dy = direction[1] * sense;
            CBasePoint next(static_cast<short>(at.GetX() + dx), static_cast<short>(at.GetY() + dy), at.GetZ());
            CBasePiece stone;
            // The walk ends at an empty point, at the other colour or at the edge, where
            // GetPieceAt fails.
            while (GetPieceAt(next, &stone) && stone.GetColour() == colour) {
                m_vecMarkPoints.push_back(next.GetIndex());
                next = CBasePoint(static_cast<short>(next.GetX() + dx), static_cast<short>(next.GetY() + dy),
                                  next.GetZ());
            }
        }
        if (m_vecMarkPoints.size() >= 5) {
            return;
        }
    }
}

void CBaseBoard::TakeBack(short steps, short counter, short seat) {
    Diagram()->TakeBack(steps, counter, seat, this);
    Repaint();
}

void CBaseBoard::OnTakeBackRequest(std::int32_t length, const void* body) {
    const auto request = ReadBody<TakeBackRequestBody>(length, body);
    if (!request) {
        return;
    }
    if (InReview()) {
        // In review the request is carried out as it stands, with the same three values an agreed
        // answer would bring.
        TakeBack(request->m_nSteps, request->m_nTakeBackCount, request->m_nSeat);
        return;
    }
    if (request->m_nSeat == Players()->GetMySeat()) {
        return;
    }
    auto* answer = new CDialogBackPace(nullptr);
    answer->SetRequestMode(FALSE);
    answer->SetMessageText("对方要悔棋，您同意么？");
    // The dialog takes the requester's seat, counter and steps along, since the request is gone by
    // the time the player answers.
    answer->m_nRequesterSeat = request->m_nSeat;
    answer->m_nRequesterCounter = request->m_nTakeBackCount;
    answer->m_nSteps = request->m_nSteps;
    answer->ShowModeless();
}

void CBaseBoard::OnTakeBackAnswer(std::int32_t length, const void* body) {
    const auto answer = ReadBody<TakeBackAnswerBody>(length, body);
    if (!answer) {
        return;
    }
    if (answer->m_nAgree != 0) {
        TakeBack(answer->m_nSteps, answer->m_nTakeBackCount, answer->m_nSeat);
    } else if (answer->m_nSeat == Players()->GetMySeat()) {
        // Here the seat is that of the player who asked, as in the request. That is why the
        // refusal is shown when it is mine, unlike in the swap and draw answers.
        ShowNotice("对方不同意悔棋！");
    }
}

void CBaseBoard::OnDrawRequest(std::int32_t length, const void* body) {
    const auto request = ReadBody<DrawRequestBody>(length, body);
    if (!request) {
        return;
    }
    if (InReview()) {
        // A draw in review is settled at once with a result that has no winner.
        SendResult(0, 0, 0);
        m_nResultReason = MSG_GAME_RESULT;
        return;
    }
    if (request->m_nSeat == Players()->GetMySeat()) {
        return;
    }
    CString text;
    text.Format("“%s”要和棋，您同意么？", NicknameAt(request->m_nSeat).GetString());
    auto* answer = new CDialogPeace(nullptr);
    answer->SetRequestMode(FALSE);
    answer->SetMessageText(text);
    answer->ShowModeless();
}

void CBaseBoard::OnDrawAnswer(std::int32_t length, const void* body) {
    const auto answer = ReadBody<DrawAnswerBody>(length, body);
    if (!answer) {
        return;
    }
    if (answer->m_nAgree != 0) {
        // m_nResultSeat is the loser's seat, and -1 stands for a game without one.
        m_nResultSeat = -1;
        m_nResultReason = MSG_GAME_RESULT;
    } else if (answer->m_nSeat != Players()->GetMySeat()) {
        ShowNotice("对方不同意和棋！");
    }
    if (InReview()) {
        Send(MSG_NEW_ROUND, NewRoundBody{});
    }
}

void CBaseBoard::OnSealAnswer(std::int32_t length, const void* body) {
    const auto answer = ReadBody<SealAnswerBody>(length, body);
    // Only an answer of exactly 1 seals the game; the other answers accept any value but 0.
    if (!answer || answer->m_nAgree != 1) {
        return;
    }
    CResumeManager manager;
    // The game is taken before the resets below, which would otherwise leave nothing to save.
    const bool bGame = manager.TakeGame();
    // The game ends before its name is asked: the question's loop may already handle the next
    // round, and what that sets must stand.
    CPlayerTimeControl::GetInstance()->ResetTime();
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    ResetBoard();
    Diagram()->Reset();
    Repaint();
    if (bGame) {
        manager.SaveTakenGame(SAVEMODE_RESUME);
    }
}

void CBaseBoard::OnGameResult(std::int32_t length, const void* body) {
    const auto result = ReadBody<GameResultBody>(length, body);
    if (!result) {
        return;
    }
    m_nResultReason = result->m_nReason;
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    // The loser: the seat after the winner's.
    m_nResultSeat = result->m_nHasWinner != 0 ? Players()->GetNextSeat(result->m_nWinnerSeat, true) : -1;
    if (!InReview()) {
        return;
    }
    CString text = "和棋，本局游戏结束！";
    if (m_nResultSeat != -1) {
        text.Format("%s输，本局游戏结束！", NicknameAt(m_nResultSeat).GetString());
    }
    CDialogInformation notice(nullptr);
    notice.SetMessageText(text);
    // The box is modal, so the next round is asked for only after it has been closed.
    notice.DoModal();
    Send(MSG_NEW_ROUND, NewRoundBody{});
}

void CBaseBoard::OnLossNotice(std::int32_t length, const void* body) {
    const auto notice = ReadBody<LossNoticeBody>(length, body);
    if (!notice) {
        return;
    }
    m_nResultReason = MSG_LOSS_NOTICE;
    m_nResultSeat = notice->m_nSeat;
    if (InReview()) {
        // The winner is the seat after the loser's.
        SendResult(0, 1, Players()->GetNextSeat(notice->m_nSeat, true));
        m_nResultReason = MSG_GAME_RESULT;
    }
}

void CBaseBoard::OnTimeOver(std::int32_t length, const void* body) {
    const auto over = ReadBody<TimeOverBody>(length, body);
    if (!over) {
        return;
    }
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    m_nResultReason = MSG_TIME_OVER;
    m_nResultSeat = over->m_nSeat;
    // In a two-seat game, when seat 0 runs out of time, seat 1 is sent as the winner, and
    // OnGameResult takes the seat after it, 0, as the loser.
    if (InReview()) {
        // The result maps the winner to the seat after it, modulo the seats: the seat itself.
        SendResult(0, 1, static_cast<short>(over->m_nSeat + 1));
        m_nResultReason = MSG_GAME_RESULT;
    }
}

void CBaseBoard::OnGameScore(std::int32_t length, const void* body) {
    const auto score = ReadBody<GameScoreBody>(length, body);
    if (!score) {
        return;
    }
    // Before the box: a new round handled within its loop must not be undone.
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    // Five pairs in the order change, score, wins, losses, draws, with index 0 before index 1 in
    // each. CDialogResult receives them by position, so the order matters.
    const std::array<std::int32_t, 10> values = {
        score->m_nChange[0], score->m_nChange[1], score->m_nScore[0],  score->m_nScore[1],
        score->m_nWins[0],   score->m_nWins[1],   score->m_nLosses[0], score->m_nLosses[1],
        score->m_nDraws[0],  score->m_nDraws[1]};
    auto* dialog = new CDialogResult(values, nullptr);
    dialog->ShowModeless();

    // The loser's seat and the reason were stored by the result, loss or time handlers, so this
    // message is expected after them.
    const PlayerInfo* loser = Players()->GetPlayerBySeat(m_nResultSeat);
    CString text;
    // The first two texts name the loser and are left out when nobody is found on that seat.
    // Reason 6 needs no name, and any other reason shows no box.
    if (m_nResultReason == 7 && loser != nullptr) {
        text.Format("%s[%s]超时判输！", loser->nickname, loser->username);
    } else if (m_nResultReason == 8 && loser != nullptr) {
        text.Format("%s[%s]中途认输！", loser->nickname, loser->username);
    } else if (m_nResultReason == 6) {
        text = "达到最大步数,系统自动判和！";
    }
    if (!text.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), text, CSkinManager::GetInstance()->m_strTitle, MB_ICONINFORMATION);
    }
}

void CBaseBoard::OnRecoverGame(std::int32_t length, const void* body) {
    const auto game = ReadBody<RecoverGameBody>(length, body);
    if (!game) {
        return;
    }
    g_nClickLock = 2;
    g_nMaxTakeBackSteps = game->m_nMaxTakeBackSteps;
    g_nTakeBackLimit = game->m_nTakeBackLimit;
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CPlayerManager* players = Players();
    // The first seat of the recovered game gets the turn as well, since the replayed moves then
    // pass it on one by one.
    players->SetStartSeat(game->m_nFirstSeat);
    players->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);
    players->SetTurnSeat(game->m_nFirstSeat);
    CPlayerTimeControl::GetInstance()->SetTimeSettings(game->m_nTotalTime, game->m_nExtraTime, game->m_nCountdown,
                                                       game->m_nMinMoves);
    // The replay starts from nothing: a swap seen before the drop comes again with its move.
    CSingletonGameParas::m_bSwapped = false;
    ResetBoard();
    Diagram()->Reset();
    m_bLocked = 0;
    Repaint();
}

void CBaseBoard::OnRecoverMoves(std::int32_t length, const void* body) {
    // The upper limit is the number of whole records that fit into the longest message that can be
    // received.
    const auto moves = ReadRecords<MoveRecord>(length, body, MAX_RECEIVED_LENGTH / MoveRecord::GetSize());
    if (!moves) {
        return;
    }
    Diagram()->Reset();
    Repaint();
    for (const MoveRecord& move : *moves) {
        // Nothing is applied yet: each move comes back through OnMove after this handler has
        // returned and is repainted there.
        PostMove(move);
    }
    Repaint();
}

void CBaseBoard::OnTimer(UINT_PTR) {
    if (CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING) {
        // The blinking ends itself at the first tick after the game has left the playing state.
        // OnMove sets the timer again with each move.
        KillTimer(BLINK_TIMER);
    }
    m_bBlinkPhase = !m_bBlinkPhase;
    Invalidate();
}

LRESULT CBaseBoard::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GAME_MESSAGE) {
        return CWnd::OnUserMessage(message, wParam, lParam);
    }
    if (auto* pRev = reinterpret_cast<CMessageRev*>(wParam)) {
        ProcessGameMessage(&pRev->m_header, pRev->m_pBody.get());
        // The message object owns the body, so it is released only after the handler has run;
        // handlers must not keep the body pointer.
        pRev->Release();
    }
    return 0;
}
