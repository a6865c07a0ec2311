/// @file
/// The flame generator, an add-on of game effects on top of the particle
/// emitter: a column of additive, textured particles rising from a base point
/// along a direction with a sideways sway that follows a time value.
#pragma once

#include "effects/emitter.h"
#include "render/vector.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::effects {

/// Draws one frame of a swaying flame.
///
/// A column of additive, textured particles rises from @p POS along @p DIR
/// and sways sideways with the phase @p TIME: the emitter's drift is
/// LENGTH * DIR + OSCILLATION * (-sin TIME, 0, cos TIME), and every
/// particle keeps the sway of each frame it lives through, which bends the
/// column. The emitter runs with a growth of 0.0005, a density of 0.05, a
/// white core, slots enabled from the 10th call and lives of 3 to 5.
/// Advance @p TIME a little each frame (the demo adds 0.05).
/// @param EMI          the flame's emitter, all zero for a new flame.
/// @param POS          the flame's base, in the current frame's units.
/// @param DIR          the rising direction (not normalised: its length
///                     scales the rise).
/// @param LENGTH       the rise per call, in emitter units (20 per scene
///                     unit at the density of 0.05).
/// @param OSCILLATION  the sway's amplitude, in emitter units.
/// @param TIME         the sway's phase, in radians.
/// @errors As TFX_EMISSION::ADDEMISSION().
/// @gl Needs the model-view matrix current and the flame texture bound;
///     restores the matrix. Leaves the state TFX_EMISSION::ADDEMISSION()
///     leaves with a texture and additive blending: lighting and culling
///     on, blending off, the blend function (GL_SRC_ALPHA, GL_ONE), the
///     current colour the last particle's.
void ZIRUZODO(TFX_EMISSION& EMI, render::TGLVECTOR POS, render::TGLVECTOR DIR, float LENGTH,
              float OSCILLATION, float TIME);

}  // namespace ziru::effects

#pragma GCC visibility pop
