/*
 * Unpacks an index into a point: 10203 gives layer 1, column 2, row 3.
 */
#include "model/BasePoint.h"

void CBasePoint::SetIndex(PointIndex index) {
    m_nX = IndexToX(index);
    m_nY = IndexToY(index);
    m_nZ = IndexToZ(index);
}

CBasePoint PointFromIndex(PointIndex index) {
    CBasePoint point;
    point.SetIndex(index);
    return point;
}
