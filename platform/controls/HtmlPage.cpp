/*
 * Turns the bytes of an HTML page into a title, plain text and the address of its first image.
 * Read settles the charset first, from the Content-Type, then from a meta element, then from the
 * bytes themselves, and only then parses the page for its content. Walk goes through the libxml2
 * tree and fills a Reading, whose TextLines joins text across nodes. Inside the tree strings are
 * UTF-8; title and text become GBK at the end.
 */
#include "platform/controls/HtmlPage.h"

#include <iconv.h>
#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <memory>
#include <set>

#include "platform/base/Gbk.h"
#include "platform/controls/WebAddress.h"

namespace {

// More text than any strip shows; the rest is never drawn.
constexpr std::size_t kMaxText = 4096;

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Takes libxml2's error messages and discards them.
void Quiet(void*, const char*, ...) {}

// Returns an owning pointer that is null when libxml2 yields no document, so callers test it
// before use. Broken markup is recovered from where possible, and the parser may not touch the
// network.
Document Parse(const std::vector<std::uint8_t>& body, const char* charset) {
    xmlSetGenericErrorFunc(nullptr, Quiet);
    return Document(
        htmlReadMemory(reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), nullptr,
                       charset,
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        &xmlFreeDoc);
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Trimmed(const std::string& text) {
    // Quotes are trimmed along with blanks, so a charset written as "gbk" in quotes comes out
    // bare.
    const std::size_t begin = text.find_first_not_of(" \t\r\n\f\"'");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n\f\"'") - begin + 1);
}

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) {
        return "";
    }
    std::string text(reinterpret_cast<const char*>(value));
    // xmlGetProp hands back a copy that the caller must free, hence the std::string made first.
    xmlFree(value);
    return text;
}

bool Named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The charset parameter of a Content-Type value ("text/html; charset=gbk").
std::string CharsetOf(const std::string& contentType) {
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t begin = at + 8;
    // Without a further semicolon the count is a huge number, which substr cuts to the end of the
    // string. In "text/html; charset=gbk" begin is 19 and the result is "gbk".
    return Trimmed(lower.substr(begin, lower.find(';', begin) - begin));
}

// The charset a meta element of the page declares; the page is read byte for byte for it.
std::string DeclaredCharset(xmlNode* node) {
    for (; node != nullptr; node = node->next) {
        if (Named(node, "meta")) {
            std::string charset = Trimmed(Lower(Attribute(node, "charset")));
            if (charset.empty() && Lower(Trimmed(Attribute(node, "http-equiv"))) == "content-type") {
                charset = CharsetOf(Attribute(node, "content"));
            }
            if (!charset.empty()) {
                return charset;
            }
        }
        std::string inside = DeclaredCharset(node->children);
        if (!inside.empty()) {
            return inside;
        }
    }
    return "";
}

// The converter's name for a charset label; empty for one it does not know.
std::string ConverterName(const std::string& label) {
    static const std::set<std::string> kGbk = {
        "gb2312",    "gbk",   "x-gbk",       "csgb2312", "chinese", "gb_2312", "gb_2312-80",
        "iso-ir-58", "cp936", "windows-936", "ms936",    "euc-cn",  "gb18030", "csiso58gb231280"};
    static const std::set<std::string> kLatin = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",      "l1",
                                                 "us-ascii",   "ascii",     "cp1252",     "windows-1252"};
    if (kGbk.count(label) != 0) {
        // GB18030 covers the characters of GB2312 and GBK, so one converter serves the whole
        // family.
        return "GB18030";
    }
    if (kLatin.count(label) != 0) {
        // Windows-1252 agrees with Latin-1 except in 0x80 to 0x9F, where it has printable
        // characters in place of control codes; browsers read these labels the same way.
        return "WINDOWS-1252";
    }
    if (label == "utf8" || label == "utf-8" || label == "unicode-1-1-utf-8") {
        return "UTF-8";
    }
    // Only plain name characters reach iconv_open, which keeps out a slash and with it suffixes
    // such as "//IGNORE".
    if (label.empty() ||
        label.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.:") != std::string::npos) {
        return "";
    }
    // Opening a converter is the test of whether iconv knows the name; the probe is closed again
    // at once.
    iconv_t probe = iconv_open("UTF-8", label.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1)) {
        return "";
    }
    iconv_close(probe);
    return label;
}

// Strict check of the whole body: one bad sequence, or one cut off at the end, makes it false.
// Plain ASCII passes, and so does an empty body.
bool IsUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t more = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + more, which must lie inside the body before the
        // loop below reads it.
        if (i + more >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: C2 A0 starts as 2 and becomes (2 << 6) | 0x20 =
            // 0xA0.
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // The smallest code that needs this length. E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong; surrogates and codes past 0x10FFFF are refused too.
        const std::uint32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += more + 1;
    }
    return true;
}

bool IsBlock(const xmlNode* node) {
    static const std::set<std::string> kBlocks = {
        "address", "article", "aside",  "blockquote", "body", "center", "dd", "div",
        "dl",      "dt",      "footer", "form",       "h1",   "h2",     "h3", "h4",
        "h5",      "h6",      "header", "hr",         "li",   "nav",    "ol", "p",
        "pre",     "section", "table",  "td",         "th",   "tr",     "ul", "caption"};
    return kBlocks.count(Lower(reinterpret_cast<const char*>(node->name))) != 0;
}

bool IsDropped(const xmlNode* node) {
    return Named(node, "script") || Named(node, "style") || Named(node, "template");
}

// Text run together as a browser shows it: blanks (the no-break space too) as one space, a line
// per block.
class TextLines {
public:
    // Takes UTF-8 and may be called once per text node. The pending blank outlives the call, so "a
    // " followed by " b" gives "a b".
    void Add(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The no-break space is the two bytes C2 A0 in UTF-8, so the second one is skipped as
            // well.
            const bool nbsp =
                c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0;
            if (nbsp || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                m_bBlank = true;
                i += nbsp ? 1 : 0;
                continue;
            }
            // A blank is written only once a visible character follows it, so lines have no blanks
            // at either end.
            if (m_bBlank && !m_line.empty()) {
                m_line += ' ';
            }
            m_bBlank = false;
            m_line += text[i];
        }
    }
    // Empty lines are not stored, so nested or adjacent blocks leave no gaps between lines.
    void Break() {
        if (!m_line.empty()) {
            m_lines.push_back(m_line);
        }
        m_line.clear();
        m_bBlank = false;
    }
    std::string Joined(const char* separator) {
        // Closes the line still being built, which would otherwise be missing from the result.
        Break();
        std::string all;
        for (const std::string& line : m_lines) {
            all += all.empty() ? "" : separator;
            all += line;
        }
        return all;
    }

private:
    std::vector<std::string> m_lines;
    std::string m_line;
    bool m_bBlank = false;
};

// The text of all descendants run together on one line, since nothing breaks it before Joined.
std::string TextOf(xmlNode* node) {
    TextLines text;
    xmlChar* content = xmlNodeGetContent(node);
    if (content != nullptr) {
        text.Add(reinterpret_cast<const char*>(content));
        xmlFree(content);
    }
    return text.Joined(" ");
}

struct Reading {
    std::string url;
    std::string title;
    std::string image;
    bool bTitled = false;
    TextLines text;
};

// Visits a node, its following siblings and, by recursion, their children, in document order.
// Comments and other nodes that are neither text nor elements are passed over.
void Walk(xmlNode* node, Reading& reading) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) {
                reading.text.Add(reinterpret_cast<const char*>(node->content));
            }
            continue;
        }
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (Named(node, "title")) {
            // The first title counts even when it is empty, and no title's text gets into the page
            // text.
            if (!reading.bTitled) {
                reading.bTitled = true;
                reading.title = TextOf(node);
            }
            continue;
        }
        if (Named(node, "head")) {
            Walk(node->children, reading);  // for its title only
            continue;
        }
        if (IsDropped(node)) {
            continue;
        }
        // An image without a src does not count, so the search goes on to the next one.
        if (Named(node, "img") && reading.image.empty()) {
            const std::string src = Trimmed(Attribute(node, "src"));
            if (!src.empty()) {
                reading.image = CWebAddress::Resolve(reading.url, src);
            }
        }
        const bool block = IsBlock(node);
        if (block || Named(node, "br")) {
            // A block breaks the line before and after its content, a br only once:
            // "a<br>b<p>c</p>d" gives four lines.
            reading.text.Break();
        }
        Walk(node->children, reading);
        if (block) {
            reading.text.Break();
        }
    }
}

}  // namespace

bool CHtmlPage::IsHtml(const std::string& contentType) {
    // Parameters after the semicolon are cut off before comparing. A missing type counts as HTML.
    const std::string type = Trimmed(Lower(contentType.substr(0, contentType.find(';'))));
    return type.empty() || type == "text/html" || type == "application/xhtml+xml";
}

CHtmlPage CHtmlPage::Read(const std::vector<std::uint8_t>& body, const std::string& contentType,
                          const std::string& url) {
    CHtmlPage page;
    if (body.empty()) {
        return page;
    }
    // A label that ConverterName does not know gives an empty name too, so it falls through to the
    // next source just as a missing one does.
    std::string charset = ConverterName(CharsetOf(contentType));
    if (charset.empty()) {
        // In ISO-8859-1 every byte is a character, so this first parse can find an ASCII meta
        // element before the real charset is known.
        const Document bytewise = Parse(body, "ISO-8859-1");
        if (bytewise) {
            charset = ConverterName(DeclaredCharset(xmlDocGetRootElement(bytewise.get())));
        }
    }
    if (charset.empty()) {
        // Text in a Chinese charset rarely forms valid UTF-8 throughout, so a body that passes is
        // taken as UTF-8 and the rest as GB18030.
        charset = IsUtf8(body) ? "UTF-8" : "GB18030";
    }
    // Set before the parse, so the charset is reported even when no document comes out.
    page.m_strCharset = charset;
    const Document document = Parse(body, charset.c_str());
    if (!document) {
        return page;
    }
    Reading reading;
    reading.url = url;
    Walk(xmlDocGetRootElement(document.get()), reading);
    page.m_strTitle = Gbk::FromUtf8(reading.title);
    std::string text = Gbk::FromUtf8(reading.text.Joined("\r\n"));
    // The limit applies after conversion, so it measures the GBK text, line breaks included, and
    // not the UTF-8.
    text.resize(Gbk::CutLength(text, kMaxText));
    page.m_strText = text;
    page.m_strFirstImage = reading.image;
    return page;
}
