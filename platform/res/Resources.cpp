/*
 * Finds the program's and the libraries' resources and hands out their bytes in the Win32 manner.
 * FindResource asks a library when the module handle names one, else the program's table, and
 * returns the address of the entry found, cast to HRSRC. LoadResource and SizeofResource cast it
 * back, choosing the entry type by the module, so they need the module that FindResource was
 * given. The two LoadString forms run that chain for RT_STRING.
 */
#include "platform/res/Resources.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/base/Gbk.h"
#include "platform/base/String.h"
#include "platform/res/ResourceLibrary.h"
#include "platform/res/ResourceTable.h"

namespace {

const HMODULE kProgramModule = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x00400000));

bool IsProgram(HMODULE module) {
    return module == nullptr || module == kProgramModule;
}

// Integer types compare by number and named ones by text without case, so a named entry never
// matches an integer type. A typeId of 0 marks an entry without a numeric type and matches no
// integer.
bool TypeMatches(const ResourceEntry& entry, LPCSTR type) {
    if (IS_INTRESOURCE(type)) {
        return entry.typeId != 0 && entry.typeId == reinterpret_cast<std::uintptr_t>(type);
    }
    return entry.typeName != nullptr && type != nullptr && strcasecmp(entry.typeName, type) == 0;
}

const ResourceEntry* Find(LPCSTR name, LPCSTR type) {
    return FindResourceEntry(g_resourceTable, g_resourceCount, name, type);
}

const ResourceEntry* EntryOf(HRSRC resource) {
    return reinterpret_cast<const ResourceEntry*>(resource);
}

const CResourceLibrary::Entry* LibraryEntryOf(HRSRC resource) {
    return reinterpret_cast<const CResourceLibrary::Entry*>(resource);
}

}  // namespace

bool FindWaveResource(const void* data, int* id, std::size_t* size) {
    for (std::size_t i = 0; i < g_resourceCount; ++i) {
        const ResourceEntry& entry = g_resourceTable[i];
        if (entry.data == data && TypeMatches(entry, "WAVE")) {
            *id = entry.id;
            *size = entry.size;
            return true;
        }
    }
    return false;
}

// Integer names give their number, and "#120" gives 120. "#12a" (text after the digits), "#0",
// "#70000" (above 0xFFFF) and plain names give -1.
long ResourceIdOf(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return static_cast<long>(reinterpret_cast<std::uintptr_t>(name));
    }
    if (name == nullptr || name[0] != '#') {
        return -1;
    }
    char* end = nullptr;
    long id = std::strtol(name + 1, &end, 10);
    return end != name + 1 && *end == '\0' && id > 0 && id <= 0xFFFF ? id : -1;
}

// The first match in table order wins, so of two entries with the same id and type the later one
// is never found.
const ResourceEntry* FindResourceEntry(const ResourceEntry* table, std::size_t count, LPCSTR name,
                                       LPCSTR type) {
    long id = ResourceIdOf(name);
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].id == id && TypeMatches(table[i], type)) {
            return &table[i];
        }
    }
    return nullptr;
}

HMODULE GetModuleHandle(LPCSTR moduleName) {
    return moduleName == nullptr ? kProgramModule : nullptr;
}

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
    if (const CResourceLibrary* library = CResourceLibrary::FromHandle(module)) {
        return reinterpret_cast<HRSRC>(const_cast<CResourceLibrary::Entry*>(library->Find(name, type)));
    }
    if (!IsProgram(module)) {
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(Find(name, type)));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (resource == nullptr) {
        return nullptr;
    }
    if (const CResourceLibrary* library = CResourceLibrary::FromHandle(module)) {
        return const_cast<unsigned char*>(library->Data(*LibraryEntryOf(resource)));
    }
    return const_cast<unsigned char*>(EntryOf(resource)->data);
}

// The HGLOBAL from LoadResource is already the address of the bytes, so there is nothing to lock
// or release.
void* LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    if (resource == nullptr) {
        return 0;
    }
    if (CResourceLibrary::FromHandle(module) != nullptr) {
        return static_cast<DWORD>(LibraryEntryOf(resource)->size);
    }
    return static_cast<DWORD>(EntryOf(resource)->size);
}

// The old text is gone even when the load fails, because Empty comes first. A resource of no bytes
// also gives FALSE.
BOOL CString::LoadString(UINT nID) {
    Empty();
    HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(nID), RT_STRING);
    if (resource == nullptr) {
        return FALSE;
    }
    *this = CString(static_cast<const char*>(LockResource(LoadResource(nullptr, resource))),
                    static_cast<int>(SizeofResource(nullptr, resource)));
    return IsEmpty() ? FALSE : TRUE;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int n) {
    if (buffer == nullptr || n <= 0) {
        return 0;
    }
    // Terminated before the lookup, so a missing string leaves an empty buffer and not the
    // caller's old bytes.
    buffer[0] = '\0';
    HRSRC resource = FindResource(instance, MAKEINTRESOURCE(id), RT_STRING);
    if (resource == nullptr) {
        return 0;
    }
    std::string_view text(static_cast<const char*>(LockResource(LoadResource(instance, resource))),
                          SizeofResource(instance, resource));
    // One byte is kept for the terminator: with n = 5 at most 4 bytes of text are copied.
    std::size_t length = Gbk::CutLength(text, static_cast<std::size_t>(n - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
