// CPoint, CSize and CRect: value classes over the Win32 records.
#pragma once

#include "platform/base/WinTypes.h"

// Adds no data to SIZE; the arithmetic returns new values, and negative extents are kept as they
// come.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(const SIZE& s) : SIZE(s) {}

    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const { return !(*this == o); }
    CSize operator+(const SIZE& o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(const SIZE& o) const { return CSize(cx - o.cx, cy - o.cy); }
};

// The operand types keep positions and distances apart: point minus point is a CSize, while a
// point plus or minus a SIZE is again a CPoint.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(const POINT& p) : POINT(p) {}
    // A point packed as in LPARAM: x in the low, y in the high signed half.
    explicit CPoint(LPARAM lp) : POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(const SIZE& s) { Offset(s.cx, s.cy); }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    CSize operator-(const POINT& o) const { return CSize(x - o.x, y - o.y); }
    CPoint& operator+=(const SIZE& s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(const SIZE& s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
};

// Edges are stored as given and never put in order, so a rectangle can be inverted; callers that
// need a positive width or height must check IsRectEmpty.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // Copies through the pointer at once, so it must not be null.
    CRect(const RECT* r) : RECT(*r) {}
    // Right and bottom lie just past the area: (10, 20) with size 30 by 40 gives right 40 and
    // bottom 60.
    CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are inverted: left 10 and right 4 give -6.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Unlike IsRectNull this ignores position: (5, 5, 5, 5) is empty but not null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges are inside, right and bottom edges are not.
    bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    // Shifts all four edges alike, so the size is kept: (10, 10, 30, 20) moved to (0, 0) becomes
    // (0, 0, 20, 10).
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    // Both opposite edges move, so the width grows by twice dx: 10 to 20 with dx 3 becomes 7 to
    // 23.
    void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Nothing stops at zero: a width of 4 deflated by 3 on each side becomes -2.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Both return FALSE and leave an empty rectangle when nothing remains.
    BOOL IntersectRect(const RECT& a, const RECT& b);
    BOOL UnionRect(const RECT& a, const RECT& b);

    // Compares edges, not areas, so two empty rectangles at different places are unequal.
    bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
    // Lets a CRect be passed where a RECT pointer is expected; writes through it change this
    // object, and it is valid only while the object lives.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};
