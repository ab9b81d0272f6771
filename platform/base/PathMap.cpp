#include "platform/base/PathMap.h"

#include <algorithm>

#include "platform/base/Gbk.h"

namespace PathMap {

// The separators are swapped on the UTF-8 side, where 0x5C and 0x2F never occur inside a
// character, so a GBK trail byte 0x5C stays part of its character.
std::string ToNative(std::string_view windowsPath) {
    std::string native = Gbk::ToUtf8(windowsPath);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string ToWindows(std::string_view nativePath) {
    std::string utf8(nativePath);
    std::replace(utf8.begin(), utf8.end(), '/', '\\');
    return Gbk::FromUtf8(utf8);
}

}  // namespace PathMap
