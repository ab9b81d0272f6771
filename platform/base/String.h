// CString: a GBK byte string. Lengths and positions are in bytes; searches and case changes step
// over double-byte characters, so a trail byte is never taken for an ASCII character.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CString {
public:
    CString() = default;
    // The NULL test is needed because std::string cannot be built from a null pointer.
    CString(const char* s) : m_str(s != nullptr ? s : "") {}
    // Takes exactly length bytes, NULs included, so s must have that many to read.
    CString(const char* s, int length)
        : m_str(s != nullptr && length > 0 ? std::string(s, length) : std::string()) {}
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
    CString(const std::string& s) : m_str(s) {}
    // The view needs no terminator, since its bytes are copied into m_str.
    CString(std::string_view s) : m_str(s) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // at() throws std::out_of_range at GetLength() and beyond; a negative index becomes a huge
    // unsigned one and throws as well.
    char GetAt(int i) const { return m_str.at(static_cast<std::size_t>(i)); }
    void SetAt(int i, char ch) { m_str.at(static_cast<std::size_t>(i)) = ch; }
    char operator[](int i) const { return GetAt(i); }
    // The pointer holds only until the string is changed or destroyed, so do not keep one taken
    // from a temporary.
    operator const char*() const { return m_str.c_str(); }
    // Use this for printf-style arguments, where the implicit conversion does not take place.
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    // A writable buffer of at least minLength bytes plus a terminator; ReleaseBuffer(-1) takes the
    // length up to the first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // The format is argument 2 for the attribute because the hidden this pointer is argument 1.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Becomes the program's string of that id; FALSE, leaving the string empty, when the string table
    // has no such string or an empty one. Defined by platform/res, which holds the string table.
    BOOL LoadString(UINT nID);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& MakeUpper();
    CString& MakeLower();
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    // Byte-wise, as strcmp; CompareNoCase folds ASCII letters only.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString& operator=(const char* s) {
        m_str = s != nullptr ? s : "";
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s != nullptr) {
            m_str += s;
        }
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }

    // Free functions, so that a plain const char* can also stand on the left.
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }
    // Compares all bytes, including those after a NUL, where the const char* form stops at the
    // first NUL.
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // An exact match for a literal. Without it the call would be ambiguous between converting the
    // literal to CString and this string to a pointer. NULL equals an empty string.
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    // Bytes order as unsigned values, so double-byte characters sort after ASCII.
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    // The size of this string is the length; no separate count has to be kept in step.
    std::string m_str;
};
