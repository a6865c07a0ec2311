/// @file
/// Modelview helpers: the mouse-driven camera transform, fed by the window
/// layer's accumulators (XROT, YROT, DEPTH) and feeding back its mouse
/// sensitivity (MSPEED), and the billboard lock that makes geometry drawn in
/// its own x-y plane face the viewer. Both act on the current matrix, which
/// must be the modelview matrix.
#pragma once

#include <cstdint>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::render {

/// When true (at start), the billboard lock shrinks what is drawn inside it
/// to one tenth.
extern bool LOCKVIEWMODELSCALE;

/// The mouse-driven camera transform.
///
/// Stores @p SPEED in window::MSPEED (the window procedure's mouse
/// sensitivity for the drags that follow), then multiplies the view
/// transform of mode @p XYZ onto the current matrix, from the window layer's
/// accumulators window::XROT, window::YROT (degrees) and window::DEPTH
/// (scene units). What is drawn afterwards turns by YROT first, then by XROT,
/// then moves by the translation:
/// - 0: translate (0, 0, -DEPTH), rotate XROT about x, YROT about y;
/// - 1: translate (0, -DEPTH, 0), rotate XROT about x, YROT about z;
/// - 2: translate (-DEPTH, 0, 0), rotate XROT about -z, YROT about y;
/// - 3: translate (0, 0, -DEPTH), rotate XROT about y, YROT about x.
/// @param XYZ    the mode, 0 to 3; any other only stores @p SPEED.
/// @param SPEED  the mouse sensitivity: each pixel of a left drag turns the
///               view by SPEED / 2 degrees, each pixel of a right drag
///               moves it by SPEED / 10 scene units.
/// @gl Multiplies the current matrix (the model-view matrix, as every
///     drawing operation assumes); nothing is pushed: the transform stays
///     for the rest of the frame.
void SETGLMOUSEMOVE(std::int32_t XYZ, std::int32_t SPEED);

/// Begins viewer-facing drawing: geometry drawn in its own x-y plane
/// faces the viewer, whatever rotation and scale the scene has.
///
/// Pair each call with one LOCKVIEWMODELEND().
/// @param X  the anchor's x, in the current frame.
/// @param Y  the anchor's y.
/// @param Z  the anchor's z.
/// @gl Pushes two levels of the current matrix stack (the model-view
///     stack), translates to the anchor and replaces the matrix's rotation
///     and scale by the identity, keeping the anchor's eye-space position;
///     with LOCKVIEWMODELSCALE scales by 0.1. Reads GL_MODELVIEW_MATRIX.
void LOCKVIEWMODELBEGIN(float X, float Y, float Z);
/// Ends LOCKVIEWMODELBEGIN().
/// @gl Pops the two matrix-stack levels it pushed.
void LOCKVIEWMODELEND();

}  // namespace ziru::render

#pragma GCC visibility pop
