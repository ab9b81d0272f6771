/*
 * Edits and searches GBK text held as bytes in one std::string. Searches, case changes and
 * replacements move on by Gbk::CharLength and test the first byte of a character, while slicing,
 * Insert and Delete count plain bytes and can cut a pair in half. Slicing and Insert clamp bad
 * counts and positions instead of refusing them. Formatting goes through FormatV, and writing
 * through GetBuffer must end with ReleaseBuffer, which sets the length again.
 */
#include "platform/base/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/Gbk.h"

namespace {

// Compares directly instead of calling isspace, which depends on the locale and may not be given
// the negative values GBK bytes have as plain char.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// With low 0 and high 5, 9 becomes 5 and -2 becomes 0. The callers pass a high of at least 0.
int Clamp(int v, int low, int high) {
    return std::max(low, std::min(v, high));
}

}  // namespace

// Grows the text but never shrinks it. The added bytes are NUL, so ReleaseBuffer(-1) can find
// where the caller stopped writing; until then GetLength counts them too.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        m_str.resize(static_cast<std::size_t>(minLength));
    }
    return m_str.data();
}

// Unlike GetBuffer this also shortens the text; a negative length empties it.
char* CString::GetBufferSetLength(int length) {
    m_str.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        newLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
    }
    // Can only shorten: a length beyond the current one leaves the text as it is.
    m_str.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

// Formats twice, first to measure and then to write. The result replaces m_str last, so an
// argument may point into this string's own text. A format that fails leaves the string empty.
void CString::FormatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // One byte more than the text, because vsnprintf also writes a terminator; the resize below
    // drops it.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    m_str = std::move(out);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    // A separate string keeps the old text readable as an argument, and a failed format appends
    // nothing.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_str += tail.m_str;
}

CString CString::Left(int count) const {
    return CString(m_str.substr(0, static_cast<std::size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// first must be clamped before count, whose limit depends on it. On "abcdef", Mid(4, 5) cuts count
// to 2 and gives "ef"; Mid(9, 1) gives "".
CString CString::Mid(int first, int count) const {
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    count = Clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - static_cast<std::size_t>(count)));
}

// Walks from byte 0 even for a later start, since character boundaries are known only from the
// front. A start inside a pair takes effect at the next character.
int CString::Find(char ch, int start) const {
    if (start < 0) {
        return -1;
    }
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (static_cast<int>(i) >= start && m_str[i] == ch) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (sub == nullptr || start < 0) {
        return -1;
    }
    std::size_t n = std::strlen(sub);
    for (std::size_t i = 0; i + n <= m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (static_cast<int>(i) >= start && m_str.compare(i, n, sub) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Goes forward and keeps the last hit, because a byte met from the end could be a trail byte.
int CString::ReverseFind(char ch) const {
    int found = -1;
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (m_str[i] == ch) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

int CString::FindOneOf(const char* chars) const {
    if (chars == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        // strchr also matches the terminator of chars, so a NUL inside the text would count as
        // found without the first test.
        if (m_str[i] != '\0' && std::strchr(chars, m_str[i]) != nullptr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i])) {
        ++i;
    }
    m_str.erase(0, i);
    return *this;
}

// Trail bytes are 0x40 or above, so a trailing blank or ASCII character is never half of a pair;
// a named character is checked against the character boundaries.
CString& CString::TrimRight() {
    while (!m_str.empty() && IsSpace(m_str.back())) {
        m_str.pop_back();
    }
    return *this;
}

CString& CString::Trim(char ch) {
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::TrimLeft(char ch) {
    std::size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch) {
        ++i;
    }
    m_str.erase(0, i);
    return *this;
}

// keep is the end of the last character that is not ch. For the bytes 0x81 0x5C 0x5C and a
// backslash (0x5C), the pair sets keep to 2 and only the last byte goes.
CString& CString::TrimRight(char ch) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (m_str[i] != ch || Gbk::CharLength(m_str, i) != 1) {
            keep = i + Gbk::CharLength(m_str, i);
        }
    }
    m_str.resize(keep);
    return *this;
}

// Trail bytes can have the values of ASCII letters; changing one would turn the pair into another
// character.
CString& CString::MakeUpper() {
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (m_str[i] >= 'a' && m_str[i] <= 'z') {
            m_str[i] = static_cast<char>(m_str[i] - 'a' + 'A');
        }
    }
    return *this;
}

CString& CString::MakeLower() {
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (m_str[i] >= 'A' && m_str[i] <= 'Z') {
            m_str[i] = static_cast<char>(m_str[i] - 'A' + 'a');
        }
    }
    return *this;
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (std::size_t i = 0; i < m_str.size(); i += Gbk::CharLength(m_str, i)) {
        if (m_str[i] == from) {
            m_str[i] = to;
            ++count;
        }
    }
    return count;
}

// Builds a new string, so inserted text is not searched again: replacing "a" by "aa" in "aa" gives
// "aaaa" and returns 2. A NULL to deletes the matches.
int CString::Replace(const char* from, const char* to) {
    if (from == nullptr || *from == '\0') {
        return 0;
    }
    std::string with = to != nullptr ? to : "";
    std::size_t n = std::strlen(from);
    std::string out;
    int count = 0;
    std::size_t i = 0;
    while (i < m_str.size()) {
        if (m_str.compare(i, n, from) == 0) {
            out += with;
            i += n;
            ++count;
        } else {
            std::size_t len = Gbk::CharLength(m_str, i);
            out.append(m_str, i, len);
            i += len;
        }
    }
    m_str = std::move(out);
    return count;
}

// A pair is copied whole, so ch goes only where it is a character by itself.
int CString::Remove(char ch) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < m_str.size();) {
        std::size_t len = Gbk::CharLength(m_str, i);
        if (len == 1 && m_str[i] == ch) {
            ++count;
        } else {
            out.append(m_str, i, len);
        }
        i += len;
    }
    m_str = std::move(out);
    return count;
}

// An index past the end appends and a negative one inserts at the front. Returns the new length,
// also when s is NULL.
int CString::Insert(int index, const char* s) {
    if (s != nullptr) {
        m_str.insert(static_cast<std::size_t>(Clamp(index, 0, GetLength())), s);
    }
    return GetLength();
}

// An index outside the text changes nothing, but a count past the end is cut: Delete(4, 9) on
// "abcdef" leaves "abcd".
int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0) {
        m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

// NULL compares as "". The comparison stops at the first NUL, whatever GetLength says.
int CString::Compare(const char* s) const {
    return std::strcmp(m_str.c_str(), s != nullptr ? s : "");
}

// Folds copies to lower case, so '_' (0x5F) sorts before the letters.
int CString::CompareNoCase(const char* s) const {
    CString a(*this);
    CString b(s);
    return a.MakeLower().Compare(b.MakeLower());
}
