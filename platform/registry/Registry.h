// The registry: keys under HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, names compared
// without regard to ASCII case, REG_SZ and REG_DWORD values. It lives in one file of the user's
// configuration folder ($XDG_CONFIG_HOME/tarvik/registry, ~/.config/tarvik/registry by default);
// TARVIK_REGISTRY names another file. Every call reads the file, every change rewrites it through a
// temporary file and a rename; a damaged file reads as an empty registry.
#pragma once

#include <cstdint>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Access rights are accepted and not checked: the file belongs to the user.
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_DWORD 4u

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// Creates every missing key along subKey (NULL or "" opens hKey itself).
LONG RegCreateKeyEx(HKEY hKey, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM sam,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyEx(HKEY hKey, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
// A REG_SZ value is the text up to its first NUL within size bytes; a REG_DWORD has exactly 4 bytes.
// A NULL or empty name is the key's default value.
LONG RegSetValueEx(HKEY hKey, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// *size is the buffer's capacity on entry and the value's size (a text's terminator included) on
// return. A buffer too small gives ERROR_MORE_DATA and, for a text, an empty terminated string, so a
// cut text is never taken for the value. data NULL asks for the size only.
LONG RegQueryValueEx(HKEY hKey, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Deletes subKey with every key and value below it.
LONG RegDeleteKey(HKEY hKey, LPCSTR subKey);
LONG RegCloseKey(HKEY hKey);
