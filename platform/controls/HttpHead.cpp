/*
 * Splits the start of an http answer into its status and the few headers the fetch uses.
 * BodyOffset finds where the head ends in a growing buffer, and Parse then reads exactly that
 * part, line by line. Other headers are passed over, and a repeated one keeps its last value.
 */
#include "platform/controls/HttpHead.h"

#include <cctype>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast is needed because tolower is undefined for negative values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::size_t CHttpHead::BodyOffset(std::string_view received) {
    const std::size_t crlf = received.find("\r\n\r\n");
    const std::size_t lf = received.find("\n\n");
    // The earlier ending wins, so a blank line inside the body is not taken for the head's.
    // "HTTP/1.0 200 OK" has 15 characters, so with CR LF CR LF after it the body starts at 19.
    if (lf != std::string_view::npos && (crlf == std::string_view::npos || lf < crlf)) {
        return lf + 2;
    }
    return crlf != std::string_view::npos ? crlf + 4 : 0;
}

bool CHttpHead::Parse(std::string_view head) {
    *this = CHttpHead{};
    bool first = true;
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view{} : head.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (first) {
            first = false;
            // In "HTTP/1.1 200 OK" the space is at 8, so the line needs at least 12 characters to
            // hold all three digits.
            const std::size_t space = line.find(' ');
            if (line.substr(0, 5) != "HTTP/" || space == std::string_view::npos ||
                !IsDigits(line.substr(space + 1, 3)) || line.size() < space + 4) {
                return false;
            }
            m_nStatus = std::stoi(std::string(line.substr(space + 1, 3)));
            continue;
        }
        // Only the first colon divides, so a Location value keeps its own.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = Lower(Trimmed(line.substr(0, colon)));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (name == "location") {
            m_strLocation = value;
        } else if (name == "content-type") {
            m_strType = value;
        } else if (name == "transfer-encoding") {
            m_strTransferEncoding = Lower(value);
        } else if (name == "content-length") {
            // Eighteen digits fit in a long long, so stoll can't overflow. A sign is refused too.
            if (!IsDigits(value) || value.size() > 18) {
                return false;
            }
            m_nContentLength = std::stoll(std::string(value));
        }
    }
    // False when there was no line at all.
    return !first;
}
