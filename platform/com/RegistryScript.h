// A registry script (type REGISTRY): the keys and values a COM server adds when it registers and
// takes away when it unregisters. Tokens are separated by blanks and line breaks; a name or text
// in single quotes may hold blanks ('' stands for one quote):
//
//   HKCR {                                  a root: HKCR, HKCU or HKLM, then its keys in braces
//       [NoRemove|ForceRemove] <name> [= s '<text>'] [{ <keys and values> }]
//       val <name> = s '<text>' | val <name> = d <number>
//   }
//
// "= s" sets the key's default text. ForceRemove deletes the key before it is made again;
// NoRemove keeps the key when unregistering (its keys below are still taken away). In a text,
// %NAME% is replaced by the value given for NAME and %% by one %; the replacement is never read as
// script, so a path holding quotes or braces stays one text.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Hresult.h"
#include "platform/registry/Registry.h"

class CRegistryScript {
public:
    using Replacements = std::map<std::string, std::string>;

    // Null, with the number of the first bad line, for text that is no registry script.
    static std::optional<CRegistryScript> Parse(const std::string& text, int* badLine);

    // Every key and value of the script; the first that cannot be written ends it with E_FAIL.
    // E_INVALIDARG for a %NAME% without a replacement (nothing is written then).
    HRESULT Register(const Replacements& replacements) const;
    // Deletes the keys without NoRemove, with everything below them; missing keys are no failure.
    HRESULT Unregister() const;

    struct Key;

private:
    std::vector<std::pair<HKEY, std::shared_ptr<Key>>> m_roots;
};
