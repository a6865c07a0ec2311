// BMP decoding: every offset and size read from the file is checked against
// the buffer before use, in 64-bit arithmetic, so no header value can make it
// read outside the bytes it was given.
//
// Run-length streams (BI_RLE8, BI_RLE4) are decoded the way a careful
// decoder does, clipping what only strays and refusing what is cut short:
// - pixels of a run or an absolute run past the end of their row are
//   dropped (the stream stays in step, absolute runs still consume their
//   bytes and word padding); a delta past the right edge drops the rest of
//   that row's pixels;
// - rows past the top (after end-of-line or a delta) end the picture: what
//   follows is never looked at, as if end-of-bitmap had come;
// - a stream that runs out before end-of-bitmap, while rows remain, or
//   inside an escape or an absolute run, is refused: the file is truncated;
// - a file that claims top-down rows is refused: the format is bottom-up
//   only;
// - pixels the stream never sets keep colour index 0.
// Memory follows the file, as for uncompressed pictures: a stream may
// decode to at most kRleGrowth bytes per byte it holds (plus a small
// allowance), far beyond what real encoders reach (a run of 255 pixels in
// two bytes is 128 to 1), so a few bytes claiming a huge picture cost
// nothing. The other way round, a stream is read only as far as the header
// declares it, and never beyond what any encoder could write for the
// picture, so a huge file behind a small picture costs nothing either.
#include "platform/gdi/bmp.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace ziru::platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(U32(p));
}

bool KnownInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// A mask is usable when its bits are one contiguous run inside the pixel.
bool MaskUsable(std::uint32_t mask, unsigned bits) {
    if (mask == 0) return true;
    if (bits < 32 && (mask >> bits) != 0) return false;
    const std::uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

bool MasksUsable(std::uint32_t r, std::uint32_t g, std::uint32_t b, unsigned bits) {
    if ((r | g | b) == 0) return false;
    if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0) return false;
    return MaskUsable(r, bits) && MaskUsable(g, bits) && MaskUsable(b, bits);
}

// ===== Run-length streams ==================================================

constexpr std::uint64_t kRleGrowth = 1024;
constexpr std::uint64_t kRleAllowance = 1u << 20;

// Rows of colour indexes being filled from a run-length stream, bottom row
// first; every write is clipped to the picture.
class IndexRows {
  public:
    IndexRows(std::uint8_t* rows, std::uint32_t width, std::uint32_t height, std::uint32_t stride,
              bool fourBits)
        : rows_(rows), width_(width), height_(height), stride_(stride), fourBits_(fourBits) {}

    bool Done() const { return y_ >= height_; }
    void EndOfLine() {
        x_ = 0;
        ++y_;
    }
    // Both steps saturate: past the right edge nothing more is written on
    // the row, past the top nothing at all.
    void Delta(std::uint32_t dx, std::uint32_t dy) {
        x_ = std::min<std::uint64_t>(x_ + dx, width_);
        y_ = std::min<std::uint64_t>(y_ + dy, height_);
    }
    void Put(unsigned index) {
        if (x_ >= width_) return;
        std::uint8_t* row = rows_ + y_ * stride_;
        if (fourBits_) {
            std::uint8_t& byte = row[x_ / 2];
            byte = (x_ % 2 == 0) ? static_cast<std::uint8_t>((byte & 0x0F) | (index << 4))
                                 : static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F));
        } else {
            row[x_] = static_cast<std::uint8_t>(index);
        }
        ++x_;
    }
    // Moves past COUNT pixels without writing them: the rest of a run that
    // falls past the row's end is dropped.
    void Skip(std::uint64_t count) { x_ = std::min<std::uint64_t>(x_ + count, width_); }
    std::uint64_t RoomOnRow() const { return width_ - x_; }

  private:
    std::uint8_t* rows_;
    std::uint64_t width_, height_, stride_;
    bool fourBits_;
    std::uint64_t x_ = 0, y_ = 0;
};

// Decodes STREAM into ROWS (zeroed by the caller). False when the stream
// ends before the picture does.
bool DecodeRle(std::span<const std::uint8_t> stream, IndexRows& rows, bool fourBits) {
    const std::uint8_t* in = stream.data();
    const std::size_t size = stream.size();
    std::size_t at = 0;
    while (!rows.Done()) {
        if (size - at < 2) return false;
        const unsigned count = in[at];
        const unsigned value = in[at + 1];
        at += 2;
        if (count > 0) {
            // A run: COUNT pixels of one index (4 bits: two alternating).
            const std::uint64_t kept = std::min<std::uint64_t>(count, rows.RoomOnRow());
            for (std::uint64_t i = 0; i < kept; ++i)
                rows.Put(fourBits ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            rows.Skip(count - kept);
            continue;
        }
        switch (value) {
            case 0:
                rows.EndOfLine();
                break;
            case 1:
                return true;
            case 2:
                if (size - at < 2) return false;
                rows.Delta(in[at], in[at + 1]);
                at += 2;
                break;
            default: {
                // An absolute run of VALUE pixels, padded to a 16-bit word.
                const std::size_t bytes = fourBits ? (value + 1) / 2 : value;
                if (size - at < bytes) return false;
                const std::uint64_t kept = std::min<std::uint64_t>(value, rows.RoomOnRow());
                for (std::uint64_t i = 0; i < kept; ++i) {
                    rows.Put(fourBits ? ((i % 2 == 0) ? in[at + i / 2] >> 4 : in[at + i / 2] & 0x0F)
                                      : in[at + i]);
                }
                rows.Skip(value - kept);
                at += std::min(size - at, bytes + (bytes & 1));
                break;
            }
        }
    }
    // Every row is done: whatever the stream still holds lies outside.
    return true;
}

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    // SIZE bounds what is read from HEAD, FILESIZE where the pixels may lie.
    const std::uint8_t* bytes = head.data();
    const std::uint64_t size = head.size();
    if (size > fileSize) return std::nullopt;
    if (size < kFileHeaderSize + 4) return std::nullopt;
    if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint64_t offBits = U32(bytes + 10);
    const std::uint32_t headerSize = U32(bytes + 14);
    if (headerSize != kCoreHeaderSize && !KnownInfoHeaderSize(headerSize)) return std::nullopt;
    if (kFileHeaderSize + headerSize > size) return std::nullopt;
    const std::uint8_t* h = bytes + kFileHeaderSize;

    BmpImage image;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    DWORD compression = BI_RGB;
    std::uint32_t colorsUsed = 0;
    std::uint32_t declaredSize = 0;
    // Where the colour table (or, for deeper pictures, nothing) begins.
    std::uint64_t tableStart = kFileHeaderSize + headerSize;
    if (headerSize == kCoreHeaderSize) {
        image.width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        image.bitCount = U16(h + 10);
        if (image.bitCount != 1 && image.bitCount != 4 && image.bitCount != 8 &&
            image.bitCount != 24)
            return std::nullopt;
    } else {
        image.width = I32(h + 4);
        height = I32(h + 8);
        planes = U16(h + 12);
        image.bitCount = U16(h + 14);
        compression = U32(h + 16);
        declaredSize = U32(h + 20);
        colorsUsed = U32(h + 32);
    }
    if (planes != 1 || image.width <= 0) return std::nullopt;
    if (height == 0 || height == INT_MIN) return std::nullopt;
    image.topDown = height < 0;
    image.height = static_cast<std::int32_t>(height < 0 ? -height : height);

    const unsigned bits = image.bitCount;
    switch (bits) {
        case 4:
        case 8: {
            const DWORD runLength = bits == 8 ? BI_RLE8 : BI_RLE4;
            if (compression != BI_RGB && compression != runLength) return std::nullopt;
            // Run-length pictures are bottom-up by definition.
            if (compression == runLength && image.topDown) return std::nullopt;
            break;
        }
        case 1:
        case 24:
            if (compression != BI_RGB) return std::nullopt;
            break;
        case 16:
        case 32:
            if (compression != BI_RGB && compression != BI_BITFIELDS) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }
    image.compression = compression;

    if (bits == 16 || bits == 32) {
        if (compression == BI_BITFIELDS) {
            // The 40-byte header keeps its masks just after it; the larger
            // headers carry them inside.
            const std::uint64_t maskAt = kFileHeaderSize + 40;
            if (maskAt + 12 > size) return std::nullopt;
            image.redMask = U32(bytes + maskAt);
            image.greenMask = U32(bytes + maskAt + 4);
            image.blueMask = U32(bytes + maskAt + 8);
            if (headerSize == 40) tableStart += 12;
            if (!MasksUsable(image.redMask, image.greenMask, image.blueMask, bits))
                return std::nullopt;
        } else if (bits == 16) {
            image.redMask = 0x7C00;
            image.greenMask = 0x03E0;
            image.blueMask = 0x001F;
        } else {
            image.redMask = 0x00FF0000;
            image.greenMask = 0x0000FF00;
            image.blueMask = 0x000000FF;
        }
    }

    std::uint64_t tableEnd = tableStart;
    if (bits <= 8) {
        const std::uint32_t full = 1u << bits;
        if (headerSize == kCoreHeaderSize) {
            // The core header has no count: the table runs up to the pixels,
            // at most a full table of 3-byte entries.
            std::uint64_t count = full;
            if (offBits >= tableStart && (offBits - tableStart) / 3 < count)
                count = (offBits - tableStart) / 3;
            tableEnd = tableStart + 3 * count;
            if (tableEnd > size) return std::nullopt;
            image.colors.resize(count);
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint8_t* e = bytes + tableStart + 3 * i;
                image.colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
            }
        } else {
            // A table longer than the depth can index is cut to the entries
            // an index can reach; the pixels then lie past those entries
            // (the original platform's loader reads such files too).
            const std::uint32_t count = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
            tableEnd = tableStart + 4ull * count;
            if (tableEnd > size) return std::nullopt;
            image.colors.resize(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t* e = bytes + tableStart + 4ull * i;
                image.colors[i] = RGBQUAD{e[0], e[1], e[2], e[3]};
            }
        }
    }
    // The pixels may follow gaps, never overlap the headers, masks or table.
    if (offBits < tableEnd || offBits > fileSize) return std::nullopt;

    const std::uint64_t stride = (static_cast<std::uint64_t>(image.width) * bits + 31) / 32 * 4;
    const std::uint64_t total = stride * static_cast<std::uint64_t>(image.height);
    if (stride > INT32_MAX || total > INT32_MAX) return std::nullopt;
    image.stride = static_cast<std::uint32_t>(stride);
    BmpLayout layout;
    layout.pixelOffset = offBits;
    const std::uint64_t rest = fileSize - offBits;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        // Two bytes a pixel (runs of one), an end-of-line a row and the
        // end-of-bitmap: no encoder needs more for a picture of this size.
        const std::uint64_t longest = 2 * static_cast<std::uint64_t>(image.width) * image.height +
                                      2 * static_cast<std::uint64_t>(image.height) + 2;
        if (declaredSize > longest) return std::nullopt;
        // What follows the stream's end-of-bitmap is ignored either way.
        layout.pixelBytes = std::min(declaredSize != 0 ? declaredSize : longest, rest);
        if (total > kRleGrowth * layout.pixelBytes + kRleAllowance) return std::nullopt;
    } else {
        if (total > rest) return std::nullopt;
        layout.pixelBytes = total;
    }
    layout.image = std::move(image);
    return layout;
}

std::optional<BmpImage> DecodeBmpPixels(BmpLayout layout, std::span<const std::uint8_t> pixels) {
    BmpImage& image = layout.image;
    if (pixels.size() != layout.pixelBytes) return std::nullopt;
    const std::uint64_t total =
        std::uint64_t{image.stride} * static_cast<std::uint64_t>(image.height);
    if (image.compression != BI_RLE8 && image.compression != BI_RLE4) {
        image.rows = pixels;
        return std::move(image);
    }
    image.owned.reset(static_cast<std::uint8_t*>(std::calloc(total, 1)));
    if (!image.owned) return std::nullopt;
    const bool fourBits = image.compression == BI_RLE4;
    IndexRows rows(image.owned.get(), static_cast<std::uint32_t>(image.width),
                   static_cast<std::uint32_t>(image.height), image.stride, fourBits);
    if (!DecodeRle(pixels, rows, fourBits)) return std::nullopt;
    image.rows = {image.owned.get(), static_cast<std::size_t>(total)};
    return std::move(image);
}

std::optional<BmpImage> DecodeBmp(std::span<const std::uint8_t> data) {
    std::optional<BmpLayout> layout =
        ReadBmpLayout(data.first(std::min(data.size(), kBmpHeadBytes)), data.size());
    if (!layout) return std::nullopt;
    const std::span<const std::uint8_t> pixels =
        data.subspan(static_cast<std::size_t>(layout->pixelOffset),
                     static_cast<std::size_t>(layout->pixelBytes));
    return DecodeBmpPixels(std::move(*layout), pixels);
}

}  // namespace ziru::platform
