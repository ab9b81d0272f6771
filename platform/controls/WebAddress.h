// An http address as the browser stand-in fetches it: the host to connect to, the port and the
// request target. Only plain http is taken; the browser shows anything else as an address.
#pragma once

#include <string>

class CWebAddress {
public:
    // An absolute http address (the scheme in any case); false for another scheme, no host, a
    // host with characters no host name has, or a port outside 1 to 65535. User information
    // before the host is dropped, never sent. Bytes a URL may not hold are escaped first.
    static bool Parse(const std::string& url, CWebAddress& out);
    // The reference (a redirect's Location, an image's src) against the absolute address it came
    // from, escaped; empty when the two make no address.
    static std::string Resolve(const std::string& base, const std::string& reference);
    // Without the blanks around it, tabs and line breaks inside, and the fragment (no server sees
    // it); every other byte a URL may not hold (controls, blanks, non-ASCII, '"', '<', a '%' that
    // starts no escape) as %XX.
    static std::string Escape(const std::string& url);

    // The name or address to look up (an IPv6 address without its brackets).
    const std::string& Host() const { return m_strHost; }
    unsigned short Port() const { return m_nPort; }
    // The Host header: the host as written, with the port when it is not 80.
    const std::string& Authority() const { return m_strAuthority; }
    // The path and query, "/" at least.
    const std::string& Target() const { return m_strTarget; }

private:
    std::string m_strHost;
    std::string m_strAuthority;
    unsigned short m_nPort = 80;
    std::string m_strTarget;
};
