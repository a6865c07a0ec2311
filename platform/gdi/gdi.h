// GDI: bitmaps and DIB sections, the bitmap loader, palettes, memory device
// contexts, BitBlt, regions and movable global blocks. Every GDI object
// (bitmap, palette, region, brush) lives in one handle table, so
// DeleteObject, GetObjectA and SelectObject take any of them. Regions are
// pixman regions behind the handle; no pixman type shows here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"

namespace ziru::platform {

// ===== Objects =============================================================

// Deletes a bitmap, palette, region or brush, or a memory device context
// (the library deletes its memory contexts this way too). FALSE for an
// unknown handle, for a bitmap still selected into a context and for a
// region the window manager owns; stock objects are kept and give TRUE.
BOOL DeleteObject(HGDIOBJ object);
// Bitmaps: fills a BITMAP when SIZE is at least sizeof(BITMAP) and returns
// sizeof(BITMAP), or a DIBSECTION (header and colour masks too) when SIZE is
// at least sizeof(DIBSECTION) and returns that; with OUT null returns
// sizeof(BITMAP). Palettes: the entry
// count as a WORD. 0 for anything else.
int GetObjectA(HGDIOBJ object, int size, void* out);

// The classic scheme's system colours as stock brushes (COLOR_BTNFACE, ...);
// 0 for an index outside 0..30.
HBRUSH GetSysColorBrush(int index);
COLORREF GetSysColor(int index);
// WHITE_BRUSH .. BLACK_BRUSH, NULL_BRUSH, DEFAULT_PALETTE and the stock
// fonts (DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT,
// OEM_FIXED_FONT); 0 otherwise. Stock objects are never deleted.
HGDIOBJ GetStockObject(int index);

// ===== Bitmaps =============================================================

// The bitmap loader: TYPE must be IMAGE_BITMAP and FLAGS must hold
// LR_LOADFROMFILE (LR_CREATEDIBSECTION and LR_LOADTRANSPARENT are accepted;
// the result is always a DIB section and colour tables are kept as the file
// gives them). CX and CY must be 0 or the file's own size: no scaling.
// Reads the file's headers, then only the pixel data they declare, and
// decodes them as DecodeBmp does (bmp.h); 0 for a missing, malformed or
// unsupported file and for anything but a regular file (a FIFO, a device:
// never waited for).
HBITMAP LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);

// A DIB section of INFO's format (BI_RGB 1/4/8/16/24/32 bits, BI_BITFIELDS
// 16/32 bits with the three masks after the header; a negative height is
// top-down), pixels zeroed, colour table from INFO (DIB_RGB_COLORS only).
// BITS receives the pixel address. SECTION must be 0.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// Copies entries START.. of the colour table of the bitmap selected into DC;
// the number copied (0 for a bitmap without colour table).
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);

// ===== Device contexts =====================================================

// A memory context with the default 1 x 1 bitmap and the default palette.
// DC is ignored (every memory context is compatible with the 32-bit screen).
HDC CreateCompatibleDC(HDC dc);
// Memory contexts only; what was selected into it is deselected, not deleted.
BOOL DeleteDC(HDC dc);
// Bitmaps into memory contexts only (one context at a time); returns the
// bitmap selected before (the stock default bitmap at first), 0 on failure.
// Fonts into any context; returns the font selected before (the stock
// SYSTEM_FONT at first).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Copies CX x CY pixels from SRC at (X1, Y1) to DST at (X, Y), converting
// the source's format (colour-table indexes, 16, 24 or 32 bits) to the
// destination's. Only SRCCOPY. The destination is a memory context's
// bitmap, or a window's surface from the provider the window manager sets.
// Clipped to both pictures; negative sizes are refused.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop);

// ===== Fonts and text ======================================================
//
// Fonts come from the system's font stack (fontconfig picks the file,
// FreeType draws anti-aliased glyphs); a face name that is not installed
// gets the closest match, an empty one DejaVu Sans. Heights follow the
// original's rule: negative is the character (em) height in pixels,
// positive the cell height (ascent plus descent), 0 a default. Texts are
// Windows-1252 bytes. Text is drawn on window surfaces and on 24- and 32-bit
// bitmaps; TextOutA's position is the top-left corner of the text's cell.

HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);
// The previous value; CLR_INVALID (or 0 for the mode) for a bad context.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);
// Left, centred or right (DT_CENTER, DT_RIGHT) in RECT, lines split at
// '\n' unless DT_SINGLELINE, which allows DT_VCENTER and DT_BOTTOM; '&'
// underlines the next character ("&&" is one '&') unless DT_NOPREFIX, and
// is hidden but not drawn with DT_HIDEPREFIX; clipped to RECT unless
// DT_NOCLIP; DT_CALCRECT only measures (RECT's right and bottom become the
// text's). COUNT -1: up to the terminating zero. The text's height; for
// single-line text with DT_VCENTER or DT_BOTTOM, the distance from RECT's
// top to the text's bottom. 0 on failure.
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);
// Fills RECT (right and bottom excluded) with the brush's colour; a hollow
// brush draws nothing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ===== Palettes ============================================================

// PALVERSION must be 0x300 and the entry count 1..65535.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// 256 entries: a 6 x 6 x 6 colour cube and a 40-step grey ramp.
HPALETTE CreateHalftonePalette(HDC dc);
// Returns the palette selected before (the stock default palette at first).
// BACKGROUND is accepted; there is one logical palette per context.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// The number of entries of the selected palette; GDI_ERROR for a bad DC.
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);

// ===== Regions =============================================================

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The union of DATA's rectangles (RDH_RECTANGLES; dwSize 32; nCount
// rectangles within COUNT bytes). XFORM must be null.
HRGN ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data);
// RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY into DST (which may be one of
// the sources); the result's kind (NULLREGION, SIMPLEREGION, COMPLEXREGION)
// or ERROR.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL EqualRgn(HRGN a, HRGN b);
// With DATA null, the bytes needed; else fills DATA (when COUNT suffices)
// and returns the bytes written; 0 on failure.
DWORD GetRegionData(HRGN region, DWORD count, RGNDATA* data);

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

// ===== Movable global blocks ===============================================

// Plain heap blocks with a lock count; GMEM_ZEROINIT zeroes new bytes.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL block);
// Keeps the contents (up to the smaller size); the same handle, or 0 with
// the block unchanged when the memory cannot be had.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
// 0 on success (also while locked), the handle when it is unknown.
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

}  // namespace ziru::platform
