// Access to the program's resources by type and id, and to those of the resource libraries that
// LoadLibrary opened (ResourceLibrary.h); the bytes stay valid for the whole run.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

// The program's own module: NULL or this handle name it.
HMODULE GetModuleHandle(LPCSTR moduleName);

// module is NULL or the program's handle, or a library's. name is MAKEINTRESOURCE(id) or "#id", or
// in a library also a name of its own; type a standard type or (program only) a name, compared
// without case.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Which WAVE resource of the program lies at data: its id and its size. The program's start hands
// it to PlaySound (SetWaveResourceLookup), so that the sounds played are known by their ids.
bool FindWaveResource(const void* data, int* id, std::size_t* size);

// The GBK string cut to n - 1 bytes at a character boundary and terminated; its length, or 0
// when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int n);
