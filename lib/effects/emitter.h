/// @file
/// The particle emitter: a caller-owned, fixed-size record of up to 100
/// viewer-facing particles and its one operation, ADDEMISSION, which advances
/// the start-up ramp, moves, ages and recycles every live particle and draws
/// it, all in one pass and without allocating. Draws through the rendering
/// helpers' switches and billboard lock; needs the modelview matrix current.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// Particle effects: the emitter (effects/emitter.h) and the flame built
/// on it (effects/flame/flame.h).
namespace ziru::effects {

/// One particle; the field order is part of the record's layout.
struct GLPARTICLE {
    /// A 32-bit boolean the emitter never touches (0 false, else true).
    std::int32_t ACTIVE;
    /// Lifetime of this incarnation, in FADE units; 0 marks a never-spawned
    /// slot.
    float LIFE;
    /// Age: 0 at spawn, +0.1 per ADDEMISSION call; the particle is recycled
    /// once FADE >= LIFE.
    float FADE;
    /// Red; not used by the emitter.
    float R;
    /// Green; not used by the emitter.
    float G;
    /// Blue; not used by the emitter.
    float B;
    /// Position x relative to the emitter's origin, in emitter units.
    float X;
    /// Position y, in emitter units.
    float Y;
    /// Position z, in emitter units.
    float Z;
    /// Not used by the emitter.
    float XI;
    /// Not used by the emitter.
    float YI;
    /// Not used by the emitter.
    float ZI;
    /// The particle's own drift in x, added to its position on every call.
    float XG;
    /// The particle's own drift in y.
    float YG;
    /// The particle's own drift in z.
    float ZG;
};

/// One emitter of up to 100 viewer-facing particles. An all-zero record is
/// a fresh emitter; nothing else initialises it, and zeroing it again is
/// the way to reset it. The caller owns it.
struct TFX_EMISSION {
    /// ADDEMISSION() calls so far.
    double EMISSIONTIMER;
    /// The call count from which slots are enabled (the last MAXCOUNT).
    float EMISSIONCOUNT;
    /// Enabled slots: 1..EMISSIONGEN are live. Never above 100, never falls.
    std::uint8_t EMISSIONGEN;
    /// The particles, slots 1 to 100.
    runtime::BoundedArray<GLPARTICLE, 1, 100> EMISSION;

    /// Advances the emitter by one frame and draws it.
    ///
    /// From the @p MAXCOUNT-th call on, each call enables one more slot (up
    /// to 100). Every live particle moves by the common drift (@p PX,
    /// @p PY, @p PZ) and its own, ages by 0.1, and when its life is over (or
    /// it never lived) is born again at a random offset of -2 to 1 units in
    /// each axis with a random drift of -0.25 to 0.25 and a life of
    /// @p MAXLIFE to 2 * @p MAXLIFE - 1. Each is drawn as a billboard
    /// (render::LOCKVIEWMODELBEGIN()) whose colour starts far above 1 and
    /// fades (OpenGL clamps it) towards the end of its life. Allocates
    /// nothing.
    /// @param X         the emitter's origin x, in emitter units.
    /// @param Y         the origin's y.
    /// @param Z         the origin's z.
    /// @param PX        the common drift x, added to every particle per call.
    /// @param PY        the common drift y.
    /// @param PZ        the common drift z.
    /// @param SIZE      the billboards' growth: a particle of age FADE has a
    ///                  half-extent of 1 + 10 * SIZE * sqrt(FADE) eye-space
    ///                  units (not scaled by @p DENSITY).
    /// @param DENSITY   the scale of positions and drifts: the model-view
    ///                  matrix is scaled by it around each particle.
    /// @param R1        the core colour's red (textured: the square's colour).
    /// @param G1        the core colour's green.
    /// @param B1        the core colour's blue.
    /// @param R2        the rim colour's red (untextured discs only).
    /// @param G2        the rim colour's green.
    /// @param B2        the rim colour's blue.
    /// @param MAXCOUNT  the call from which slots are enabled, one per call.
    /// @param MAXLIFE   the shortest life, in FADE units (0.1 per call).
    /// @param TEXTURE   true: squares with the bound texture; false: discs
    ///                  shading from the core to the rim colour.
    /// @param MESH      true: additive blending (GL_SRC_ALPHA, GL_ONE);
    ///                  false: (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
    /// @errors A life 2 * MAXLIFE beyond 32 bits is a run-time error (exit
    ///         code 217).
    /// @gl Needs the model-view matrix current; restores it. Leaves lighting
    ///     and back-face culling on, blending and alpha testing off, depth
    ///     writes on, the blend function as @p MESH chose, and the current
    ///     colour the last particle's. Untextured (@p TEXTURE false), it
    ///     draws with GL_TEXTURE_2D off and leaves it on; textured, texturing
    ///     and the bound texture are not touched.
    void ADDEMISSION(float X, float Y, float Z, float PX, float PY, float PZ, float SIZE,
                     float DENSITY, float R1, float G1, float B1, float R2, float G2, float B2,
                     std::int32_t MAXCOUNT, std::int32_t MAXLIFE, bool TEXTURE, bool MESH);
};

/// The free-standing form of TFX_EMISSION::ADDEMISSION(), with the same
/// arguments, errors and OpenGL effects.
/// @param EMI       the emitter.
/// @param X         the emitter's origin x, in emitter units.
/// @param Y         the origin's y.
/// @param Z         the origin's z.
/// @param PX        the common drift x.
/// @param PY        the common drift y.
/// @param PZ        the common drift z.
/// @param SIZE      the billboards' growth.
/// @param DENSITY   the scale of positions and drifts.
/// @param R1        the core colour's red.
/// @param G1        the core colour's green.
/// @param B1        the core colour's blue.
/// @param R2        the rim colour's red.
/// @param G2        the rim colour's green.
/// @param B2        the rim colour's blue.
/// @param MAXCOUNT  the call from which slots are enabled.
/// @param MAXLIFE   the shortest life, in FADE units.
/// @param TEXTURE   textured squares instead of discs.
/// @param MESH      additive blending.
void FX_EMISSION(TFX_EMISSION& EMI, float X, float Y, float Z, float PX, float PY, float PZ,
                 float SIZE, float DENSITY, float R1, float G1, float B1, float R2, float G2,
                 float B2, std::int32_t MAXCOUNT, std::int32_t MAXLIFE, bool TEXTURE, bool MESH);

}  // namespace ziru::effects

#pragma GCC visibility pop
