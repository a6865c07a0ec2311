// The GL part's own pieces, shared by its files: the pixel-format ladder,
// the compositor that puts child windows over the GL picture, and the
// flattening of glyph outlines for the font lists.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/core/backend.h"
#include "platform/core/internal.h"
#include "platform/gdi/internal.h"

namespace ziru::platform::detail {

// The descriptor as SDL attributes, then each weaker rung of the ladder:
// colour clamped to 8 bits a channel, alpha and stencil to 8, accumulation
// to 16, depth to 24 with stencil; then no stereo, no accumulation, no
// stencil, depth 16; finally SDL's defaults.
std::vector<backend::GlAttributes> FormatLadder(const PIXELFORMATDESCRIPTOR& pfd);

// Draws the shown, painted child windows of TOP over the GL picture of the
// current context CONTEXT (none: nothing to draw on), state restored
// afterwards; then the test hook, if any, sees the finished picture.
void CompositeChildren(HWND top, HGLRC context);
// While a menu loop runs over TOP (its context CONTEXT current): Begin
// keeps the picture on screen, Refresh draws it again with the menus
// composited over it (the caller swaps), End lets it go.
void KeepPictureDuringMenu(HWND top, HGLRC context, MenuLoopPhase phase);
// CONTEXT is being deleted: the textures made in it are gone with it.
void ForgetContextTextures(HGLRC context);

// A closed polyline: its last point joins the first.
using Polyline = std::vector<OutlinePoint>;
// The contours of OUTLINE as polylines that stray at most TOLERANCE (em
// units, above 0) from its curves, without repeated points or contours
// that enclose nothing, turned so that the glyph lies left of every edge
// (outer contours counter-clockwise, holes clockwise).
std::vector<Polyline> FlattenOutline(const GlyphOutline& outline, double tolerance);

}  // namespace ziru::platform::detail
