// The COM server module of the program: its object map (the classes it serves), the lock count
// of living objects and server locks, and the class objects it offers to other programs through
// the local-server transport (platform/com/LocalServer.h).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/ClassFactory.h"

#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_ALL 0x17u

#define REGCLS_MULTIPLEUSE 1u

class CLocalServer;

// One class the module serves. The map ends with an entry whose clsid is NULL.
struct ObjectMapEntry {
    const CLSID* clsid;
    const char* progId;
    CClassFactory::Creator create;
    // The object's default outgoing interface, which the transport's clients advise on; may be NULL.
    const IID* source;
};

class CServerModule {
public:
    static CServerModule& Instance();

    // The classes served from now on.
    void Init(const ObjectMapEntry* map, HINSTANCE instance);
    // Revokes what is still offered and forgets the map.
    void Term();

    // One lock per living object and per server lock; the new count. When it falls to 0 the
    // activity flag is set.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const { return m_nLockCnt; }

    // Offers every class of the map to other programs of this user, one new object per creation
    // request: only CLSCTX_LOCAL_SERVER with REGCLS_MULTIPLEUSE. The first failure is returned and
    // nothing stays offered then.
    HRESULT RegisterClassObjects(DWORD context, DWORD flags);
    HRESULT RevokeClassObjects();
    // The transports offered now, in map order.
    const std::vector<std::unique_ptr<CLocalServer>>& GetLocalServers() const { return m_servers; }

    // The map's entry for the class, or NULL.
    const ObjectMapEntry* Find(REFCLSID clsid) const;

    std::atomic<bool> m_bActivity{false};

private:
    CServerModule() = default;
    ~CServerModule();

    const ObjectMapEntry* m_pObjMap = nullptr;
    std::atomic<LONG> m_nLockCnt{0};
    std::vector<std::unique_ptr<CLocalServer>> m_servers;
};

// Makes an object of one of the module's classes in this process; the registry is never asked.
// REGDB_E_CLASSNOTREG for a class the module does not serve.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
