// A board point: column x, row y and layer z (0 on every board of this system).
#pragma once

// A point packed into one int as (z * 100 + x) * 100 + y; -1 in a move means no point.
using PointIndex = int;

class CBasePoint {
public:
    CBasePoint() = default;
    CBasePoint(short x, short y, short z = 0) : m_nX(x), m_nY(y), m_nZ(z) {}
    CBasePoint(const CBasePoint&) = default;
    CBasePoint& operator=(const CBasePoint&) = default;
    virtual ~CBasePoint() = default;

    virtual PointIndex GetIndex() const { return (m_nZ * 100 + m_nX) * 100 + m_nY; }
    virtual short IndexToX(PointIndex index) const { return static_cast<short>(index % 10000 / 100); }
    virtual short GetX() const { return m_nX; }
    virtual short IndexToY(PointIndex index) const { return static_cast<short>(index % 100); }
    virtual short GetY() const { return m_nY; }
    virtual short IndexToZ(PointIndex index) const { return static_cast<short>(index / 10000); }
    virtual short GetZ() const { return m_nZ; }

    void SetIndex(PointIndex index);
    void SetPoint(const CBasePoint& point) { *this = point; }

    // The layer does not take part.
    bool operator==(const CBasePoint& other) const { return m_nX == other.m_nX && m_nY == other.m_nY; }
    bool operator!=(const CBasePoint& other) const { return !(*this == other); }

private:
    short m_nX = 0;
    short m_nY = 0;
    short m_nZ = 0;
};

// The point of a packed index.
CBasePoint PointFromIndex(PointIndex index);
