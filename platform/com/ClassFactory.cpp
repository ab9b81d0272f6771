#include "platform/com/ClassFactory.h"

#include "platform/com/ServerModule.h"

HRESULT CClassFactory::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        AddRef();
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    CServerModule& module = CServerModule::Instance();
    const HRESULT begun = module.BeginCreation();
    if (FAILED(begun)) {
        return begun;
    }
    IUnknown* made = m_create();
    HRESULT hr = E_OUTOFMEMORY;
    if (made != nullptr) {
        hr = made->QueryInterface(iid, object);
        made->Release();
    }
    module.EndCreation();
    return hr;
}

HRESULT CClassFactory::LockServer(BOOL lock) {
    if (lock) {
        return CServerModule::Instance().BeginCreation();
    }
    CServerModule::Instance().Unlock();
    return S_OK;
}
