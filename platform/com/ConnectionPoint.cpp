#include "platform/com/ConnectionPoint.h"

#include <algorithm>

CConnectionPoint::~CConnectionPoint() {
    for (const Sink& s : m_sinks) {
        s.sink->Release();
    }
}

HRESULT CConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        AddRef();
        *object = static_cast<IConnectionPoint*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CConnectionPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = m_iid;
    return S_OK;
}

HRESULT CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie != nullptr) {
        *cookie = 0;
    }
    if (sink == nullptr || cookie == nullptr) {
        return E_POINTER;
    }
    if (m_sinks.size() >= kMaxSinks) {
        return CONNECT_E_ADVISELIMIT;
    }
    void* found = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, &found)) || found == nullptr) {
        if (FAILED(sink->QueryInterface(IID_IDispatch, &found)) || found == nullptr) {
            return CONNECT_E_CANNOTCONNECT;
        }
    }
    *cookie = m_nNextCookie++;
    m_sinks.push_back(Sink{*cookie, static_cast<IDispatch*>(found)});
    return S_OK;
}

HRESULT CConnectionPoint::Unadvise(DWORD cookie) {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == m_sinks.end()) {
        return CONNECT_E_NOCONNECTION;
    }
    IDispatch* sink = it->sink;
    m_sinks.erase(it);
    sink->Release();
    return S_OK;
}

void CConnectionPoint::Fire(DISPID dispid, DISPPARAMS* params) {
    // A sink may unadvise itself or others while it is called: the call goes to those advised now.
    std::vector<Sink> sinks = m_sinks;
    for (const Sink& s : sinks) {
        s.sink->AddRef();
    }
    for (const Sink& s : sinks) {
        s.sink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, params, nullptr, nullptr, nullptr);
        s.sink->Release();
    }
}
