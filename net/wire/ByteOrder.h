// Between host order and the big-endian network order of the protocol. On a little-endian host each
// conversion is a byte swap, which is its own inverse: the same call turns a received field into host
// order and a host field into what goes out.
#pragma once

#include <arpa/inet.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

inline std::int16_t Swap16(std::int16_t v) {
    return static_cast<std::int16_t>(ntohs(static_cast<std::uint16_t>(v)));
}

inline std::int32_t Swap32(std::int32_t v) {
    return static_cast<std::int32_t>(ntohl(static_cast<std::uint32_t>(v)));
}

// A numeric field in place, by its width; an array element by element. Text fields are never
// converted, so a one-byte field does not compile.
template <typename T>
void SwapField(T& field) {
    if constexpr (std::is_array_v<T>) {
        for (auto& element : field) {
            SwapField(element);
        }
    } else {
        static_assert(std::is_integral_v<T> && (sizeof(T) == 2 || sizeof(T) == 4));
        if constexpr (sizeof(T) == 2) {
            field = static_cast<T>(Swap16(static_cast<std::int16_t>(field)));
        } else {
            field = static_cast<T>(Swap32(static_cast<std::int32_t>(field)));
        }
    }
}

template <typename... T>
void SwapFields(T&... fields) {
    (SwapField(fields), ...);
}

// A value in network order into a byte buffer that need not be aligned.
template <typename T>
void PutNetworkOrder(void* pTo, T value) {
    SwapField(value);
    std::memcpy(pTo, &value, sizeof(value));
}
