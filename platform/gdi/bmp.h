// BMP decoding: file bytes to a description, the pixel rows exactly as the
// file stores them (run-length files: as they decode) and the colour table.
// No GDI state, so the fuzzer and the tests call it directly; LoadImageA
// builds its DIB section from the result.
//
// In two steps, so that a file is read only as far as its headers say it
// extends: the headers (at most kBmpHeadBytes at the start) tell where the
// pixel data lie and how many bytes they take, and only those are read. A
// file of gigabytes behind a small picture's headers costs the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/heap.h"
#include "platform/base/types.h"

namespace ziru::platform {

struct BmpImage {
    std::int32_t width = 0;   // > 0
    std::int32_t height = 0;  // > 0: the number of rows
    bool topDown = false;     // the first stored row is the top row
    std::uint16_t bitCount = 0;
    // The file's compression: BI_RGB, BI_BITFIELDS (16 and 32 bits), BI_RLE8
    // (8 bits) or BI_RLE4 (4 bits). For 16 and 32 bits the masks in effect
    // either way (BI_RGB: 5-5-5 and 8-8-8).
    DWORD compression = BI_RGB;
    DWORD redMask = 0, greenMask = 0, blueMask = 0;
    // Bytes per stored row: width x bits rounded up to 4 bytes.
    std::uint32_t stride = 0;
    // 1, 4 and 8 bits: the file's colour table (the 3-byte entries of the
    // core header widened, reserved 0), at most 2^bits entries.
    std::vector<RGBQUAD> colors;
    // stride x height bytes in stored order: inside the bytes given for an
    // uncompressed file, inside OWNED for a run-length one.
    std::span<const std::uint8_t> rows;
    // The rows when the image holds them itself: those a run-length stream
    // decoded to (zeroed where the stream set nothing, which is colour
    // index 0), or those the loader read from a file; null while ROWS lies
    // in bytes the caller gave. Owning them makes the image move-only, so
    // ROWS never points into a copy.
    HeapBytes owned;
};

// The most bytes a file's headers, masks and colour table can take: the
// file header, the largest info header (124 bytes), three masks and a full
// table of 256 entries.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 12 + 256 * 4;

// What a file's headers say: the picture without its rows, and where in
// the file the bytes lie that its rows come from.
struct BmpLayout {
    BmpImage image;  // ROWS empty
    std::uint64_t pixelOffset = 0;
    // Uncompressed: stride x height. Run-length: the stream, as long as the
    // header's image size says (the rest of the file where it says 0), cut
    // to what the file holds and never longer than any picture of this
    // size can need (2 bytes a pixel, an end-of-line a row, end-of-bitmap).
    std::uint64_t pixelBytes = 0;
};

// Headers of 12 (core), 40, 52, 56, 108 and 124 bytes; 1, 4, 8, 16, 24 and
// 32 bits; BI_RGB, BI_BITFIELDS for 16 and 32 bits, BI_RLE8 for 8 bits and
// BI_RLE4 for 4 bits; bottom-up and top-down rows (run-length files only
// bottom-up, as the format defines them). A colour table longer than the
// depth needs is cut to its first 2^bits entries. Empty for anything
// malformed or unsupported: bad magic, truncated headers, table or pixels, a
// pixel offset inside the headers or past the end, zero or negative width,
// zero height or INT_MIN, planes other than 1, overlapping or broken masks,
// row sizes that overflow, a run-length stream that ends before its picture
// does or that would decode to far more bytes than it holds (see bmp.cpp).
// Never reads outside DATA and never writes outside the decoded rows.
std::optional<BmpImage> DecodeBmp(std::span<const std::uint8_t> data);

// The first step: HEAD is the start of a file of FILESIZE bytes, at least
// kBmpHeadBytes of it (all of it when it is shorter). Empty for anything
// DecodeBmp refuses before it looks at pixels, and for a run-length stream
// whose declared size is longer than any picture of its size can need.
std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize);
// The second: PIXELS are LAYOUT's pixelBytes bytes from its pixelOffset.
// Uncompressed rows stay in PIXELS (ROWS points into them).
std::optional<BmpImage> DecodeBmpPixels(BmpLayout layout, std::span<const std::uint8_t> pixels);

}  // namespace ziru::platform
