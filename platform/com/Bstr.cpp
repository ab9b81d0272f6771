/*
 * Lays out each BSTR as one malloc block: byte count, UTF-16 units, terminator. The pointer handed
 * out is just past the count, and SysStringLen and SysFreeString step back through Header, so they
 * accept only pointers made here. _bstr_t owns one such block and copies it in full.
 */
#include "platform/com/Bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/base/Gbk.h"

namespace {

// The byte length sits in the 4 bytes before the characters.
std::uint32_t* Header(BSTR text) {
    return reinterpret_cast<std::uint32_t*>(text) - 1;
}

}  // namespace

// Length 2 takes 4 + 4 + 2 = 10 bytes and stores a count of 4. A NULL text gives zeroed
// characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    void* block = std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR));
    if (block == nullptr) {
        return nullptr;
    }
    *static_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(bytes);
    auto* chars = reinterpret_cast<BSTR>(static_cast<std::uint32_t*>(block) + 1);
    if (text != nullptr) {
        std::memcpy(chars, text, bytes);
    } else {
        std::memset(chars, 0, bytes);
    }
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<UINT>(std::u16string_view(text).size()));
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        std::free(Header(text));
    }
}

UINT SysStringLen(BSTR text) {
    return text != nullptr ? *Header(text) / sizeof(OLECHAR) : 0;
}

_bstr_t::_bstr_t(const char* gbk) {
    if (gbk != nullptr) {
        std::u16string text = Gbk::ToUtf16(gbk);
        m_bstr = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
}

_bstr_t::_bstr_t(const OLECHAR* text) : m_bstr(SysAllocString(text)) {}

_bstr_t::_bstr_t(const _bstr_t& other) : m_bstr(other.copy()) {}

_bstr_t& _bstr_t::operator=(const _bstr_t& other) {
    // The old block is freed before the copy, so assigning an object to itself would otherwise
    // read freed memory.
    if (this != &other) {
        SysFreeString(m_bstr);
        m_bstr = other.copy();
        m_gbk.clear();
    }
    return *this;
}

_bstr_t::~_bstr_t() {
    SysFreeString(m_bstr);
}

// The pointer leads into m_gbk and holds until the next conversion, assignment or destruction of
// this object.
_bstr_t::operator const char*() const {
    m_gbk = Gbk::FromUtf16(std::u16string_view(m_bstr != nullptr ? m_bstr : u"", length()));
    return m_gbk.c_str();
}
