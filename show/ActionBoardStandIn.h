// Stands in for the action board until it is built: an opening is only recorded, the target and
// the screen rectangle, so that the view's action button and the avatar boards can be checked.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"

class CActionManager;
class CWnd;

class CActionBoardStandIn {
public:
    struct Opening {
        std::int32_t nTarget;
        CRect rect;
    };

    static void Open(CWnd* pParent, CActionManager* pManager, std::int32_t nTarget, const RECT& rect);
    // Every opening of the process, oldest first.
    static std::vector<Opening>& Openings();
};
