// The chat control's lines: a bounded history, each line in its own colour and size, wrapped to
// the width on whole characters into rows, drawn from a given first row, with the link part of a
// line found under a point. Adding a line lays out only that line.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/gdi/Gdi.h"

class CChatHistory {
public:
    // The oldest lines go beyond this.
    static constexpr std::size_t kMaxLines = 500;

    struct Line {
        std::string text;
        COLORREF colour = 0;
        int points = 9;
        bool bold = false;
        bool underline = false;
        bool own = false;
        // The link: bytes [linkStart, linkEnd) of the text; none when they are equal.
        std::size_t linkStart = 0;
        std::size_t linkEnd = 0;
        // An advertisement's address, or an action's link value and window.
        std::string address;
        bool action = false;
        DWORD linkValue = 0;
        HWND window = nullptr;
    };

    CChatHistory();
    ~CChatHistory();
    CChatHistory(const CChatHistory&) = delete;
    CChatHistory& operator=(const CChatHistory&) = delete;

    // Answers how many rows went from the front with the lines that made room.
    int Add(Line line);
    // The room a row has; every line is laid out again when it changes.
    void SetWidth(int width);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    std::size_t LineCount() const { return m_lines.size(); }
    // How many of the last rows fit the height (at least 1 when there are rows).
    int RowsFittingAtEnd(int height) const;
    int RowsFittingFrom(int first, int height) const;
    // Rows from first downwards, over the background already there.
    void Paint(HDC dc, int first, const CRect& client) const;
    // The line whose link lies under the point, or nullptr.
    const Line* LinkAt(int first, CPoint point) const;

    static constexpr int kMargin = 3;

private:
    struct Row {
        std::uint64_t line;  // the line's serial number
        std::size_t start;
        std::size_t end;
        int height;
    };

    const Line& LineOf(const Row& row) const { return m_lines[row.line - m_nFirstSerial]; }
    HFONT FontFor(int points) const;
    void Layout(std::uint64_t serial);

    std::deque<Line> m_lines;
    std::uint64_t m_nFirstSerial = 0;
    std::deque<Row> m_rows;
    int m_nWidth = 0;
    HDC m_hMeasure;
    // Made when first needed, one a size.
    mutable std::map<int, HFONT> m_fonts;
};
