// windows.h for programs written for the original platform, built on this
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

#define WINAPI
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

// ===== Type names ==========================================================

using CHAR = char;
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

using LPSTR = char*;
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

using LPPOINT = POINT*;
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

using LPWNDCLASSA = WNDCLASSA*;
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

// ===== Neutral names: the ANSI records =====================================

using WNDCLASS = WNDCLASSA;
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

// ===== Neutral names: the ANSI calls =======================================
// Macros, as the original's headers have them: a program's own use of one
// of these names (a member function called GetObject, say) is renamed
// alike, and ::MessageBox still finds the call.

// CreateWindowA is CreateWindowExA without extended styles.
inline HWND CreateWindowA(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(0, className, title, style, x, y, width, height, parent, menu, instance,
                           param);
}

#define AppendMenu AppendMenuA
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
#define SetWindowText SetWindowTextA
#define TextOut TextOutA
#define UnregisterClass UnregisterClassA
#define wglUseFontBitmaps wglUseFontBitmapsA
#define wglUseFontOutlines wglUseFontOutlinesA

// ===== Macros and helpers ==================================================

#define TEXT(text) text
// A resource number where a resource's name is expected: the standard
// cursors and icons are such numbers already (IDC_ARROW, IDI_WINLOGO).
#define MAKEINTRESOURCEA(number) (static_cast<std::uint32_t>(static_cast<WORD>(number)))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

constexpr WORD MAKEWORD(unsigned low, unsigned high) {
    return static_cast<WORD>((low & 0xFFu) | ((high & 0xFFu) << 8));
}
constexpr LONG MAKELONG(unsigned low, unsigned high) {
    return static_cast<LONG>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LRESULT MAKELRESULT(unsigned low, unsigned high) {
    return static_cast<LRESULT>(MAKELONG(low, high));
}
constexpr BYTE LOBYTE(unsigned value) {
    return static_cast<BYTE>(value & 0xFFu);
}
constexpr BYTE HIBYTE(unsigned value) {
    return static_cast<BYTE>((value >> 8) & 0xFFu);
}

inline void ZeroMemory(void* destination, SIZE_T length) {
    memset(destination, 0, length);
}
inline void FillMemory(void* destination, SIZE_T length, int fill) {
    memset(destination, fill, length);
}
inline void CopyMemory(void* destination, const void* source, SIZE_T length) {
    memcpy(destination, source, length);
}
inline void MoveMemory(void* destination, const void* source, SIZE_T length) {
    memmove(destination, source, length);
}

// ===== The program's entry =================================================

// Defined by the program; called by the entry that ziru::win32 links in
// with the module handle, no previous instance, the command line after the
// program's name (Windows-1252) and SW_SHOWDEFAULT. Its result is the
// process's exit code.
extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                              int showCommand);
