// The record-study window "棋谱研究": a modeless window in which the user replays the game at the
// table on a study board of his own, steps through it, plays other moves from any point and keeps
// the lines he left as break points. Nothing done here reaches the server or the game. Each
// opening makes a new object on the heap; closing the window destroys it and frees the object.
#pragma once

#include <map>

#include "board/GobangBoardStudyImp.h"
#include "model/DiagramMove.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"

class CBaseBoard;

// Steps the line on while "自动" runs.
inline constexpr UINT_PTR AUTOPLAY_TIMER = 1;
inline constexpr UINT AUTOPLAY_PERIOD = 1000;

class CDialogManual : public CDialog {
public:
    using Line = std::map<int, DiagramMove>;

    enum {
        IDD = 160,
        IDC_DELETE_RECORD = 3,
        IDC_DELETE_BREAK = 4,
        IDC_SET_BREAK = 5,
        IDC_BREAK_LIST = 215,
        IDC_MOVE_TREE = 1018,
        IDC_ROTATE = 1019,
        IDC_REFRESH = 1020,
        IDC_PASS = 1021,
        IDC_PREV = 1022,
        IDC_NEXT = 1023,
        IDC_TAKE_BACK = 1024,
        IDC_LOAD = 1025,
        IDC_SAVE = 1026,
        IDC_AUTO = 1027,
        IDC_HANDICAP = 1028,
    };

    explicit CDialogManual(CWnd* pParent = nullptr);
    ~CDialogManual() override;

    // Creates the window and shows it at once; the object owns itself from here, and is released
    // at once when the window cannot be made.
    void ShowModeless();
    // The study board applied a move: appended to the line, or, where the line has a move at that
    // step already, the line is saved as a break point and cut there.
    void AddMoveEntry(DiagramMove move);

    CTreeCtrl m_treeRecord;
    CListCtrl m_listBreak;
    int m_bModified = 0;
    // The current line by step, as the tree shows it.
    Line m_mapRecord;
    std::map<short, Line> m_mapBreak;
    // The id the current line is saved under when the window switches lines.
    short m_nCurBreak = 0;
    // The last break-point id handed out.
    short m_nBreakCount = 0;
    // Set while the window changes its tree itself: those selection changes replay nothing.
    BYTE m_bBusy = 0;
    CGobangBoardStudyImp m_studyImp;
    // The board that opened the window and still points to it; each forgets the other.
    CBaseBoard* m_pOpener = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "关闭" and Escape end the window for good.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Bitmap 2001 tiled over the area erased.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlColor) override;
    void PostNcDestroy() override;

private:
    // The game at the table, replayed from its first move.
    void OnRefresh();
    void OnSelChangedMoveTree();
    bool OnPrevMove();
    bool OnNextMove();
    void OnAutoPlay();
    void OnSetBreakPoint();
    void OnDblClkBreakList();
    void OnDeleteBreakPoint();
    // Cuts the line just before the selected move.
    void OnDeleteRecord();
    void OnTakeBack();
    void OnPassMove();
    void OnRotate();

    CBaseBoardStudy* Board() const { return m_studyImp.m_pBoard.get(); }
    // An empty study position, with the table's start seat to move.
    void ResetStudyBoard(bool resetBoard = true);
    // Hands one move to the study board as a move message.
    void PlayMove(const DiagramMove& move);
    // The tree holds "========", then each move of the line with its label, the last selected;
    // replay plays each move on the study board as its item is added.
    void RebuildTree(const char* format, bool replay);
    static CString MoveLabel(const char* format, const DiagramMove& move);
    void Close();

    // The brush of every control but the statics, kept while the window lives.
    CBrush m_brushControl;
    // Set once the window is made: a window that fails on its way up leaves the object to
    // ShowModeless.
    bool m_bOwnsItself = false;
};
