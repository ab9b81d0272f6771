/*
 * Appends each requested opening to one list shared by the whole process, ignoring the parent and
 * the manager.
 */
#include "show/ActionBoardStandIn.h"

void CActionBoardStandIn::Open(CWnd*, CActionManager*, std::int32_t nTarget, const RECT& rect) {
    Openings().push_back(Opening{nTarget, CRect(rect)});
}

std::vector<CActionBoardStandIn::Opening>& CActionBoardStandIn::Openings() {
    static std::vector<Opening> openings;
    return openings;
}
