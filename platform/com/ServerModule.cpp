#include "platform/com/ServerModule.h"

#include "platform/base/Event.h"
#include "platform/base/Interlocked.h"
#include "platform/base/ThreadId.h"
#include "platform/com/LocalServer.h"
#include "platform/com/RegistryScript.h"
#include "platform/com/TypeLib.h"
#include "platform/res/Resources.h"

CServerModule& CServerModule::Instance() {
    // Never destroyed: objects may still be released while the program exits.
    static auto* module = new CServerModule;
    return *module;
}

CServerModule::~CServerModule() = default;

void CServerModule::Init(const ObjectMapEntry* map, HINSTANCE) {
    m_pObjMap = map;
    m_dwThreadID = GetCurrentThreadId();
    if (m_hEventShutdown == nullptr) {
        m_hEventShutdown = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    }
    m_bActivity = false;
    m_bStopping = false;
}

void CServerModule::Term() {
    RevokeClassObjects();
    if (m_hEventShutdown != nullptr) {
        CloseHandle(m_hEventShutdown);
        m_hEventShutdown = nullptr;
    }
    m_pObjMap = nullptr;
}

LONG CServerModule::Lock() {
    return InterlockedIncrement(&m_nLockCnt);
}

LONG CServerModule::Unlock() {
    const LONG left = InterlockedDecrement(&m_nLockCnt);
    if (left == 0) {
        m_bActivity = true;
        // NULL outside Init and Term: nobody watches then.
        SetEvent(m_hEventShutdown);
    }
    return left;
}

LONG CServerModule::GetLockCount() const {
    return __atomic_load_n(&m_nLockCnt, __ATOMIC_SEQ_CST);
}

HRESULT CServerModule::BeginCreation() {
    std::lock_guard<std::mutex> guard(m_stopLock);
    if (m_bStopping) {
        return CO_E_SERVER_STOPPING;
    }
    Lock();
    return S_OK;
}

void CServerModule::EndCreation() {
    Unlock();
}

bool CServerModule::TryStop() {
    std::lock_guard<std::mutex> guard(m_stopLock);
    if (GetLockCount() != 0 || m_bActivity) {
        return false;
    }
    m_bStopping = true;
    return true;
}

HRESULT CServerModule::UpdateRegistryFromResource(UINT id, BOOL doRegister, const std::string& modulePath) {
    HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), "REGISTRY");
    const auto* bytes = resource != nullptr
                            ? static_cast<const char*>(LockResource(LoadResource(nullptr, resource)))
                            : nullptr;
    if (bytes == nullptr) {
        return E_FAIL;
    }
    auto script = CRegistryScript::Parse(std::string(bytes, SizeofResource(nullptr, resource)), nullptr);
    if (!script) {
        return E_FAIL;
    }
    return doRegister ? script->Register({{"MODULE", modulePath}}) : script->Unregister();
}

HRESULT CServerModule::RegisterServer(BOOL regTypeLib, const std::string& modulePath) {
    for (const ObjectMapEntry* e = m_pObjMap; e != nullptr && e->clsid != nullptr; ++e) {
        if (e->registryScript != 0) {
            const HRESULT hr = UpdateRegistryFromResource(e->registryScript, TRUE, modulePath);
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
    if (!regTypeLib) {
        return S_OK;
    }
    const CTypeLib* library = CTypeLib::FromResource(kModuleTypeLib);
    return library != nullptr ? library->Register(modulePath) : E_FAIL;
}

HRESULT CServerModule::UnregisterServer(BOOL unregTypeLib) {
    for (const ObjectMapEntry* e = m_pObjMap; e != nullptr && e->clsid != nullptr; ++e) {
        if (e->registryScript != 0) {
            UpdateRegistryFromResource(e->registryScript, FALSE, "");
        }
    }
    if (unregTypeLib) {
        if (const CTypeLib* library = CTypeLib::FromResource(kModuleTypeLib)) {
            library->Unregister();
        }
    }
    return S_OK;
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
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) == 0) {
        return E_INVALIDARG;
    }
    const ObjectMapEntry* entry = CServerModule::Instance().Find(clsid);
    if (entry == nullptr) {
        return REGDB_E_CLASSNOTREG;
    }
    CClassFactory* factory = new CClassFactory(entry->create);
    const HRESULT hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return hr;
}
