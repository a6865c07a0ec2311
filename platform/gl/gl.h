// Pixel formats, rendering contexts and the buffer swap (the WGL part), and
// display lists of the glyphs of a GDI font. A pixel format is the best
// match the driver can make of a descriptor: the request is relaxed step by
// step until a window can be made with it.
#pragma once

#include "platform/base/types.h"

namespace ziru::platform {

// A format index (from 1) for the descriptor; 0 when no OpenGL format at
// all can be made.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// Once per window: its native window is remade for that format.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
int GetPixelFormat(HDC dc);
// Fills PFD with what format FORMAT asks of the driver; the number of
// formats (0 for an unknown index).
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* pfd);

HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Composites the shown child windows over the picture, then swaps; FALSE
// for a DC whose window is gone.
BOOL SwapBuffers(HDC dc);

// ===== Font display lists ==================================================
//
// Both calls make COUNT display lists in the current context, LISTBASE + i
// for the glyph of the Windows-1252 byte FIRST + i in the font selected into
// DC (the stock system font when none is). A byte the font has no glyph for
// gets an empty list. Everything is checked before any list is made: FALSE,
// with every list as it was, when there is no current context (or a list is
// being compiled), DC is no device context, its font has no glyphs of the
// kind asked for, COUNT is 0, the bytes run past 255, or the lists would
// run past the last list name or start at list 0.

// Each list is one glBitmap of the glyph at the font's pixel size, one bit a
// pixel: drawn with the pen (the baseline's origin) at the raster position,
// which then moves right by the glyph's advance, the one GDI's text uses.
// So glListBase(LISTBASE - FIRST), glRasterPos and glCallLists(n,
// GL_UNSIGNED_BYTE, text) print text. The unpack state the bitmaps need is
// set while they are compiled and restored afterwards.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

// Each list draws the glyph's outline in the xy plane, scaled so that the
// font's em square is 1.0, with the pen at the origin, then translates by
// the glyph's advance along x. Curves become straight pieces that stray at
// most DEVIATION from them (0: one unit of the font's design grid).
// WGL_FONT_POLYGONS fills the glyph, facing +z at z = 0 (counter-clockwise
// seen from +z); an EXTRUSION above 0 adds a back face at z = -EXTRUSION
// facing -z and side walls facing outwards, each with its normal.
// WGL_FONT_LINES draws each contour as a line loop at z = 0, and again at
// z = -EXTRUSION when that is above 0. METRICS, when not null, receives
// COUNT entries in the same units. FALSE also for a negative DEVIATION or
// EXTRUSION and an unknown FORMAT.
BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

}  // namespace ziru::platform
