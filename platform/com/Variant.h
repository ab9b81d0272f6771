// VARIANT as far as the hosted controls and the automation object use it: short, long, boolean,
// BSTR, a by-reference byte or short pointer, and a record passed by pointer with its size.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Hresult.h"

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;

#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_RECORD = 36,
    VT_UI1 = 17,
    VT_BYREF = 0x4000,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        SHORT iVal;
        LONG lVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        BYTE* pbVal;   // VT_BYREF | VT_UI1
        SHORT* piVal;  // VT_BYREF | VT_I2
        // VT_RECORD: the record's bytes, by reference, and their size; the variant owns neither.
        struct {
            void* pvRecord;
            ULONG cbRecord;
        };
    };
};

void VariantInit(VARIANT* v);
// Frees what the variant owns (a BSTR) and leaves it empty.
HRESULT VariantClear(VARIANT* v);
