// BSTR: a UTF-16 string with its length before it, as hosted controls take text; _bstr_t owns
// one and converts to and from the system's GBK.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

using OLECHAR = WCHAR;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters, without the terminator; 0 for NULL.
UINT SysStringLen(BSTR text);

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const char* gbk);
    _bstr_t(const OLECHAR* text);
    _bstr_t(const _bstr_t& other);
    _bstr_t& operator=(const _bstr_t& other);
    ~_bstr_t();

    operator BSTR() const { return m_bstr; }
    // The text as GBK; "" for an empty string.
    operator const char*() const;
    UINT length() const { return SysStringLen(m_bstr); }
    // A new BSTR the caller frees.
    BSTR copy() const { return m_bstr != nullptr ? SysAllocStringLen(m_bstr, length()) : nullptr; }

private:
    BSTR m_bstr = nullptr;
    mutable std::string m_gbk;
};
