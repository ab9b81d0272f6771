/*
 * Keeps chat lines, wraps them into rows and draws or hit-tests those rows. Add and SetWidth both
 * go through Layout, which measures text in a private memory DC and appends rows that refer to
 * their line by serial number. Paint and LinkAt walk the same rows from a given first one and use
 * the same fonts and margin, so a link is found where it was drawn. Rows stay in line order, and
 * their byte ranges index the text of a line that is still held.
 */
#include "platform/controls/ChatHistory.h"

#include <algorithm>

#include "platform/mfc/controls/ControlPaint.h"

namespace {

constexpr int kRowGap = 2;
constexpr int kMinPoints = 6;
constexpr int kMaxPoints = 36;
constexpr COLORREF kOwnBackground = RGB(255, 246, 214);

}  // namespace

CChatHistory::CChatHistory() : m_hMeasure(CreateCompatibleDC(nullptr)) {}

CChatHistory::~CChatHistory() {
    // The DC goes first, because GDI does not delete a font that is still selected into a DC.
    DeleteDC(m_hMeasure);
    for (const auto& [points, font] : m_fonts) {
        DeleteObject(font);
    }
}

HFONT CChatHistory::FontFor(int points) const {
    // Sizes come from other users' lines: kept within what a chat window can show.
    points = std::clamp(points, kMinPoints, kMaxPoints);
    auto it = m_fonts.find(points);
    if (it == m_fonts.end()) {
        // A negative height asks for character height without internal leading: 9 points give
        // MulDiv(9, 96, 72) = 12, passed as -12. The scale is fixed at 96 dots an inch.
        HFONT font =
            CreateFont(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
        it = m_fonts.emplace(points, font).first;
    }
    return it->second;
}

int CChatHistory::Add(Line line) {
    int dropped = 0;
    if (m_lines.size() == kMaxLines) {
        // The oldest line's rows must go while m_nFirstSerial still names it. If it was wrapped
        // into three rows, Add returns 3, by which a caller can shift its first visible row.
        while (!m_rows.empty() && m_rows.front().line == m_nFirstSerial) {
            m_rows.pop_front();
            ++dropped;
        }
        m_lines.pop_front();
        // Serials are never reused, so the remaining rows need no renumbering: LineOf subtracts
        // the new first serial.
        ++m_nFirstSerial;
    }
    line.points = std::clamp(line.points, kMinPoints, kMaxPoints);
    m_lines.push_back(std::move(line));
    // Layout looks the line up in m_lines, so the line has to be stored before this call.
    Layout(m_nFirstSerial + m_lines.size() - 1);
    return dropped;
}

void CChatHistory::SetWidth(int width) {
    if (width == m_nWidth) {
        return;
    }
    m_nWidth = width;
    m_rows.clear();
    for (std::uint64_t serial = m_nFirstSerial; serial < m_nFirstSerial + m_lines.size(); ++serial) {
        Layout(serial);
    }
}

void CChatHistory::Layout(std::uint64_t serial) {
    const Line& line = m_lines[serial - m_nFirstSerial];
    HGDIOBJ old = SelectObject(m_hMeasure, FontFor(line.points));
    const int height = CControlPaint::LineHeight(m_hMeasure) + kRowGap;
    // Both margins come off the width, so 200 leaves 194; a width too small for them still leaves
    // one pixel.
    const int room = std::max(1, m_nWidth - 2 * kMargin);
    std::vector<CControlPaint::LineSpan> spans = CControlPaint::LineSpans(m_hMeasure, line.text, room, true);
    // An empty line still gets one row, so it takes up height like the others.
    if (spans.empty()) {
        spans.push_back({0, 0});
    }
    for (const auto& span : spans) {
        m_rows.push_back(Row{serial, span.start, span.end, height});
    }
    SelectObject(m_hMeasure, old);
}

int CChatHistory::RowsFittingAtEnd(int height) const {
    int count = 0;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        height -= it->height;
        // The first row counts even when it is taller than the height. With height 30 and rows of
        // 14, the rest runs 16, 2, -12, so the answer is 2.
        if (height < 0 && count > 0) {
            break;
        }
        ++count;
    }
    return count;
}

int CChatHistory::RowsFittingFrom(int first, int height) const {
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < m_rows.size(); ++i) {
        height -= m_rows[i].height;
        if (height < 0 && count > 0) {
            break;
        }
        ++count;
    }
    return count;
}

void CChatHistory::Paint(HDC dc, int first, const CRect& client) const {
    HGDIOBJ oldFont = nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    int y = client.top;
    // The loop tests a row's top edge, so a last row that fits only in part is still drawn.
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < m_rows.size() && y < client.bottom;
         ++i) {
        const Row& row = m_rows[i];
        const Line& line = LineOf(row);
        HGDIOBJ replaced = SelectObject(dc, FontFor(line.points));
        // Only the first replacement is the caller's font; later ones are this history's own.
        if (oldFont == nullptr) {
            oldFont = replaced;
        }
        if (line.own) {
            CControlPaint::Fill(dc, CRect(client.left, y, client.right, y + row.height), kOwnBackground);
        }
        SetTextColor(dc, line.colour);
        const char* text = line.text.data() + row.start;
        const int length = static_cast<int>(row.end - row.start);
        const int x = client.left + kMargin;
        const int top = y + kRowGap / 2;
        TextOut(dc, x, top, text, length);
        // Bold is the same text drawn again one pixel to the right, so wrapping and link positions
        // can use the normal font's widths.
        if (line.bold) {
            TextOut(dc, x + 1, top, text, length);
        }
        // Underlines: the whole row, or the part of the link that lies in it.
        const int base = top + CControlPaint::LineHeight(dc) - 1;
        std::size_t from = row.start;
        std::size_t to = line.underline ? row.end : row.start;
        if (!line.underline && line.linkStart < line.linkEnd) {
            // A link may span rows. Link bytes [10, 25) over rows [0, 20) and [20, 40) give 10 to
            // 20 and then 20 to 25; a row outside the link gets an empty range.
            from = std::clamp(line.linkStart, row.start, row.end);
            to = std::clamp(line.linkEnd, row.start, row.end);
        }
        if (from < to) {
            const int left = x + CControlPaint::TextWidth(dc, text, static_cast<int>(from - row.start));
            const int right = x + CControlPaint::TextWidth(dc, text, static_cast<int>(to - row.start));
            CControlPaint::Fill(dc, CRect(left, base, right + (line.bold ? 1 : 0), base + 1), line.colour);
        }
        y += row.height;
    }
    SetBkMode(dc, oldMode);
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
}

// Heights are summed from 0, so the point is relative to the top left corner of the first row
// shown. The result points into m_lines and holds only until that line is dropped.
const CChatHistory::Line* CChatHistory::LinkAt(int first, CPoint point) const {
    int y = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (point.y >= y && point.y < y + row.height) {
            const Line& line = LineOf(row);
            const std::size_t from = std::clamp(line.linkStart, row.start, row.end);
            const std::size_t to = std::clamp(line.linkEnd, row.start, row.end);
            if (from >= to) {
                return nullptr;
            }
            HGDIOBJ old = SelectObject(m_hMeasure, FontFor(line.points));
            const char* text = line.text.data() + row.start;
            const int left =
                kMargin + CControlPaint::TextWidth(m_hMeasure, text, static_cast<int>(from - row.start));
            const int right =
                kMargin + CControlPaint::TextWidth(m_hMeasure, text, static_cast<int>(to - row.start));
            SelectObject(m_hMeasure, old);
            return point.x >= left && point.x < right ? &line : nullptr;
        }
        y += row.height;
        // Reached with a point above the first row, which no later row can contain.
        if (y > point.y) {
            break;
        }
    }
    return nullptr;
}
