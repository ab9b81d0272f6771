// Connection points: an object's outgoing interfaces, on which clients advise sinks that the
// object then calls. CConnectionPoint is one point, a member of the object that offers it: it
// counts its references on that object and keeps its sinks in advise order.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/com/Dispatch.h"

inline constexpr IID IID_IConnectionPointContainer{
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint{
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    // The sink must answer for the point's interface or for IDispatch; the cookie names the advice.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

class CConnectionPoint : public IConnectionPoint {
public:
    // More sinks than this are refused.
    static constexpr std::size_t kMaxSinks = 64;

    CConnectionPoint(IUnknown& owner, REFIID iid) : m_owner(owner), m_iid(iid) {}
    ~CConnectionPoint() override;
    CConnectionPoint(const CConnectionPoint&) = delete;
    CConnectionPoint& operator=(const CConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return m_owner.AddRef(); }
    ULONG Release() override { return m_owner.Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    REFIID GetIID() const { return m_iid; }
    std::size_t GetSinkCount() const { return m_sinks.size(); }
    // A method call on every sink advised now, in advise order; a sink that fails or goes away
    // meanwhile does not keep the call from the others.
    void Fire(DISPID dispid, DISPPARAMS* params);

private:
    struct Sink {
        DWORD cookie;
        IDispatch* sink;
    };

    IUnknown& m_owner;
    IID m_iid;
    std::vector<Sink> m_sinks;
    DWORD m_nNextCookie = 1;
};
