/*
 * Empties a variant by zeroing it whole, after freeing the string when the tag says it holds a
 * BSTR.
 */
#include "platform/com/Variant.h"

#include <cstring>

void VariantInit(VARIANT* v) {
    if (v != nullptr) {
        std::memset(v, 0, sizeof *v);
    }
}

HRESULT VariantClear(VARIANT* v) {
    if (v == nullptr) {
        return E_INVALIDARG;
    }
    if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    }
    VariantInit(v);
    return S_OK;
}
