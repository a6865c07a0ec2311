/// @file
/// windows.h for programs written for the original platform, built on this
// one unchanged (C++ only). Linking the CMake target ziru::win32 (or
// pkg-config's ziru-win32) puts this header on the include path and brings
// the process entry that calls the program's WinMain.
//
// What the original's header gives such a program, in this order:
//   - the C library's string, memory, conversion and variable-argument
//     declarations (memset, strlen, malloc, free, va_list, ...);
//   - every name of the platform layer in the global namespace (the
//     library's own code keeps them in ziru::platform and never includes
//     this header);
//   - the calling-convention names (WINAPI, CALLBACK, APIENTRY) and the
//     type names (LPSTR, LPCSTR, LPVOID, ...);
//   - the neutral names mapped to the ANSI ones, as the original's headers
//     map them when UNICODE is not defined (MessageBox is MessageBoxA,
//     WNDCLASS is WNDCLASSA, ...);
//   - the small macros and helpers (TEXT, MAKEINTRESOURCE, ZeroMemory,
//     MAKEWPARAM, ...) and the WinMain declaration.
// GL stays the program's to include (<GL/gl.h>, <GL/glu.h>).
#pragma once

#ifndef __cplusplus
#error "This windows.h is for C++ programs: the platform's handles are C++ types."
#endif
#ifdef UNICODE
#error "Only the ANSI calls exist here: build without UNICODE (texts are Windows-1252 bytes)."
#endif

#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <cstdint>

#include "platform/win.h"

using namespace ziru::platform;

// ===== Calling conventions and the compiler's own names ====================
// One calling convention on this machine: the names say nothing here.

/// @name Calling conventions: one on this machine, so the names are empty
/// @{
#define WINAPI  ///< Calling conventions: one on this machine, so the names are empty.
#define WINAPIV
#define CALLBACK
// GL's header defines it too (empty here) when it comes first.
#ifndef APIENTRY
#define APIENTRY
#endif
#define APIPRIVATE
#define PASCAL
#define FAR
#define NEAR
#define CONST const
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __cdecl
#define __cdecl
#endif
// The original's compiler has a 64-bit integer of that name, which timing
// code hands to QueryPerformanceCounter.
#ifndef __int64
#define __int64 long long
#endif
/// @}

// ===== Type names ==========================================================

/// @name Scalar type names
/// @{
using CHAR = char;  ///< Scalar type names.
using UCHAR = unsigned char;
using SHORT = short;
using USHORT = unsigned short;
using INT = int;
using ULONG = std::uint32_t;
using BOOLEAN = BYTE;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = ULONG_PTR;
using TCHAR = char;
/// @}

/// @name Pointer type names
/// @{
using LPSTR = char*;  ///< Pointer type names.
using PSTR = char*;
using LPCSTR = const char*;
using PCSTR = const char*;
using LPTSTR = LPSTR;
using LPCTSTR = LPCSTR;
using LPVOID = void*;
using PVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPWORD = WORD*;
using PWORD = WORD*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;
using LPINT = int*;
using PINT = int*;
using LPUINT = UINT*;
using PUINT = UINT*;
using LPBOOL = BOOL*;
using PBOOL = BOOL*;
using PFLOAT = FLOAT*;
using PLARGE_INTEGER = LARGE_INTEGER*;
/// @}

/// @name Pointers to records
/// @{
using LPPOINT = POINT*;  ///< Pointers to records.
using PPOINT = POINT*;
using LPRECT = RECT*;
using PRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;
using PSIZE = SIZE*;
using LPMSG = MSG*;
using PMSG = MSG*;
using LPPAINTSTRUCT = PAINTSTRUCT*;
using PPAINTSTRUCT = PAINTSTRUCT*;
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;
using PPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;
using LPGLYPHMETRICSFLOAT = GLYPHMETRICSFLOAT*;
using PGLYPHMETRICSFLOAT = GLYPHMETRICSFLOAT*;
using LPBITMAPINFO = BITMAPINFO*;
using PBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;
using PBITMAPINFOHEADER = BITMAPINFOHEADER*;
using LPLOGPALETTE = LOGPALETTE*;
using LPPALETTEENTRY = PALETTEENTRY*;
using LPRGBQUAD = RGBQUAD*;
/// @}

/// @name Pointers to the ANSI records
/// @{
using LPWNDCLASSA = WNDCLASSA*;  ///< Pointers to the ANSI records.
using PWNDCLASSA = WNDCLASSA*;
using LPWNDCLASSEXA = WNDCLASSEXA*;
using PWNDCLASSEXA = WNDCLASSEXA*;
using LPDEVMODEA = DEVMODEA*;
using PDEVMODEA = DEVMODEA*;
using LPLOGFONTA = LOGFONTA*;
using PLOGFONTA = LOGFONTA*;
using LPTEXTMETRICA = TEXTMETRICA*;
using PTEXTMETRICA = TEXTMETRICA*;
using LPMENUITEMINFOA = MENUITEMINFOA*;
/// @}

// ===== Neutral names: the ANSI records =====================================

/// @name The neutral records: the ANSI ones
/// @{
using WNDCLASS = WNDCLASSA;  ///< The neutral records: the ANSI ones.
using LPWNDCLASS = LPWNDCLASSA;
using PWNDCLASS = PWNDCLASSA;
using WNDCLASSEX = WNDCLASSEXA;
using LPWNDCLASSEX = LPWNDCLASSEXA;
using PWNDCLASSEX = PWNDCLASSEXA;
using DEVMODE = DEVMODEA;
using LPDEVMODE = LPDEVMODEA;
using PDEVMODE = PDEVMODEA;
using LOGFONT = LOGFONTA;
using LPLOGFONT = LPLOGFONTA;
using PLOGFONT = PLOGFONTA;
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRIC = LPTEXTMETRICA;
using PTEXTMETRIC = PTEXTMETRICA;
using MENUITEMINFO = MENUITEMINFOA;
using LPMENUITEMINFO = LPMENUITEMINFOA;
/// @}

// ===== Neutral names: the ANSI calls =======================================
// Macros, as the original's headers have them: a program's own use of one
// of these names (a member function called GetObject, say) is renamed
// alike, and ::MessageBox still finds the call.

/// CreateWindowExA() without extended styles.
/// @param className  the window class.
/// @param title      the window's text.
/// @param style      WS_* styles.
/// @param x          the left edge, or CW_USEDEFAULT.
/// @param y          the top edge.
/// @param width      the outer width, or CW_USEDEFAULT.
/// @param height     the outer height.
/// @param parent     the parent or owner; NULL for none.
/// @param menu       the menu, or a child's id.
/// @param instance   the module.
/// @param param      handed to WM_CREATE.
/// @return the window; NULL when it cannot be made.
inline HWND CreateWindowA(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(0, className, title, style, x, y, width, height, parent, menu, instance,
                           param);
}

/// @name The neutral calls: the ANSI ones
/// @{
#define AppendMenu AppendMenuA  ///< The neutral calls: the ANSI ones.
#define CallWindowProc CallWindowProcA
#define ChangeDisplaySettings ChangeDisplaySettingsA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define CreateStatusWindow CreateStatusWindowA
#define CreateWindow CreateWindowA
#define CreateWindowEx CreateWindowExA
#define DefWindowProc DefWindowProcA
#define DispatchMessage DispatchMessageA
#define DrawText DrawTextA
#define EnumDisplaySettings EnumDisplaySettingsA
#define GetClassInfoEx GetClassInfoExA
#define GetMenuString GetMenuStringA
#define GetMessage GetMessageA
#define GetModuleHandle GetModuleHandleA
#define GetObject GetObjectA
#define GetProp GetPropA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextMetrics GetTextMetricsA
#define GetWindowLongPtr GetWindowLongPtrA
#define GetWindowText GetWindowTextA
#define InsertMenu InsertMenuA
#define InsertMenuItem InsertMenuItemA
#define LoadCursor LoadCursorA
#define LoadCursorFromFile LoadCursorFromFileA
#define LoadIcon LoadIconA
#define LoadImage LoadImageA
#define MessageBox MessageBoxA
#define ModifyMenu ModifyMenuA
#define PeekMessage PeekMessageA
#define PostMessage PostMessageA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define RemoveProp RemovePropA
#define SendMessage SendMessageA
#define SetProp SetPropA
#define SetWindowLongPtr SetWindowLongPtrA
#define SetWindowText SetWindowTextA
#define TextOut TextOutA
#define UnregisterClass UnregisterClassA
#define wglUseFontBitmaps wglUseFontBitmapsA
#define wglUseFontOutlines wglUseFontOutlinesA
/// @}

// ===== Macros and helpers ==================================================

/// A text as it is: only the ANSI calls exist.
#define TEXT(text) text
/// A resource number where a resource's name is expected: the standard
/// cursors and icons are such numbers already (IDC_ARROW, IDI_WINLOGO).
#define MAKEINTRESOURCEA(number) (static_cast<std::uint32_t>(static_cast<WORD>(number)))
/// MAKEINTRESOURCEA().
#define MAKEINTRESOURCE MAKEINTRESOURCEA

/// A word from two bytes.
/// @param low   the low byte.
/// @param high  the high byte.
/// @return the word.
constexpr WORD MAKEWORD(unsigned low, unsigned high) {
    return static_cast<WORD>((low & 0xFFu) | ((high & 0xFFu) << 8));
}
/// A 32-bit value from two words.
/// @param low   the low word.
/// @param high  the high word.
/// @return the value.
constexpr LONG MAKELONG(unsigned low, unsigned high) {
    return static_cast<LONG>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
/// A message's wParam from two words.
/// @param low   the low word.
/// @param high  the high word.
/// @return the wParam.
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
/// A window procedure's result from two words.
/// @param low   the low word.
/// @param high  the high word.
/// @return the result.
constexpr LRESULT MAKELRESULT(unsigned low, unsigned high) {
    return static_cast<LRESULT>(MAKELONG(low, high));
}
/// @param value  a word.
/// @return its low byte.
constexpr BYTE LOBYTE(unsigned value) {
    return static_cast<BYTE>(value & 0xFFu);
}
/// @param value  a word.
/// @return its high byte.
constexpr BYTE HIBYTE(unsigned value) {
    return static_cast<BYTE>((value >> 8) & 0xFFu);
}

/// Clears a block to zero bytes.
/// @param destination  the block.
/// @param length       its length in bytes.
inline void ZeroMemory(void* destination, SIZE_T length) {
    memset(destination, 0, length);
}
/// Fills a block with one byte.
/// @param destination  the block.
/// @param length       its length in bytes.
/// @param fill         the byte.
inline void FillMemory(void* destination, SIZE_T length, int fill) {
    memset(destination, fill, length);
}
/// Copies a block to another that does not overlap it.
/// @param destination  where to.
/// @param source       where from.
/// @param length       bytes.
inline void CopyMemory(void* destination, const void* source, SIZE_T length) {
    memcpy(destination, source, length);
}
/// Copies a block to another that may overlap it.
/// @param destination  where to.
/// @param source       where from.
/// @param length       bytes.
inline void MoveMemory(void* destination, const void* source, SIZE_T length) {
    memmove(destination, source, length);
}

// ===== The program's entry =================================================

/// The program's entry, defined by the program; called by the entry that
/// ziru::win32 links in.
/// @param instance     the module handle (GetModuleHandleA(NULL)).
/// @param previous     NULL: no previous instance.
/// @param commandLine  the arguments after the program's name, joined by
///                     spaces and quoted where they need it (Windows-1252).
/// @param showCommand  SW_SHOWDEFAULT.
/// @return the process's exit code.
extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                              int showCommand);
