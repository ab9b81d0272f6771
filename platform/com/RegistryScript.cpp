/*
 * Turns script text into a tree of keys and applies that tree to the registry. Parse splits the
 * text into tokens, and CParser builds one Key tree for each root block by recursive descent.
 * Register first checks the replacements of the whole script and then writes the trees in script
 * order, while Unregister walks the same trees to delete. Replacements are applied to the parsed
 * texts during Register, so one parsed script can be registered with different values.
 */
#include "platform/com/RegistryScript.h"

#include <cctype>
#include <cstdlib>

#include "platform/base/String.h"
#include "platform/registry/Registry.h"

// One key of the script with what lies below it. The key that stands for a root has an empty name
// and serves just to hold its children.
struct CRegistryScript::Key {
    enum class Removal { Normal, NoRemove, ForceRemove };
    Removal removal = Removal::Normal;
    std::string name;
    // The default text, still with its %NAME% marks. Unset means the script gave none and the
    // key's default value is not touched, which differs from an empty text.
    std::optional<std::string> text;
    struct Value {
        std::string name;
        bool isNumber = false;
        std::string text;
        DWORD number = 0;
    };
    std::vector<Value> values;
    std::vector<std::shared_ptr<Key>> keys;
};

namespace {

// A word or quoted text and the line it starts on.
struct Token {
    std::string text;
    bool quoted = false;
    int line = 1;
    // Keywords and braces match without regard to case, and quoted tokens do not match at all. So
    // 'val' or '}' in quotes can be used as a key's name.
    bool Is(const char* word) const { return !quoted && CString(text.c_str()).CompareNoCase(word) == 0; }
};

// Null at a quote that does not close.
std::optional<std::vector<Token>> Tokens(const std::string& text, int* badLine) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '\'') {
            // The token keeps the line of its opening quote. If the quote does not close, that
            // line is reported rather than the end of the text.
            Token token{"", true, line};
            for (++i;; ++i) {
                if (i >= text.size()) {
                    *badLine = token.line;
                    return std::nullopt;
                }
                if (text[i] == '\'') {
                    // A doubled quote adds one quote and the text goes on: 'it''s' gives it's. A
                    // single quote ends the token, even if the text is empty.
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        token.text += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n') {
                    ++line;
                }
                token.text += text[i];
            }
            tokens.push_back(std::move(token));
        } else {
            Token token{"", false, line};
            // A word ends just at a blank or a quote, so braces and "=" need blanks around them:
            // "HKCR{" is one word and no root.
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '\'') {
                token.text += text[i++];
            }
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

// Reads the tokens from front to back with one token of lookahead. The pointers from Peek and Next
// point into m_tokens, which does not change after construction.
class CParser {
public:
    explicit CParser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    bool AtEnd() const { return m_at >= m_tokens.size(); }
    // The line of the next unread token, or of the last token once all are read. An empty list
    // gives 1.
    int Line() const { return m_tokens.empty() ? 1 : m_tokens[std::min(m_at, m_tokens.size() - 1)].line; }
    const Token* Peek() const { return AtEnd() ? nullptr : &m_tokens[m_at]; }
    const Token* Next() { return AtEnd() ? nullptr : &m_tokens[m_at++]; }
    // Moves on just when the word matches, so callers can try alternatives one after another.
    bool Take(const char* word) {
        if (Peek() != nullptr && Peek()->Is(word)) {
            ++m_at;
            return true;
        }
        return false;
    }

    // The keys and values up to the closing brace, which is taken.
    bool Block(CRegistryScript::Key& parent) {
        // The opening brace has been taken by the caller. Each nested block takes its own closing
        // brace, so the first one seen here ends this block. Running out of tokens before it is an
        // error.
        while (!Take("}")) {
            if (AtEnd()) {
                return false;
            }
            if (Take("val")) {
                if (!Value(parent)) {
                    return false;
                }
                continue;
            }
            auto key = std::make_shared<CRegistryScript::Key>();
            if (Take("NoRemove")) {
                key->removal = CRegistryScript::Key::Removal::NoRemove;
            } else if (Take("ForceRemove")) {
                key->removal = CRegistryScript::Key::Removal::ForceRemove;
            }
            const Token* name = Next();
            // An unquoted brace or "=" here means the name was left out. Refusing it keeps a stray
            // sign from becoming a key.
            if (name == nullptr ||
                (!name->quoted && (name->text == "{" || name->text == "}" || name->text == "="))) {
                return false;
            }
            key->name = name->text;
            if (Take("=")) {
                if (!Take("s")) {
                    return false;
                }
                const Token* text = Next();
                if (text == nullptr || !text->quoted) {
                    return false;
                }
                key->text = text->text;
            }
            // The braces are optional: a key without them is complete after its name or text.
            if (Take("{") && !Block(*key)) {
                return false;
            }
            parent.keys.push_back(std::move(key));
        }
        return true;
    }

private:
    // Reads what follows "val". The value joins the key only after its type and content have been
    // accepted.
    bool Value(CRegistryScript::Key& key) {
        const Token* name = Next();
        if (name == nullptr || !Take("=")) {
            return false;
        }
        CRegistryScript::Key::Value value;
        value.name = name->text;
        if (Take("s")) {
            const Token* text = Next();
            if (text == nullptr || !text->quoted) {
                return false;
            }
            value.text = text->text;
        } else if (Take("d")) {
            const Token* number = Next();
            // An empty quoted token must be refused here, because strtoull would read it as 0 with
            // nothing left over.
            if (number == nullptr || number->text.empty()) {
                return false;
            }
            char* end = nullptr;
            // Base 0 takes the base from the prefix: 16, 0x10 and 020 all give sixteen. Too large
            // a number comes back as the greatest unsigned long long, so the range check catches
            // it too.
            const unsigned long long n = std::strtoull(number->text.c_str(), &end, 0);
            // strtoull accepts a minus sign and wraps the result, so "-18446744073709551615" would
            // pass the range check as 1 without the test for '-'.
            if (*end != '\0' || n > 0xFFFFFFFFull || number->text[0] == '-') {
                return false;
            }
            value.isNumber = true;
            value.number = static_cast<DWORD>(n);
        } else {
            return false;
        }
        key.values.push_back(std::move(value));
        return true;
    }

    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
};

std::optional<HKEY> Root(const Token& token) {
    if (token.Is("HKCR") || token.Is("HKEY_CLASSES_ROOT")) {
        return HKEY_CLASSES_ROOT;
    }
    if (token.Is("HKCU") || token.Is("HKEY_CURRENT_USER")) {
        return HKEY_CURRENT_USER;
    }
    if (token.Is("HKLM") || token.Is("HKEY_LOCAL_MACHINE")) {
        return HKEY_LOCAL_MACHINE;
    }
    return std::nullopt;
}

// The text with its %NAME% replaced; null for a name without a replacement or a lone %.
std::optional<std::string> Replace(const std::string& text,
                                   const CRegistryScript::Replacements& replacements) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // With "a%%b" the search from the first % finds the second at once. The name is empty, one
        // % is added and the loop goes on at b.
        const std::size_t end = text.find('%', i + 1);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name.empty()) {
            out += '%';
        } else {
            auto found = replacements.find(name);
            if (found == replacements.end()) {
                return std::nullopt;
            }
            out += found->second;
        }
        // Continues behind the closing %. The inserted value is not scanned, so a % inside it
        // stays as it is.
        i = end;
    }
    return out;
}

// Tries every text of the tree without writing. Write relies on this having succeeded, since it
// uses the result of Replace without testing it. Names of keys and values are not replaced.
bool CheckReplacements(const CRegistryScript::Key& key, const CRegistryScript::Replacements& replacements) {
    if (key.text && !Replace(*key.text, replacements)) {
        return false;
    }
    for (const auto& value : key.values) {
        if (!value.isNumber && !Replace(value.text, replacements)) {
            return false;
        }
    }
    for (const auto& child : key.keys) {
        if (!CheckReplacements(*child, replacements)) {
            return false;
        }
    }
    return true;
}

bool SetText(HKEY key, const char* name, const std::string& text) {
    // The size counts the terminating zero, so an empty text is stored as one byte. A null name
    // sets the key's default value.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool Write(HKEY parent, const CRegistryScript::Key& key, const CRegistryScript::Replacements& replacements) {
    if (key.removal == CRegistryScript::Key::Removal::ForceRemove) {
        // The result is ignored because the key need not exist yet, as on a first registration.
        RegDeleteKey(parent, key.name.c_str());
    }
    HKEY made = nullptr;
    if (RegCreateKeyEx(parent, key.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &made, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // From here a failure skips the remaining values and children but still reaches RegCloseKey.
    // What was written before it stays in the registry.
    bool written = !key.text || SetText(made, nullptr, *Replace(*key.text, replacements));
    for (const auto& value : key.values) {
        if (!written) {
            break;
        }
        written = value.isNumber ? RegSetValueEx(made, value.name.c_str(), 0, REG_DWORD,
                                                 reinterpret_cast<const BYTE*>(&value.number),
                                                 sizeof value.number) == ERROR_SUCCESS
                                 : SetText(made, value.name.c_str(), *Replace(value.text, replacements));
    }
    for (const auto& child : key.keys) {
        if (!written) {
            break;
        }
        written = Write(made, *child, replacements);
    }
    RegCloseKey(made);
    return written;
}

// Failures are passed over, so a key that is already gone does not keep its siblings from being
// removed.
void Remove(HKEY parent, const CRegistryScript::Key& key) {
    if (key.removal != CRegistryScript::Key::Removal::NoRemove) {
        RegDeleteKey(parent, key.name.c_str());
        return;
    }
    HKEY opened = nullptr;
    if (RegOpenKeyEx(parent, key.name.c_str(), 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) {
        return;
    }
    // A kept key loses the children the script names, subject to their own removal mode. Its
    // default text, its values and keys the script does not name are left.
    for (const auto& child : key.keys) {
        Remove(opened, *child);
    }
    RegCloseKey(opened);
}

}  // namespace

std::optional<CRegistryScript> CRegistryScript::Parse(const std::string& text, int* badLine) {
    int ignored = 0;
    if (badLine == nullptr) {
        badLine = &ignored;
    }
    auto tokens = Tokens(text, badLine);
    if (!tokens) {
        return std::nullopt;
    }
    CParser parser(std::move(*tokens));
    CRegistryScript script;
    while (!parser.AtEnd()) {
        const Token* name = parser.Next();
        // A quoted root name is not recognised, as Is does not match quoted tokens.
        auto root = Root(*name);
        auto key = std::make_shared<Key>();
        if (!root || !parser.Take("{") || !parser.Block(*key)) {
            *badLine = parser.Line();
            return std::nullopt;
        }
        // Values directly under a root are refused, since Register and Unregister handle just the
        // keys below it.
        if (!key->values.empty()) {
            *badLine = parser.Line();
            return std::nullopt;
        }
        script.m_roots.emplace_back(*root, std::move(key));
    }
    return script;
}

HRESULT CRegistryScript::Register(const Replacements& replacements) const {
    for (const auto& [root, key] : m_roots) {
        // All roots are checked before the first write, so a missing replacement in the last one
        // leaves the registry untouched.
        if (!CheckReplacements(*key, replacements)) {
            return E_INVALIDARG;
        }
    }
    for (const auto& [root, key] : m_roots) {
        for (const auto& child : key->keys) {
            if (!Write(root, *child, replacements)) {
                return E_FAIL;
            }
        }
    }
    return S_OK;
}

HRESULT CRegistryScript::Unregister() const {
    for (const auto& [root, key] : m_roots) {
        for (const auto& child : key->keys) {
            Remove(root, *child);
        }
    }
    return S_OK;
}
