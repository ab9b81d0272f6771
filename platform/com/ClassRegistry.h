// The classes COM objects and hosted controls are made from, by class id, with their ProgIDs.
// Stand-ins register here; a class nobody registered cannot be made or found by ProgID.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

class CClassRegistry {
public:
    // Makes a new object holding one reference for the caller.
    using Factory = std::function<IUnknown*()>;

    static CClassRegistry& Instance();

    // A class registered again replaces the earlier registration; progId may be NULL.
    void Register(REFCLSID clsid, const char* progId, Factory factory);
    void Unregister(REFCLSID clsid);
    // NULL for a class nobody registered.
    IUnknown* Create(REFCLSID clsid) const;
    bool FindProgId(const char* progId, CLSID* clsid) const;

private:
    struct Entry {
        CLSID clsid;
        std::string progId;
        Factory factory;
    };
    std::vector<Entry> m_entries;
};

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
