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

// ===== Handles =============================================================

/// Every handle is a 32-bit value; 0 means none. Distinct types keep a window
/// from being passed where a bitmap is expected.
#define ZIRU_HANDLE(Name)                                               \
    struct Name {                                                       \
        std::uint32_t value = 0;                                        \
        constexpr Name() = default;                                     \
        constexpr explicit Name(std::uint32_t v) : value(v) {}          \
        constexpr explicit operator bool() const { return value != 0; } \
        friend constexpr bool operator==(Name, Name) = default;         \
    }
/// A window.
ZIRU_HANDLE(HWND);
/// A device context: a window's surface, the screen or a memory context.
ZIRU_HANDLE(HDC);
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
/// A brush.
ZIRU_HANDLE(HBRUSH);
/// A bitmap (a DIB section).
ZIRU_HANDLE(HBITMAP);
/// A logical palette.
ZIRU_HANDLE(HPALETTE);
/// A region.
ZIRU_HANDLE(HRGN);
/// Any GDI object (AsObject(), FromObject()).
ZIRU_HANDLE(HGDIOBJ);
/// A movable global memory block.
ZIRU_HANDLE(HGLOBAL);
/// A font.
ZIRU_HANDLE(HFONT);
#undef ZIRU_HANDLE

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

}  // namespace ziru::platform

#pragma GCC visibility pop

#include "platform/base/gdi_types.h"
#include "platform/base/message_types.h"
#include "platform/base/window_types.h"
