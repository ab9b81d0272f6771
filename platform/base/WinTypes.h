// The Win32 base types, values and macros the system is written against.
#pragma once

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using BOOL = int;
using UCHAR = unsigned char;
using CHAR = char;
using WCHAR = char16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using COLORREF = DWORD;

using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using TCHAR = char;

#ifndef TRUE
// A BOOL is an int and any nonzero value means true, so compare with FALSE and not with TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define CALLBACK
#define WINAPI

// Handles are opaque: distinct pointer types to incomplete structures, NULL for none.
#define TARVIK_DECLARE_HANDLE(name) \
    struct name##__;                \
    using name = name##__*
// Gives struct HWND__ and HWND as a pointer to it, so an HDC passed for an HWND does not compile.
TARVIK_DECLARE_HANDLE(HWND);
TARVIK_DECLARE_HANDLE(HDC);
TARVIK_DECLARE_HANDLE(HBITMAP);
TARVIK_DECLARE_HANDLE(HICON);
TARVIK_DECLARE_HANDLE(HFONT);
TARVIK_DECLARE_HANDLE(HPEN);
TARVIK_DECLARE_HANDLE(HBRUSH);
TARVIK_DECLARE_HANDLE(HRGN);
TARVIK_DECLARE_HANDLE(HMENU);
TARVIK_DECLARE_HANDLE(HIMAGELIST);
TARVIK_DECLARE_HANDLE(HINSTANCE);
TARVIK_DECLARE_HANDLE(HCURSOR);
TARVIK_DECLARE_HANDLE(HRSRC);
#undef TARVIK_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;
using HGLOBAL = void*;

// The calls that take security attributes are only ever given NULL.
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// All bits set and therefore not NULL; a null test alone does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

// By Win32 convention right and bottom lie just outside the area: left 10 and right 30 make a
// width of 20.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// 64-bit values as the stream and timer calls pass them; only QuadPart is ever used.
struct LARGE_INTEGER {
    // Signed, so that a seek can move backwards.
    LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Red sits in the lowest byte: RGB(0x11, 0x22, 0x33) is 0x332211.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
// The mask drops the top byte, so whatever it holds does not reach the result.
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (static_cast<WORD>(high) << 8));
}
// The halves are widened to DWORD first, because a WORD promotes to int and shifting 0x8000 by 16
// would not fit one. A high half of 0x8000 or more gives a negative result.
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Takes bits 16 to 31, not the upper half of a 64-bit value.
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(std::uintptr_t v) {
    return static_cast<BYTE>(v & 0xFF);
}
// Takes bits 8 to 15: 0x12345678 gives 0x56.
constexpr BYTE HIBYTE(std::uintptr_t v) {
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
// The LONG is sign-extended on 64-bit systems, so a high half of 0x8000 or more also sets the
// upper 32 bits; LOWORD and HIWORD ignore them.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(MAKELONG(low, high));
}
// Goes through DWORD so that, unlike in MAKELPARAM, the upper 32 bits stay zero.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
// Mouse points travel as two signed 16-bit halves.
constexpr int GET_X_LPARAM(LPARAM lp) {
    // The SHORT cast restores the sign: a low half of 0xFFFF is -1, not 65535.
    return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)));
}

// Carries a 16-bit id in a pointer that must not be dereferenced; test with IS_INTRESOURCE before
// reading it as a string.
#define MAKEINTRESOURCE(id) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))
// True for values below 0x10000, which includes NULL.
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)

// a * b / c with a 64-bit product, rounded to nearest; -1 when c is 0.
int MulDiv(int a, int b, int c);

// By Win32 convention this counts the terminator, leaving 259 characters for the path.
#define MAX_PATH 260
