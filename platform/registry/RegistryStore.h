// The registry's keys and values in memory, and their text form in the registry file.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::string text;  // REG_SZ, without its terminator
    DWORD number = 0;  // REG_DWORD
};

struct RegistryKey {
    std::string name;
    // Both by the name folded to lower case, so that lookups ignore ASCII case.
    std::map<std::string, RegistryKey> subkeys;
    std::map<std::string, RegistryValue> values;
};

class CRegistryStore {
public:
    static constexpr int kRootCount = 3;  // HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE

    // The GBK-aware fold used for key and value lookups.
    static std::string Fold(std::string_view name);
    // Splits "a\b\c" at its real backslashes (never at a trail byte 0x5C); false for an empty part.
    // NULL and "" give no parts.
    static bool SplitPath(const char* subKey, std::vector<std::string>* parts);

    // Replaces the contents with those of a registry file; a damaged text leaves the store empty.
    void Load(std::string_view text);
    std::string Save() const;

    RegistryKey* Find(int root, const std::vector<std::string>& path);
    RegistryKey* Create(int root, const std::vector<std::string>& path, bool* created);
    // False when the key is missing; an empty path (a root) is never deleted.
    bool Delete(int root, const std::vector<std::string>& path);

private:
    bool Parse(std::string_view text);

    RegistryKey m_roots[kRootCount];
};
