/*
 * Packs the three numbers of the event into VARIANTs and passes them to the connection point in
 * one call.
 */
#include "app/Proxy_IStartGameEvents.h"

#include "app/StartGameInterface.h"

CProxy_IStartGameEvents::CProxy_IStartGameEvents(IUnknown& owner) : m_point(owner, DIID__IStartGameEvents) {}

void CProxy_IStartGameEvents::Fire_AgreeOrNot(short roomno, short isagree, LONG joined_id) {
    VARIANT args[3];
    for (VARIANT& v : args) {
        VariantInit(&v);
    }
    args[0].vt = VT_I4;
    args[0].lVal = joined_id;
    args[1].vt = VT_I2;
    args[1].iVal = isagree;
    args[2].vt = VT_I2;
    args[2].iVal = roomno;
    // The VARIANTs hold plain numbers, so nothing has to be cleared afterwards.
    DISPPARAMS params{args, nullptr, 3, 0};
    m_point.Fire(1, &params);
}
