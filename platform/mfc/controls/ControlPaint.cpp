/*
 * Draws the controls' edges, marks and frames from filled rectangles in system colours, and
 * measures and breaks GBK text. Fill is the base of the drawing: Ring lays four bars with it, and
 * the button face and sunken edge are two nested rings. LineSpans does the breaking in byte
 * offsets, and Lines turns its spans into strings for display. Nothing is kept between calls, but
 * the text functions measure with the font selected in dc, so the caller must select it first.
 */
#include "platform/mfc/controls/ControlPaint.h"

#include <cmath>
#include <string_view>

#include "platform/base/Gbk.h"

namespace {

COLORREF Sys(int index) {
    return GetSysColor(index);
}

void Dot(HDC dc, int x, int y, COLORREF colour) {
    CControlPaint::Fill(dc, CRect(x, y, x + 1, y + 1), colour);
}

}  // namespace

void CControlPaint::Fill(HDC dc, const CRect& rc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// The bottomRight bars are drawn last and so own the top right and bottom left corner pixels.
void CControlPaint::Ring(HDC dc, const CRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    Fill(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), topLeft);
    Fill(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), topLeft);
    Fill(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), bottomRight);
    Fill(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), bottomRight);
}

void CControlPaint::ButtonFace(HDC dc, const CRect& rc, bool pushed) {
    Fill(dc, rc, Sys(COLOR_BTNFACE));
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    if (pushed) {
        Ring(dc, rc, Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        Ring(dc, inner, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE));
    } else {
        Ring(dc, rc, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
        Ring(dc, inner, Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW));
    }
}

void CControlPaint::SunkenEdge(HDC dc, const CRect& rc) {
    Ring(dc, rc, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
    CRect inner = rc;
    inner.DeflateRect(1, 1);
    Ring(dc, inner, Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNFACE));
}

void CControlPaint::CheckBox(HDC dc, const CRect& box, bool checked, bool enabled) {
    CRect field = box;
    // The sunken edge leaves its inside alone, so the field within its two pixels is filled here:
    // 9 by 9 for a box of 13.
    field.DeflateRect(2, 2);
    Fill(dc, field, enabled ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
    SunkenEdge(dc, box);
    if (!checked) {
        return;
    }
    // The classic tick: three pixels high, down to the fifth column, then up.
    const COLORREF ink = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
    // Top row of the tick in each column, counted from the box's corner. Column 3 covers rows 5 to
    // 7, column 5 rows 7 to 9 and column 9 rows 3 to 5, which fits the field of a 13-pixel box;
    // the tick does not scale with the box.
    static constexpr int kTop[] = {5, 6, 7, 6, 5, 4, 3};
    for (int i = 0; i < 7; ++i) {
        Fill(dc, CRect(box.left + 3 + i, box.top + kTop[i], box.left + 4 + i, box.top + kTop[i] + 3), ink);
    }
}

void CControlPaint::RadioButton(HDC dc, const CRect& box, bool checked, bool enabled) {
    const double centre = (box.Width() - 1) / 2.0;
    const double radius = box.Width() / 2.0;
    for (int y = 0; y < box.Height(); ++y) {
        for (int x = 0; x < box.Width(); ++x) {
            double d = std::hypot(x - centre, y - centre);
            if (d > radius) {
                continue;
            }
            COLORREF colour = enabled ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE);
            if (d > radius - 1) {
                colour = x + y < box.Width() ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNHIGHLIGHT);
            } else if (d > radius - 2) {
                colour = x + y < box.Width() ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_BTNFACE);
            } else if (checked && d <= radius / 3) {
                colour = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
            }
            Dot(dc, box.left + x, box.top + y, colour);
        }
    }
}

// Four rows, 1, 3, 5 and 7 pixels wide from the tip. In a rectangle 16 high they start 6 below its
// top.
void CControlPaint::Arrow(HDC dc, const CRect& rc, bool up, COLORREF colour) {
    const int cx = rc.left + rc.Width() / 2;
    const int top = rc.top + (rc.Height() - 4) / 2;
    for (int row = 0; row < 4; ++row) {
        int half = up ? row : 3 - row;
        Fill(dc, CRect(cx - half, top + row, cx + half + 1, top + row + 1), colour);
    }
}

void CControlPaint::FocusFrame(HDC dc, const CRect& rc) {
    const COLORREF ink = Sys(COLOR_WINDOWTEXT);
    for (int x = rc.left; x < rc.right; x += 2) {
        Dot(dc, x, rc.top, ink);
        Dot(dc, x, rc.bottom - 1, ink);
    }
    for (int y = rc.top; y < rc.bottom; y += 2) {
        Dot(dc, rc.left, y, ink);
        Dot(dc, rc.right - 1, y, ink);
    }
}

// "&Save && &Exit" becomes "Save & Exit". A single '&' at the end is dropped.
CString CControlPaint::WithoutMnemonics(const CString& text) {
    const std::string& s = text.str();
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Gbk::CharLength(s, i);
        if (n == 1 && s[i] == '&') {
            ++i;
            if (i < s.size() && s[i] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return CString(out);
}

int CControlPaint::TextWidth(HDC dc, const char* text, int length) {
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, length, &size);
    return size.cx;
}

int CControlPaint::LineHeight(HDC dc) {
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, "", 0, &size);
    return size.cy;
}

// The result has at least one line, even for an empty text, and a text ending in LF ends with an
// empty one. "ab\r\ncd" gives [0, 2) and [4, 6).
std::vector<CControlPaint::LineSpan> CControlPaint::LineSpans(HDC dc, std::string_view text, int width,
                                                              bool wrap) {
    std::vector<LineSpan> lines;
    auto widthOf = [&](std::size_t from, std::size_t to) {
        return TextWidth(dc, text.data() + from, static_cast<int>(to - from));
    };
    std::size_t start = 0;
    for (;;) {
        std::size_t next = text.find('\n', start);
        std::size_t end = next == std::string_view::npos ? text.size() : next;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        while (wrap && start < end && widthOf(start, end) > width) {
            // The longest head that fits, at least one character; a break after a blank is
            // preferred for words of single-byte text.
            std::size_t fit = start + Gbk::CharLength(text, start);
            bool lastSingle = fit - start == 1;
            std::size_t lastBlank = 0;
            while (fit < end) {
                std::size_t n = Gbk::CharLength(text, fit);
                if (widthOf(start, fit + n) > width) {
                    break;
                }
                if (text[fit] == ' ') {
                    lastBlank = fit + 1;
                }
                fit += n;
                lastSingle = n == 1;
            }
            // With characters one unit wide and a width of 7, "the quick fox" first fits up to 7,
            // inside "quick"; lastBlank is 4, so the line is [0, 4) and the next starts at
            // "quick". A word with no blank before it in the line is cut where the width ends.
            bool inWord = fit < end && lastSingle && Gbk::CharLength(text, fit) == 1 && text[fit] != ' ' &&
                          text[fit - 1] != ' ';
            if (inWord && lastBlank > start) {
                fit = lastBlank;
            }
            lines.push_back({start, fit});
            start = fit;
        }
        lines.push_back({start, end});
        if (next == std::string_view::npos) {
            return lines;
        }
        start = next + 1;
    }
}

std::vector<CString> CControlPaint::Lines(HDC dc, const CString& text, int width, bool wrap) {
    std::vector<CString> lines;
    std::size_t previousEnd = std::string::npos;
    for (const LineSpan& span : LineSpans(dc, text.str(), width, wrap)) {
        std::string_view line(text.str().data() + span.start, span.end - span.start);
        // Blanks where a line was wrapped are not shown.
        if (span.start == previousEnd) {
            while (!line.empty() && line.front() == ' ') {
                line.remove_prefix(1);
            }
        }
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        previousEnd = span.end;
    }
    return lines;
}
