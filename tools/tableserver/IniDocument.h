// A key = value file read into its sections in file order, for the server's configuration and the
// roster. Comments start with ';' or '#'; a key outside a section or twice in one is an error.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tableserver {

// A file that cannot be read, or holds what its reader does not take; the message names the file.
class IniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniDocument {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    // Throws IniError on a file that cannot be read or parsed; the message names the file.
    static IniDocument Read(const std::string& path);
    static IniDocument Parse(const std::string& text, const std::string& name);

    const std::vector<Section>& GetSections() const { return m_sections; }

private:
    static int OnValue(void* user, const char* section, const char* key, const char* value);
    static void Check(int result, const std::string& name);

    std::vector<Section> m_sections;
};

}  // namespace tableserver
