// The program's resources as the build generates them from res/resources.list: one entry per
// (type, id) with the bytes of its file. Strings are GBK and end in a NUL that size leaves out.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

struct ResourceEntry {
    WORD typeId;           // a standard type, or 0 when the type has a name
    const char* typeName;  // "WAVE", "REGISTRY", ... or NULL
    WORD id;
    const unsigned char* data;
    std::size_t size;
};

extern const ResourceEntry g_resourceTable[];
extern const std::size_t g_resourceCount;

// The entry of a table for a resource name (MAKEINTRESOURCE(id) or "#id") and a type (a standard
// type or a name, compared without case); NULL when there is none.
const ResourceEntry* FindResourceEntry(const ResourceEntry* table, std::size_t count, LPCSTR name,
                                       LPCSTR type);
// The id a resource name stands for (MAKEINTRESOURCE(id) or "#id"), or -1 for a name.
long ResourceIdOf(LPCSTR name);
