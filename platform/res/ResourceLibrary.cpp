/*
 * Opens files of strings and icons as checked data and gives out handles for them. LoadLibrary
 * reads a file whole, Parse walks it once with a bounds-checked reader, and the result joins a
 * process-wide list whose position gives the handle. FromHandle reverses that arithmetic, and Find
 * then scans the library's entries in file order. Entries hold offsets into the library's one byte
 * buffer, not copies of the data. The list has no lock, and nothing here removes from it, because
 * a removal would shift the handles behind it.
 */
#include "platform/res/ResourceLibrary.h"

#include <strings.h>

#include <cstring>
#include <fstream>

#include "platform/base/PathMap.h"
#include "platform/res/ResourceTable.h"

namespace {

const char kMagic[8] = {'T', 'R', 'E', 'S', 'L', 'I', 'B', '1'};

// Handles of libraries: far from the program's own, one 64 KB step apart.
constexpr std::uintptr_t kFirstHandle = 0x10000000;
constexpr std::uintptr_t kHandleStep = 0x10000;

// Holding pointers keeps each library at its address when the vector grows, so results of
// FromHandle survive later loads.
std::vector<std::unique_ptr<CResourceLibrary>>& Libraries() {
    static std::vector<std::unique_ptr<CResourceLibrary>> libraries;
    return libraries;
}

// Reads little-endian numbers and byte runs, failing once anything would run past the end.
class CReader {
public:
    explicit CReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    bool Skip(std::size_t n, std::size_t* at) {
        // m_pos never passes the size, so this subtraction cannot wrap, whereas m_pos + n could
        // for a huge n.
        if (n > m_bytes.size() - m_pos) {
            return false;
        }
        *at = m_pos;
        m_pos += n;
        return true;
    }
    template <typename T>
    bool Number(T* value) {
        std::size_t at = 0;
        if (!Skip(sizeof(T), &at)) {
            return false;
        }
        *value = 0;
        // Lowest byte first: 0x34 0x12 gives 0x1234 on any host.
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            *value = static_cast<T>(*value | static_cast<T>(m_bytes[at + i]) << (8 * i));
        }
        return true;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    const std::vector<unsigned char>& m_bytes;
    std::size_t m_pos = 0;
};

bool PrintableName(const unsigned char* name, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // Refusing NUL as well means that c_str() in Find covers the whole name.
        if (name[i] < 0x21 || name[i] > 0x7E) {
            return false;
        }
    }
    return true;
}

bool ReadWhole(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    // The size is checked before the buffer is allocated; opening at the end made it known without
    // reading.
    if (size < 0 || static_cast<std::size_t>(size) > CResourceLibrary::kMaxFileBytes) {
        return false;
    }
    bytes->resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes->data()), size));
}

}  // namespace

std::unique_ptr<CResourceLibrary> CResourceLibrary::Parse(std::vector<unsigned char> bytes) {
    auto library = std::unique_ptr<CResourceLibrary>(new CResourceLibrary);
    library->m_bytes = std::move(bytes);
    // The reader keeps a reference to this vector, so the bytes must be moved into the library
    // first.
    const std::vector<unsigned char>& b = library->m_bytes;
    CReader in(b);
    std::size_t at = 0;
    DWORD count = 0;
    if (!in.Skip(sizeof kMagic, &at) || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0 ||
        !in.Number(&count) || count > kMaxEntries) {
        return nullptr;
    }
    for (DWORD i = 0; i < count; ++i) {
        Entry entry;
        WORD nameLength = 0;
        DWORD dataLength = 0;
        // Exactly one of id and name must be present: id 0 with length 0 compares true == true and
        // is refused, as is id 5 with length 3 (false == false).
        if (!in.Number(&entry.type) || !in.Number(&entry.id) || !in.Number(&nameLength) ||
            nameLength > kMaxName || (entry.id == 0) == (nameLength == 0) || !in.Skip(nameLength, &at) ||
            !PrintableName(b.data() + at, nameLength)) {
            return nullptr;
        }
        entry.name.assign(reinterpret_cast<const char*>(b.data() + at), nameLength);
        if (!in.Number(&dataLength) || !in.Skip(dataLength, &entry.offset)) {
            return nullptr;
        }
        entry.size = dataLength;
        library->m_entries.push_back(std::move(entry));
    }
    return in.AtEnd() ? std::move(library) : nullptr;
}

const CResourceLibrary::Entry* CResourceLibrary::Find(LPCSTR name, LPCSTR type) const {
    if (name == nullptr || type == nullptr || !IS_INTRESOURCE(type)) {
        return nullptr;
    }
    const auto wanted = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(type));
    const long id = ResourceIdOf(name);
    for (const Entry& entry : m_entries) {
        if (entry.type != wanted) {
            continue;
        }
        // A negative id means a text name; the IS_INTRESOURCE test keeps strcasecmp from following
        // a number as a pointer.
        if (id >= 0 ? entry.id == id : !IS_INTRESOURCE(name) && strcasecmp(entry.name.c_str(), name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

const CResourceLibrary* CResourceLibrary::FromHandle(HMODULE module) {
    const auto value = reinterpret_cast<std::uintptr_t>(module);
    // The lower bound turns away User32Module's handle and keeps the subtraction from wrapping.
    if (value < kFirstHandle + kHandleStep || (value - kFirstHandle) % kHandleStep != 0) {
        return nullptr;
    }
    const std::size_t index = (value - kFirstHandle) / kHandleStep - 1;
    return index < Libraries().size() ? Libraries()[index].get() : nullptr;
}

HMODULE User32Module() {
    // Below the first library's handle, so FromHandle finds no library behind it.
    return reinterpret_cast<HMODULE>(kFirstHandle);
}

HMODULE LoadLibrary(LPCSTR path) {
    if (path != nullptr && strcasecmp(path, "User32.DLL") == 0) {
        return User32Module();
    }
    std::vector<unsigned char> bytes;
    if (path == nullptr || !ReadWhole(PathMap::ToNative(path), &bytes)) {
        return nullptr;
    }
    std::unique_ptr<CResourceLibrary> library = CResourceLibrary::Parse(std::move(bytes));
    if (library == nullptr) {
        return nullptr;
    }
    Libraries().push_back(std::move(library));
    // The size is taken after the push, so the first library gets 0x10010000, which FromHandle
    // maps to 1 - 1 = index 0.
    return reinterpret_cast<HMODULE>(kFirstHandle + Libraries().size() * kHandleStep);
}
