// The one TGA encoder of the tests, tools and benchmarks: the 18-byte header
// of a true-colour file and the run-length packets of type 10. No
// dependencies.
#pragma once

#include <cstdint>
#include <vector>

namespace ziru::fixtures {

using Bytes = std::vector<std::uint8_t>;

// The header of a file of TYPE (2 uncompressed, 10 run-length), without
// image ID, colour map or origin offsets.
Bytes TgaHeader(std::uint8_t type, std::uint32_t width, std::uint32_t height, std::uint8_t bpp,
                std::uint8_t descriptor = 0);

// PIXELS (file order, BPP bytes each) as type-10 packets: runs where
// neighbouring pixels repeat (2 to 128), raw packets of up to 128 elsewhere.
Bytes EncodeTgaRle(const Bytes& pixels, int bpp);

}  // namespace ziru::fixtures
