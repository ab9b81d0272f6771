// CGdiObject: the framework's owner of one GDI handle; the object deletes it when it dies.
// FromHandle answers the object that owns a handle, or a temporary one that does not own it
// (kept until DeleteTempMap, or until its handle is gone).
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // FALSE when this object already owns a handle or h is NULL.
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const;

    static CGdiObject* FromHandle(HGDIOBJ h);
    static void DeleteTempMap();

protected:
    // The owner of h when it is a T, else a temporary T.
    template <typename T>
    static T* FromHandleAs(HGDIOBJ h);
};
