// The status line and headers of an http answer, as the fetch reads them from what came so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CHttpHead {
public:
    // No answer's head is longer.
    static constexpr std::size_t kMaxHead = 64 * 1024;

    // Where the body starts in what came so far, after the blank line that ends the head (CR LF
    // CR LF, or LF LF); 0 while that line has not come.
    static std::size_t BodyOffset(std::string_view received);

    // The head up to its blank line. False for one that is no http answer: no "HTTP/" status
    // line with a three-digit code, or a Content-Length that is no number.
    bool Parse(std::string_view head);

    int Status() const { return m_nStatus; }
    const std::string& Location() const { return m_strLocation; }
    const std::string& Type() const { return m_strType; }
    // In lower case; empty without the header.
    const std::string& TransferEncoding() const { return m_strTransferEncoding; }
    // -1 without the header.
    long long ContentLength() const { return m_nContentLength; }

private:
    int m_nStatus = 0;
    std::string m_strLocation;
    std::string m_strType;
    std::string m_strTransferEncoding;
    long long m_nContentLength = -1;
};
