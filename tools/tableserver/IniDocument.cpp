/*
 * Fills a document through the inih parser, which calls OnValue for each pair and reports the
 * outcome as a number that Check turns into an exception.
 */
#include "tools/tableserver/IniDocument.h"

#include <ini.h>

namespace tableserver {

IniDocument IniDocument::Read(const std::string& path) {
    IniDocument document;
    Check(ini_parse(path.c_str(), &IniDocument::OnValue, &document), path);
    return document;
}

IniDocument IniDocument::Parse(const std::string& text, const std::string& name) {
    IniDocument document;
    Check(ini_parse_string(text.c_str(), &IniDocument::OnValue, &document), name);
    return document;
}

int IniDocument::OnValue(void* user, const char* section, const char* key, const char* value) {
    auto& sections = static_cast<IniDocument*>(user)->m_sections;
    // Returning 0 tells inih that the line is an error.
    if (*section == '\0') {
        return 0;
    }
    // Only the latest section is compared: a name that comes back after another section starts a
    // second entry, and a section without keys gets none.
    if (sections.empty() || sections.back().name != section) {
        sections.push_back(Section{section, {}});
    }
    auto& values = sections.back().values;
    for (const auto& [known, ignored] : values) {
        if (known == key) {
            return 0;
        }
    }
    values.emplace_back(key, value);
    return 1;
}

void IniDocument::Check(int result, const std::string& name) {
    // inih returns -1 when the file cannot be opened, otherwise the number of the first bad line,
    // or 0.
    if (result == -1) {
        throw IniError(name + ": cannot be read");
    }
    if (result != 0) {
        throw IniError(name + ": line " + std::to_string(result) +
                       ": not a section, nor a new key = value inside one");
    }
}

}  // namespace tableserver
