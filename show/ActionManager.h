// The magic-action manager. Until the magic actions are built this stand-in answers only the
// action board's size, 400 x 300 while no catalogue is read, and opens no board.
#pragma once

#include "platform/base/Geometry.h"

class CActionManager {
public:
    virtual ~CActionManager() = default;

    CSize GetBoardSize() const { return m_szBoard; }
    // Opens an action board for the target (0 for everybody) at the screen rectangle.
    void OpenActionBoard(const RECT&, int) {}

private:
    CSize m_szBoard{400, 300};
};
