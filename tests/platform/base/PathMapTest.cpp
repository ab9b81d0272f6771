#include "platform/base/PathMap.h"

#include <gtest/gtest.h>

namespace {

TEST(PathMapping, BackslashGbkPathsBecomeNativeUtf8) {
    struct Case {
        const char* windows;
        const char* native;
    };
    const Case cases[] = {
        {"skin\\image\\1024\\frame.png", "skin/image/1024/frame.png"},
        {"\\home\\棋手\\记录\\a.wzr", reinterpret_cast<const char*>(u8"/home/棋手/记录/a.wzr")},
        // 誠 ends in the byte 0x5C: only the real separators turn into slashes.
        {"rec\\誠.wzr", reinterpret_cast<const char*>(u8"rec/誠.wzr")},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathMap::ToNative(c.windows), c.native);
        EXPECT_EQ(PathMap::ToWindows(c.native), c.windows);
    }
}

}  // namespace
