// What GDI offers the window manager: the screen context, the surfaces
// that window contexts draw on, brushes and the regions that shape windows;
// and what it offers GL's font lists: the glyphs of a context's font.
// Private to the platform layer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// GetDC(0) and ReleaseDC(0, dc): a fresh screen context each time.
HDC GetScreenDC();
int ReleaseScreenDC(HDC dc);

// A window's client-area pixels, 32 bits (blue, green, red, unused), rows
// top-down, for BitBlt onto window and paint contexts.
struct WindowSurface {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};
using WindowSurfaceProvider = std::function<bool(HWND window, WindowSurface* surface)>;
void SetWindowSurfaceProvider(WindowSurfaceProvider provider);

// Brushes for the window manager's GetStockObject and GetSysColorBrush: a
// stock brush is never deleted and is not counted as a live object.
HBRUSH CreateBrushObject(COLORREF color, bool hollow, bool stock);
// False for an unknown handle.
bool BrushInfo(HBRUSH brush, COLORREF* color, bool* hollow);

// SetWindowRgn: the window manager takes the region over. DeleteObject then
// refuses it; ReleaseAdoptedRegion deletes it.
bool AdoptRegion(HRGN region);
bool ReleaseAdoptedRegion(HRGN region);
bool RegionContains(HRGN region, int x, int y);
// The region's rectangles, banded top to bottom, left to right.
std::vector<RECT> RegionRects(HRGN region);

// ===== Glyphs of a context's font ==========================================
// For GL's font lists: the glyph of one Windows-1252 byte in the font
// selected into a context (the stock system font when none is). The font
// stack stays on this side; GL gets plain pixels and curves.

// A glyph as one bit a pixel, at the font's pixel size.
struct GlyphBitmap {
    // False when the font has no glyph for the character: nothing else set.
    bool defined = false;
    // From the pen on the baseline to the bitmap's left column, and up to
    // its top row.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // How far the pen moves: the advance text drawn by GDI uses, so that
    // GetTextExtentPoint32A measures these glyphs too.
    int advance = 0;
    // Rows top-down, (width + 7) / 8 bytes each, the leftmost pixel in the
    // most significant bit.
    std::vector<std::uint8_t> rows;
};
// False when DC is no context or its font cannot be opened.
bool SelectedGlyphBitmap(HDC dc, unsigned char byte, GlyphBitmap* glyph);

struct OutlinePoint {
    double x = 0;
    double y = 0;
};
// A piece of a contour from where the previous one ended (the contour's
// start for the first) to TO: a line (order 1), or a Bezier curve with one
// (order 2) or two (order 3) control points.
struct OutlineSegment {
    int order = 1;
    OutlinePoint control[2];
    OutlinePoint to;
};
// A closed contour: its last segment ends at START.
struct OutlineContour {
    OutlinePoint start;
    std::vector<OutlineSegment> segments;
};
// A glyph's outline as the font designs it, unhinted, in em units (the em
// square is 1.0 wide and high), y up, the pen at the origin on the baseline.
struct GlyphOutline {
    // False when the font has no glyph for the character: nothing else set.
    bool defined = false;
    double advance = 0;
    // The smallest box around the outline (all 0 for a glyph without one,
    // the space).
    double left = 0, bottom = 0, right = 0, top = 0;
    // One unit of the font's design grid, in em units.
    double designUnit = 0;
    std::vector<OutlineContour> contours;
};
// False when DC is no context or its font has no outlines.
bool SelectedGlyphOutline(HDC dc, unsigned char byte, GlyphOutline* glyph);

}  // namespace ziru::platform::detail
