// A resource library: a file of strings and icons that another program installs (the lobby's head
// pictures), opened as data and never as code. The file is ours:
//   "TRESLIB1"                      8 bytes
//   count                           uint32, at most kMaxEntries
//   count entries, each:
//     type                          uint16, a standard type (RT_STRING, RT_ICON)
//     id                            uint16, 0 when the entry has a name
//     name length                   uint16, 0 when the entry has an id, else at most kMaxName
//     name                          that many bytes, printable ASCII ("IDI_7")
//     data length                   uint32
//     data                          that many bytes: a GBK text, or an icon as an .ico file holds it
// All numbers little-endian; the file ends with the last entry. A file that breaks any of this
// opens as nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CResourceLibrary {
public:
    static constexpr std::size_t kMaxEntries = 65535;
    static constexpr std::size_t kMaxName = 255;
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    struct Entry {
        WORD type = 0;
        WORD id = 0;
        std::string name;
        std::size_t offset = 0;  // of the data in the file
        std::size_t size = 0;
    };

    // Null when the bytes are not a whole, well-formed library.
    static std::unique_ptr<CResourceLibrary> Parse(std::vector<unsigned char> bytes);

    // name is MAKEINTRESOURCE(id), "#id" or a name (compared without ASCII case); type a standard
    // type. The first entry that matches, or null.
    const Entry* Find(LPCSTR name, LPCSTR type) const;
    const unsigned char* Data(const Entry& entry) const { return m_bytes.data() + entry.offset; }

    // The library a handle of LoadLibrary names, or null.
    static const CResourceLibrary* FromHandle(HMODULE module);

private:
    std::vector<unsigned char> m_bytes;
    std::vector<Entry> m_entries;
};

// The handle LoadLibrary answers for "User32.DLL" (in any case): the layer's own window functions,
// which GetProcAddress (platform/wm/User32Library.h) hands out. No file stands behind it and it
// holds no resources.
HMODULE User32Module();

// Opens the resource library at a Windows-form path; NULL when it is missing or damaged. Libraries
// stay open for the life of the process. Only the user-interface thread opens them.
HMODULE LoadLibrary(LPCSTR path);
