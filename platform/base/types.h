// The platform layer's own declarations of the handles, records and
// constants that the library passes to the platform: a Win32-like vocabulary
// for a program written against the original platform, implemented on Linux
// by this layer. Values are those the library's code passes and tests.
// Here the scalars, handles and geometry; by subject in the headers it
// includes: messages and keys, windows (classes, cursors, colours, message
// boxes, the status bar, menus), and GDI's records (pixel formats, bitmaps,
// regions, text).
#pragma once

#include <cstdint>

namespace ziru::platform {

// ===== Scalar types ========================================================

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using ATOM = std::uint16_t;
// Message parameters are pointer-sized, so that a message can carry an
// address (SB_SETPARTS passes the address of its edge table) on a 64-bit
// machine; every value the library puts in them fits 32 bits as well.
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window's long values (its procedure, its user data): pointer-sized.
using LONG_PTR = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
// Window-property values: a handle's value or a small number, 32 bits.
using HANDLE = std::uint32_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// ===== Handles =============================================================

// Every handle is a 32-bit value; 0 means none. Distinct types keep a window
// from being passed where a bitmap is expected.
#define ZIRU_HANDLE(Name)                                               \
    struct Name {                                                       \
        std::uint32_t value = 0;                                        \
        constexpr Name() = default;                                     \
        constexpr explicit Name(std::uint32_t v) : value(v) {}          \
        constexpr explicit operator bool() const { return value != 0; } \
        friend constexpr bool operator==(Name, Name) = default;         \
    }
ZIRU_HANDLE(HWND);
ZIRU_HANDLE(HDC);
ZIRU_HANDLE(HGLRC);
ZIRU_HANDLE(HINSTANCE);
ZIRU_HANDLE(HMENU);
ZIRU_HANDLE(HICON);
ZIRU_HANDLE(HCURSOR);
ZIRU_HANDLE(HBRUSH);
ZIRU_HANDLE(HBITMAP);
ZIRU_HANDLE(HPALETTE);
ZIRU_HANDLE(HRGN);
ZIRU_HANDLE(HGDIOBJ);
ZIRU_HANDLE(HGLOBAL);
ZIRU_HANDLE(HFONT);
#undef ZIRU_HANDLE

// Any GDI object handle converts to HGDIOBJ and back (SelectObject,
// DeleteObject, GetObjectA take any of them).
template <typename H>
constexpr HGDIOBJ AsObject(H h) {
    return HGDIOBJ(h.value);
}
template <typename H>
constexpr H FromObject(HGDIOBJ h) {
    return H(h.value);
}

// ===== Geometry ============================================================

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

// Half-open: right and bottom lie just outside.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

}  // namespace ziru::platform

#include "platform/base/gdi_types.h"
#include "platform/base/message_types.h"
#include "platform/base/window_types.h"
