// The GL part's own pieces, shared by its files: the pixel-format ladder,
// the compositor that puts child windows over the GL picture, and the
// flattening of glyph outlines for the font lists.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"
#include "platform/core/backend.h"
#include "platform/core/window_records.h"
#include "platform/gdi/internal.h"

namespace ziru::platform::detail {

// The descriptor as SDL attributes, then each weaker rung of the ladder:
// colour clamped to 8 bits a channel, alpha and stencil to 8, accumulation
// to 16, depth to 24 with stencil; then no stereo, no accumulation, no
// stencil, depth 16; finally SDL's defaults.
std::vector<backend::GlAttributes> FormatLadder(const PIXELFORMATDESCRIPTOR& pfd);

// Draws the shown, painted surfaces of TOP (its menu bar, its child
// windows) over the GL picture of the current context CONTEXT (none:
// nothing to draw on), state restored afterwards; then the test hook, if
// any, sees the finished picture.
void DrawSurfaces(HWND top, HGLRC context);
// While a menu loop runs over TOP (its context CONTEXT current): keeps the
// picture TOP last presented, PRESENTED as the display shows it (ARGB, top
// row first) or, without one, what the drawing buffer holds now.
void KeepPicture(HWND top, HGLRC context, const std::vector<std::uint32_t>* presented);
// Draws the kept picture with the surfaces over it (the caller swaps).
void ShowKeptPicture(HWND top, HGLRC context);
// The kept picture goes.
void DropKeptPicture(HGLRC context);
// WINDOW's native window NATIVE goes: a context current on it moves to the
// backend's hidden parking window first.
void ParkContextsOf(HWND window, backend::NativeWindow* native);
// The context current on TOP's window, 0 when none is.
HGLRC ContextShowing(HWND top);
// The picture TOP last presented, as the display keeps it; false when it
// presented none on its present native window or the display keeps none.
bool ReadPresented(HWND top, std::vector<std::uint32_t>* pixels);
// Swaps TOP's buffers again, for a picture drawn by the presenter.
bool PresentAgain(HWND top);
// The picture in the drawing buffer of TOP's current context: red, green,
// blue, top row first; false when no context is current on TOP.
bool ReadPicture(HWND top, int width, int height, std::vector<std::uint8_t>* rgb);

// CONTEXT is being deleted: the textures made in it are gone with it.
void ForgetContextTextures(HGLRC context);
// Everything the compositor keeps goes (a test's reset, after every context
// was deleted).
void ResetCompositor();

// A closed polyline: its last point joins the first.
using Polyline = std::vector<OutlinePoint>;
// The contours of OUTLINE as polylines that stray at most TOLERANCE (em
// units, above 0) from its curves, without repeated points or contours
// that enclose nothing, turned so that the glyph lies left of every edge
// (outer contours counter-clockwise, holes clockwise).
std::vector<Polyline> FlattenOutline(const GlyphOutline& outline, double tolerance);

}  // namespace ziru::platform::detail
