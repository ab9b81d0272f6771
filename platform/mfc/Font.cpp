/*
 * Creates fonts into the handle kept by the base class and finds the CFont for a handle.
 */
#include "platform/mfc/Font.h"

CFont* CFont::FromHandle(HFONT h) {
    return FromHandleAs<CFont>(h);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    // The handle is tested first, so an object that already has a font keeps it, no second one is
    // created, and the result is FALSE.
    return m_hObject == nullptr &&
           Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}
