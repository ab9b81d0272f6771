/*
 * Keeps the program's object map and makes objects from it, either directly through
 * CoCreateInstance or through one CLocalServer per class for other programs. Init must come first,
 * since without a map no class is found and none is offered.
 */
#include "platform/com/ServerModule.h"

#include "platform/com/LocalServer.h"

CServerModule& CServerModule::Instance() {
    // Never destroyed: objects may still be released while the program exits.
    static auto* module = new CServerModule;
    return *module;
}

// Defined here because destroying the unique_ptr members needs the complete CLocalServer, which
// the header just declares.
CServerModule::~CServerModule() = default;

void CServerModule::Init(const ObjectMapEntry* map, HINSTANCE) {
    m_pObjMap = map;
}

void CServerModule::Term() {
    // Afterwards Find returns null, so CoCreateInstance answers REGDB_E_CLASSNOTREG until Init is
    // called again.
    RevokeClassObjects();
    m_pObjMap = nullptr;
}

LONG CServerModule::Lock() {
    return ++m_nLockCnt;
}

LONG CServerModule::Unlock() {
    const LONG left = --m_nLockCnt;
    if (left == 0) {
        m_bActivity = true;
    }
    return left;
}

const ObjectMapEntry* CServerModule::Find(REFCLSID clsid) const {
    for (const ObjectMapEntry* e = m_pObjMap; e != nullptr && e->clsid != nullptr; ++e) {
        if (*e->clsid == clsid) {
            return e;
        }
    }
    return nullptr;
}

HRESULT CServerModule::RegisterClassObjects(DWORD context, DWORD flags) {
    if (context != CLSCTX_LOCAL_SERVER || flags != REGCLS_MULTIPLEUSE) {
        return E_INVALIDARG;
    }
    for (const ObjectMapEntry* e = m_pObjMap; e != nullptr && e->clsid != nullptr; ++e) {
        auto server = std::make_unique<CLocalServer>(*e->clsid, e->create,
                                                     e->source != nullptr ? *e->source : IID_NULL);
        const HRESULT hr = server->Start();
        if (FAILED(hr)) {
            // Also drops the servers started earlier in this loop. The one that failed is not in
            // the list yet and goes with its unique_ptr.
            RevokeClassObjects();
            return hr;
        }
        m_servers.push_back(std::move(server));
    }
    return S_OK;
}

HRESULT CServerModule::RevokeClassObjects() {
    m_servers.clear();
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // One of the two bits is enough: CLSCTX_ALL (0x17) passes, 0x10 alone does not.
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) == 0) {
        return E_INVALIDARG;
    }
    const ObjectMapEntry* entry = CServerModule::Instance().Find(clsid);
    if (entry == nullptr) {
        return REGDB_E_CLASSNOTREG;
    }
    CClassFactory* factory = new CClassFactory(entry->create);
    const HRESULT hr = factory->CreateInstance(outer, iid, object);
    // Gives up this function's own reference, whether or not the creation succeeded.
    factory->Release();
    return hr;
}
