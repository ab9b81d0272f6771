// HRESULT values and tests.
#pragma once

#include "platform/base/WinTypes.h"

#define S_OK (static_cast<HRESULT>(0x00000000))
// A success code: SUCCEEDED(S_FALSE) holds although it differs from S_OK.
#define S_FALSE (static_cast<HRESULT>(0x00000001))
// The cast to a signed 32-bit type makes codes from 0x80000000 up negative, which is what FAILED
// tests.
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CO_E_CLASSSTRING (static_cast<HRESULT>(0x800401F3u))

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
