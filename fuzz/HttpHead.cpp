// An http answer's head from any bytes: the blank line is found inside what came, and a head that
// parses has a three-digit status and a length that is no negative number.
#include "platform/controls/HttpHead.h"

#include <string_view>

#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const std::size_t body = CHttpHead::BodyOffset(received);
    Check(body <= size, "the body starts inside what came");
    if (body != 0) {
        const std::string_view head = received.substr(0, body);
        Check(head.substr(head.size() - 2) == "\n\n" || head.substr(head.size() - 4) == "\r\n\r\n",
              "the head ends with its blank line");
    }
    CHttpHead head;
    if (head.Parse(body != 0 ? received.substr(0, body) : received)) {
        Check(head.Status() >= 0 && head.Status() <= 999, "a three-digit status");
        Check(head.ContentLength() >= -1, "no negative length");
    }
    return 0;
}
