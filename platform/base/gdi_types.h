/// @file
/// GDI's records and constants: pixel formats, font display lists, bitmaps
/// and their headers, palettes, regions, movable global memory, fonts and
/// text. Part of platform/base/types.h.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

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

// ===== Bitmaps, palettes, regions and global memory ========================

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

/// @name Colour-table usage and GDI errors
/// @{
inline constexpr UINT DIB_PAL_COLORS = 1;  ///< Colour-table usage and GDI errors.
/// RealizePalette and friends report failure with this value.
inline constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
/// @}

/// ExtCreateRegion()'s optional transformation (only "none" is supported).
struct XFORM {
    /// @{
    /// Fields as the original platform declares them, in its order.
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
    /// @}
};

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

// ===== Text and fonts ======================================================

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

}  // namespace ziru::platform

#pragma GCC visibility pop
