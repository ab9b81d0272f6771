// Taking a record out of a received body. The length is the one the header announced and the body
// holds exactly that many bytes; a record comes out only when the length fits it, as a host-order copy,
// so the shared body is never changed and nothing past the length is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

// A fixed-size record from the front of a body at least its size, the rest ignored: a server that
// appends a field must not silence the client. Nothing for a missing or shorter body. Records of
// variable size (chat, resume request) specialise it beside their declaration.
template <typename Record>
std::optional<Record> ReadBody(std::int64_t nLength, const void* pBody) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (pBody == nullptr || nLength < Record::GetSize()) {
        return std::nullopt;
    }
    Record record;
    std::memcpy(&record, pBody, sizeof(record));
    record.ToHostOrder();
    return record;
}

// Records back to back: the length must be a whole number of them, at most nMaxCount. An empty body
// holds none; a missing body with a length, a remainder or too many records give nothing.
template <typename Record>
std::optional<std::vector<Record>> ReadRecords(std::int64_t nLength, const void* pBody, int nMaxCount) {
    static_assert(std::is_trivially_copyable_v<Record>);
    constexpr std::int64_t size = Record::GetSize();
    if (nLength < 0 || nLength % size != 0 || nLength / size > nMaxCount ||
        (pBody == nullptr && nLength != 0)) {
        return std::nullopt;
    }
    std::vector<Record> records(static_cast<std::size_t>(nLength / size));
    const auto* p = static_cast<const unsigned char*>(pBody);
    for (Record& record : records) {
        std::memcpy(&record, p, sizeof(record));
        record.ToHostOrder();
        p += size;
    }
    return records;
}
