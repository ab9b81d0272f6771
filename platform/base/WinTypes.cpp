/*
 * Scales an int through 64 bits, returning -1 when the result does not fit.
 */
#include <cstdint>

#include "platform/base/WinTypes.h"

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Round half away from zero.
    std::int64_t half = (c < 0 ? -static_cast<std::int64_t>(c) : c) / 2;
    // MulDiv(-5, 1, 2): magnitude 5 + 1 = 6, 6 / 2 = 3, result -3.
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = (product < 0 ? -product : product) + half;
    std::int64_t q = magnitude / (c < 0 ? -static_cast<std::int64_t>(c) : c);
    q = negative ? -q : q;
    if (q > INT32_MAX || q < INT32_MIN) {
        return -1;
    }
    return static_cast<int>(q);
}
