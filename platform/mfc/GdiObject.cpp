/*
 * Ties wrapper objects to GDI handles through one map shared by all wrapper classes. Attach enters
 * a wrapper as the permanent one for its handle, and Detach takes it out again. FromHandle looks a
 * handle up there and supplies a way to make a temporary wrapper, which DeleteTempMap later clears
 * away.
 */
#include "platform/mfc/GdiObject.h"

#include <type_traits>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/Pen.h"
#include "platform/mfc/Rgn.h"
#include "platform/mfc/TempObjectMap.h"

namespace {

CTempObjectMap<HGDIOBJ, CGdiObject>& Map() {
    // The first function empties a wrapper's handle, after which its destructor finds nothing to
    // delete and the borrowed GDI object survives. The second tells whether a handle still names a
    // GDI object.
    static CTempObjectMap<HGDIOBJ, CGdiObject> map([](CGdiObject* obj) { obj->m_hObject = nullptr; },
                                                   [](HGDIOBJ h) { return GetObjectType(h) != 0; });
    return map;
}

// A temporary wrapper of the class that fits the handle's kind.
CGdiObject* MakeFor(HGDIOBJ h) {
    CGdiObject* obj = nullptr;
    switch (GetObjectType(h)) {
        case OBJ_BITMAP:
            obj = new CBitmap;
            break;
        case OBJ_PEN:
            obj = new CPen;
            break;
        case OBJ_BRUSH:
            obj = new CBrush;
            break;
        case OBJ_FONT:
            obj = new CFont;
            break;
        case OBJ_REGION:
            obj = new CRgn;
            break;
        default:
            obj = new CGdiObject;
            break;
    }
    obj->m_hObject = h;
    return obj;
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (m_hObject != nullptr || h == nullptr) {
        return FALSE;
    }
    m_hObject = h;
    Map().AddPermanent(h, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h != nullptr) {
        Map().RemovePermanent(h, this);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) {
        return FALSE;
    }
    // Detach runs first, so the map entry is gone before the handle dies and a reused handle value
    // cannot lead back to this wrapper.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    return ::GetObject(m_hObject, size, buffer);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    return FromHandleAs<CGdiObject>(h);
}

void CGdiObject::DeleteTempMap() {
    Map().DeleteTemps();
}

template <typename T>
T* CGdiObject::FromHandleAs(HGDIOBJ h) {
    return Map().Find<T>(h, [](HGDIOBJ handle) -> T* {
        if constexpr (std::is_same_v<T, CGdiObject>) {
            return MakeFor(handle);
        } else {
            // The handle's kind is not looked at here: the caller must ask for the class that
            // matches it.
            T* t = new T;
            t->m_hObject = handle;
            return t;
        }
    });
}

// The template's body is visible only here, so each class that other sources ask for needs its
// instantiation listed.
template CBitmap* CGdiObject::FromHandleAs<CBitmap>(HGDIOBJ);
template CPen* CGdiObject::FromHandleAs<CPen>(HGDIOBJ);
template CBrush* CGdiObject::FromHandleAs<CBrush>(HGDIOBJ);
template CFont* CGdiObject::FromHandleAs<CFont>(HGDIOBJ);
template CRgn* CGdiObject::FromHandleAs<CRgn>(HGDIOBJ);
