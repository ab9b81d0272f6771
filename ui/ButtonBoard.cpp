/*
 * Builds a grid of captioned image buttons and ties them to the game protocol in both directions.
 * A press arrives as a button-up whose flags hold the command id, runs through Dispatch to a
 * handler, and ends in a message, a dialog or a save. Table messages come back through
 * OnUserMessage to ProcessGameMessage, which enables and disables buttons for the phase reached.
 * Two maps under the same ids hold a button's state and its child window, so they must change
 * together. The window has to exist, and review mode has to be decided, before CreateButtons runs.
 */
#include "ui/ButtonBoard.h"

#include <string>

#include "app/DrawingHelpers.h"
#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MessageRev.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/FileApi.h"
#include "platform/com/ComError.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/PaintDC.h"
#include "table/GameRecord.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"
#include "ui/DialogBackPace.h"
#include "ui/DialogConsuleTime.h"
#include "ui/DialogExchange.h"
#include "ui/DialogInformation.h"
#include "ui/DialogPeace.h"
#include "ui/DialogResumeExit.h"
#include "ui/DialogVerify.h"

namespace {

// String-table ids of the captions.
constexpr UINT IDS_TIME = 61450;
// AddButton loads both the caption and the tooltip from the same id, so a changed string shows in
// both places.
constexpr UINT IDS_SWAP = 61451;
constexpr UINT IDS_START = 61452;
constexpr UINT IDS_TAKEBACK = 61453;
constexpr UINT IDS_DRAW = 61454;
constexpr UINT IDS_RESIGN = 61455;
constexpr UINT IDS_RECORD = 61458;
constexpr UINT IDS_SAVE = 61459;
constexpr UINT IDS_PASS = 61463;
constexpr UINT IDS_FORBIDDEN = 61464;
constexpr UINT IDS_LOAD = 61465;

// AddButton hands both caption colours to each viewer; no colour is set there for the normal
// state.
constexpr COLORREF kHoverTextColour = RGB(250, 20, 70);
constexpr COLORREF kDisabledTextColour = RGB(150, 150, 150);

// The reason of a result: the loser resigned.
constexpr short RESULT_RESIGN = 8;
// The reason of a result: a forbidden move was claimed.
constexpr short RESULT_FORBIDDEN = 0;

// Read afresh on each call, while CreateButtons builds the load or the swap button from it once. A
// later change of mode would leave the wrong one of the two on the bar.
bool InReview() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

// A bit test, so the swap rule can be combined with other bits of the subtype; OnForbiddenButton
// by contrast compares the whole value with SUBTYPE_FREE.
bool HasSwapRule() {
    return (CSingletonGameParas::m_nSubType & SUBTYPE_SWAP) != 0;
}

// Yields 0 while no diagram exists, which OnTakeBackButton refuses as too early and MSG_MOVE takes
// as too early for resigning.
short RoundCounter() {
    const CBaseDiagram* pDiagram = CSingletonDiagramFactory::GetInstance();
    return pDiagram != nullptr ? pDiagram->GetRound() : 0;
}

// Without a record of the local user no seat is mine.
bool HaveMe() {
    return CPlayerManager::GetInstance()->GetMe() != nullptr;
}

// Without a local user this is false for any seat, so code that tests !IsMine then treats a
// message as coming from the other side.
bool IsMine(short nSeat) {
    return HaveMe() && nSeat == CPlayerManager::GetInstance()->GetMySeat();
}

bool IsMyTurn() {
    return HaveMe() && CPlayerManager::GetInstance()->IsMyTurn();
}

// Body needs a static GetSize, which fills the header's length; ProcessGameMessage passes a
// header's length to ReadBody in turn. A _com_error from the send skips the rest of the calling
// handler, so after a failed swap or pass the button stays enabled.
template <typename Body>
void SendBody(std::int16_t nType, Body& body) {
    MessageHeader header;
    header.m_nType = nType;
    header.m_nLength = Body::GetSize();
    CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
}

// A move of no point by the local player.
void SendPointlessMove(short nType, short nUsedTime) {
    // Swap and pass differ only in type and time. From and to are both -1 because no point is
    // involved. Callers test HaveMe first, since the side is taken from the local player's order.
    MoveRecord move;
    move.m_nType = nType;
    move.m_nSide = CPlayerManager::GetInstance()->GetMyOrder();
    move.m_nKind = 0;
    move.m_nFrom = -1;
    move.m_nTo = -1;
    move.m_nUsedTime = nUsedTime;
    move.m_nRound = RoundCounter();
    SendBody(MSG_MOVE, move);
}

void SetTimeControl(short nTotal, short nExtra, short nCountdown, short nMinMoves) {
    CPlayerTimeControl::GetInstance()->SetTimeSettings(nTotal, nExtra, nCountdown, nMinMoves);
}

// Modeless, so the handler of a table message returns at once instead of waiting for the user.
void ShowNotice(const char* text) {
    auto* pNotice = new CDialogInformation;
    pNotice->SetMessageText(text);
    pNotice->ShowModeless();
}

void LockBoard(BOOL bLocked) {
    if (CBaseBoard* pBoard = CSingletonBoardFactory::GetInstance()) {
        pBoard->SetLocked(bLocked);
    }
}

}  // namespace

CButtonBoard::CButtonBoard() {
    // The interval is the step from one button's corner to the next, not the gap between them:
    // with a step of 90 and a width of 80 the gap is 10.
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    m_szInterval = pSkin->m_szButtonIntervalSize;
    m_szButton = pSkin->m_szButtonSize;
    m_nCols = static_cast<short>(pSkin->m_nButtonCol);
    m_nRows = static_cast<short>(pSkin->m_nButtonRow);
}

CButtonBoard::~CButtonBoard() {
    // The image buttons are children of the bar's window: they go before it.
    m_mapViewers.clear();
    m_mapButtons.clear();
}

CBitmapViewer* CButtonBoard::GetViewer(int nId) const {
    auto found = m_mapViewers.find(nId);
    return found != m_mapViewers.end() ? found->second.get() : nullptr;
}

void CButtonBoard::CreateButtons() {
    m_mapViewers.clear();
    m_mapButtons.clear();
    const CRect rect(0, 0, 80, 30);
    const bool bReview = InReview();
    // Swap and load share one slot, and one of them is created. EnableButton ignores the id that
    // is absent, so ProcessGameMessage may name either without asking which exists.
    const std::pair<int, UINT> buttons[] = {
        {bReview ? ID_LOAD : ID_SWAP, bReview ? IDS_LOAD : IDS_SWAP},
        {ID_TIME, IDS_TIME},
        {ID_START, IDS_START},
        {ID_TAKEBACK, IDS_TAKEBACK},
        {ID_RESIGN, IDS_RESIGN},
        {ID_DRAW, IDS_DRAW},
        {ID_RECORD, IDS_RECORD},
        {ID_SAVE, IDS_SAVE},
        {ID_PASS, IDS_PASS},
        {ID_FORBIDDEN, IDS_FORBIDDEN},
    };
    for (const auto& [nId, nTextId] : buttons) {
        AddButton(nId, nTextId, rect, IDB_BAR_BUTTON_DISABLED, IDB_BAR_BUTTON, IDB_BAR_BUTTON_HOT);
    }
    // Positions count from 0 at the top left, along the rows. They are distinct, so SetButtonPos
    // shifts nothing here; a repeated position would push the buttons from there on one place
    // further.
    const std::pair<int, short> places[] = {
        {ID_TIME, 0},     {bReview ? ID_LOAD : ID_SWAP, 1},
        {ID_START, 2},    {ID_PASS, 3},
        {ID_TAKEBACK, 4}, {ID_RESIGN, 5},
        {ID_DRAW, 6},     {ID_RECORD, 7},
        {ID_SAVE, 8},     {ID_FORBIDDEN, 9},
    };
    for (const auto& [nId, nPos] : places) {
        SetButtonPos(nId, nPos);
    }
    DisableAllButtons();
    m_bRowMajor = 1;
    // Review waits for no second player, so these buttons work from the outset. In a game, time
    // and start stay off until a message such as the second seat's MSG_READY enables them.
    if (bReview) {
        EnableButtons({ID_START, ID_LOAD, ID_TIME}, TRUE);
    }
    LayoutButtons();
}

void CButtonBoard::AddButton(int nId, UINT nTextId, const RECT& rect, int nDisabledBitmap, int nNormalBitmap,
                             int nHoverBitmap) {
    // The order of the two fallbacks matters. With 207, 0, 0 the normal bitmap becomes 207 first
    // and the hover bitmap then copies it; the other way round the hover bitmap would stay 0.
    if (nNormalBitmap == 0) {
        nNormalBitmap = nDisabledBitmap;
    }
    if (nHoverBitmap == 0) {
        nHoverBitmap = nNormalBitmap;
    }
    auto pButton = std::make_unique<GButton>();
    pButton->m_nId = nId;
    // A string missing from the table gives a single blank, and the button is created all the
    // same.
    if (!pButton->m_strText.LoadString(nTextId)) {
        pButton->m_strText = " ";
    }
    if (!pButton->m_strToolTip.LoadString(nTextId)) {
        pButton->m_strToolTip = " ";
    }
    pButton->m_nDisabledBitmap = nDisabledBitmap;
    pButton->m_nNormalBitmap = nNormalBitmap;
    pButton->m_nHoverBitmap = nHoverBitmap;
    pButton->m_nPos = -1;

    auto pViewer = std::make_unique<CBitmapViewer>();
    // The viewer becomes a child of this window, so the bar must have its handle by now.
    pViewer->Create(this, rect, 1, WS_CHILD | WS_VISIBLE);
    pViewer->SetImageType(m_nImageType);
    pViewer->AddFrame(static_cast<UINT>(nNormalBitmap));
    pViewer->AddFrame(static_cast<UINT>(nHoverBitmap));
    pViewer->SetToolTipText(pButton->m_strToolTip);
    pViewer->EnableToolTip(false);
    // The id comes back in the flags of OnLButtonUp when the button is pressed, and Dispatch
    // switches on it.
    pViewer->SetCommandId(nId);
    pViewer->SetHoverAnimate(false);
    // Agrees with m_bEnabled, which starts at 0, so the record and the window begin in the same
    // state.
    pViewer->SetEnabled(false);
    pViewer->SetDisabledImage(static_cast<UINT>(nDisabledBitmap));
    pViewer->SetCaption(pButton->m_strText);
    pViewer->SetHoverTextColor(kHoverTextColour);
    pViewer->SetDisabledTextColor(kDisabledTextColour);
    pViewer->SetCaptionAlign(1);

    // Both maps take the button under the same id; an earlier entry with that id is replaced and
    // freed.
    m_mapButtons[nId] = std::move(pButton);
    m_mapViewers[nId] = std::move(pViewer);
}

void CButtonBoard::SetButtonPos(int nId, short nPos) {
    auto found = m_mapButtons.find(nId);
    if (found == m_mapButtons.end()) {
        return;
    }
    // Whether the place is taken is settled over all buttons before one moves. Unplaced buttons
    // stand at -1 and neither match nor shift. With A, B and C at 0, 1 and 2, putting D at 1 moves
    // B to 2 and C to 3, and D then takes 1.
    bool bTaken = false;
    for (const auto& [id, pButton] : m_mapButtons) {
        bTaken = bTaken || pButton->m_nPos == nPos;
    }
    if (bTaken) {
        for (auto& [id, pButton] : m_mapButtons) {
            if (pButton->m_nPos >= nPos) {
                ++pButton->m_nPos;
            }
        }
    }
    found->second->m_nPos = nPos;
    found->second->m_bPlaced = 1;
}

void CButtonBoard::LayoutButtons() {
    // Guards the modulo and the division below, which a skin without columns would turn into a
    // division by zero.
    if (m_nCols <= 0) {
        return;
    }
    for (const auto& [nId, pButton] : m_mapButtons) {
        CBitmapViewer* pViewer = GetViewer(nId);
        // An unplaced button has position -1, which would put it outside the grid, and a viewer
        // without a window cannot be moved.
        if (!pButton->m_bPlaced || pViewer == nullptr || pViewer->GetSafeHwnd() == nullptr) {
            continue;
        }
        // Rows fill from left to right: with 5 columns, position 7 gives column 7 % 5 = 2 and row
        // 7 / 5 = 1. At a step of 90 by 40 and no margin, its corner lies at 180, 40.
        const int nColumn = pButton->m_nPos % m_nCols;
        const int nRow = pButton->m_nPos / m_nCols;
        pViewer->SetWindowPos(nullptr, nColumn * m_szInterval.cx + m_nMarginX,
                              nRow * m_szInterval.cy + m_nMarginY, m_szButton.cx, m_szButton.cy,
                              SWP_NOZORDER);
    }
}

void CButtonBoard::EnableButton(int nId, BOOL bEnable) {
    auto button = m_mapButtons.find(nId);
    CBitmapViewer* pViewer = GetViewer(nId);
    if (button == m_mapButtons.end() || pViewer == nullptr) {
        return;
    }
    // Must be asked before SetEnabled overwrites the state; afterwards the two would agree and no
    // change would be drawn.
    const bool bChanged = pViewer->IsEnabled() != (bEnable != FALSE);
    button->second->m_bEnabled = bEnable ? 1 : 0;
    pViewer->SetEnabled(bEnable != FALSE);
    // Only a change is drawn again: every move sets the states of most buttons.
    if (bChanged && pViewer->GetSafeHwnd() != nullptr) {
        pViewer->Invalidate(TRUE);
    }
}

void CButtonBoard::EnableButtons(std::initializer_list<int> ids, BOOL bEnable) {
    for (int nId : ids) {
        EnableButton(nId, bEnable);
    }
}

void CButtonBoard::DisableAllButtons() {
    for (const auto& [nId, pButton] : m_mapButtons) {
        EnableButton(nId, FALSE);
    }
}

CSize CButtonBoard::GetBoardSize() {
    // A row of n buttons spans n - 1 steps and one whole button: 5 columns, a step of 90, a width
    // of 80 and no margin give 4 * 90 + 80 = 440.
    m_szBoard.cx = (m_nCols - 1) * m_szInterval.cx + 2 * m_nMarginX + m_szButton.cx;
    m_szBoard.cy = (m_nRows - 1) * m_szInterval.cy + 2 * m_nMarginY + m_szButton.cy;
    return m_szBoard;
}

void CButtonBoard::OnPaint() {
    // Constructed before the early returns because it validates the update region; leaving without
    // it would bring WM_PAINT again and again.
    CPaintDC dc(this);
    const CSize size = GetBoardSize();
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    CDC memory;
    CBitmap buffer;
    if (!memory.CreateCompatibleDC(&dc) || !buffer.CreateCompatibleBitmap(&dc, size.cx, size.cy)) {
        return;
    }
    CBitmap* pOld = memory.SelectObject(&buffer);
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    const CRect& under = pSkin->m_rcButtonBoardRect;
    // The part of the frame's background that lies beneath the bar goes to the buffer's origin, so
    // the bar continues the frame's picture.
    DrawSkinBitmap(&memory, CRect(0, 0, under.Width(), under.Height()), pSkin->m_hbmFrmBack, under, nullptr);
    // The viewers return to the grid on each paint, so a position changed since the last one takes
    // effect here.
    LayoutButtons();
    // Black is the transparent colour: black pixels of the buffer leave the window as it was.
    TransparentStretchBlt(dc.GetSafeHdc(), 0, 0, size.cx, size.cy, memory.GetSafeHdc(), 0, 0, size.cx,
                          size.cy, RGB(0, 0, 0));
    // The buffer has to leave the DC before its destructor runs, because GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(pOld);
}

void CButtonBoard::OnLButtonUp(UINT nFlags, CPoint) {
    // The lock is tested ahead of Dispatch, so it holds for all buttons and the handlers need no
    // test of their own.
    if (g_nClickLock == 2) {
        return;
    }
    Dispatch(static_cast<int>(nFlags));
}

// One try block surrounds the handlers, and exceptions other than _com_error pass through it. An
// id without a case does nothing. The handlers except OnRecordButton are virtual, so a derived
// board can replace them.
void CButtonBoard::Dispatch(int nId) {
    try {
        switch (nId) {
            case ID_TIME:
                OnTimeButton();
                break;
            case ID_SWAP:
                OnSwapButton();
                break;
            case ID_LOAD:
                OnLoadButton();
                break;
            case ID_START:
                OnStartButton();
                break;
            case ID_PASS:
                OnPassButton();
                break;
            case ID_TAKEBACK:
                OnTakeBackButton();
                break;
            case ID_RESIGN:
                OnResignButton();
                break;
            case ID_DRAW:
                OnDrawButton();
                break;
            case ID_RECORD:
                OnRecordButton();
                break;
            case ID_SAVE:
                OnSaveButton();
                break;
            case ID_FORBIDDEN:
                OnForbiddenButton();
                break;
            default:
                break;
        }
    } catch (const _com_error&) {
        // Without a socket control nothing could go out.
    }
}

// ---- the buttons ----

void CButtonBoard::OnTimeButton() {
    // The dialog opens with the settings now in force. It gets 1 here for making a proposal, and 0
    // in ProcessGameMessage, where it answers one.
    const CPlayerTimeControl* pTime = CPlayerTimeControl::GetInstance();
    auto* pDialog = new CDialogConsuleTime(1, nullptr);
    pDialog->SetTotalTime(static_cast<short>(pTime->GetTotalTime()));
    pDialog->SetCountdown(static_cast<short>(pTime->GetCountdown()));
    pDialog->m_nExtra = pTime->GetExtra();
    pDialog->m_nMinMoves = pTime->GetMinMoves();
    pDialog->ShowModeless();
}

void CButtonBoard::OnSwapButton() {
    if (!HaveMe()) {
        return;
    }
    // In a game the swap is a move of the swap variant; before one the button asks the opponent to
    // change who begins.
    if (CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING) {
        (new CDialogExchange)->ShowModeless();
    } else if (HasSwapRule()) {
        SendPointlessMove(MOVE_SWAP, 0);
        // Off at once, so a second press cannot send another swap; in play, MSG_MOVE enables it
        // again under its own conditions.
        EnableButton(ID_SWAP, FALSE);
    }
}

void CButtonBoard::OnStartButton() {
    if (!HaveMe()) {
        return;
    }
    // The button is not disabled here; the arrival of MSG_START for my seat does that.
    StartBody start;
    start.m_nSeat = CPlayerManager::GetInstance()->GetMySeat();
    start.m_nStart = 1;
    SendBody(MSG_START, start);
    // In review nobody else has to press start, so the game start follows directly.
    if (InReview()) {
        GameStartBody game;
        game.m_nSeat = 0;
        game.m_nValue = 0;
        SendBody(MSG_GAME_START, game);
    }
}

void CButtonBoard::OnPassButton() {
    if (!HaveMe()) {
        return;
    }
    // A pass reports the time used on this turn, unlike a swap, which reports 0.
    SendPointlessMove(MOVE_PASS, CPlayerTimeControl::GetInstance()->GetElapsed());
    EnableButton(ID_PASS, FALSE);
}

void CButtonBoard::OnTakeBackButton() {
    const char* refusal = nullptr;
    // The first limit that fails supplies the text. Round 4 is refused and round 5 passes; with a
    // limit of 3, a count of 3 still passes and 4 is refused.
    if (RoundCounter() < 5) {
        refusal = "五步之内不能悔棋！";
    } else if (g_nTakeBackCount > g_nTakeBackLimit) {
        refusal = "您已经超过了允许悔棋的最大次数，不能再悔棋了！";
    }
    if (refusal != nullptr) {
        CDialogVerify verify;
        verify.SetMessageText(refusal);
        verify.DoModal();
        return;
    }
    (new CDialogBackPace)->ShowModeless();
}

void CButtonBoard::OnResignButton() {
    if (!HaveMe()) {
        return;
    }
    if (MessageBox("您确定要认输么？", CSkinManager::GetInstance()->m_strTitle, MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return;
    }
    const short nMySeat = CPlayerManager::GetInstance()->GetMySeat();
    GameResultBody result;
    result.m_nSeat = nMySeat;
    result.m_nHasWinner = 1;
    // The other one of two seats: (0 + 1) % 2 = 1 and (1 + 1) % 2 = 0.
    result.m_nWinnerSeat = static_cast<short>((nMySeat + 1) % 2);
    result.m_nReason = RESULT_RESIGN;
    SendBody(MSG_GAME_RESULT, result);
    // Comes after the send, so a _com_error there leaves the game unsaved as ended.
    CResumeManager().SaveGame(SAVEMODE_END);
}

void CButtonBoard::OnDrawButton() {
    (new CDialogPeace)->ShowModeless();
}

void CButtonBoard::OnRecordButton() {
    if (CBaseBoard* pBoard = CSingletonBoardFactory::GetInstance()) {
        pBoard->OpenManual();
    }
}

void CButtonBoard::OnSaveButton() {
    CResumeManager().SaveGame(SAVEMODE_SAVEAS);
}

void CButtonBoard::OnForbiddenButton() {
    const CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    // A claim needs a subtype other than free, an open claim and my turn. IsMyTurn is false
    // without a local user, so GetMySeat below is not reached without one.
    if (CSingletonGameParas::m_nSubType == SUBTYPE_FREE || !g_bForbiddenClaimable || !IsMyTurn()) {
        return;
    }
    // White claims Black's forbidden move; after a swap White holds play order 0.
    const PlayerInfo* pWhite =
        pPlayers->GetPlayerByOrder(HasSwapRule() && CSingletonGameParas::m_bSwapped ? 0 : 1);
    if (pWhite == nullptr) {
        return;
    }
    GameResultBody result;
    result.m_nSeat = pPlayers->GetMySeat();
    result.m_nHasWinner = 1;
    result.m_nWinnerSeat = pWhite->seatno;
    result.m_nReason = RESULT_FORBIDDEN;
    SendBody(MSG_GAME_RESULT, result);
}

void CButtonBoard::OnLoadButton() {
    if (!InReview()) {
        return;
    }
    // The dialog may move the current folder; the buffer takes the whole path, however long.
    const DWORD nNeeded = GetCurrentDirectory(0, nullptr);
    std::string folder(nNeeded, '\0');
    // The first call counts the terminator and a successful second one does not: for C:\Games they
    // return 9 and 8. A result of 9 or more means the folder changed to a longer one in between,
    // and 0 means failure.
    const bool bFolderKnown = nNeeded > 0 && GetCurrentDirectory(nNeeded, folder.data()) < nNeeded;
    CFileDialog dialog(TRUE, "wzr", "*.wzr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Gobang Files (*.wzr)|*.wzr|All Files (*.*)|*.*||");
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (bFolderKnown) {
        SetCurrentDirectory(folder.c_str());
    }
    ResumeEntry entry;
    entry.m_strGameName = "";
    entry.m_nSeatCount = 2;
    entry.m_strRecordPath = dialog.GetPathName();
    entry.m_nFlag = 1;
    if (entry.m_strRecordPath.IsEmpty()) {
        return;
    }
    auto pRecord = std::make_unique<GameRecord>();
    // On failure the unique_ptr frees the new record, and a resume record already waiting stays as
    // it was.
    if (!CResumeManager().LoadGame(entry, *pRecord)) {
        return;
    }
    // Without moves there is nothing to replay, so the record is refused before shared state
    // changes.
    if (pRecord->m_vecMoves.empty()) {
        AfxMessageBox("不存在走子纪录，不能续盘！");
        return;
    }
    // The count is read here because release() below leaves pRecord empty.
    CSingletonGameParas::m_nQuietMoves = static_cast<short>(pRecord->m_vecMoves.size());
    // The record not yet replayed is replaced by this one.
    delete CSingletonGameParas::m_pResumeRecord;
    // Ownership passes to a raw pointer in the game parameters, so whoever replaces it must delete
    // the old record first.
    CSingletonGameParas::m_pResumeRecord = pRecord.release();
    ResumeAnswerBody answer;
    // -1 names no seat. ProcessGameMessage looks only at m_nAgree of this message, and 1 selects
    // the buttons of a resumed game.
    answer.m_nSeat = -1;
    answer.m_nAgree = 1;
    SendBody(MSG_RESUME_ANSWER, answer);
}

// ---- the table's messages ----

LRESULT CButtonBoard::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GAME_MESSAGE) {
        return CWnd::OnUserMessage(message, wParam, lParam);
    }
    // wParam carries a pointer to a counted message. Release also runs after a caught _com_error,
    // so failed processing does not leak it; the pointer must not be used afterwards.
    if (auto* pRev = reinterpret_cast<CMessageRev*>(wParam)) {
        try {
            ProcessGameMessage(&pRev->m_header, pRev->m_pBody.get());
        } catch (const _com_error&) {
        }
        pRev->Release();
    }
    return 0;
}

// The same two marks serve the ready phase and then the start phase. Without clearing in between,
// a ready mark would count as a start.
void CButtonBoard::ClearSeatMarks() {
    m_nSeatMark[0] = 0;
    m_nSeatMark[1] = 0;
}

// The first seat marked on a clear pair gives false, the other one then true; marking the same
// seat twice stays false. nSeat is an index, so callers check its range.
bool CButtonBoard::MarkSeat(short nSeat) {
    m_nSeatMark[nSeat] = 1;
    return m_nSeatMark[0] != 0 && m_nSeatMark[1] != 0;
}

// The flag keeps the order of two steps: a game configuration sets the turn seat before the play
// order is assigned, a recovered table after it. The play order comes from
// CSingletonGameParas::m_nFirstSeat and not from nFirstSeat, so that value has to be current by
// then.
void CButtonBoard::StoreSettings(short nMaxSteps, short nLimit, short nFirstSeat, bool bTurnBeforeOrder,
                                 short nTotal, short nExtra, short nCountdown, short nMinMoves) {
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    g_nMaxTakeBackSteps = nMaxSteps;
    g_nTakeBackLimit = nLimit;
    pPlayers->SetStartSeat(nFirstSeat);
    if (bTurnBeforeOrder) {
        pPlayers->SetTurnSeat(nFirstSeat);
        pPlayers->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);
    } else {
        pPlayers->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);
        pPlayers->SetTurnSeat(nFirstSeat);
    }
    SetTimeControl(nTotal, nExtra, nCountdown, nMinMoves);
}

// Review mode is read once, so a message is handled in one mode from start to end. Types without a
// case are ignored.
void CButtonBoard::ProcessGameMessage(const MessageHeader* pHeader, const void* pBody) {
    if (pHeader == nullptr) {
        return;
    }
    const std::int64_t nLength = pHeader->m_nLength;
    const bool bReview = InReview();
    switch (pHeader->m_nType) {
        case MSG_NEW_ROUND:
            DisableAllButtons();
            ClearSeatMarks();
            break;
        case MSG_RECOVER_TABLE:
            ClearSeatMarks();
            break;
        case MSG_READY: {
            const auto ready = ReadBody<ReadyBody>(nLength, pBody);
            if (!ready) {
                break;
            }
            // Review counts no seats: a single readable ready message opens the buttons.
            if (bReview) {
                EnableButtons({ID_TIME, ID_LOAD, ID_START}, TRUE);
                break;
            }
            // The seat comes from the message and becomes an array index, so values other than 0
            // and 1 stop here.
            if (ready->m_nSeat < 0 || ready->m_nSeat > 1) {
                break;
            }
            const bool bBoth = MarkSeat(ready->m_nSeat);
            if (IsMine(ready->m_nSeat)) {
                CSingletonGameParas::m_nGameState = GAMESTATE_READY;
            }
            if (bBoth) {
                EnableButtons({ID_TIME, ID_SWAP, ID_START}, TRUE);
                ClearSeatMarks();
            }
            break;
        }
        case MSG_GAME_CONFIG: {
            const auto config = ReadBody<GameConfigBody>(nLength, pBody);
            if (config) {
                StoreSettings(config->m_nMaxTakeBackSteps, config->m_nTakeBackLimit, config->m_nFirstSeat,
                              true, config->m_nTotalTime, config->m_nExtraTime, config->m_nCountdown,
                              config->m_nMinMoves);
            }
            break;
        }
        case MSG_TIME_PROPOSAL: {
            const auto proposal = ReadBody<TimeProposalBody>(nLength, pBody);
            if (!proposal) {
                break;
            }
            // In review a proposal takes effect at once. In a game the settings wait for
            // MSG_TIME_ANSWER, and neither a watcher nor the proposer gets the dialog.
            if (bReview) {
                SetTimeControl(proposal->m_nTotalTime, proposal->m_nExtraTime, proposal->m_nCountdown,
                               proposal->m_nMinMoves);
            } else if (CSingletonGameParas::m_nMyRole != PERSONSTATUS_WATCHING &&
                       !IsMine(proposal->m_nSeat)) {
                auto* pDialog = new CDialogConsuleTime(0, nullptr);
                pDialog->SetTotalTime(proposal->m_nTotalTime);
                pDialog->SetCountdown(proposal->m_nCountdown);
                pDialog->m_nExtra = proposal->m_nExtraTime;
                pDialog->m_nMinMoves = proposal->m_nMinMoves;
                pDialog->ShowModeless();
            }
            break;
        }
        case MSG_TIME_ANSWER: {
            const auto answer = ReadBody<TimeAnswerBody>(nLength, pBody);
            if (!answer) {
                break;
            }
            // The answer carries the agreed settings itself, so the proposal need not be
            // remembered. A refusal is shown to the side that did not send it.
            if (answer->m_nAgree != 0) {
                SetTimeControl(answer->m_nTotalTime, answer->m_nExtraTime, answer->m_nCountdown,
                               answer->m_nMinMoves);
            } else if (!IsMine(answer->m_nSeat)) {
                ShowNotice("对方不同意你提议的时间");
            }
            break;
        }
        case MSG_RESUME_ANSWER: {
            const auto answer = ReadBody<ResumeAnswerBody>(nLength, pBody);
            if (!answer) {
                break;
            }
            if (answer->m_nAgree == 1) {
                DisableAllButtons();
                EnableButtons({ID_SAVE, ID_RECORD}, TRUE);
                ClearSeatMarks();
            } else {
                EnableButtons({ID_TIME, ID_SWAP}, TRUE);
            }
            break;
        }
        case MSG_START: {
            const auto start = ReadBody<StartBody>(nLength, pBody);
            if (!start) {
                break;
            }
            // Done before the seat is checked, so in review the play buttons come on whatever seat
            // the message names.
            if (bReview) {
                DisableAllButtons();
                EnableButtons({ID_PASS, ID_SAVE, ID_RECORD}, TRUE);
            }
            if (start->m_nSeat < 0 || start->m_nSeat > 1) {
                break;
            }
            const bool bBoth = MarkSeat(start->m_nSeat);
            if (IsMine(start->m_nSeat) && start->m_nStart != 0) {
                EnableButton(ID_START, FALSE);
            }
            // With both seats started the setup buttons go off, and the moves that follow enable
            // the rest.
            if (bBoth) {
                DisableAllButtons();
                EnableButtons({ID_SAVE, ID_RECORD}, TRUE);
                ClearSeatMarks();
            }
            break;
        }
        case MSG_MOVE: {
            const auto move = ReadBody<MoveRecord>(nLength, pBody);
            if (!move) {
                break;
            }
            EnableButton(ID_RECORD, TRUE);
            // A claim lasts for one move: each move withdraws it, and it returns below only if
            // that move has the type MOVE_FORBIDDEN. OnForbiddenButton tests its own conditions
            // again on the press.
            EnableButton(ID_FORBIDDEN, FALSE);
            const bool bForbidden = move->m_nType == MOVE_FORBIDDEN;
            if (bReview) {
                // In review the buttons depend neither on the side that moved nor on the round.
                DisableAllButtons();
                EnableButtons({ID_TAKEBACK, ID_DRAW, ID_PASS, ID_SAVE, ID_RECORD, ID_RESIGN}, TRUE);
                if (bForbidden) {
                    EnableButton(ID_FORBIDDEN, TRUE);
                }
                break;
            }
            const short nRound = RoundCounter();
            const short nMyOrder = CPlayerManager::GetInstance()->GetMyOrder();
            if (move->m_nSide == nMyOrder) {
                EnableButtons({ID_TAKEBACK, ID_DRAW, ID_PASS}, FALSE);
            } else {
                if (nRound > 3) {
                    EnableButtons({ID_TAKEBACK, ID_DRAW}, TRUE);
                }
                EnableButton(ID_PASS, TRUE);
                if (bForbidden) {
                    EnableButton(ID_FORBIDDEN, TRUE);
                }
                // The swap is offered to the player of order 1 alone, when the other side's move
                // of round 2 arrives.
                if (HasSwapRule() && move->m_nRound == 2 && nMyOrder == 1) {
                    EnableButton(ID_SWAP, TRUE);
                }
            }
            // Applies after either side's move: round 5 leaves resigning off, round 6 turns it on.
            EnableButton(ID_RESIGN, nRound > 5);
            break;
        }
        case MSG_TAKEBACK_REQUEST: {
            const auto request = ReadBody<TakeBackRequestBody>(nLength, pBody);
            // This holds the player who asked, not the one who was asked, so no move can be made
            // on that board while the request is open.
            if (request && !bReview && IsMine(request->m_nSeat)) {
                EnableButtons({ID_TAKEBACK, ID_PASS}, FALSE);
                LockBoard(TRUE);
            }
            break;
        }
        case MSG_TAKEBACK_ANSWER: {
            const auto answer = ReadBody<TakeBackAnswerBody>(nLength, pBody);
            // The answer's content is not examined: agreement and refusal alike unlock the player
            // whose turn it is.
            if (answer && IsMyTurn()) {
                EnableButtons({ID_TAKEBACK, ID_PASS}, TRUE);
                LockBoard(FALSE);
            }
            break;
        }
        case MSG_SEAL_REQUEST: {
            const auto request = ReadBody<SealRequestBody>(nLength, pBody);
            if (request && !IsMine(request->m_nSeat)) {
                auto* pDialog = new CDialogResumeExit;
                pDialog->SetRequestMode(FALSE);
                pDialog->SetMessageText(request->m_nLeave == 1 ? "对方请求封盘并退出游戏，你同意么？"
                                                               : "对方请求封盘进入下一局，你同意么？");
                pDialog->ShowModeless();
            }
            break;
        }
        case MSG_SEAL_ANSWER: {
            const auto answer = ReadBody<SealAnswerBody>(nLength, pBody);
            if (!answer) {
                break;
            }
            // Review returns to its starting buttons on either answer. In a game a refusal is told
            // to the side that asked and the buttons stay; an agreement ends the round's buttons
            // and marks.
            if (bReview) {
                EnableButtons({ID_TIME, ID_LOAD, ID_START}, TRUE);
            } else if (answer->m_nAgree == 0 && !IsMine(answer->m_nSeat)) {
                ShowNotice("对方不同意你的续盘退出请求！");
            } else if (answer->m_nAgree == 1) {
                DisableAllButtons();
                ClearSeatMarks();
            }
            break;
        }
        case MSG_RECOVER_CONFIG: {
            const auto config = ReadBody<RecoverConfigBody>(nLength, pBody);
            if (!config) {
                break;
            }
            // The table returns to the stage before the start, so old marks must not count towards
            // the next one.
            ClearSeatMarks();
            EnableButtons({ID_TIME, ID_SWAP, ID_START}, TRUE);
            StoreSettings(config->m_nMaxTakeBackSteps, config->m_nTakeBackLimit, config->m_nFirstSeat, false,
                          config->m_nTotalTime, config->m_nExtraTime, config->m_nCountdown,
                          config->m_nMinMoves);
            break;
        }
        // No body is read; the other play buttons stay off until the next MSG_MOVE sets them.
        case MSG_RECOVER_GAME:
            DisableAllButtons();
            EnableButtons({ID_SAVE, ID_RECORD}, TRUE);
            break;
        default:
            break;
    }
}
