/// @file
/// The platform layer's own declarations of the handles, records and
/// constants that the library passes to the platform: a Win32-like vocabulary
/// for a program written against the original platform, implemented on Linux
/// by this layer. Values are those the library's code passes and tests.
/// Here the scalars, handles and geometry; by subject in the headers it
/// includes: messages and keys, windows (classes, cursors, colours, message
/// boxes, the status bar, menus), and GDI's records (pixel formats, bitmaps,
/// regions, text).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// ===== Scalar types ========================================================

/// 8 bits, unsigned.
using BYTE = std::uint8_t;
/// 16 bits, unsigned.
using WORD = std::uint16_t;
/// 32 bits, unsigned.
using DWORD = std::uint32_t;
/// 32 bits, unsigned.
using UINT = std::uint32_t;
/// 32 bits, signed.
using LONG = std::int32_t;
/// A 32-bit truth value: 0 false, anything else true (TRUE is 1).
using BOOL = std::int32_t;
/// A window class's number.
using ATOM = std::uint16_t;
/// A 64-bit signed integer.
using LONGLONG = std::int64_t;
/// A message's first parameter. Message parameters are pointer-sized, so
/// that a message can carry an address (SB_SETPARTS passes the address of
/// its edge table) on a 64-bit machine; every value the library puts in them
/// fits 32 bits as well.
using WPARAM = std::intptr_t;
/// A message's second parameter, pointer-sized.
using LPARAM = std::intptr_t;
/// A window procedure's result, pointer-sized.
using LRESULT = std::intptr_t;
/// A window's long values (its procedure, its user data): pointer-sized.
using LONG_PTR = std::intptr_t;
/// A colour, 0x00BBGGRR.
using COLORREF = std::uint32_t;  // 0x00BBGGRR
/// A window property's value: a handle's value or a small number, 32 bits.
using HANDLE = std::uint32_t;

/// @name Boolean values
/// @{
inline constexpr BOOL FALSE = 0;  ///< Boolean values.
inline constexpr BOOL TRUE = 1;
/// @}
/// A wait without end (Sleep()).
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

// ===== Handles =============================================================

/// Every handle is a 32-bit value; 0 means none. Distinct types keep a
/// window from being passed where a device context is expected, as the
/// original platform's strict handle types do, while a handle is used as
/// programs written for it use one: NULL, 0 and nullptr make and compare
/// with the null handle, a handle stands in a condition, and a number
/// becomes a handle only by an explicit cast ((HBRUSH)(COLOR_WINDOW + 1)).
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

/// A handle type of its own (ZIRU_HANDLE_MEMBERS).
#define ZIRU_HANDLE(Name)          \
    struct Name {                  \
        ZIRU_HANDLE_MEMBERS(Name); \
    }
/// Any GDI object (AsObject(), FromObject()); every GDI handle converts to
/// it where one is expected, and back by an explicit cast.
ZIRU_HANDLE(HGDIOBJ);
/// A window.
ZIRU_HANDLE(HWND);
/// An OpenGL rendering context.
ZIRU_HANDLE(HGLRC);
/// A module (the program).
ZIRU_HANDLE(HINSTANCE);
/// A menu; for a child window, its control id.
ZIRU_HANDLE(HMENU);
/// An icon.
ZIRU_HANDLE(HICON);
/// A cursor.
ZIRU_HANDLE(HCURSOR);
/// A movable global memory block.
ZIRU_HANDLE(HGLOBAL);

/// A GDI object's handle type: GDI's objects (and its device contexts,
/// which DeleteObject() also takes) become an HGDIOBJ wherever one is
/// expected, and an HGDIOBJ becomes one of them by an explicit cast:
/// (HFONT)SelectObject(dc, font).
#define ZIRU_GDI_HANDLE(Name)                                         \
    struct Name {                                                     \
        ZIRU_HANDLE_MEMBERS(Name);                                    \
        constexpr explicit Name(HGDIOBJ o) : value(o.value) {}        \
        constexpr operator HGDIOBJ() const { return HGDIOBJ(value); } \
    }
/// A device context: a window's surface, the screen or a memory context.
ZIRU_GDI_HANDLE(HDC);
/// A brush.
ZIRU_GDI_HANDLE(HBRUSH);
/// A bitmap (a DIB section).
ZIRU_GDI_HANDLE(HBITMAP);
/// A logical palette.
ZIRU_GDI_HANDLE(HPALETTE);
/// A region.
ZIRU_GDI_HANDLE(HRGN);
/// A font.
ZIRU_GDI_HANDLE(HFONT);
#undef ZIRU_GDI_HANDLE
#undef ZIRU_HANDLE
#undef ZIRU_HANDLE_MEMBERS

/// The module handle by its other name.
using HMODULE = HINSTANCE;

/// Any GDI object handle as an HGDIOBJ, for SelectObject(), DeleteObject()
/// and GetObjectA(), which take any of them.
/// @tparam H  a handle type (HBITMAP, HPALETTE, HRGN, HBRUSH, HFONT).
/// @param h   the handle.
/// @return the same value as an HGDIOBJ.
template <typename H>
constexpr HGDIOBJ AsObject(H h) {
    return HGDIOBJ(h.value);
}
/// An HGDIOBJ as a GDI object handle of a given type (what SelectObject()
/// returns).
/// @tparam H  the handle type.
/// @param h   the object.
/// @return the same value as an H.
template <typename H>
constexpr H FromObject(HGDIOBJ h) {
    return H(h.value);
}

// ===== Geometry ============================================================

/// A point, in pixels.
struct POINT {
    LONG x = 0;  ///< x, rightwards.
    LONG y = 0;  ///< y, downwards.
};

/// A rectangle, in pixels; half-open: right and bottom lie just outside.
struct RECT {
    LONG left = 0;    ///< The left edge, inside.
    LONG top = 0;     ///< The top edge, inside.
    LONG right = 0;   ///< The right edge, just outside.
    LONG bottom = 0;  ///< The bottom edge, just outside.
};

/// A size, in pixels.
struct SIZE {
    LONG cx = 0;  ///< The width.
    LONG cy = 0;  ///< The height.
};

/// A 64-bit count in one piece or as its two halves
/// (QueryPerformanceCounter()).
union LARGE_INTEGER {
    struct {
        DWORD LowPart;  ///< The low 32 bits.
        LONG HighPart;  ///< The high 32 bits.
    };
    /// The same halves, by name.
    struct {
        DWORD LowPart;  ///< The low 32 bits.
        LONG HighPart;  ///< The high 32 bits.
    } u;
    LONGLONG QuadPart;  ///< The whole count.
};
static_assert(sizeof(LARGE_INTEGER) == 8);

}  // namespace ziru::platform

#pragma GCC visibility pop

#include "platform/base/gdi_types.h"
#include "platform/base/message_types.h"
#include "platform/base/window_types.h"
