// The glow texture.
#include "support/glow_texture.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace ziru::test {

// Leaves the new texture bound to GL_TEXTURE_2D; only level 0 is given.
GLuint MakeGlowTexture(int size, GlowFalloff falloff) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the texel's centre from the middle, 1 at the rim.
            const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            double f = 0;
            if (falloff == GlowFalloff::Squared) {
                // At r = 0.5 Squared gives 0.25, the other falloff 0.75.
                f = r < 1 ? (1 - r) * (1 - r) : 0;
            } else {
                f = r < 1 ? 1 - r * r : 0;
            }
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            // Truncated, not rounded: f = 0.5 gives (127, 75, 30, 127).
            p[0] = static_cast<std::uint8_t>(255 * f);
            p[1] = static_cast<std::uint8_t>(150 * f);
            p[2] = static_cast<std::uint8_t>(60 * f);
            p[3] = static_cast<std::uint8_t>(255 * f);
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Non-mipmap filters keep the texture complete with level 0 alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of size * 4 bytes always meet the default unpack alignment of 4.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return name;
}

}  // namespace ziru::test
