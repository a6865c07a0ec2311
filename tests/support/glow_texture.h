// A soft orange glow texture standing in for the flame picture, for tests
// and benchmarks that draw particles without the demo's assets.
#pragma once

#include <GL/gl.h>

namespace ziru::test {

// How the glow fades from the centre (r = 0) to the rim (r = 1).
enum class GlowFalloff {
    // (1 - r)^2: a small bright core.
    Squared,
    // 1 - r^2: a broad disc that fades only near its rim.
    Parabolic,
};

// Makes a SIZE x SIZE RGBA texture with linear filtering, brightest in the
// middle and transparent at the edge, leaves it bound to GL_TEXTURE_2D and
// returns its name. Colour (255, 150, 60) and alpha 255 are scaled by the
// falloff.
GLuint MakeGlowTexture(int size, GlowFalloff falloff);

}  // namespace ziru::test
