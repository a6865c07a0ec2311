/// @file
/// Pixel formats, rendering contexts and the buffer swap (the WGL part), and
/// display lists of the glyphs of a GDI font. A pixel format is the best
/// match the driver can make of a descriptor: the request is relaxed step by
/// step until a window can be made with it.
#pragma once

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

/// Chooses the pixel format that best matches a descriptor.
///
/// The request is relaxed step by step until a window can be made with it:
/// colour clamped to 8 bits a channel, alpha and stencil to 8,
/// accumulation to 16 and depth to 24 when stencil is asked; then stereo,
/// accumulation and stencil are dropped and depth lowered to 16; at last a
/// plain double-buffered RGBA format is taken. Auxiliary buffers and layers
/// are ignored.
/// @param dc   a window's device context.
/// @param pfd  the descriptor asked for: flags (PFD_DOUBLEBUFFER,
///             PFD_STEREO, ...), colour, alpha, depth, stencil and
///             accumulation bits.
/// @return a format index, from 1; 0 when no OpenGL format at all can be
///         made (no display, no OpenGL).
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
/// Gives a window its pixel format, once: its native window is remade for
/// that format, and a shown window appears on screen.
/// @param dc      the window's device context.
/// @param format  an index ChoosePixelFormat() gave.
/// @param pfd     not used.
/// @return TRUE; FALSE for an unknown context or format, a window that has
///         a format already, or a native window that cannot be remade.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
/// @param dc  a window's device context.
/// @return its pixel format's index; 0 when it has none.
int GetPixelFormat(HDC dc);
/// Describes a pixel format as the driver gives it.
/// @param dc      not used.
/// @param format  an index ChoosePixelFormat() gave.
/// @param size    the room at @p pfd, in bytes.
/// @param pfd     receives the format (when @p size is at least
///                sizeof(PIXELFORMATDESCRIPTOR)): flags, colour, alpha,
///                depth, stencil and accumulation bits.
/// @return the number of formats; 0 for an unknown index.
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* pfd);

/// Creates an OpenGL rendering context for a window.
/// @param dc  the window's device context, after SetPixelFormat().
/// @return the context (a compatibility context of the driver: fixed
///         function available); 0 for a window without a pixel format or
///         when the driver refuses.
HGLRC wglCreateContext(HDC dc);
/// Makes a context current on the calling thread, drawing into a window.
/// @param dc       the window's device context.
/// @param context  the context; 0 to release the current one.
/// @return TRUE; FALSE for an unknown context or window, or when the driver
///         refuses.
/// @gl GL calls go to @p context from now on; with 0, no context is current
///     and GL calls do nothing.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
/// Deletes a context, releasing it first when it is current.
/// @param context  the context.
/// @return TRUE; FALSE for an unknown context.
/// @gl Its textures, display lists and objects are gone; the platform's
///     own textures for the context (the compositor's) are dropped too.
BOOL wglDeleteContext(HGLRC context);
/// @return the current context; 0 for none.
HGLRC wglGetCurrentContext();
/// @return the device context the current context draws into; 0 for none.
HDC wglGetCurrentDC();
/// Shows the frame: composites the shown child windows (status bar, menus,
/// image buttons) over the picture, then swaps the window's buffers.
/// @param dc  the window's device context.
/// @return TRUE; FALSE for a window that is gone or has no pixel format (a
///         swap after the close box is harmless).
/// @gl The children are drawn with the platform's own state, which is put
///     back: the program's GL state (matrices, bindings, enables, viewport)
///     is as it was. On SDL's offscreen driver the swap also flushes.
///     ZIRU_FRAME_DUMP="N:FILE" writes the N-th swap's picture to FILE (a
///     binary PPM) for tests.
BOOL SwapBuffers(HDC dc);

// ===== Font display lists ==================================================
//
// Both calls make COUNT display lists in the current context, LISTBASE + i
// for the glyph of the Windows-1252 byte FIRST + i in the font selected into
// DC (the stock system font when none is). A byte the font has no glyph for
// gets an empty list. Everything is checked before any list is made.

/// Display lists that draw a font's glyphs as bitmaps.
///
/// Each list is one glBitmap of the glyph at the font's pixel size, one bit
/// a pixel: drawn with the pen (the baseline's origin) at the raster
/// position, which then moves right by the glyph's advance, the one GDI's
/// text uses. So glListBase(LISTBASE - FIRST), glRasterPos and
/// glCallLists(n, GL_UNSIGNED_BYTE, text) print text.
/// @param dc        a device context; its selected font (the stock system
///                  font when none is) gives the glyphs.
/// @param first     the first character, a Windows-1252 byte.
/// @param count     how many characters (lists), at least 1; FIRST + COUNT
///                  must not pass 256.
/// @param listBase  the first list's name, not 0.
/// @return TRUE when the lists were made.
/// @errors FALSE, with every list as it was, when there is no current
///         context (or a list is being compiled), @p dc is no device
///         context, its font has no bitmap glyphs, @p count is 0, the bytes
///         run past 255, or the lists would run past the last list name or
///         start at list 0.
/// @gl Compiles lists LISTBASE to LISTBASE + COUNT - 1 in the current
///     context, replacing what they held. The unpack state the bitmaps need
///     is set while they are compiled and restored afterwards.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

/// Display lists that draw a font's glyphs as outlines, flat or extruded.
///
/// Each list draws the glyph's outline in the xy plane, scaled so that the
/// font's em square is 1.0, with the pen at the origin, then translates by
/// the glyph's advance along x.
/// @param dc         a device context; its selected font gives the glyphs.
/// @param first      the first character, a Windows-1252 byte.
/// @param count      how many characters (lists), at least 1; FIRST + COUNT
///                   must not pass 256.
/// @param listBase   the first list's name, not 0.
/// @param deviation  how far the straight pieces that replace curves may
///                   stray from them, in em units; 0 for one unit of the
///                   font's design grid. Not negative.
/// @param extrusion  the depth of the extruded glyph, in em units, along
///                   -z; 0 for flat glyphs. Not negative.
/// @param format     WGL_FONT_POLYGONS fills the glyph, facing +z at z = 0
///                   (counter-clockwise seen from +z; an @p extrusion above 0
///                   adds a back face at z = -EXTRUSION facing -z and side
///                   walls facing outwards, each with its normal);
///                   WGL_FONT_LINES draws each contour as a line loop at
///                   z = 0, and again at z = -EXTRUSION when that is above 0.
/// @param metrics    when not null, receives @p count entries: each glyph's
///                   box, origin and advance, in em units.
/// @return TRUE when the lists were made.
/// @errors FALSE, with every list as it was, on the failures
///         wglUseFontBitmapsA() names (the font having no outlines here),
///         and for a negative @p deviation or @p extrusion or an unknown
///         @p format.
/// @gl Compiles lists LISTBASE to LISTBASE + COUNT - 1 in the current
///     context, replacing what they held; the filled glyphs are tessellated
///     with GLU's tessellator while the lists are compiled.
BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

}  // namespace ziru::platform

#pragma GCC visibility pop
