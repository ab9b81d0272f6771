/*
 * Turns the registry's text form into trees of keys, one for each root, and back. Load parses the
 * text line by line: a key line makes its path through Create and becomes the current key, and the
 * value lines after it go into that key. Save walks the trees and writes lines of the same shape.
 * Escape and Unescape share the rule in MustEscape, so a change there changes which files can
 * still be read. Lookups go by folded names, while the entries keep a spelling as it was given.
 */
#include "platform/registry/RegistryStore.h"

#include <algorithm>

#include "platform/base/Gbk.h"
#include "platform/base/String.h"
#include "platform/registry/Registry.h"

// The file is printable ASCII, one item a line:
//   tarvik registry 1
//   [HKEY_LOCAL_MACHINE\SoftWare\Veltrano]
//   "AppPath"=sz:"\home\me\lobby"
//   "MajorVersion"=dword:1
// Bytes outside printable ASCII, '%' and '"' (and '\' inside a key name) are written as %XX, so GBK
// names and texts with quotes or line breaks survive. Every key has its line, empty keys included.

namespace {

const char kHeader[] = "tarvik registry 1";
// The index is the root number, which the handle code gets by subtracting HKEY_CLASSES_ROOT, so
// the order must match the handle constants.
const char* const kRootNames[CRegistryStore::kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                            "HKEY_LOCAL_MACHINE"};

// A backslash byte in a key name can be the second half of a GBK character. Written as %5C, it is
// not taken for a separator when Parse splits the line.
bool MustEscape(unsigned char c, bool keyName) {
    return c < 0x20 || c >= 0x7F || c == '%' || c == '"' || (keyName && c == '\\');
}

std::string Escape(std::string_view text, bool keyName) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps the index c >> 4 between 0 and 15 for bytes from 0x80 up: 0xC4
    // becomes %C4.
    for (unsigned char c : text) {
        if (MustEscape(c, keyName)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Strict: a byte that Escape would have escaped, or a broken %XX, makes the file damaged.
bool Unescape(std::string_view text, bool keyName, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            out->push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (MustEscape(c, keyName)) {
            return false;
        } else {
            out->push_back(static_cast<char>(c));
        }
    }
    return true;
}

bool ParseNumber(std::string_view digits, DWORD* number) {
    // Ten digits are enough for 4294967295, and ten nines still fit in 64 bits, so the sum cannot
    // overflow before the range check.
    if (digits.empty() || digits.size() > 10) {
        return false;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFu) {
        return false;
    }
    *number = static_cast<DWORD>(value);
    return true;
}

bool ParseValueLine(std::string_view line, RegistryKey* key) {
    // A quote inside a name is written as %22, so the next bare quote ends the name. The line must
    // not be empty, which Parse sees to.
    const std::size_t close = line.find('"', 1);
    if (line.front() != '"' || close == std::string_view::npos) {
        return false;
    }
    RegistryValue value;
    if (!Unescape(line.substr(1, close - 1), false, &value.name)) {
        return false;
    }
    const std::string_view rest = line.substr(close + 1);
    const std::string_view text = "=sz:\"";
    const std::string_view dword = "=dword:";
    // The size must exceed the prefix's 5 characters, or the quote that opens the text would also
    // count as the one that closes it. With 6 characters the text is empty.
    if (rest.size() > text.size() && rest.starts_with(text) && rest.back() == '"') {
        value.type = REG_SZ;
        if (!Unescape(rest.substr(text.size(), rest.size() - text.size() - 1), false, &value.text)) {
            return false;
        }
    } else if (rest.starts_with(dword)) {
        value.type = REG_DWORD;
        if (!ParseNumber(rest.substr(dword.size()), &value.number)) {
            return false;
        }
    } else {
        return false;
    }
    key->values[CRegistryStore::Fold(value.name)] = value;
    return true;
}

void WriteKey(const RegistryKey& key, const std::string& path, bool isRoot, std::string* out) {
    // A root exists without a line and gets one only to carry values. Values must come before the
    // subkeys, because Parse gives a value line to the latest key line.
    if (!isRoot || !key.values.empty()) {
        *out += '[' + path + "]\n";
        for (const auto& [folded, value] : key.values) {
            *out += '"' + Escape(value.name, false) + "\"=";
            if (value.type == REG_DWORD) {
                *out += "dword:" + std::to_string(value.number);
            } else {
                *out += "sz:\"" + Escape(value.text, false) + '"';
            }
            *out += '\n';
        }
    }
    for (const auto& [folded, sub] : key.subkeys) {
        // path is already escaped, so only the new part is escaped here; doing it to the whole
        // would turn each % into %25.
        WriteKey(sub, path + '\\' + Escape(sub.name, true), false, out);
    }
}

}  // namespace

std::string CRegistryStore::Fold(std::string_view name) {
    return CString(name).MakeLower().str();
}

bool CRegistryStore::SplitPath(const char* subKey, std::vector<std::string>* parts) {
    parts->clear();
    if (subKey == nullptr) {
        return true;
    }
    const std::string_view path(subKey);
    std::string part;
    for (std::size_t i = 0; i < path.size();) {
        // Steps by whole GBK characters, so that a second byte equal to a backslash does not split
        // the name.
        const std::size_t length = Gbk::CharLength(path, i);
        if (length == 1 && path[i] == '\\') {
            // A leading or doubled backslash leaves an empty part and is refused. A trailing one
            // is caught after the loop, where only an empty path may end without a part.
            if (part.empty()) {
                return false;
            }
            parts->push_back(part);
            part.clear();
        } else {
            part.append(path.substr(i, length));
        }
        i += length;
    }
    if (part.empty()) {
        return path.empty();
    }
    parts->push_back(part);
    return true;
}

void CRegistryStore::Load(std::string_view text) {
    for (RegistryKey& root : m_roots) {
        root = RegistryKey();
    }
    // Parse adds to the trees as it goes, so after a failure half-way they must be emptied again.
    if (!Parse(text)) {
        for (RegistryKey& root : m_roots) {
            root = RegistryKey();
        }
    }
}

bool CRegistryStore::Parse(std::string_view text) {
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != kHeader) {
        return false;
    }
    RegistryKey* current = nullptr;
    for (std::size_t pos = headerEnd + 1; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            return false;  // every line ends with a newline: the file was cut
        }
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']') {
                return false;
            }
            const std::string_view inner = line.substr(1, line.size() - 2);
            const std::size_t rootEnd = std::min(inner.find('\\'), inner.size());
            int root = 0;
            while (root < kRootCount && inner.substr(0, rootEnd) != kRootNames[root]) {
                ++root;
            }
            if (root == kRootCount) {
                return false;
            }
            std::vector<std::string> path;
            // start stands on the backslash before a part. In HKEY_LOCAL_MACHINE\SoftWare\Veltrano
            // it is first 18 and next is 27, so the part has 27 - 18 - 1 = 8 characters. A
            // trailing backslash gives an empty part and fails.
            for (std::size_t start = rootEnd; start < inner.size();) {
                const std::size_t next = std::min(inner.find('\\', start + 1), inner.size());
                std::string part;
                if (!Unescape(inner.substr(start + 1, next - start - 1), true, &part) || part.empty()) {
                    return false;
                }
                path.push_back(part);
                start = next;
            }
            bool created = false;
            // Missing parents are made too, and a key line that comes twice carries on with the
            // same key.
            current = Create(root, path, &created);
        } else if (current == nullptr || !ParseValueLine(line, current)) {
            return false;
        }
    }
    return true;
}

std::string CRegistryStore::Save() const {
    std::string out = std::string(kHeader) + '\n';
    for (int root = 0; root < kRootCount; ++root) {
        WriteKey(m_roots[root], kRootNames[root], true, &out);
    }
    return out;
}

// root must be from 0 to kRootCount - 1, as it is not checked. An empty path gives the root
// itself, so the result is then not null.
RegistryKey* CRegistryStore::Find(int root, const std::vector<std::string>& path) {
    RegistryKey* key = &m_roots[root];
    for (const std::string& part : path) {
        auto it = key->subkeys.find(Fold(part));
        if (it == key->subkeys.end()) {
            return nullptr;
        }
        key = &it->second;
    }
    return key;
}

RegistryKey* CRegistryStore::Create(int root, const std::vector<std::string>& path, bool* created) {
    *created = false;
    RegistryKey* key = &m_roots[root];
    for (const std::string& part : path) {
        // A key that is already there keeps its spelling. created turns true if any key along the
        // path is new, not just the last.
        auto [it, inserted] = key->subkeys.try_emplace(Fold(part));
        if (inserted) {
            it->second.name = part;
            *created = true;
        }
        key = &it->second;
    }
    return key;
}

bool CRegistryStore::Delete(int root, const std::vector<std::string>& path) {
    // A root is in no subkeys map, so it cannot be deleted.
    if (path.empty()) {
        return false;
    }
    RegistryKey* parent = Find(root, std::vector<std::string>(path.begin(), path.end() - 1));
    // A key holds its subkeys, so erasing it from its parent takes the whole branch with it.
    return parent != nullptr && parent->subkeys.erase(Fold(path.back())) == 1;
}
