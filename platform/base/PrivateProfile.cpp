/*
 * Looks up one value in an INI file. Each call reads the whole file afresh, scans its lines for
 * the section and key, and copies the value or the default into the caller's buffer. Nothing is
 * cached, so an edited file takes effect at the next call.
 */
#include "platform/base/PrivateProfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/base/String.h"

namespace {

std::optional<std::string> ReadWholeFile(LPCTSTR fileName) {
    int fd = NativeFile::Open(fileName, O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char chunk[4096];
    long n = 0;
    // Zero ends the loop at the end of the file and a negative count on an error. After an error
    // the part already read is dropped, so a truncated file is not searched.
    while ((n = NativeFile::ReadFully(fd, chunk, sizeof chunk)) > 0) {
        content.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (n < 0) {
        return std::nullopt;
    }
    return content;
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, LPCTSTR b) {
    // The view points into a line and has no terminator, so it is copied into a string first.
    return CString(a).CompareNoCase(b) == 0;
}

std::string_view Unquote(std::string_view value) {
    // The size test keeps a lone quote from matching itself as both ends. Quotes that differ stay
    // in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<std::string> FindValue(const std::string& content, LPCTSTR appName, LPCTSTR keyName) {
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string_view line(content.data() + pos, end - pos);
        // For a last line without a line feed this passes the end of the content, which ends the
        // loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // In "[Main]" the bracket is at 5, so 4 characters from index 1 are the name. Without
            // a closing bracket the rest of the line is the name.
            std::string_view name = line.substr(1, close == std::string_view::npos ? line.npos : close - 1);
            // Each header sets the flag anew, so a section that appears twice is searched in both
            // places.
            inSection = SameName(TrimBlanks(name), appName);
            continue;
        }
        // The first "=" divides the line: "a=b=c" has the value "b=c".
        std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            SameName(TrimBlanks(line.substr(0, equals)), keyName)) {
            // Blanks go before the quotes do, so blanks inside the quotes survive.
            return std::string(Unquote(TrimBlanks(line.substr(equals + 1))));
        }
    }
    return std::nullopt;
}

}  // namespace

DWORD GetPrivateProfileString(LPCTSTR appName, LPCTSTR keyName, LPCTSTR defaultValue, LPTSTR returnedString,
                              DWORD size, LPCTSTR fileName) {
    if (returnedString == nullptr || size == 0) {
        return 0;
    }
    std::optional<std::string> value;
    if (appName != nullptr && keyName != nullptr) {
        if (std::optional<std::string> content = ReadWholeFile(fileName)) {
            value = FindValue(*content, appName, keyName);
        }
    }
    // A key with nothing after "=" was found, so it yields an empty string and not the default.
    std::string text = value ? *value : std::string(defaultValue != nullptr ? defaultValue : "");
    // One byte is kept for the terminator. With size 4 and two double-byte characters the limit is
    // 3, so only the first one, 2 bytes, is copied.
    std::size_t length = Gbk::CutLength(text, size - 1);
    std::memcpy(returnedString, text.data(), length);
    returnedString[length] = '\0';
    return static_cast<DWORD>(length);
}
