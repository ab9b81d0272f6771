// The Gobang study board: the playing board's grid, labels turned by the start seat, the 15 x 15
// bounds, a paint of the whole pipeline off screen, and a click that plays the side to move on a
// point the hover found free.
#pragma once

#include "board/BaseBoardStudy.h"

class CGobangBoardStudy : public CBaseBoardStudy {
public:
    void DrawGrid(CDC* pDC) override;
    // Letters below and numbers from the top down when I started; else letters above, turned.
    void DrawLabels(CDC* pDC) override;
    BOOL IsValidPoint(CBasePoint point) override;
    CBasePoint ViewTransform(short, short, CBasePoint point) override { return point; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    CBasePoint PointAt(CPoint pixel);
};
