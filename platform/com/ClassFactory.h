// Class objects: IClassFactory makes the objects of one class; CClassFactory does so with a
// creation function and holds the server module's lock for LockServer.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IClassFactory{
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IClassFactory : IUnknown {
    // outer must be NULL: no object here can be aggregated.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

class CClassFactory : public CRefCounted<IClassFactory> {
public:
    // A new object holding one reference for the caller, or NULL.
    using Creator = IUnknown* (*)();

    explicit CClassFactory(Creator create) : m_create(create) {}

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    Creator m_create;
};
