// An address and a reference of any bytes (split at the first LF): an address that parses has a
// host, a port and a target that start no second request line or header, and a resolved
// reference holds no blank or control byte.
#include "platform/controls/WebAddress.h"

#include <string>
#include <string_view>

#include "fuzz/Check.h"

namespace {

bool Clean(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\n');
    const std::string url(all.substr(0, split));
    const std::string reference(split == std::string_view::npos ? std::string_view{} : all.substr(split + 1));
    CWebAddress address;
    if (CWebAddress::Parse(url, address)) {
        Check(!address.Host().empty() && address.Port() != 0, "a host and a port");
        Check(Clean(address.Authority()) && Clean(address.Target()), "nothing a request cannot carry");
        Check(address.Target().front() == '/', "the target starts with its path");
        Check(Clean(CWebAddress::Resolve(url, reference)), "a resolved reference is escaped");
    }
    return 0;
}
