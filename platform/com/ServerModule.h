// The COM server module of the program: its object map (the classes it serves), the lock count
// of living objects and server locks, the shutdown event and activity flag a monitor of the
// server watches, the registration of the classes and their type library, and the class objects
// it offers to other programs through the local-server transport (platform/com/LocalServer.h).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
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
    // The REGISTRY resource that registers the class (%MODULE% the program's path); 0 for none.
    UINT registryScript;
};

// The type library the module registers with its classes: its TYPELIB resource 1.
inline constexpr UINT kModuleTypeLib = 1;

#define CO_E_SERVER_STOPPING (static_cast<HRESULT>(0x80080008u))

class CServerModule {
public:
    static CServerModule& Instance();

    // The classes served from now on, and the program's main thread (the caller's); a new
    // auto-reset shutdown event, the activity flag clear, the server not stopping.
    void Init(const ObjectMapEntry* map, HINSTANCE instance);
    // Revokes what is still offered, closes the shutdown event and forgets the map.
    void Term();

    // One lock per living object and per server lock; the new count, changed with interlocked
    // operations. When it falls to 0 the activity flag is set and the shutdown event signalled.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const;

    // A creation request (a new object or a server lock): CO_E_SERVER_STOPPING once the server is
    // stopping; otherwise a lock held until EndCreation, so the server cannot decide to stop
    // while the object is being made.
    HRESULT BeginCreation();
    void EndCreation();
    // The monitor's decision: true, and every later creation refused, when no lock is held and
    // the activity flag is clear; false leaves the server as it is.
    bool TryStop();
    bool IsStopping() const { return m_bStopping; }

    // Applies (or removes) the REGISTRY resource of that id with %MODULE% the module's path.
    // E_FAIL when the resource is missing, does not read as a script or cannot be written.
    HRESULT UpdateRegistryFromResource(UINT id, BOOL doRegister, const std::string& modulePath);
    // Every class's script of the map, and with regTypeLib the type library; the first failure ends it.
    HRESULT RegisterServer(BOOL regTypeLib, const std::string& modulePath);
    // Removes what RegisterServer recorded; missing keys are no failure.
    HRESULT UnregisterServer(BOOL unregTypeLib);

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
    DWORD m_dwThreadID = 0;
    // Auto reset; NULL outside Init and Term.
    HANDLE m_hEventShutdown = nullptr;

private:
    CServerModule() = default;
    ~CServerModule();

    const ObjectMapEntry* m_pObjMap = nullptr;
    LONG m_nLockCnt = 0;
    // Orders creation requests and the decision to stop.
    std::mutex m_stopLock;
    std::atomic<bool> m_bStopping{false};
    std::vector<std::unique_ptr<CLocalServer>> m_servers;
};

// Makes an object of one of the module's classes in this process; the registry is never asked.
// REGDB_E_CLASSNOTREG for a class the module does not serve.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
