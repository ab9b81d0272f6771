/*
 * An edit control that keeps its own text as GBK bytes, with the caret and the selection's other
 * end as byte offsets into it. Keys, characters, mouse and EM_ messages end in MoveCaret, Replace
 * or SetText, which change this state and then call Update to scroll the caret into view. Rows are
 * not stored: Rows works them out anew from the text, the font and the client width whenever they
 * are needed. The erase fills the background and Paint draws text, selection and caret over it, so
 * changes must invalidate with erasing. A multi-line control scrolls by whole rows through m_rows,
 * a single-line one by pixels through m_nScrollX.
 */
#include "platform/mfc/controls/EditControl.h"

#include <algorithm>

#include "platform/base/Gbk.h"

namespace {

constexpr int kMargin = 1;
constexpr int kWheelRows = 3;
constexpr int kWheelDelta = 120;

}  // namespace

LRESULT CEditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The text lives in m_text from here on; WM_GETTEXT and WM_GETTEXTLENGTH answer from
            // it and not from the window's own text.
            m_text = cs->lpszName != nullptr ? cs->lpszName : "";
            return 0;
        }
        case WM_SETTEXT:
            SetText(reinterpret_cast<const char*>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return CopyText(CString(m_text), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(m_text.size());
        case WM_SETFONT: {
            // The base class must store the font first, because Update measures with it.
            LRESULT result = CControlWindow::Handle(message, wParam, lParam);
            Update();
            return result;
        }
        case WM_SIZE:
            // A new width can move the wraps and a new height changes how many rows fit.
            Update();
            return 0;
        case EM_GETSEL: {
            auto start = static_cast<DWORD>(SelStart());
            auto end = static_cast<DWORD>(SelEnd());
            if (wParam != 0) {
                *reinterpret_cast<DWORD*>(wParam) = start;
            }
            if (lParam != 0) {
                *reinterpret_cast<DWORD*>(lParam) = end;
            }
            // The result holds 16 bits for each end: an offset of 70000 comes back as 4464. The
            // pointers above receive the full values.
            return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
        }
        case EM_SETSEL: {
            auto start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            auto end = static_cast<int>(lParam);
            // A negative start drops the selection and leaves the caret where it is. A negative
            // end means the end of the text, so (0, -1) selects everything with the caret at the
            // end.
            if (start < 0) {
                m_nAnchor = m_nCaret;
            } else {
                const std::size_t size = m_text.size();
                m_nAnchor = Snap(std::min<std::size_t>(static_cast<std::size_t>(start), size));
                m_nCaret = end < 0 ? size : Snap(std::min<std::size_t>(static_cast<std::size_t>(end), size));
            }
            Update();
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return 0;
        }
        case EM_REPLACESEL:
            // Not counted as typed, so the limit of EM_LIMITTEXT does not apply.
            Replace(reinterpret_cast<const char*>(lParam), false);
            return 0;
        case EM_SETREADONLY:
            SetWindowLong(
                m_hWnd, GWL_STYLE,
                static_cast<LONG>(wParam != 0 ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY)));
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return TRUE;
        case EM_LIMITTEXT:
            m_nLimit = wParam != 0 ? static_cast<std::size_t>(wParam) : 0x7FFFFFFE;
            return 0;
        case EM_GETLINECOUNT: {
            CFontDc dc(*this);
            return static_cast<LRESULT>(Rows(dc).size());
        }
        case EM_GETFIRSTVISIBLELINE:
            return m_rows.First();
        case EM_SCROLLCARET:
            Update();
            return TRUE;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<BYTE>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(m_hWnd);
            CFontDc dc(*this);
            // With Shift the anchor stays and the selection grows to the point; otherwise both
            // ends move there and a drag extends from it.
            MoveCaret(PosAt(dc, CPoint(lParam)), (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            SetCapture(m_hWnd);
            m_bSelecting = true;
            return 0;
        }
        case WM_MOUSEMOVE:
            // The scroll bar is asked first: a move it takes as its own must not change the
            // selection as well.
            if (m_rows.Follow(m_hWnd, message, lParam)) {
                return 0;
            }
            if (m_bSelecting) {
                CFontDc dc(*this);
                MoveCaret(PosAt(dc, CPoint(lParam)), true);
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_rows.Follow(m_hWnd, message, lParam)) {
                return 0;
            }
            if (m_bSelecting) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight away.
                m_bSelecting = false;
                ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            m_rows.Follow(m_hWnd, message, lParam);
            m_bSelecting = false;
            return 0;
        case WM_MOUSEWHEEL:
            // A single-line control has no rows to scroll; the default handling passes the wheel
            // on to the parent.
            if (!IsMultiLine()) {
                break;
            }
            // The high word is signed, and its sign gives the direction. 240 makes 240 / 120 * 3 =
            // 6 line steps; a turn of less than 120 makes none and is not saved up.
            for (int n = std::abs(static_cast<short>(HIWORD(wParam)) / kWheelDelta) * kWheelRows; n > 0;
                 --n) {
                SendMessage(m_hWnd, WM_VSCROLL,
                            static_cast<short>(HIWORD(wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            }
            return 0;
        case WM_VSCROLL:
            Scroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return HandleScrolled(
        m_rows, [this](HDC dc) { return CtlColor(dc, CanType() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC); },
        message, wParam, lParam);
}

// ---- layout ----

std::vector<CEditControl::Row> CEditControl::Rows(HDC dc) const {
    // One row for the whole text, line breaks included. In both cases there is at least one row,
    // which the callers that index the result rely on.
    if (!IsMultiLine()) {
        return {Row{0, m_text.size()}};
    }
    const int width = std::max(1, Client().Width() - 2 * kMargin);
    // ES_AUTOHSCROLL turns wrapping off, so rows then end at line breaks alone.
    const bool wrap = (Style() & ES_AUTOHSCROLL) == 0;
    return CControlPaint::LineSpans(dc, m_text, width, wrap);
}

int CEditControl::VisibleRows(HDC dc) const {
    // Counts whole rows: a client 50 high with lines of 12 shows 4. The inner max keeps a line
    // height of 0 from being a divisor.
    return std::max(1, Client().Height() / std::max(1, CControlPaint::LineHeight(dc)));
}

// Finds the last row that starts at or before pos. Where a row was wrapped, its end is also the
// next row's start, and that offset counts as the next row. In "ab\r\ncd" offset 2 is in row 0 and
// offset 4 in row 1.
std::size_t CEditControl::RowOf(const std::vector<Row>& rows, std::size_t pos) const {
    std::size_t index = 0;
    for (std::size_t i = 0; i < rows.size() && rows[i].start <= pos; ++i) {
        index = i;
    }
    return index;
}

int CEditControl::TextTop(HDC dc) const {
    if (IsMultiLine()) {
        return 0;
    }
    return std::max(0, (Client().Height() - CControlPaint::LineHeight(dc)) / 2);
}

// A client coordinate, already moved by the sideways scroll. A pos outside the row is taken as its
// nearer end.
int CEditControl::XOf(HDC dc, const Row& row, std::size_t pos) const {
    pos = std::clamp(pos, row.start, row.end);
    return kMargin - m_nScrollX +
           CControlPaint::TextWidth(dc, m_text.data() + row.start, static_cast<int>(pos - row.start));
}

std::size_t CEditControl::PosAt(HDC dc, CPoint point) const {
    const std::vector<Row> rows = Rows(dc);
    const int lineHeight = std::max(1, CControlPaint::LineHeight(dc));
    int index = IsMultiLine() ? m_rows.First() + (point.y - TextTop(dc)) / lineHeight : 0;
    // Division rounds towards zero, so a point just above the text would still give the first
    // visible row. Taking the row before it lets a drag above the control scroll up one row at a
    // time; a point below the last visible row gives a later row by itself.
    if (point.y < TextTop(dc) && IsMultiLine()) {
        index = m_rows.First() - 1;
    }
    const Row& row =
        rows[static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(rows.size()) - 1))];
    // The boundary nearest the point.
    std::size_t best = row.start;
    int bestDistance = std::abs(XOf(dc, row, row.start) - point.x);
    // Steps by whole characters, so the answer never splits a double-byte one. For a character
    // from x = 1 to x = 9, a point at 4 is before it and one at 6 after it; at 5 the distances are
    // equal and the earlier offset stays.
    for (std::size_t pos = row.start; pos < row.end;) {
        pos += Gbk::CharLength(m_text, pos);
        int distance = std::abs(XOf(dc, row, pos) - point.x);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    }
    return best;
}

// Moves pos back to the start of the character it falls in, with CR LF taken as one. The scan has
// to begin at 0, because a byte in the middle of GBK text does not show by itself whether it is
// the first or second of a pair. In "a\r\nb" offset 2 becomes 1.
std::size_t CEditControl::Snap(std::size_t pos) const {
    pos = std::min(pos, m_text.size());
    std::size_t at = 0;
    while (at < pos) {
        std::size_t n = Gbk::CharLength(m_text, at);
        if (m_text.compare(at, 2, "\r\n") == 0) {
            n = 2;
        }
        if (at + n > pos) {
            break;
        }
        at += n;
    }
    return at;
}

std::size_t CEditControl::Next(std::size_t pos) const {
    if (pos >= m_text.size()) {
        return m_text.size();
    }
    return m_text.compare(pos, 2, "\r\n") == 0 ? pos + 2 : pos + Gbk::CharLength(m_text, pos);
}

std::size_t CEditControl::Previous(std::size_t pos) const {
    // The offset one byte back may lie inside a character or CR LF; Snap goes to its start.
    return pos == 0 ? 0 : Snap(pos - 1);
}

// ---- editing ----

void CEditControl::SetText(const char* text) {
    m_text = text != nullptr ? text : "";
    m_nCaret = m_nAnchor = 0;
    m_nScrollX = 0;
    // Forgets a lead byte still waiting for its second half, which belonged to the old text.
    m_nLead = -1;
    // Update starts from the current first row, so the position of the old text is reset before
    // it.
    m_rows.SetRange(0, 1, 0);
    Update();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    if (!IsMultiLine()) {
        NotifyCommand(EN_CHANGE);
    }
}

void CEditControl::Replace(std::string_view with, bool typed) {
    const std::size_t start = SelStart();
    const std::size_t end = SelEnd();
    if (typed) {
        // Room is counted as if the selection were gone: with a limit of 10, 9 bytes of text and 2
        // selected, 3 bytes may come in. The comparison is needed because the sizes are unsigned
        // and a text already past the limit would wrap to a huge room.
        std::size_t room =
            m_text.size() - (end - start) < m_nLimit ? m_nLimit - (m_text.size() - (end - start)) : 0;
        // Cut at a character boundary, so a room of one byte takes no half of a double-byte
        // character.
        with = with.substr(0, Gbk::CutLength(with, room));
        if (with.empty() && start == end) {
            return;
        }
    }
    m_text.replace(start, end - start, with);
    m_nCaret = m_nAnchor = start + with.size();
    Update();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    // Sent last, so that the parent reads the new text and selection, and because it may destroy
    // the control.
    NotifyCommand(EN_CHANGE);
}

void CEditControl::MoveCaret(std::size_t pos, bool extend) {
    m_nCaret = pos;
    if (!extend) {
        m_nAnchor = pos;
    }
    Update();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CEditControl::OnKey(UINT key) {
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    CFontDc dc(*this);
    const std::vector<Row> rows = Rows(dc);
    const std::size_t row = RowOf(rows, m_nCaret);
    // Finds the offset in the target row below or above the caret's x. Targets before the first or
    // after the last row stop there, and the final clamp keeps the result within the row that was
    // asked for.
    auto toRow = [&](int target) {
        target = std::clamp<int>(target, 0, static_cast<int>(rows.size()) - 1);
        const Row& to = rows[static_cast<std::size_t>(target)];
        const int lineHeight = CControlPaint::LineHeight(dc);
        const int y = TextTop(dc) + (target - m_rows.First()) * lineHeight;
        std::size_t pos = PosAt(dc, CPoint(XOf(dc, rows[row], m_nCaret), y));
        return std::clamp(pos, to.start, to.end);
    };
    switch (key) {
        case VK_LEFT:
            // Without Shift an existing selection collapses to its near end and the caret goes no
            // further; VK_RIGHT does the same with the other end.
            MoveCaret(!shift && m_nCaret != m_nAnchor ? SelStart() : Previous(m_nCaret), shift);
            return;
        case VK_RIGHT:
            MoveCaret(!shift && m_nCaret != m_nAnchor ? SelEnd() : Next(m_nCaret), shift);
            return;
        case VK_UP:
            MoveCaret(IsMultiLine() ? toRow(static_cast<int>(row) - 1) : Previous(m_nCaret), shift);
            return;
        case VK_DOWN:
            MoveCaret(IsMultiLine() ? toRow(static_cast<int>(row) + 1) : Next(m_nCaret), shift);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            if (IsMultiLine()) {
                int page = VisibleRows(dc);
                MoveCaret(toRow(static_cast<int>(row) + (key == VK_PRIOR ? -page : page)), shift);
            }
            return;
        case VK_HOME:
            MoveCaret(control ? 0 : rows[row].start, shift);
            return;
        case VK_END:
            MoveCaret(control ? m_text.size() : rows[row].end, shift);
            return;
        case VK_DELETE:
            if (CanType()) {
                if (m_nCaret == m_nAnchor) {
                    // Selects the character after the caret, so that Replace removes it; CR LF
                    // goes as a whole. At the end of the text both ends stay equal and nothing is
                    // removed.
                    m_nAnchor = Next(m_nCaret);
                }
                Replace("", false);
            }
            return;
        case VK_RETURN:
            if (IsMultiLine() && (Style() & ES_WANTRETURN) != 0) {
                return;  // the character makes the new line
            }
            // Here Enter is not wanted as text, so the dialog gets it.
            PassDialogKey(key);
            return;
        case VK_ESCAPE:
        case VK_TAB:
            PassDialogKey(key);
            return;
        default:
            return;
    }
}

// A double-byte character comes as two WM_CHAR messages. The first byte waits in m_nLead, which is
// -1 when none is pending, and both go in together, so the text and the limit never see half a
// character. For 0xD6 then 0xD0 the first call stores 0xD6 and the second inserts the pair.
void CEditControl::OnChar(BYTE ch) {
    if (!CanType()) {
        m_nLead = -1;
        return;
    }
    if (m_nLead >= 0) {
        const char pair[2] = {static_cast<char>(m_nLead), static_cast<char>(ch)};
        m_nLead = -1;
        // If the second byte cannot complete the pair, the lead byte is dropped and this byte is
        // handled below on its own.
        if (Gbk::IsTrailByte(ch)) {
            Replace(std::string_view(pair, 2), true);
            return;
        }
    }
    if (ch == VK_BACK) {
        if (m_nCaret == m_nAnchor) {
            m_nAnchor = Previous(m_nCaret);
        }
        Replace("", false);
    } else if (ch == '\r') {
        if (IsMultiLine() && (Style() & ES_WANTRETURN) != 0) {
            Replace("\r\n", true);
        }
    } else if (Gbk::IsLeadByte(ch)) {
        m_nLead = ch;
    } else if (ch >= 0x20 && ch < 0x7F) {
        const char one = static_cast<char>(ch);
        Replace(std::string_view(&one, 1), true);
    }
}

void CEditControl::Scroll(int request, int thumbRow) {
    if (request == SB_ENDSCROLL || !IsMultiLine()) {
        return;
    }
    // The caret does not move with the rows and may leave the view; the next Update brings it
    // back.
    int first = m_rows.FirstAfter(request, thumbRow);
    if (first != m_rows.First()) {
        CFontDc dc(*this);
        m_rows.SetRange(static_cast<int>(Rows(dc).size()), VisibleRows(dc), first);
        // RDW_FRAME is needed because the bar lies outside the client area, which InvalidateRect
        // alone does not redraw.
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    NotifyCommand(EN_VSCROLL);
}

// Must run after any change to the text, caret, font or size. It first puts both ends of the
// selection back on character boundaries, then changes the scroll position just as far as the
// caret needs.
void CEditControl::Update() {
    CFontDc dc(*this);
    const std::vector<Row> rows = Rows(dc);
    m_nCaret = Snap(m_nCaret);
    m_nAnchor = Snap(m_nAnchor);
    if (!IsMultiLine()) {
        // Sideways: the caret stays inside the client, a quarter of it shown ahead when it moves.
        const int width = Client().Width() - 2 * kMargin;
        const int caret = CControlPaint::TextWidth(dc, m_text.data(), static_cast<int>(m_nCaret));
        const int total = CControlPaint::TextWidth(dc, m_text.data(), static_cast<int>(m_text.size()));
        // After text was removed, this pulls the view back so that no more empty space than needed
        // shows on the right.
        m_nScrollX = std::min(m_nScrollX, std::max(0, total - width));
        if (caret < m_nScrollX) {
            m_nScrollX = std::max(0, caret - width / 4);
        } else if (caret > m_nScrollX + width) {
            // With a width of 100, no scroll and the caret at 150, the scroll becomes 150 - 100 +
            // 25 = 75, which puts the caret at 75. Going back to 60 then makes it 60 - 25 = 35.
            m_nScrollX = caret - width + width / 4;
        }
        return;
    }
    const int visible = VisibleRows(dc);
    const int caretRow = static_cast<int>(RowOf(rows, m_nCaret));
    int first = m_rows.First();
    if (caretRow < first) {
        first = caretRow;
    } else if (caretRow >= first + visible) {
        // With 4 rows visible and the caret in row 6, the first row becomes 3 and rows 3 to 6
        // show.
        first = caretRow - visible + 1;
    }
    const int before = m_rows.First();
    const int count = static_cast<int>(rows.size());
    m_rows.SetRange(count, visible, first);
    // The first row is read back from m_rows, as SetRange may settle on another than the one asked
    // for. The frame is redrawn when the position or the row count changed, since the bar shows
    // both.
    if (m_rows.First() != before || count != m_nShownRows) {
        m_nShownRows = count;
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

// ---- painting ----

void CEditControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectFont(dc);
    // The brush is not used, as the erase has already filled the client; the call is made for the
    // colours it sets in dc. The grey for a disabled control must come after it.
    CtlColor(dc, CanType() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (!IsEnabled()) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const std::vector<Row> rows = Rows(dc);
    const int lineHeight = CControlPaint::LineHeight(dc);
    const bool focused = HasFocus();
    const std::size_t selStart = SelStart();
    const std::size_t selEnd = SelEnd();
    int y = TextTop(dc);
    for (std::size_t i = IsMultiLine() ? static_cast<std::size_t>(m_rows.First()) : 0; i < rows.size(); ++i) {
        // A last row that fits in part is still drawn; VisibleRows does not count it.
        if (y >= Client().bottom) {
            break;
        }
        const Row& row = rows[i];
        TextOut(dc, XOf(dc, row, row.start), y, m_text.data() + row.start,
                static_cast<int>(row.end - row.start));
        const std::size_t from = std::max(selStart, row.start);
        const std::size_t to = std::min(selEnd, row.end);
        // The row was drawn in full above; its selected part is now covered with the highlight and
        // drawn again. Without the focus the selection is kept but not shown.
        if (focused && from < to) {
            CRect selected(XOf(dc, row, from), y, XOf(dc, row, to), y + lineHeight);
            CControlPaint::Fill(dc, selected, GetSysColor(COLOR_HIGHLIGHT));
            const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const int mode = SetBkMode(dc, TRANSPARENT);
            TextOut(dc, selected.left, y, m_text.data() + from, static_cast<int>(to - from));
            // Mode and colour are put back for the next row and for the caret, which takes the
            // current text colour.
            SetBkMode(dc, mode);
            SetTextColor(dc, text);
        }
        y += lineHeight;
    }
    if (focused) {
        const Row& row = rows[RowOf(rows, m_nCaret)];
        const int caretY =
            TextTop(dc) +
            (IsMultiLine() ? (static_cast<int>(RowOf(rows, m_nCaret)) - m_rows.First()) : 0) * lineHeight;
        // The caret is a bar one pixel wide drawn with the text, not the system's caret, so moving
        // it needs a repaint.
        CControlPaint::Fill(
            dc, CRect(XOf(dc, row, m_nCaret), caretY, XOf(dc, row, m_nCaret) + 1, caretY + lineHeight),
            GetTextColor(dc));
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}
