// The one BMP writer of the tests, tools and benchmarks: any header size,
// depth, compression, orientation and colour table, byte for byte as asked
// (fields that tests then break on purpose included), and a run-length
// encoder for 8- and 4-bit pictures that can write every escape of the
// format. Depends on the platform's type declarations only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/types.h"

namespace ziru::fixtures {

using Bytes = std::vector<std::uint8_t>;

struct BmpLayout {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = platform::BI_RGB;
    std::uint32_t headerSize = 40;  // 12: the core header
    std::uint32_t colorsUsed = 0;
    std::vector<platform::RGBQUAD> colors;  // written as given
    std::uint32_t masks[3] = {0, 0, 0};     // written for BI_BITFIELDS
    std::int32_t pixelsPerMetre = 0;        // both resolutions
    // Stored rows in file order, each padded to 4 bytes; for BI_RLE8 and
    // BI_RLE4 the run-length stream instead. Its size is the header's image
    // size.
    Bytes rows;
};

// Bytes of one stored row.
std::uint32_t Stride(std::int32_t width, unsigned bits);

void Put16(Bytes& out, std::size_t at, std::uint32_t value);
void Put32(Bytes& out, std::size_t at, std::uint32_t value);

// The whole file: file header, info header (masks after a 40-byte header,
// inside a larger one), colour table (3-byte entries under the core
// header), rows.
Bytes MakeBmp(const BmpLayout& layout);

// A 24-bit bottom-up picture whose pixel (x, y), y = 0 the top row, has the
// colour RGB(x, y) given as 0xRRGGBB.
Bytes MakeBmp24(std::int32_t width, std::int32_t height,
                const std::function<std::uint32_t(int x, int y)>& rgb);

// ===== Colour-index pictures ===============================================

// Which escapes the run-length encoder may use besides runs, absolute runs
// and the end-of-line between rows. With all of them off it still encodes
// every pixel, ending with end-of-bitmap.
struct RleEscapes {
    // Deltas skip stretches of index 0 within a row and whole rows of it.
    bool deltas = true;
    // End-of-line as soon as the rest of a row is index 0.
    bool earlyEndOfLine = true;
    // End-of-bitmap as soon as the rest of the picture is index 0.
    bool earlyEndOfBitmap = true;
};

// Run-length stream (BI_RLE8 for 8 bits, BI_RLE4 for 4) of WIDTH x HEIGHT
// colour indexes, one byte each, rows bottom-up. Repeats become runs (4
// bits: of two alternating indexes), other stretches of 3 or more become
// absolute runs padded to a 16-bit word, shorter ones runs of one.
Bytes EncodeRle(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                const RleEscapes& escapes = {});

// A bottom-up picture of 1, 4 or 8 bits from INDEXES as above, with COLORS
// as its table: uncompressed, or run-length encoded for 4 and 8 bits.
Bytes MakeIndexedBmp(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                     const std::vector<platform::RGBQUAD>& colors);
Bytes MakeRleBmp(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                 const std::vector<platform::RGBQUAD>& colors, const RleEscapes& escapes = {});

}  // namespace ziru::fixtures
