// The platform layer's own declarations of the handles, records and
// constants that the library passes to the platform: a Win32-like vocabulary
// for a program written against the original platform, implemented on Linux
// by this layer. Values are those the library's code passes and tests.
// Here the scalars, handles and geometry; by subject in the headers it
// includes: messages and keys, windows (classes, cursors, colours, message
// boxes, the status bar, menus), and GDI's records (pixel formats, bitmaps,
// regions, text).
#pragma once

#include <concepts>
#include <cstddef>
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
using LONGLONG = std::int64_t;
// Message parameters are pointer-sized, so that a message can carry an
// address (SB_SETPARTS passes the address of its edge table) on a 64-bit
// machine; every value the library puts in them fits 32 bits as well.
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
// Window-property values: a handle's value or a small number, 32 bits.
using HANDLE = std::uint32_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;
// A wait without end (Sleep).
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

// ===== Handles =============================================================

// Every handle is a 32-bit value; 0 means none. Distinct types keep a window
// from being passed where a device context is expected, as the original
// platform's strict handle types do, while a handle is used as programs
// written for it use one: NULL, 0 and nullptr make and compare with the
// null handle, a handle stands in a condition, and a number becomes a
// handle only by an explicit cast ((HBRUSH)(COLOR_WINDOW + 1)).
#define ZIRU_HANDLE_MEMBERS(Name)                                                  \
    std::uint32_t value = 0;                                                       \
    constexpr Name() = default;                                                    \
    constexpr Name(std::nullptr_t) {}                                              \
    /* A template, so that (Name)0 and (Name)NULL pick it over the null handle. */ \
    template <std::integral T>                                                     \
    constexpr explicit Name(T v) : value(static_cast<std::uint32_t>(v)) {}         \
    constexpr explicit operator bool() const {                                     \
        return value != 0;                                                         \
    }                                                                              \
    friend constexpr bool operator==(Name, Name) = default;                        \
    friend constexpr bool operator==(Name h, std::nullptr_t) {                     \
        return h.value == 0;                                                       \
    }

#define ZIRU_HANDLE(Name)          \
    struct Name {                  \
        ZIRU_HANDLE_MEMBERS(Name); \
    }
ZIRU_HANDLE(HGDIOBJ);
ZIRU_HANDLE(HWND);
ZIRU_HANDLE(HGLRC);
ZIRU_HANDLE(HINSTANCE);
ZIRU_HANDLE(HMENU);
ZIRU_HANDLE(HICON);
ZIRU_HANDLE(HCURSOR);
ZIRU_HANDLE(HGLOBAL);

// GDI's objects (and its device contexts, which DeleteObject also takes)
// become an HGDIOBJ wherever one is expected, and an HGDIOBJ becomes one of
// them by an explicit cast: (HFONT)SelectObject(dc, font).
#define ZIRU_GDI_HANDLE(Name)                                         \
    struct Name {                                                     \
        ZIRU_HANDLE_MEMBERS(Name);                                    \
        constexpr explicit Name(HGDIOBJ o) : value(o.value) {}        \
        constexpr operator HGDIOBJ() const { return HGDIOBJ(value); } \
    }
ZIRU_GDI_HANDLE(HDC);
ZIRU_GDI_HANDLE(HBRUSH);
ZIRU_GDI_HANDLE(HBITMAP);
ZIRU_GDI_HANDLE(HPALETTE);
ZIRU_GDI_HANDLE(HRGN);
ZIRU_GDI_HANDLE(HFONT);
#undef ZIRU_GDI_HANDLE
#undef ZIRU_HANDLE
#undef ZIRU_HANDLE_MEMBERS

// The module handle by its other name.
using HMODULE = HINSTANCE;

// Any GDI object handle as an HGDIOBJ and back, spelt out.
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

// A 64-bit count in one piece or as its two halves (QueryPerformanceCounter).
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
static_assert(sizeof(LARGE_INTEGER) == 8);

}  // namespace ziru::platform

#include "platform/base/gdi_types.h"
#include "platform/base/message_types.h"
#include "platform/base/window_types.h"
