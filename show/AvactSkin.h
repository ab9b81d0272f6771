// The button strip of an avatar board, from the folder "avactskin\" beside the program: two
// pictures of five button cells side by side, normal and pointed at, held as paths, and the size
// of one cell from section "avactboard" of its "config.ini".
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "show/BaseTool.h"

class CAvactSkin : public CBaseTool {
public:
    // Without the program's whole path there is no folder: every value stays empty.
    void LoadSkin();

    CString m_strAvactBtn;
    CString m_strAvactBtnMouseMove;
    // One button cell; its height is also the height of the board's button band.
    CSize m_szAvactBtnSize;
};
