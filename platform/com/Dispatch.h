// IDispatch: calls by dispatch id with their arguments in variants, placed last argument first.
// Only Invoke is offered: names are resolved from the type library (platform/com/TypeLib.h).
#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

using DISPID = LONG;
using LCID = DWORD;

#define DISPATCH_METHOD 0x1

struct DISPPARAMS {
    VARIANT* rgvarg;  // the last argument first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

// Never filled: the objects here raise no automation exceptions.
struct EXCEPINFO;

inline constexpr IID IID_IDispatch{
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IDispatch : IUnknown {
    // riid must be IID_NULL and flags must ask for a method call. argErr, when given, receives the
    // position in rgvarg of an argument of the wrong kind.
    virtual HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argErr) = 0;
};
