/*
 * Replays and edits a private copy of the game's moves. The current line lives in m_mapRecord, the
 * tree shows it with item data pointing into that map, and the study board gets its moves as
 * messages from PlayMove. While the board's m_pStudyDlg points here, applied moves come back
 * through AddMoveEntry; replays of a line already held clear that pointer first and restore it
 * afterwards. Selecting a tree item replays the line up to it, so stepping and auto-play only move
 * the selection. Code that rebuilds the tree sets m_bBusy around the work.
 */
#include "ui/DialogManual.h"

#include "board/BaseBoard.h"
#include "board/MoveText.h"
#include "model/SingletonDiagramFactory.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/DataExchange.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/PlayerManager.h"

namespace {

// The window's tile.
constexpr UINT IDB_MANUAL_TILE = 2001;

const COLORREF kStaticText = RGB(6, 121, 212);
const COLORREF kControlBrush = RGB(0, 250, 250);

// The labels of a line loaded whole, and of one the window built move by move.
const char* const kLoadedLabel = "%d %s:%s";
const char* const kBuiltLabel = "%d %s：%s";

}  // namespace

CDialogManual::CDialogManual(CWnd* pParent) : CDialog(IDD, pParent) {
    // Made once, because OnCtlColor hands out this same brush each time and it must outlive the
    // painting.
    m_brushControl.CreateSolidBrush(kControlBrush);
}

CDialogManual::~CDialogManual() {
    // The opener may point to another window by now; only a pointer to this object is cleared.
    if (m_pOpener != nullptr && m_pOpener->m_pManualDlg == this) {
        m_pOpener->m_pManualDlg = nullptr;
    }
}

void CDialogManual::ShowModeless() {
    if (!Create(IDD)) {
        // The caller must not use the object after ShowModeless, since this path has already freed
        // it.
        delete this;
        return;
    }
    // Set only after Create has succeeded: if it were set earlier, a window destroyed during a
    // failed Create would free the object in PostNcDestroy, and the delete above would free it
    // again.
    m_bOwnsItself = true;
    ShowWindow(SW_SHOWNORMAL);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDialogManual::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOVE_TREE, m_treeRecord);
    DDX_Control(pDX, IDC_BREAK_LIST, m_listBreak);
}

BOOL CDialogManual::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the tree and the list; OnRefresh below
    // needs the tree.
    CDialog::OnInitDialog();
    m_studyImp.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, IDC_STUDY_ADAPTER);
    // Board() reads the pointer held by the adapter, so the board has to be created before the
    // size is asked for.
    m_studyImp.CreateComponent(this, this);
    m_studyImp.ShowWindow(SW_HIDE);
    const CSize size = Board()->GetBoardSize();
    m_studyImp.LayoutComponent(0, 0, size.cx + 10, size.cy + 10);
    // A 500 by 500 board on a 1920 by 1080 screen gives position (460, 285) and a window of 795 by
    // 540.
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - 2 * size.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - size.cy - 10) / 2, size.cx + 295, size.cy + 40,
                 SWP_NOZORDER);
    OnRefresh();
    return TRUE;
}

// Does not call the base, whose EndDialog would only hide a modeless dialog and leave the object
// alive.
void CDialogManual::OnOK() {
    Close();
}

void CDialogManual::OnCancel() {
    Close();
}

void CDialogManual::Close() {
    // Frees the object when it owns itself: nothing may touch it after this.
    DestroyWindow();
}

void CDialogManual::PostNcDestroy() {
    // This is the last call the window makes on the object, so freeing it here leaves no later
    // message to reach it.
    if (m_bOwnsItself) {
        delete this;
    }
}

BOOL CDialogManual::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return CDialog::OnCommand(wParam, lParam);
    }
    switch (LOWORD(wParam)) {
        case IDC_REFRESH:
            OnRefresh();
            return TRUE;
        case IDC_PASS:
            OnPassMove();
            return TRUE;
        case IDC_PREV:
            OnPrevMove();
            return TRUE;
        case IDC_NEXT:
            OnNextMove();
            return TRUE;
        case IDC_TAKE_BACK:
            OnTakeBack();
            return TRUE;
        case IDC_AUTO:
            OnAutoPlay();
            return TRUE;
        case IDC_DELETE_RECORD:
            OnDeleteRecord();
            return TRUE;
        case IDC_DELETE_BREAK:
            OnDeleteBreakPoint();
            return TRUE;
        case IDC_SET_BREAK:
            OnSetBreakPoint();
            return TRUE;
        case IDC_ROTATE:
            OnRotate();
            return TRUE;
        case IDC_LOAD:
        case IDC_SAVE:
        case IDC_HANDICAP:
            // Loading, saving and handicap stones are not offered here.
            return TRUE;
        default:
            return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CDialogManual::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The tree also sends this when code calls SelectItem. That is how OnPrevMove, OnNextMove and
    // OnAutoPlay get the board replayed.
    if (hdr != nullptr && wParam == IDC_MOVE_TREE && hdr->code == TVN_SELCHANGED) {
        OnSelChangedMoveTree();
        *result = 0;
        return TRUE;
    }
    if (hdr != nullptr && wParam == IDC_BREAK_LIST && hdr->code == NM_DBLCLK) {
        OnDblClkBreakList();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// With resetBoard false only the call to ResetBoard is left out; the diagram, the selected step
// and the seat to move are still reset.
void CDialogManual::ResetStudyBoard(bool resetBoard) {
    CBaseBoardStudy* board = Board();
    if (resetBoard) {
        board->ResetBoard();
    }
    board->GetDiagram()->Reset();
    board->GetDiagram()->SelectStep(-1);
    board->m_nTurnSeat = CPlayerManager::GetInstance()->GetStartSeat();
}

// The board handles the record as it would a move message, so both locals need to live only for
// this call. Whether the move is also added to the line depends on m_pStudyDlg at that moment.
void CDialogManual::PlayMove(const DiagramMove& move) {
    MoveRecord record;
    record.m_nType = move.m_nType;
    record.m_nSide = move.m_nSide;
    record.m_nKind = move.m_nKind;
    record.m_nFrom = move.m_nFrom;
    record.m_nTo = move.m_nTo;
    record.m_nUsedTime = move.m_nUsedTime;
    record.m_nRound = move.m_nRound;
    MessageHeader header;
    header.m_nType = MSG_MOVE;
    header.m_nLength = MoveRecord::GetSize();
    Board()->ProcessGameMessage(&header, &record);
}

CString CDialogManual::MoveLabel(const char* format, const DiagramMove& move) {
    CString label;
    // Side 0 is shown as black and other values as white. The cast is needed because Format takes
    // variable arguments; the temporary text lives until the call ends.
    label.Format(format, move.m_nRound, move.m_nSide == 0 ? "黑方" : "白方",
                 static_cast<const char*>(StepToText(&move, nullptr)));
    return label;
}

// Callers set m_bBusy first, or each SelectItem here would start a replay of its own. After a
// replay they must also set m_pStudyDlg back to this window, because it is left null.
void CDialogManual::RebuildTree(const char* format, bool replay) {
    m_treeRecord.DeleteAllItems();
    m_treeRecord.SelectItem(m_treeRecord.InsertItem("========"));
    if (replay) {
        // The replayed moves are on the line already.
        Board()->m_pStudyDlg = nullptr;
    }
    for (auto& [key, move] : m_mapRecord) {
        if (replay) {
            PlayMove(move);
        }
        HTREEITEM item = m_treeRecord.InsertItem(MoveLabel(format, move));
        // Stores the address of the move inside the map. Map nodes stay in place when others are
        // inserted, so it holds until the move is erased or the map is cleared or assigned; delete
        // the items before doing that.
        m_treeRecord.SetItemData(item, reinterpret_cast<DWORD_PTR>(&move));
        m_treeRecord.SelectItem(item);
    }
    if (replay) {
        Board()->Invalidate();
    }
}

void CDialogManual::OnRefresh() {
    m_bBusy = 1;
    ResetStudyBoard();
    if (Board()->m_nStartSeat != CPlayerManager::GetInstance()->GetStartSeat()) {
        Board()->NextTurn();
    }
    // Keeps the edits of a line opened from the break list. A line whose id is not in m_mapBreak
    // is dropped.
    if (m_bModified && m_mapBreak.contains(m_nCurBreak)) {
        m_mapBreak[m_nCurBreak] = m_mapRecord;
    }
    // The items point into the line: they go first.
    m_treeRecord.DeleteAllItems();
    m_mapRecord.clear();
    if (const CBaseDiagram* shared = CSingletonDiagramFactory::GetInstance()) {
        // A copy, so edits in this window do not touch the shared diagram. Without a shared
        // diagram the line stays empty and the tree shows only "========".
        m_mapRecord = shared->m_mapMove;
    }
    RebuildTree(kLoadedLabel, true);
    m_treeRecord.SetFocus();
    Board()->m_pStudyDlg = this;
    m_bBusy = 0;
    m_bModified = 0;
    // The next id to be handed out: with two break points so far it is 3.
    m_nCurBreak = static_cast<short>(m_nBreakCount + 1);
}

void CDialogManual::AddMoveEntry(DiagramMove move) {
    m_bBusy = 1;
    const auto key = static_cast<short>(StepKey(move.m_nRound, move.m_nSide));
    if (auto replaced = m_mapRecord.find(key); replaced != m_mapRecord.end()) {
        const short id = ++m_nBreakCount;
        // The whole old line is saved before it is cut. If it has steps 2 to 9 and the new move is
        // step 5, the break point keeps 2 to 9 and the current line becomes 2 to 5.
        m_mapBreak[id] = m_mapRecord;
        const int item =
            m_listBreak.InsertItem(m_listBreak.GetItemCount(), MoveLabel(kBuiltLabel, replaced->second));
        m_listBreak.SetItemData(item, static_cast<DWORD_PTR>(id));
        // The items point into the line: they go first.
        m_treeRecord.DeleteAllItems();
        // Erases upwards from the new step and stops at the first missing key, so it relies on
        // consecutive steps.
        for (int step = key; m_mapRecord.erase(step) != 0; ++step) {
        }
    }
    m_bModified = 1;
    m_mapRecord[key] = move;
    // No replay: the board has already applied this move.
    RebuildTree(kBuiltLabel, false);
    m_treeRecord.SetFocus();
    m_bBusy = 0;
}

void CDialogManual::OnSelChangedMoveTree() {
    if (m_bBusy) {
        return;
    }
    HTREEITEM selected = m_treeRecord.GetSelectedItem();
    if (selected == nullptr) {
        return;
    }
    ResetStudyBoard();
    // The "========" item has no move behind it, so it must be caught before the item data is
    // read; it stands for the empty board.
    if (selected == m_treeRecord.GetRootItem()) {
        Board()->Invalidate();
        return;
    }
    const DiagramMove target = *reinterpret_cast<const DiagramMove*>(m_treeRecord.GetItemData(selected));
    // Replays from the first move up to the selected one. With the pointer left set, each move
    // would return to AddMoveEntry, find its own step taken and cut the line being walked.
    Board()->m_pStudyDlg = nullptr;
    for (const auto& [key, move] : m_mapRecord) {
        PlayMove(move);
        if (move.m_nRound == target.m_nRound && move.m_nSide == target.m_nSide) {
            break;
        }
    }
    Board()->m_pStudyDlg = this;
}

bool CDialogManual::OnPrevMove() {
    HTREEITEM selected = m_treeRecord.GetSelectedItem();
    HTREEITEM previous = selected != nullptr ? m_treeRecord.GetPrevVisibleItem(selected) : nullptr;
    m_treeRecord.SetFocus();
    // False at the top of the tree or without a selection. The replay itself follows from the
    // selection change.
    return previous != nullptr && m_treeRecord.SelectItem(previous);
}

bool CDialogManual::OnNextMove() {
    HTREEITEM selected = m_treeRecord.GetSelectedItem();
    HTREEITEM next = selected != nullptr ? m_treeRecord.GetNextVisibleItem(selected) : nullptr;
    m_treeRecord.SetFocus();
    return next != nullptr && m_treeRecord.SelectItem(next);
}

void CDialogManual::OnAutoPlay() {
    if (m_treeRecord.GetSelectedItem() == nullptr) {
        m_treeRecord.SelectItem(m_treeRecord.GetRootItem());
        m_treeRecord.SetFocus();
    }
    KillTimer(AUTOPLAY_TIMER);
    SetTimer(AUTOPLAY_TIMER, AUTOPLAY_PERIOD);
}

void CDialogManual::OnTimer(UINT_PTR id) {
    // Moves on by one item per tick and stops the timer at the end of the tree, or when nothing is
    // selected.
    if (m_treeRecord.GetSelectedItem() != nullptr && OnNextMove()) {
        return;
    }
    KillTimer(id);
}

void CDialogManual::OnSetBreakPoint() {
    HTREEITEM selected = m_treeRecord.GetSelectedItem();
    if (selected == nullptr || selected == m_treeRecord.GetRootItem()) {
        return;
    }
    const DiagramMove target = *reinterpret_cast<const DiagramMove*>(m_treeRecord.GetItemData(selected));
    Line line;
    for (const auto& [key, move] : m_mapRecord) {
        // Keeps the moves up to and including the selected one: for round 4, side 0, the move of
        // round 4, side 1 is left out. The current line stays as it is.
        if (move.m_nRound > target.m_nRound ||
            (move.m_nRound == target.m_nRound && move.m_nSide > target.m_nSide)) {
            break;
        }
        line[key] = move;
    }
    // A new id, as a branch takes one: two break points never share an id.
    const short id = ++m_nBreakCount;
    m_mapBreak[id] = std::move(line);
    const int item = m_listBreak.InsertItem(m_listBreak.GetItemCount(), MoveLabel(kBuiltLabel, target));
    m_listBreak.SetItemData(item, static_cast<DWORD_PTR>(id));
    m_listBreak.SetSelectionMark(item);
    m_listBreak.SetFocus();
}

void CDialogManual::OnDblClkBreakList() {
    const int item = m_listBreak.GetSelectionMark();
    if (item < 0) {
        return;
    }
    const auto id = static_cast<short>(m_listBreak.GetItemData(item));
    if (id == m_nCurBreak || !m_mapBreak.contains(id)) {
        return;
    }
    // Edits go back to the line being left before m_nCurBreak changes; afterwards they would be
    // stored under the wrong id.
    if (m_bModified && m_mapBreak.contains(m_nCurBreak)) {
        m_mapBreak[m_nCurBreak] = m_mapRecord;
    }
    m_nCurBreak = id;
    m_bBusy = 1;
    m_treeRecord.DeleteAllItems();
    // A copy again: the saved line changes only when edits are written back on a switch or
    // refresh.
    m_mapRecord = m_mapBreak[id];
    ResetStudyBoard();
    RebuildTree(kLoadedLabel, true);
    m_treeRecord.SetFocus();
    Board()->m_pStudyDlg = this;
    m_bBusy = 0;
    m_bModified = 0;
}

void CDialogManual::OnDeleteBreakPoint() {
    const int item = m_listBreak.GetSelectionMark();
    if (item < 0) {
        return;
    }
    const auto id = static_cast<short>(m_listBreak.GetItemData(item));
    // The line now on show cannot be deleted, as its edits are saved under this id.
    if (id == m_nCurBreak) {
        return;
    }
    m_listBreak.DeleteItem(item);
    if (m_mapBreak.erase(id) != 0 && item != 0) {
        m_listBreak.SetSelectionMark(item - 1);
        m_listBreak.SetFocus();
    }
}

void CDialogManual::OnDeleteRecord() {
    HTREEITEM selected = m_treeRecord.GetSelectedItem();
    HTREEITEM first = m_treeRecord.GetRootItem();
    if (selected == nullptr || selected == first) {
        return;
    }
    // Copies: the line the items point into is emptied below.
    Line kept;
    // Collects the moves before the selected one: with the fifth of eight selected, the first four
    // are kept. The removed moves are not saved as a break point.
    for (HTREEITEM item = m_treeRecord.GetNextVisibleItem(first); item != nullptr && item != selected;
         item = m_treeRecord.GetNextVisibleItem(item)) {
        const DiagramMove& move = *reinterpret_cast<const DiagramMove*>(m_treeRecord.GetItemData(item));
        if (move.m_nSide >= 0) {
            // With two seats, round 3, side 1 gives 7. The key only sets the order of the replay
            // below; AddMoveEntry works out its own.
            kept[move.m_nRound * Board()->m_nSeatNum + move.m_nSide] = move;
        }
    }
    m_bBusy = 1;
    m_treeRecord.DeleteAllItems();
    m_mapRecord.clear();
    ResetStudyBoard(false);
    // "========" stays, also when no move is left.
    RebuildTree(kBuiltLabel, false);
    m_bBusy = 0;
    // Each move comes back through AddMoveEntry, which builds the tree again.
    for (const auto& [key, move] : kept) {
        // m_pStudyDlg is not cleared here, so the moves refill the line. It was emptied above, so
        // no step is taken yet and no break point arises.
        PlayMove(move);
    }
    Board()->Invalidate();
}

void CDialogManual::OnTakeBack() {
    // The line and the tree are not changed here. A move then played at a step the line already
    // has branches off in AddMoveEntry.
    Board()->TakeBack(1, 0, 0);
    Board()->Invalidate();
}

void CDialogManual::OnPassMove() {
    Board()->NextTurn();
}

void CDialogManual::OnRotate() {
    Board()->ResetBoard();
    Board()->RotateSeats();
    Board()->Invalidate();
}

void CDialogManual::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A size message can arrive while the window is being created, before the adapter has a
    // window.
    if (m_studyImp.GetSafeHwnd() != nullptr) {
        m_studyImp.ShowWindow(SW_HIDE);
        Invalidate();
    }
}

BOOL CDialogManual::OnEraseBkgnd(CDC* pDC) {
    const BOOL erased = CDialog::OnEraseBkgnd(pDC);
    CBitmap tile;
    CBrush brush;
    // When the tile or its brush cannot be made, the base's background stands.
    if (!tile.LoadBitmap(IDB_MANUAL_TILE) || !brush.CreatePatternBrush(&tile)) {
        return erased;
    }
    CRect area;
    pDC->GetClipBox(&area);
    pDC->FillRect(&area, &brush);
    return TRUE;
}

HBRUSH CDialogManual::OnCtlColor(CDC* pDC, CWnd*, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kStaticText);
        // The hollow brush paints nothing, so the tiled background shows behind the labels.
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return m_brushControl;
}
