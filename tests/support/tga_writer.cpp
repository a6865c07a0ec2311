// The TGA header and run-length packets.
#include "support/tga_writer.h"

#include <cstddef>
#include <cstring>

namespace ziru::fixtures {

Bytes TgaHeader(std::uint8_t type, std::uint32_t width, std::uint32_t height, std::uint8_t bpp,
                std::uint8_t descriptor) {
    // Every field not set stays zero: no image ID, no colour map, origin 0. Width and height are
    // 16-bit little-endian at offsets 12 and 14, so a width of 70000 is written as 4464.
    Bytes h(18, 0);
    h[2] = type;
    h[12] = width & 0xFF;
    h[13] = (width >> 8) & 0xFF;
    h[14] = height & 0xFF;
    h[15] = (height >> 8) & 0xFF;
    h[16] = bpp;
    h[17] = descriptor;
    return h;
}

Bytes EncodeTgaRle(const Bytes& pixels, int bpp) {
    Bytes out;
    const std::size_t n = pixels.size() / bpp;
    auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(&pixels[a * bpp], &pixels[b * bpp], bpp) == 0;
    };
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 1;
        while (i + run < n && run < 128 && same(i, i + run)) ++run;
        if (run > 1) {
            // In a run packet the high bit is set and the low seven bits hold the count minus one,
            // so 128 equal pixels give 0xFF followed by one pixel.
            out.push_back(static_cast<std::uint8_t>(0x80 + run - 1));
            out.insert(out.end(), &pixels[i * bpp], &pixels[i * bpp] + bpp);
            i += run;
            continue;
        }
        // A raw packet grows until two equal neighbours begin and leaves them to a run. For A B C
        // C this gives raw header 1 with A and B, then 0x81 with C.
        std::size_t raw = 1;
        while (i + raw < n && raw < 128 && !(i + raw + 1 < n && same(i + raw, i + raw + 1))) ++raw;
        out.push_back(static_cast<std::uint8_t>(raw - 1));
        out.insert(out.end(), &pixels[i * bpp], &pixels[(i + raw) * bpp]);
        i += raw;
    }
    return out;
}

}  // namespace ziru::fixtures
