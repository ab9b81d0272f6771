// IUnknown, and CRefCounted, which gives an implementation its reference count: it starts at one
// for the creator and the object deletes itself when the last reference is released.
#pragma once

#include <atomic>

#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

template <class Interface>
class CRefCounted : public Interface {
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    ~CRefCounted() override = default;

private:
    std::atomic<ULONG> m_references{1};
};
