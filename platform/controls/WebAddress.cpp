/*
 * Turns address text into the parts a request needs, and joins references to the address they came
 * from. Both Parse and Resolve first pass their text through Escape, so the later steps see only
 * bytes a URL may hold and no fragment. Parse then cuts out the authority, host, port and target
 * by position, while Resolve leaves the joining to libxml2. Nothing is shared between calls.
 */
#include "platform/controls/WebAddress.h"

#include <libxml/uri.h>
#include <libxml/xmlmemory.h>

#include <cctype>
#include <cstring>

namespace {

// The cast matters: a negative char passed to the ctype functions is undefined.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A '%' passes here, so Escape has to judge it before asking. The range test also keeps out a zero
// byte, which strchr would find as the string's own end.
bool MayStand(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && std::strchr("\"<>\\^`{|}", c) == nullptr;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool IsHostName(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.' && c != '_') {
            return false;
        }
    }
    return true;
}

bool IsIpv6Literal(const std::string& inside) {
    if (inside.empty()) {
        return false;
    }
    for (char c : inside) {
        if (!IsHex(c) && c != ':' && c != '.') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Escaping twice changes nothing, since a full %XX is kept; Resolve relies on this, and Parse can
// take its result.
std::string CWebAddress::Escape(const std::string& url) {
    std::size_t begin = 0;
    std::size_t end = url.size();
    while (begin < end && IsBlank(url[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(url[end - 1])) {
        --end;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = url[i];
        if (c == '#') {
            break;
        }
        if (c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        // The bound keeps both look-ahead characters inside the trimmed text. "%41" stays, while
        // "100%" becomes "100%25" and "%zz" becomes "%25zz".
        const bool escape =
            c == '%' ? !(i + 2 < end && IsHex(url[i + 1]) && IsHex(url[i + 2])) : !MayStand(c);
        if (escape) {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            // The high four bits come first: byte 0xE4 gives "%E4".
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// Writes to out only after the last check, so a false result leaves it as it was.
bool CWebAddress::Parse(const std::string& url, CWebAddress& out) {
    const std::string escaped = Escape(url);
    static constexpr char kScheme[] = "http://";
    constexpr std::size_t kSchemeLength = sizeof kScheme - 1;
    if (Lower(escaped.substr(0, kSchemeLength)) != kScheme) {
        return false;
    }
    // The search starts behind the scheme to pass over its own slashes. When nothing is found, the
    // count below is huge and substr stops at the end of the text.
    const std::size_t authorityEnd = escaped.find_first_of("/?", kSchemeLength);
    std::string authority = escaped.substr(kSchemeLength, authorityEnd - kSchemeLength);
    // The last '@' counts: "a@b@host" leaves "host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        authority.erase(0, at + 1);
    }
    std::string host = authority;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) {
            return false;
        }
        // Taken before host is overwritten. "[::1]:8080" gives rest ":8080", host "::1" and port
        // "8080".
        const std::string rest = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!IsIpv6Literal(host) || (!rest.empty() && rest.front() != ':')) {
            return false;
        }
        port = rest.empty() ? "" : rest.substr(1);
    } else {
        // The first colon splits, so "h:80:90" leaves port "80:90", which fails the digit test,
        // and an IPv6 address without brackets leaves no valid host.
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host.erase(colon);
        }
        if (!IsHostName(host)) {
            return false;
        }
    }
    long number = 80;
    if (!port.empty()) {
        // At most five digits, so stol cannot overflow or throw. An empty port, as in "host:",
        // keeps 80.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        number = std::stol(port);
    }
    if (number < 1 || number > 65535) {
        return false;
    }
    out.m_strHost = host;
    out.m_nPort = static_cast<unsigned short>(number);
    // Only a bracketed literal can still hold a colon here, so it gets its brackets back: "::1"
    // with port 8080 gives "[::1]:8080".
    out.m_strAuthority = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (out.m_nPort != 80) {
        out.m_strAuthority += ":" + std::to_string(number);
    }
    out.m_strTarget = authorityEnd == std::string::npos ? "/" : escaped.substr(authorityEnd);
    if (out.m_strTarget.front() == '?') {
        out.m_strTarget.insert(0, "/");
    }
    return true;
}

std::string CWebAddress::Resolve(const std::string& base, const std::string& reference) {
    // The escaped temporaries live until the call has returned. The built string belongs to this
    // method and is freed once it is copied.
    xmlChar* built = xmlBuildURI(reinterpret_cast<const xmlChar*>(Escape(reference).c_str()),
                                 reinterpret_cast<const xmlChar*>(Escape(base).c_str()));
    if (built == nullptr) {
        return "";
    }
    // The builder gives some parts back unescaped; and without a base it could read, the reference
    // alone, which is no address.
    const std::string resolved = Escape(reinterpret_cast<const char*>(built));
    xmlFree(built);
    const std::size_t colon = resolved.find(':');
    // The first character no scheme may hold must be the first colon itself: "a/b:c" stops at the
    // slash and gives "". Any scheme passes, so the limit to http is left to Parse.
    const bool absolute =
        colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(resolved[0])) &&
        resolved.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") ==
            colon;
    return absolute ? resolved : "";
}
