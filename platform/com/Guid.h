// GUIDs: class, interface and library identities, written as aggregate literals and compared by
// value.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// The fields fill 4 + 2 + 2 + 8 = 16 bytes without padding, which the memcmp in operator== relies
// on.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;

inline bool operator==(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}
// Gives TRUE or FALSE for code that expects a BOOL.
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b ? TRUE : FALSE;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)

// CLSIDFromProgID stores this value when the name is not found.
inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;
// The id COM fixes for IUnknown, so it must not change.
inline constexpr IID IID_IUnknown{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex, as registry keys spell a GUID.
std::string GuidToText(REFGUID guid);
// Reads that form (either case); false for anything else.
bool GuidFromText(std::string_view text, GUID* guid);
