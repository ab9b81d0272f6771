// The edit control (class "Edit"): GBK text with a caret and a selection, single-line (scrolled
// sideways to keep the caret in view) or multi-line (ES_MULTILINE: CR LF between lines, long lines
// wrapped, scrolled by rows, a scroll bar with WS_VSCROLL, Enter kept with ES_WANTRETURN). The
// caret and the selection always stand between whole characters. Typing arrives as WM_CHAR bytes:
// a lead byte waits for its trail byte. Read-only (ES_READONLY) and disabled edits take no
// typing; both take their colours from WM_CTLCOLORSTATIC, editable ones from WM_CTLCOLOREDIT. The
// background is drawn when it is erased (WM_ERASEBKGND) and the text over it when painting. The
// parent hears EN_CHANGE after each change of the text and EN_VSCROLL when the rows are scrolled.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/controls/ControlPaint.h"
#include "platform/mfc/controls/ControlWindow.h"
#include "platform/mfc/controls/ScrollBarPart.h"

class CEditControl : public CControlWindow {
public:
    explicit CEditControl(HWND hwnd) : CControlWindow(hwnd) {}

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using Row = CControlPaint::LineSpan;

    bool IsMultiLine() const { return (Style() & ES_MULTILINE) != 0; }
    bool CanType() const { return IsEnabled() && (Style() & ES_READONLY) == 0; }
    std::size_t SelStart() const { return std::min(m_nCaret, m_nAnchor); }
    std::size_t SelEnd() const { return std::max(m_nCaret, m_nAnchor); }

    // The rows as the client width lays them out, and the room the text has.
    std::vector<Row> Rows(HDC dc) const;
    int VisibleRows(HDC dc) const;
    std::size_t RowOf(const std::vector<Row>& rows, std::size_t pos) const;
    int TextTop(HDC dc) const;
    int XOf(HDC dc, const Row& row, std::size_t pos) const;
    std::size_t PosAt(HDC dc, CPoint point) const;

    // Snaps a position to the character boundary at or before it, never inside CR LF.
    std::size_t Snap(std::size_t pos) const;
    std::size_t Next(std::size_t pos) const;
    std::size_t Previous(std::size_t pos) const;

    void SetText(const char* text);
    // Replaces the selection; typed says the user's limit applies. EN_CHANGE follows.
    void Replace(std::string_view with, bool typed);
    void MoveCaret(std::size_t pos, bool extend);
    void OnKey(UINT key);
    void OnChar(BYTE ch);
    void Scroll(int request, int thumbRow);
    // Keeps the caret in view and the scroll bar in step; repaints what changed.
    void Update();
    void Paint() override;

    std::string m_text;
    std::size_t m_nCaret = 0;
    std::size_t m_nAnchor = 0;
    int m_nLead = -1;  // a lead byte waiting for its trail byte
    int m_nScrollX = 0;
    CScrollBarPart m_rows;
    int m_nShownRows = -1;  // the row count the scroll bar was last drawn for
    std::size_t m_nLimit = 30000;
    bool m_bSelecting = false;
};
