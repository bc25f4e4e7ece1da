// Points, sizes and rectangles of the framework: the Windows structures with
// arithmetic.
#pragma once

#include <windows.h>

// Adds constructors, comparison and arithmetic to SIZE, POINT and RECT without adding data
// members, so the objects can be handed to Windows calls that expect the plain structures. A
// rectangle is stored as four edges, and its size is worked out from them on demand. Nothing here
// sorts the edges, so Width and Height turn negative when right is less than left or bottom less
// than top.
class CSize : public tagSIZE
{
public:
    CSize() : tagSIZE{0, 0} {}
    CSize(int x, int y) : tagSIZE{x, y} {}
    CSize(SIZE size) : tagSIZE(size) {}
    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
};

class CPoint : public tagPOINT
{
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int x, int y) : tagPOINT{x, y} {}
    CPoint(POINT point) : tagPOINT(point) {}
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    CPoint operator+(const SIZE& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const SIZE& size) const { return CPoint(x - size.cx, y - size.cy); }
};

class CRect : public tagRECT
{
public:
    CRect() : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& rect) : tagRECT(rect) {}
    CRect(POINT topLeft, SIZE size)
        : tagRECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Inverted rectangles count as empty too. (5, 5, 5, 5) is empty but not null, as IsRectNull
    // wants all four edges zero.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const
    {
        // The right and bottom edges lie outside: (0, 0, 10, 10) contains (9, 9) but not (10, 10),
        // so adjoining rectangles never share a point.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Each side moves, so the width grows by twice dx and the height by twice dy.
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Taking off more than half the size inverts the rectangle: edges 0 and 10 deflated by 6
    // become 6 and 4.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Keeps the size: moving (10, 20, 30, 50) to (0, 0) shifts by -10 and -20, giving (0, 0, 20,
    // 30).
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    bool operator==(const RECT& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    // Points at this object itself, so a call that fills in a RECT writes straight into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
