// An HTML page of any bytes, with its Content-Type from the input's first line: its text stays
// within its bound and its lines hold no line breaks, its title is one line, and its image's
// address holds nothing a request could not carry.
#include "platform/controls/HtmlPage.h"

#include <string>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string type = input.Line();
    const CHtmlPage page = CHtmlPage::Read(input.Rest(), type, "http://h/a/page.html");
    Check(page.Text().GetLength() <= 4096, "the text stays within its bound");
    const std::string& title = page.Title().str();
    Check(title.find_first_of("\r\n") == std::string::npos, "the title is one line");
    const std::string& text = page.Text().str();
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        Check(at > 0 && text[at - 1] == '\r', "lines end with CR LF");
    }
    for (const char c : page.FirstImage()) {
        const auto u = static_cast<unsigned char>(c);
        Check(u > 0x20 && u < 0x7F, "the image's address holds no blank, control or other byte");
    }
    return 0;
}
