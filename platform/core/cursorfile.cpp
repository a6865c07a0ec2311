// Decoding of cursor files: uncompressed DIB images of 1, 4, 8, 24 or 32
// bits with their AND mask; PNG images inside and anything malformed are
// refused.
#include "platform/core/cursorfile.h"

#include <algorithm>
#include <cstddef>

namespace ziru::platform::detail {

namespace {

// The directory's three 16-bit fields (a zero word, the type and the image count), then one
// 16-byte entry; only the first entry is ever read.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
// The smallest DIB header accepted; a larger one is allowed, and the palette then starts after
// headerSize bytes.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Checks the offset first, then compares count with what remains, so offset + count never
    // overflows: with 10 bytes, offset 8 and count 3, 3 <= 2 fails.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    // Little-endian, with no bounds check: every caller must have passed Has for these bytes.
    std::uint32_t U16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }
    std::uint8_t U8(std::size_t at) const { return bytes_[at]; }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Rows are padded to whole 32-bit words: width 5 at 4 bits is 20 bits, so 4 bytes; width 3 at 24
// bits is 72 bits, so 12 bytes.
std::size_t Stride(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// The colour of pixel X of the row at ROW (no alpha).
std::uint32_t ColourAt(const Reader& r, std::size_t row, int x, int bits, std::size_t palette,
                       std::size_t colours) {
    if (bits == 32) {
        const std::size_t at = row + static_cast<std::size_t>(x) * 4;
        return r.U32(at);
    }
    if (bits == 24) {
        const std::size_t at = row + static_cast<std::size_t>(x) * 3;
        return r.U8(at) | (r.U8(at + 1) << 8) | (r.U8(at + 2) << 16);
    }
    // Indexes are packed from the most significant bit: at 4 bits, x = 2 is bit 8, so byte 1 with
    // shift 4 (high nibble), and x = 3 has shift 0 (low nibble).
    const std::size_t bit = static_cast<std::size_t>(x) * bits;
    const std::uint8_t byte = r.U8(row + bit / 8);
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
    // An index past the colour table reads as black rather than beyond the table.
    if (index >= colours) return 0;
    // Palette entries are 4 bytes; the top byte is masked off so the caller decides alpha.
    return r.U32(palette + index * 4) & 0xFFFFFFu;
}

}  // namespace

std::optional<CursorImage> DecodeCursorFile(std::span<const std::uint8_t> bytes) {
    const std::optional<CursorDirectory> directory = ReadCursorDirectory(bytes);
    // An offset equal to the size leaves an empty span, which DecodeCursorImage refuses at its
    // header check.
    if (!directory || directory->imageOffset > bytes.size()) return std::nullopt;
    const std::span<const std::uint8_t> rest = bytes.subspan(directory->imageOffset);
    return DecodeCursorImage(rest.first(std::min(rest.size(), kCursorImageLimit)), *directory);
}

std::optional<CursorDirectory> ReadCursorDirectory(std::span<const std::uint8_t> bytes) {
    const Reader r(bytes);
    // Requires the directory and its first entry together.
    if (!r.Has(0, kDirectorySize + kEntrySize)) return std::nullopt;
    const std::uint32_t type = r.U16(2);
    // The first word must be zero, the type 1 or 2, and the image count nonzero.
    if (r.U16(0) != 0 || (type != 1 && type != 2) || r.U16(4) == 0) return std::nullopt;
    const std::size_t entry = kDirectorySize;
    CursorDirectory directory;
    // Only type 2 takes its hotspot from the entry's bytes 4 and 6; type 1 gets 0, 0.
    directory.hotX = type == 2 ? static_cast<int>(r.U16(entry + 4)) : 0;
    directory.hotY = type == 2 ? static_cast<int>(r.U16(entry + 6)) : 0;
    directory.imageOffset = r.U32(entry + 12);
    return directory;
}

std::optional<CursorImage> DecodeCursorImage(std::span<const std::uint8_t> bytes,
                                             const CursorDirectory& directory) {
    // Capped again for callers that pass more than kCursorImageLimit bytes directly.
    const Reader r(bytes.first(std::min(bytes.size(), kCursorImageLimit)));
    CursorImage image;
    image.hotX = directory.hotX;
    image.hotY = directory.hotY;
    // The image's own bytes: its header starts them.
    const std::size_t offset = 0;
    if (!r.Has(offset, kInfoHeaderSize)) return std::nullopt;

    const std::size_t headerSize = r.U32(offset);
    const auto width = static_cast<std::int32_t>(r.U32(offset + 4));
    const auto doubledHeight = static_cast<std::int32_t>(r.U32(offset + 8));
    const int bits = static_cast<int>(r.U16(offset + 14));
    const std::uint32_t compression = r.U32(offset + 16);
    std::size_t colours = r.U32(offset + 32);
    // headerSize comes from the file; an oversized one fails the Has check on the palette.
    if (headerSize < kInfoHeaderSize || compression != 0) return std::nullopt;
    // The stored height counts both colour rows and mask rows, so it must be even; 64 gives a
    // 32-row picture.
    if (width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxSide ||
        doubledHeight % 2 != 0) {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // A count of zero or above 2^bits means a full table: 4 bits with 0 gives 16 entries.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = std::size_t{1} << bits;
    if (bits > 8) colours = 0;

    const int height = doubledHeight / 2;
    // The hotspot values are unsigned 16-bit, so only the upper bound needs checking.
    if (image.hotX >= width || image.hotY >= height) return std::nullopt;
    const std::size_t palette = offset + headerSize;
    // Header, palette, colour rows and mask rows follow each other without gaps.
    const std::size_t colourRows = palette + colours * 4;
    const std::size_t colourStride = Stride(width, bits);
    const std::size_t maskRows = colourRows + colourStride * static_cast<std::size_t>(height);
    const std::size_t maskStride = Stride(width, 1);
    if (!r.Has(palette, colours * 4) || !r.Has(colourRows, colourStride * height) ||
        !r.Has(maskRows, maskStride * height)) {
        return std::nullopt;
    }

    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const std::size_t row =
            colourRows + colourStride * static_cast<std::size_t>(height - 1 - y);
        const std::size_t mask = maskRows + maskStride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = ColourAt(r, row, x, bits, palette, colours);
            // A set mask bit marks the pixel as transparent; bits are read most significant first.
            const bool transparent = (r.U8(mask + x / 8) >> (7 - x % 8)) & 1;
            // 32-bit images keep their own alpha; other depths take opaque or transparent from the
            // mask alone.
            if (bits == 32) {
                anyAlpha = anyAlpha || (colour >> 24) != 0;
            } else {
                colour = (colour & 0xFFFFFFu) | (transparent ? 0u : 0xFF000000u);
            }
            // A masked pixel whose alpha is zero becomes fully zero.
            if (bits == 32 && transparent && (colour >> 24) == 0) colour = 0;
            image.pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    // A 32-bit image without alpha values relies on its mask alone.
    if (bits == 32 && !anyAlpha) {
        // Reached only when every pixel's alpha byte was zero, so the mask is the only
        // transparency there is.
        for (int y = 0; y < height; ++y) {
            const std::size_t mask =
                maskRows + maskStride * static_cast<std::size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const bool transparent = (r.U8(mask + x / 8) >> (7 - x % 8)) & 1;
                std::uint32_t& p = image.pixels[static_cast<std::size_t>(y) * width + x];
                p = (p & 0xFFFFFFu) | (transparent ? 0u : 0xFF000000u);
            }
        }
    }
    return image;
}

}  // namespace ziru::platform::detail
