/// @file
/// Pixel formats, rendering contexts and the buffer swap (the WGL part).
/// A pixel format is the best match the driver can make of a descriptor:
/// the request is relaxed step by step until a window can be made with it.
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

}  // namespace ziru::platform

#pragma GCC visibility pop
