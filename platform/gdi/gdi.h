/// @file
/// GDI: bitmaps and DIB sections, the bitmap loader, palettes, memory device
/// contexts, BitBlt, regions and movable global blocks. Every GDI object
/// (bitmap, palette, region, brush) lives in one handle table, so
/// DeleteObject, GetObjectA and SelectObject take any of them. Regions are
/// pixman regions behind the handle; no pixman type shows here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// ===== Objects =============================================================

/// Deletes a GDI object: a bitmap, palette, region, brush or font, or a
/// memory device context (the library deletes its memory contexts this way
/// too).
/// @param object  the object (AsObject() of its handle).
/// @return TRUE, also for a stock object, which is kept; FALSE for an
///         unknown handle, a bitmap still selected into a context and a
///         region the window manager owns (SetWindowRgn()).
BOOL DeleteObject(HGDIOBJ object);
/// Describes a GDI object.
/// @param object  a bitmap or a palette.
/// @param size    the room at @p out, in bytes.
/// @param out     for a bitmap: receives a BITMAP when @p size is at least
///                sizeof(BITMAP), a DIBSECTION (header and colour masks
///                too) when it is at least sizeof(DIBSECTION); for a
///                palette: its entry count as a WORD. Null asks for the size.
/// @return the bytes written (with a null @p out: sizeof(BITMAP) for a
///         bitmap); 0 for anything else or too little room.
int GetObjectA(HGDIOBJ object, int size, void* out);

/// A system colour's stock brush (the classic scheme).
/// @param index  COLOR_ index, 0 to 30 (COLOR_BTNFACE, ...).
/// @return the brush, never deleted; 0 for another index.
HBRUSH GetSysColorBrush(int index);
/// A system colour (the classic scheme).
/// @param index  COLOR_ index, 0 to 30.
/// @return the colour, 0x00BBGGRR; 0 for another index.
COLORREF GetSysColor(int index);
/// A stock object, never deleted.
/// @param index  WHITE_BRUSH .. BLACK_BRUSH, NULL_BRUSH, DEFAULT_PALETTE,
///               or a stock font: DEFAULT_GUI_FONT, SYSTEM_FONT,
///               ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT.
/// @return the object; 0 for another index.
HGDIOBJ GetStockObject(int index);

// ===== Bitmaps =============================================================

/// The bitmap loader: reads a BMP file into a DIB section.
///
/// 1, 4, 8, 16, 24 and 32 bits; uncompressed, bit-field and run-length (8
/// and 4 bits, bottom-up only; runs that stray past a row or the top are
/// clipped); bottom-up and top-down rows, kept as the file stores them;
/// core, info, V4 and V5 headers; a colour table longer than the depth
/// needs is cut. The colour table is kept as the file gives it. The file's
/// headers are read first, then only the pixel data they declare.
/// @param instance  not used (no module has resources).
/// @param name      the file's name (Windows-1252; letter case resolved as
///                  the original platform does).
/// @param type      IMAGE_BITMAP.
/// @param cx        0, or the file's own width: no scaling.
/// @param cy        0, or the file's own height.
/// @param flags     must hold LR_LOADFROMFILE; LR_CREATEDIBSECTION and
///                  LR_LOADTRANSPARENT are accepted (the result is always a
///                  DIB section).
/// @return the bitmap, owned by the caller; 0 for a missing, malformed or
///         unsupported file (a stream cut short, a run-length file that
///         claims top-down rows, an absurd size), anything but a regular
///         file (a FIFO, a device: never waited for), another type, flags
///         without LR_LOADFROMFILE, or a size to scale to.
HBITMAP LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);

/// A DIB section: a bitmap whose pixels the program reads and writes
/// directly.
/// @param dc       not used (any context, or 0).
/// @param info     the format: BI_RGB with 1, 4, 8, 16, 24 or 32 bits, or
///                 BI_BITFIELDS with 16 or 32 bits and the three masks after
///                 the header; a negative height is top-down; the colour
///                 table follows for 8 bits or fewer.
/// @param usage    DIB_RGB_COLORS.
/// @param bits     receives the pixels' address (zeroed pixels; rows padded
///                 to 4 bytes); valid until the bitmap is deleted.
/// @param section  0 (no file mapping).
/// @param offset   not used.
/// @return the bitmap, owned by the caller; 0 for another format or usage,
///         a non-zero @p section, or too little memory.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

/// Reads the colour table of the bitmap selected into a context.
/// @param dc      a memory context.
/// @param start   the first entry.
/// @param count   how many entries at most.
/// @param colors  receives them.
/// @return the entries copied; 0 for a bitmap without colour table, another
///         kind of context, a null @p colors or @p start past the end.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);

// ===== Device contexts =====================================================

/// A memory context, holding the default 1 x 1 bitmap and the default
/// palette; select a bitmap into it to draw on or copy from that bitmap.
/// @param dc  not used: every memory context is compatible with the 32-bit
///            screen.
/// @return the context; delete it with DeleteDC().
HDC CreateCompatibleDC(HDC dc);
/// Deletes a memory context; what was selected into it is deselected, not
/// deleted.
/// @param dc  a memory context.
/// @return TRUE; FALSE for another context.
BOOL DeleteDC(HDC dc);
/// Selects an object into a context.
/// @param dc      the context: a memory context for bitmaps, any for fonts.
/// @param object  a bitmap (one context at a time) or a font.
/// @return the object selected before (the stock default bitmap, or the
///         stock SYSTEM_FONT, at first); 0 on failure: another kind of
///         object or context, or a bitmap selected elsewhere.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

/// Copies a block of pixels, converting the source's format (colour-table
/// indexes, 16, 24 or 32 bits) to the destination's.
/// @param dst  the destination: a memory context's bitmap, or a window's
///             surface (GetDC(), BeginPaint()), which is drawn over the GL
///             picture at the next SwapBuffers().
/// @param x    the destination's left, in its pixels.
/// @param y    the destination's top.
/// @param cx   the width in pixels.
/// @param cy   the height in pixels.
/// @param src  the source: a memory context's bitmap.
/// @param x1   the source's left.
/// @param y1   the source's top.
/// @param rop  SRCCOPY.
/// @return TRUE; FALSE for an unknown context, another operation or a
///         negative size. The copy is clipped to both pictures.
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

/// A font from a record.
/// @param font  lfHeight (as above), lfWeight (FW_ values, 700 bold),
///              lfItalic, lfUnderline and lfFaceName count; the rest is
///              accepted.
/// @return the font, owned by the caller (DeleteObject()); 0 for a null
///         @p font. When no font file is found, text is measured as empty
///         and not drawn.
HFONT CreateFontIndirectA(const LOGFONTA* font);
/// A font from its fields, as CreateFontIndirectA() with a LOGFONTA of them.
/// @param height          the height in pixels (see above).
/// @param width           the average width; accepted, not used.
/// @param escapement      accepted, not used (text is horizontal).
/// @param orientation     accepted, not used.
/// @param weight          FW_ weight, 0 to 1000 (700 bold).
/// @param italic          non-zero for italics.
/// @param underline       non-zero to underline.
/// @param strikeOut       accepted, not used.
/// @param charSet         accepted (texts are Windows-1252).
/// @param outPrecision    accepted, not used.
/// @param clipPrecision   accepted, not used.
/// @param quality         accepted (glyphs are anti-aliased).
/// @param pitchAndFamily  accepted, not used.
/// @param faceName        the face name ("" for DejaVu Sans).
/// @return the font, owned by the caller.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);
/// Sets the colour text is drawn in.
/// @param dc     the context.
/// @param color  0x00BBGGRR.
/// @return the previous colour; CLR_INVALID for an unknown context.
COLORREF SetTextColor(HDC dc, COLORREF color);
/// Sets the colour behind opaque text.
/// @param dc     the context.
/// @param color  0x00BBGGRR.
/// @return the previous colour; CLR_INVALID for an unknown context.
COLORREF SetBkColor(HDC dc, COLORREF color);
/// Sets whether text fills its cell with the background colour.
/// @param dc    the context.
/// @param mode  OPAQUE or TRANSPARENT.
/// @return the previous mode; 0 for an unknown context or another mode.
int SetBkMode(HDC dc, int mode);
/// The selected font's measures.
/// @param dc       the context.
/// @param metrics  receives ascent, descent, height, internal leading,
///                 average and maximum width (pixels), weight, italic,
///                 underline and the character range 0x20..0xFF.
/// @return TRUE; FALSE for an unknown context or a null @p metrics.
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
/// The size of a text in the selected font.
/// @param dc     the context.
/// @param text   the text (Windows-1252).
/// @param count  its length in bytes.
/// @param size   receives its width and the font's height, in pixels.
/// @return TRUE; FALSE for an unknown context, a null @p size, or a null
///         @p text with a non-zero @p count.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);
/// Draws a text with its cell's top-left corner at a point.
/// @param dc     a context drawing on a window surface or a 24- or 32-bit
///               bitmap.
/// @param x      the left, in the context's pixels.
/// @param y      the top.
/// @param text   the text (Windows-1252).
/// @param count  its length in bytes.
/// @return TRUE; FALSE for an unknown context, another bitmap depth, or a
///         null @p text with a non-zero @p count.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);
/// Draws formatted text in a rectangle.
///
/// Left, centred or right (DT_CENTER, DT_RIGHT) in @p rect; lines split at
/// '\n' unless DT_SINGLELINE, which allows DT_VCENTER and DT_BOTTOM; '&'
/// underlines the next character ("&&" is one '&') unless DT_NOPREFIX, and
/// is hidden but not drawn with DT_HIDEPREFIX; clipped to @p rect unless
/// DT_NOCLIP; DT_CALCRECT only measures.
/// @param dc      the context.
/// @param text    the text (Windows-1252).
/// @param count   its length in bytes; -1 up to the terminating zero.
/// @param rect    the rectangle, in the context's pixels; with DT_CALCRECT
///                its right and bottom become the text's.
/// @param format  DT_ flags.
/// @return the text's height in pixels; for single-line text with
///         DT_VCENTER or DT_BOTTOM, the distance from @p rect's top to the
///         text's bottom; 0 on failure (unknown context,
///         null @p rect, a target that is not a window surface or a 24- or
///         32-bit bitmap).
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);
/// Fills a rectangle with a brush's colour.
/// @param dc     the context.
/// @param rect   the rectangle, right and bottom excluded.
/// @param brush  the brush; a hollow one draws nothing.
/// @return non-zero on success; 0 for an unknown context or brush, a null
///         @p rect, or a target that is not a window surface or a 24- or
///         32-bit bitmap.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ===== Palettes ============================================================

/// A logical palette.
/// @param palette  palVersion 0x300 and palNumEntries (1 to 65535) entries
///                 after the header.
/// @return the palette, owned by the caller; 0 for another version or no
///         entries.
HPALETTE CreatePalette(const LOGPALETTE* palette);
/// The half-tone palette: 256 entries, a 6 x 6 x 6 colour cube and a
/// 40-step grey ramp.
/// @param dc  an existing context.
/// @return the palette, owned by the caller; 0 for an unknown context.
HPALETTE CreateHalftonePalette(HDC dc);
/// Selects a palette into a context (one logical palette per context).
/// @param dc          the context.
/// @param palette     the palette.
/// @param background  accepted, not used.
/// @return the palette selected before (the stock default palette at
///         first); 0 for an unknown context or palette.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
/// Realises the selected palette.
/// @param dc  the context.
/// @return the number of its entries; GDI_ERROR for an unknown context.
UINT RealizePalette(HDC dc);
/// Reads a palette's entries.
/// @param palette  the palette.
/// @param start    the first entry.
/// @param count    how many at most.
/// @param entries  receives them; null to ask for the number of entries.
/// @return the entries copied (the palette's size for a null @p entries);
///         0 for an unknown palette or @p start past the end.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);

// ===== Regions =============================================================

/// A rectangular region; swapped edges are put in order, an empty
/// rectangle gives the empty region.
/// @param left    the left edge, in pixels.
/// @param top     the top edge.
/// @param right   the right edge, excluded.
/// @param bottom  the bottom edge, excluded.
/// @return the region, owned by the caller.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
/// The union of a set of rectangles.
/// @param xform  must be null (no transformation).
/// @param count  the bytes at @p data.
/// @param data   a header (dwSize 32, iType RDH_RECTANGLES, nCount) and
///               nCount rectangles within @p count bytes; they may overlap
///               and come in any order.
/// @return the region, owned by the caller; 0 for a transformation, a
///         header that does not fit, or too little memory.
HRGN ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data);
/// Combines regions into one.
/// @param dst   the result's region (may be one of the sources).
/// @param src1  the first source.
/// @param src2  the second source (not used by RGN_COPY).
/// @param mode  RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
/// @return the result's kind: NULLREGION, SIMPLEREGION or COMPLEXREGION;
///         ERROR for an unknown region or mode.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
/// Whether a point lies in a region.
/// @param region  the region.
/// @param x       the point's x, in pixels.
/// @param y       the point's y.
/// @return TRUE inside; FALSE outside or for an unknown region.
BOOL PtInRegion(HRGN region, int x, int y);
/// A region's bounding box.
/// @param region  the region.
/// @param box     receives it.
/// @return the region's kind (NULLREGION, SIMPLEREGION, COMPLEXREGION);
///         ERROR for an unknown region or a null @p box.
int GetRgnBox(HRGN region, RECT* box);
/// Moves a region.
/// @param region  the region.
/// @param dx      pixels to the right.
/// @param dy      pixels down.
/// @return the region's kind; ERROR for an unknown region.
int OffsetRgn(HRGN region, int dx, int dy);
/// Whether two regions cover the same pixels.
/// @param a  a region.
/// @param b  another.
/// @return TRUE when equal; FALSE when not, or for an unknown region.
BOOL EqualRgn(HRGN a, HRGN b);
/// A region's rectangles.
/// @param region  the region.
/// @param count   the room at @p data, in bytes.
/// @param data    receives the header and the rectangles; null to ask for
///                the size.
/// @return with a null @p data, the bytes needed; else the bytes written
///         (when @p count suffices); 0 on failure.
DWORD GetRegionData(HRGN region, DWORD count, RGNDATA* data);

/// Fills a rectangle record.
/// @param rect    the record.
/// @param left    its left.
/// @param top     its top.
/// @param right   its right.
/// @param bottom  its bottom.
/// @return TRUE; FALSE for a null @p rect.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

// ===== Movable global blocks ===============================================

/// A block of memory behind a handle.
/// @param flags  GMEM_MOVEABLE (accepted), GMEM_ZEROINIT zeroes the bytes.
/// @param bytes  the size; 0 still gets a block.
/// @return the block; 0 above 2 GiB or when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
/// Locks a block to use its bytes.
/// @param block  the block.
/// @return the bytes' address, valid until the block is reallocated or
///         freed; null for an unknown block or a failure.
void* GlobalLock(HGLOBAL block);
/// Unlocks a block.
/// @param block  the block.
/// @return TRUE while the block is still locked; FALSE once unlocked, or for
///         an unknown or unlocked block.
BOOL GlobalUnlock(HGLOBAL block);
/// Resizes a block, keeping its contents up to the smaller size.
/// @param block  the block.
/// @param bytes  the new size.
/// @param flags  GMEM_ZEROINIT zeroes new bytes.
/// @return the same handle; 0 with the block unchanged above 2 GiB or when
///         the memory cannot be had.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
/// Frees a block (also while locked).
/// @param block  the block.
/// @return 0 on success; @p block when it is unknown.
HGLOBAL GlobalFree(HGLOBAL block);
/// @param block  the block.
/// @return its size in bytes; 0 for an unknown block.
std::size_t GlobalSize(HGLOBAL block);

}  // namespace ziru::platform

#pragma GCC visibility pop
