/*
 * Converts between the text of transport lines and the values they carry. Split cuts a line into
 * fields, ReadArguments turns tokens of the form tag:value into variants, and Token writes a
 * variant back in the same form. The reading functions refuse malformed input as a whole instead
 * of returning the part they understood.
 */
#include "platform/com/TransportLine.h"

#include <charconv>
#include <cstdio>

#include "platform/com/HexDigit.h"

namespace TransportLine {

namespace {

// Reads one token into arg but leaves out pointers to arg's own storage, which ReadArguments sets
// later.
bool ReadArgument(std::string_view token, Argument& arg) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = token.substr(0, colon);
    const std::string_view value = token.substr(colon + 1);
    if (tag == "i2" || tag == "pi2") {
        if (tag == "pi2" && value == "null") {
            arg.v.vt = VT_BYREF | VT_I2;
            arg.v.piVal = nullptr;
            // Tells a null pointer apart from one still to be set, so that ReadArguments leaves
            // piVal null.
            arg.bNull = true;
            return true;
        }
        auto n = Number(value, -32768, 32767);
        if (!n) {
            return false;
        }
        arg.nShort = static_cast<SHORT>(*n);
        arg.v.vt = static_cast<VARTYPE>(tag == "i2" ? VT_I2 : VT_BYREF | VT_I2);
        if (tag == "i2") {
            arg.v.iVal = arg.nShort;
        }
        return true;
    }
    if (tag == "i4") {
        auto n = Number(value, -2147483648LL, 2147483647LL);
        if (!n) {
            return false;
        }
        arg.v.vt = VT_I4;
        arg.v.lVal = static_cast<LONG>(*n);
        return true;
    }
    if (tag == "rec") {
        arg.v.vt = VT_RECORD;
        if (value == "null") {
            arg.v.pvRecord = nullptr;
            arg.v.cbRecord = 0;
            return true;
        }
        // Two digits make one byte, so "0AFF" gives 0x0A and 0xFF. The word "null" cannot be
        // mistaken for data, as n is no hex digit.
        if (value.empty() || value.size() % 2 != 0) {
            return false;
        }
        arg.bytes.resize(value.size() / 2);
        for (std::size_t i = 0; i < arg.bytes.size(); ++i) {
            const int high = HexDigit(value[2 * i]);
            const int low = HexDigit(value[2 * i + 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            arg.bytes[i] = static_cast<BYTE>(high << 4 | low);
        }
        arg.v.cbRecord = static_cast<ULONG>(arg.bytes.size());
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> Token(const VARIANT& v) {
    switch (v.vt) {
        case VT_I2:
            return "i2:" + std::to_string(v.iVal);
        case VT_I4:
            return "i4:" + std::to_string(v.lVal);
        case VT_BYREF | VT_I2:
            return v.piVal != nullptr ? "pi2:" + std::to_string(*v.piVal) : std::string("pi2:null");
        case VT_RECORD:
            return v.pvRecord != nullptr ? "rec:" + HexOf(v.pvRecord, v.cbRecord) : std::string("rec:null");
        // Other types have no form on the line, so the caller gets nullopt.
        default:
            return std::nullopt;
    }
}

bool ReadArguments(const std::vector<std::string_view>& tokens, std::vector<Argument>& args) {
    // The vector gets its full size at once. By-reference values will point into its elements, so
    // the caller must not copy the arguments elsewhere or resize the vector while using those
    // pointers.
    args.assign(tokens.size(), Argument{});
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!ReadArgument(tokens[i], args[i])) {
            args.clear();
            return false;
        }
    }
    // The pointers into the arguments, now that they stay where they are.
    for (Argument& a : args) {
        if (a.v.vt == (VT_BYREF | VT_I2) && !a.bNull) {
            a.v.piVal = &a.nShort;
        }
        if (a.v.vt == VT_RECORD && !a.bytes.empty()) {
            a.v.pvRecord = a.bytes.data();
        }
    }
    return true;
}

std::string HexOf(const void* bytes, std::size_t size) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(size * 2, '0');
    const auto* p = static_cast<const BYTE*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half comes first: 0x3C becomes "3C", the order ReadArgument expects.
        text[2 * i] = kDigits[p[i] >> 4];
        text[2 * i + 1] = kDigits[p[i] & 0xF];
    }
    return text;
}

std::string ErrorLine(HRESULT hr) {
    char text[24];
    // Eight digits with leading zeros, so E_FAIL gives "error 80004005". With the terminating zero
    // that takes 15 of the 24 characters.
    std::snprintf(text, sizeof text, "error %08X", static_cast<unsigned>(hr));
    return text;
}

// The fields are views into line, whose characters must outlive them.
std::optional<std::vector<std::string_view>> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t blank = line.find(' ', at);
        const std::string_view field =
            line.substr(at, blank == std::string_view::npos ? line.npos : blank - at);
        // Exactly one blank separates fields. An empty line, a blank at either end or two in a row
        // gives an empty field and refuses the line.
        if (field.empty()) {
            return std::nullopt;
        }
        fields.push_back(field);
        if (blank == std::string_view::npos) {
            return fields;
        }
        at = blank + 1;
    }
}

std::optional<long long> Number(std::string_view field, long long low, long long high) {
    long long value = 0;
    const char* end = field.data() + field.size();
    auto [at, error] = std::from_chars(field.data(), end, value);
    // The whole field must be the number: "12x" stops before the end, and from_chars takes neither
    // a leading blank nor a plus sign. Both limits are allowed values.
    if (field.empty() || error != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace TransportLine
