/// @file
/// The platform layer's own declarations of the handles, records and
/// constants that the library passes to the platform: a Win32-like vocabulary
/// for a program written against the original platform, implemented on Linux
/// by this layer. Values are those the library's code passes and tests.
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
/// A colour, 0x00BBGGRR.
using COLORREF = std::uint32_t;  // 0x00BBGGRR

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

// ===== Messages ============================================================

/// A window procedure: window, message, wParam, lParam.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

/// A queued message, as GetMessageA() and PeekMessageA() give it.
struct MSG {
    HWND hwnd;          ///< The window it is for; 0 for the thread.
    UINT message = 0;   ///< The message number (WM_).
    WPARAM wParam = 0;  ///< The first parameter.
    LPARAM lParam = 0;  ///< The second parameter.
    DWORD time = 0;     ///< When it was queued, as GetTickCount() counts.
    POINT pt;           ///< The pointer's screen position when it was queued.
};

/// @name Window messages (MSG::message)
/// @{
inline constexpr UINT WM_NULL = 0x0000;  ///< Window messages (MSG::message).
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSELAST = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_USER = 0x0400;
/// @}

/// @name WM_SYSCOMMAND commands (wParam)
/// @{
inline constexpr UINT SC_CLOSE = 0xF060;  ///< WM_SYSCOMMAND commands (wParam).
inline constexpr UINT SC_SCREENSAVE = 0xF140;
inline constexpr UINT SC_MONITORPOWER = 0xF170;
/// @}

/// @name wParam flags of mouse messages
/// @{
inline constexpr WPARAM MK_LBUTTON = 0x0001;  ///< wParam flags of mouse messages.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
/// @}

/// @name PeekMessageA
/// @{
inline constexpr UINT PM_NOREMOVE = 0x0000;  ///< PeekMessageA.
inline constexpr UINT PM_REMOVE = 0x0001;
/// @}

/// Two 16-bit values in one LPARAM, as mouse messages carry coordinates.
/// @param lo  the low word (x).
/// @param hi  the high word (y).
/// @return the LPARAM (sign-extended from 32 bits).
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(lo) & 0xFFFFu) | (static_cast<std::uint32_t>(hi) << 16)));
}
/// The x of a mouse message.
/// @param lp  the message's lParam.
/// @return the signed low word.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>(lp & 0xFFFF);
}
/// The y of a mouse message.
/// @param lp  the message's lParam.
/// @return the signed high word.
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(lp) >> 16) & 0xFFFF);
}
/// @param v  a 32-bit value.
/// @return its low 16 bits.
constexpr WORD LOWORD(std::uint32_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
/// @param v  a 32-bit value.
/// @return its high 16 bits.
constexpr WORD HIWORD(std::uint32_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}

// ===== Virtual-key codes ===================================================

/// @name Virtual-key codes (wParam of key messages)
/// @{
inline constexpr WPARAM VK_BACK = 0x08;  ///< Virtual-key codes (wParam of key messages).
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_NUMPAD0 = 0x60;
inline constexpr WPARAM VK_F1 = 0x70;
inline constexpr WPARAM VK_F4 = 0x73;
inline constexpr WPARAM VK_F24 = 0x87;
/// @}

// ===== Window classes and windows ==========================================

/// A window class (RegisterClassA()).
struct WNDCLASSA {
    /// @{
    UINT style = 0;  ///< Fields as the original platform declares them, in its order.
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    /// @}
};

/// A window class with its size and small icon (RegisterClassExA(),
/// GetClassInfoExA()).
struct WNDCLASSEXA {
    /// @{
    UINT cbSize = 0;  ///< Fields as the original platform declares them, in its order.
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm;
    /// @}
};

/// @name Class styles (WNDCLASSA::style)
/// @{
inline constexpr UINT CS_VREDRAW = 0x0001;  ///< Class styles (WNDCLASSA::style).
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
/// @}

/// @name Window styles (CreateWindowExA)
/// @{
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;  ///< Window styles (CreateWindowExA).
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
/// @}

/// @name Default position (CreateWindowExA)
/// @{
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
///< Default position (CreateWindowExA).
/// @}

/// @name ShowWindow
/// @{
inline constexpr int SW_HIDE = 0;  ///< ShowWindow.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;
/// @}

/// @name GetSystemMetrics
/// @{
inline constexpr int SM_CXSCREEN = 0;  ///< GetSystemMetrics.
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
/// @}

/// @name GetSysColorBrush, GetStockObject
/// @{
inline constexpr int COLOR_BTNFACE = 15;  ///< GetSysColorBrush, GetStockObject.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
/// @}

/// @name Standard cursors and icons (resource identifiers)
/// @{
inline constexpr std::uint32_t IDC_ARROW = 32512;
///< Standard cursors and icons (resource identifiers).
inline constexpr std::uint32_t IDC_IBEAM = 32513;
inline constexpr std::uint32_t IDC_WAIT = 32514;
inline constexpr std::uint32_t IDC_CROSS = 32515;
inline constexpr std::uint32_t IDC_UPARROW = 32516;
inline constexpr std::uint32_t IDC_SIZE = 32640;
inline constexpr std::uint32_t IDC_ICON = 32641;
inline constexpr std::uint32_t IDC_SIZENWSE = 32642;
inline constexpr std::uint32_t IDC_SIZENESW = 32643;
inline constexpr std::uint32_t IDC_SIZEWE = 32644;
inline constexpr std::uint32_t IDC_SIZENS = 32645;
inline constexpr std::uint32_t IDC_SIZEALL = 32646;
inline constexpr std::uint32_t IDC_NO = 32648;
inline constexpr std::uint32_t IDC_HAND = 32649;
inline constexpr std::uint32_t IDC_APPSTARTING = 32650;
inline constexpr std::uint32_t IDC_HELP = 32651;
inline constexpr std::uint32_t IDI_APPLICATION = 32512;
/// @}

/// What BeginPaint() gives: the context to paint with and the area that was
/// invalid.
struct PAINTSTRUCT {
    /// @{
    HDC hdc;  ///< Fields as the original platform declares them, in its order.
    BOOL fErase = 0;
    RECT rcPaint;
    BOOL fRestore = 0;
    BOOL fIncUpdate = 0;
    BYTE rgbReserved[32] = {};
    /// @}
};

// ===== Message boxes =======================================================

/// @name Message box types (MessageBoxA)
/// @{
inline constexpr UINT MB_OK = 0x00000000;  ///< Message box types (MessageBoxA).
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
/// @}

/// @name Message box answers (MessageBoxA)
/// @{
inline constexpr int IDOK = 1;  ///< Message box answers (MessageBoxA).
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
/// @}

// ===== Pixel formats =======================================================

/// A pixel format: 40 bytes, as the original platform lays it out.
struct PIXELFORMATDESCRIPTOR {
    /// @{
    WORD nSize;  ///< Fields as the original platform declares them, in its order.
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
    /// @}
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

/// @name Pixel format flags and types (PIXELFORMATDESCRIPTOR)
/// @{
inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
///< Pixel format flags and types (PIXELFORMATDESCRIPTOR).
inline constexpr DWORD PFD_STEREO = 0x00000002;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
inline constexpr DWORD PFD_GENERIC_ACCELERATED = 0x00001000;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;
inline constexpr BYTE PFD_OVERLAY_PLANE = 1;
/// @}

// ===== Font display lists ==================================================

/// A 32-bit float.
using FLOAT = float;

/// A point in the outline lists' units.
struct POINTFLOAT {
    FLOAT x = 0;  ///< x, rightwards.
    FLOAT y = 0;  ///< y, upwards.
};

/// A glyph's place in its character cell, in the units of the outline lists
/// (the em square is 1.0).
struct GLYPHMETRICSFLOAT {
    FLOAT gmfBlackBoxX = 0;       ///< The width of the smallest box around the glyph.
    FLOAT gmfBlackBoxY = 0;       ///< The height of that box.
    POINTFLOAT gmfptGlyphOrigin;  ///< The box's upper-left corner, relative to the pen.
    FLOAT gmfCellIncX = 0;        ///< How far the pen moves in x.
    FLOAT gmfCellIncY = 0;        ///< How far the pen moves in y.
};
static_assert(sizeof(GLYPHMETRICSFLOAT) == 24);

/// @name wglUseFontOutlinesA's formats
/// @{
inline constexpr int WGL_FONT_LINES = 0;  ///< wglUseFontOutlinesA's formats.
inline constexpr int WGL_FONT_POLYGONS = 1;
/// @}

// ===== Bitmaps, palettes, regions ==========================================

/// The bitmap description GetObjectA() fills: 24 bytes on the original 32-bit
/// platform; here the pixel address is a native pointer.
struct BITMAP {
    /// @{
    LONG bmType = 0;  ///< Fields as the original platform declares them, in its order.
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
    /// @}
};

/// A colour-table entry: blue, green, red, reserved.
struct RGBQUAD {
    /// @{
    BYTE rgbBlue = 0;  ///< Fields as the original platform declares them, in its order.
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
    /// @}
};

/// A palette entry: red, green, blue, flags.
struct PALETTEENTRY {
    /// @{
    BYTE peRed = 0;  ///< Fields as the original platform declares them, in its order.
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
    /// @}
};

/// A logical palette: version (0x300), entry count, then that many entries.
struct LOGPALETTE {
    /// @{
    WORD palVersion = 0;  ///< Fields as the original platform declares them, in its order.
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
    /// @}
};

/// A BMP file's first 14 bytes: "BM", the size, the pixels' offset.
struct BITMAPFILEHEADER {
    /// @{
    WORD bfType;  ///< Fields as the original platform declares them, in its order.
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
    /// @}
} __attribute__((packed));
static_assert(sizeof(BITMAPFILEHEADER) == 14);

/// A bitmap's 40-byte info header.
struct BITMAPINFOHEADER {
    /// @{
    DWORD biSize = 0;  ///< Fields as the original platform declares them, in its order.
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
    /// @}
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

/// A bitmap's info header and the start of its colour table.
struct BITMAPINFO {
    /// @{
    BITMAPINFOHEADER bmiHeader;  ///< Fields as the original platform declares them, in its order.
    RGBQUAD bmiColors[1];
    /// @}
};

/// What GetObjectA() fills for a DIB section when asked for this much: the
/// description, the header the section would be created from, and for 16 and
/// 32 bits the three colour masks in effect.
struct DIBSECTION {
    /// @{
    BITMAP dsBm;  ///< Fields as the original platform declares them, in its order.
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {0, 0, 0};
    std::uint32_t dshSection = 0;
    DWORD dsOffset = 0;
    /// @}
};

/// @name Bitmap compressions and colour-table usage (BITMAPINFOHEADER, CreateDIBSection)
/// @{
inline constexpr DWORD BI_RGB = 0;
///< Bitmap compressions and colour-table usage (BITMAPINFOHEADER, CreateDIBSection).
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
/// @}

/// @name LoadImageA
/// @{
inline constexpr UINT IMAGE_BITMAP = 0;  ///< LoadImageA.
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_LOADTRANSPARENT = 0x0020;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
/// @}

/// @name BitBlt raster operations
/// @{
inline constexpr DWORD SRCCOPY = 0x00CC0020;  ///< BitBlt raster operations.
/// @}

/// Region data's header: dwSize 32, iType RDH_RECTANGLES, nCount rectangles,
/// their bounding box.
struct RGNDATAHEADER {
    /// @{
    DWORD dwSize = 0;  ///< Fields as the original platform declares them, in its order.
    DWORD iType = 0;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound;
    /// @}
};
static_assert(sizeof(RGNDATAHEADER) == 32);

/// Region data: a header followed by nCount rectangles.
struct RGNDATA {
    /// @{
    RGNDATAHEADER rdh;  ///< Fields as the original platform declares them, in its order.
    char Buffer[1];
    /// @}
};

/// @name Region data type (RGNDATAHEADER::iType)
/// @{
inline constexpr DWORD RDH_RECTANGLES = 1;  ///< Region data type (RGNDATAHEADER::iType).
/// @}

/// @name CombineRgn modes and results
/// @{
inline constexpr int RGN_AND = 1;  ///< CombineRgn modes and results.
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
/// @}

/// @name Movable global memory
/// @{
inline constexpr UINT GMEM_FIXED = 0x0000;  ///< Movable global memory.
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
/// @}

/// @name Status bar
/// @{
inline constexpr UINT SB_SETTEXTA = WM_USER + 1;  ///< Status bar.
inline constexpr UINT SB_GETTEXTA = WM_USER + 2;
inline constexpr UINT SB_SETPARTS = WM_USER + 4;
inline constexpr UINT SB_GETPARTS = WM_USER + 6;
/// @}

// ===== Additions of the window manager =====================================

/// A window property's value: a handle's value or a small number, 32 bits.
using HANDLE = std::uint32_t;

/// @name Window text messages
/// @{
inline constexpr UINT WM_SETTEXT = 0x000C;  ///< Window text messages.
inline constexpr UINT WM_GETTEXT = 0x000D;
/// @}

/// @name More virtual-key codes
/// @{
inline constexpr WPARAM VK_CAPITAL = 0x14;  ///< More virtual-key codes.
inline constexpr WPARAM VK_F10 = 0x79;
/// @}

/// @name GetStockObject
/// @{
inline constexpr int LTGRAY_BRUSH = 1;  ///< GetStockObject.
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
/// @}

/// @name More status bar names
/// @{
inline constexpr UINT SB_SETTEXT = SB_SETTEXTA;  ///< More status bar names.
inline constexpr UINT SBARS_SIZEGRIP = 0x0100;
/// @}

// ===== GDI additions =======================================================

/// @name RealizePalette and friends report failure with this value
/// @{
inline constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
///< RealizePalette and friends report failure with this value.
inline constexpr UINT DIB_PAL_COLORS = 1;
/// @}
/// @name GetStockObject: the palette every device context starts with
/// @{
inline constexpr int DEFAULT_PALETTE = 15;
///< GetStockObject: the palette every device context starts with.
/// @}

/// ExtCreateRegion()'s optional transformation (only "none" is supported).
struct XFORM {
    /// @{
    /// Fields as the original platform declares them, in its order.
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
    /// @}
};

// ===== Text and fonts ======================================================

/// A size, in pixels.
struct SIZE {
    /// @{
    LONG cx = 0;  ///< Fields as the original platform declares them, in its order.
    LONG cy = 0;
    /// @}
};

/// @name Face name length (LOGFONTA::lfFaceName)
/// @{
inline constexpr int LF_FACESIZE = 32;  ///< Face name length (LOGFONTA::lfFaceName).
/// @}

/// A font request (CreateFontIndirectA()).
struct LOGFONTA {
    /// @{
    LONG lfHeight = 0;  ///< Fields as the original platform declares them, in its order.
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
    /// @}
};

/// A font's measures, in pixels (GetTextMetricsA()).
struct TEXTMETRICA {
    /// @{
    LONG tmHeight = 0;  ///< Fields as the original platform declares them, in its order.
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
    /// @}
};

/// @name Font weights
/// @{
inline constexpr int FW_DONTCARE = 0;  ///< Font weights.
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;
/// @}

/// @name Font character sets, precisions, qualities and families (CreateFontA)
/// @{
inline constexpr BYTE ANSI_CHARSET = 0;
///< Font character sets, precisions, qualities and families (CreateFontA).
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;
inline constexpr BYTE FF_SWISS = 0x20;
/// @}

/// @name GetStockObject: fonts
/// @{
inline constexpr int OEM_FIXED_FONT = 10;  ///< GetStockObject: fonts.
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
/// @}

/// @name SetBkMode
/// @{
inline constexpr int TRANSPARENT = 1;  ///< SetBkMode.
inline constexpr int OPAQUE = 2;
/// @}

/// @name Colour results
/// @{
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;  ///< Colour results.
/// @}

/// A colour from its channels.
/// @param r  red, 0 to 255.
/// @param g  green.
/// @param b  blue.
/// @return 0x00BBGGRR.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
/// @param c  a colour, 0x00BBGGRR.
/// @return its red.
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
/// @param c  a colour, 0x00BBGGRR.
/// @return its green.
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
/// @param c  a colour, 0x00BBGGRR.
/// @return its blue.
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

/// @name DrawTextA formats
/// @{
inline constexpr UINT DT_TOP = 0x00000000;  ///< DrawTextA formats.
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
/// @}

/// @name More system colours (GetSysColor, GetSysColorBrush)
/// @{
inline constexpr int COLOR_MENU = 4;  ///< More system colours (GetSysColor, GetSysColorBrush).
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;
/// @}

// ===== Menus ===============================================================

/// @name AppendMenuA, InsertMenuA, ModifyMenuA, CheckMenuItem, EnableMenuItem, GetMenuState
/// @{
inline constexpr UINT MF_INSERT = 0x0000;
///< AppendMenuA, InsertMenuA, ModifyMenuA, CheckMenuItem, EnableMenuItem, GetMenuState.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
/// @}

/// @name TrackPopupMenu
/// @{
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;  ///< TrackPopupMenu.
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
/// @}

/// A menu item (InsertMenuItemA()); fMask says which fields count.
struct MENUITEMINFOA {
    /// @{
    UINT cbSize = 0;  ///< Fields as the original platform declares them, in its order.
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    std::uintptr_t dwItemData = 0;
    char* dwTypeData = nullptr;
    UINT cch = 0;
    HBITMAP hbmpItem;
    /// @}
};

/// @name Menu item record masks, types and states (MENUITEMINFOA)
/// @{
inline constexpr UINT MIIM_STATE = 0x0001;
///< Menu item record masks, types and states (MENUITEMINFOA).
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;
inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
/// @}

/// @name Menu messages
/// @{
inline constexpr UINT WM_INITMENU = 0x0116;  ///< Menu messages.
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT SC_KEYMENU = 0xF100;
/// @}
/// @name Hit-test codes
/// @{
inline constexpr WPARAM HTCLIENT = 1;  ///< Hit-test codes.
inline constexpr WPARAM HTMENU = 5;
/// @}

/// @name More status bar messages
/// @{
/// The length of a part's text (low word) and its drawing type (high word).
inline constexpr UINT SB_GETTEXTLENGTHA = WM_USER + 3;
/// The rectangle of a part.
inline constexpr UINT SB_GETRECT = WM_USER + 10;
/// @}

}  // namespace ziru::platform

#pragma GCC visibility pop
