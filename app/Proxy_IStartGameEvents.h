// The StartGame object's connection point for _IStartGameEvents, and the one event it raises.
#pragma once

#include "platform/com/ConnectionPoint.h"

class CProxy_IStartGameEvents {
public:
    // owner counts the point's references.
    explicit CProxy_IStartGameEvents(IUnknown& owner);

    // AgreeOrNot (dispatch id 1) on every sink in advise order, its arguments placed last first:
    // joined_id (VT_I4), isagree (VT_I2), roomno (VT_I2); no result is asked for.
    void Fire_AgreeOrNot(short roomno, short isagree, LONG joined_id);

protected:
    CConnectionPoint m_point;
};
