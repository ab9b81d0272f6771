// What the browser stand-in takes from an HTML page: its title, the address of its first image
// and its text. Nothing of the page runs: script and style are dropped with their content.
//
// The page is read in the charset its answer's Content-Type names, else in the one the page
// declares in a meta element, else as UTF-8 when it is valid UTF-8 and as GBK otherwise. The
// GB2312 and GBK names read as GB18030, which holds both, since pages labelled GB2312 use GBK's
// characters; Latin-1 reads as windows-1252. Entities are decoded; the text is kept as GBK, with
// '?' for what GBK lacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/String.h"

class CHtmlPage {
public:
    // Whether a Content-Type names an HTML page (no type at all counts as one).
    static bool IsHtml(const std::string& contentType);
    // url: the page's own address, against which its image's address is resolved.
    static CHtmlPage Read(const std::vector<std::uint8_t>& body, const std::string& contentType,
                          const std::string& url);

    // The first title, blanks run together.
    const CString& Title() const { return m_strTitle; }
    // The body's text, a line for every block and line break, blanks run together, empty lines
    // left out; lines end with CR LF.
    const CString& Text() const { return m_strText; }
    // The resolved address of the first img with a src, or empty.
    const std::string& FirstImage() const { return m_strFirstImage; }
    // The charset the page was read in, as given to the converter.
    const std::string& Charset() const { return m_strCharset; }

private:
    CString m_strTitle;
    CString m_strText;
    std::string m_strFirstImage;
    std::string m_strCharset;
};
