// The BMP writer and the run-length encoder.
#include "support/bmp_writer.h"

#include <algorithm>
#include <cstring>

namespace ziru::fixtures {

// Computes the bytes per row, padded to a multiple of 4. Width 3 at 24 bits is 72 bits, so (72 +
// 31) / 32 * 4 = 12.
std::uint32_t Stride(std::int32_t width, unsigned bits) {
    return (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
}

// Stores little-endian and writes only the low 16 bits of VALUE.
void Put16(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes the 14-byte file header, a headerSize info header, any masks, then the colour table. The
// rows are copied exactly as given, so they must already be padded or encoded.
Bytes MakeBmp(const BmpLayout& layout) {
    // A 12-byte core header has 16-bit width and height fields and 3-byte colour entries.
    const bool core = layout.headerSize == 12;
    const std::size_t maskBytes =
        (layout.compression == platform::BI_BITFIELDS && layout.headerSize == 40) ? 12 : 0;
    const std::size_t entry = core ? 3 : 4;
    // A 40-byte header with 16 colours gives 14 + 40 + 0 + 4 * 16 = 118.
    const std::size_t offBits = 14 + layout.headerSize + maskBytes + entry * layout.colors.size();
    Bytes out(offBits + layout.rows.size(), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offBits));
    Put32(out, 14, layout.headerSize);
    if (core) {
        Put16(out, 18, static_cast<std::uint32_t>(layout.width));
        Put16(out, 20, static_cast<std::uint32_t>(layout.height));
        Put16(out, 22, 1);
        Put16(out, 24, layout.bits);
    } else {
        Put32(out, 18, static_cast<std::uint32_t>(layout.width));
        Put32(out, 22, static_cast<std::uint32_t>(layout.height));
        Put16(out, 26, 1);
        Put16(out, 28, layout.bits);
        Put32(out, 30, layout.compression);
        // The image size field is the byte count of rows as given, whether compressed or not.
        Put32(out, 34, static_cast<std::uint32_t>(layout.rows.size()));
        Put32(out, 38, static_cast<std::uint32_t>(layout.pixelsPerMetre));
        Put32(out, 42, static_cast<std::uint32_t>(layout.pixelsPerMetre));
        Put32(out, 46, layout.colorsUsed);
        if (layout.compression == platform::BI_BITFIELDS) {
            for (int i = 0; i < 3; ++i) Put32(out, 54 + 4 * i, layout.masks[i]);
        }
    }
    std::size_t at = 14 + layout.headerSize + maskBytes;
    for (const platform::RGBQUAD& q : layout.colors) {
        out[at] = q.rgbBlue;
        out[at + 1] = q.rgbGreen;
        out[at + 2] = q.rgbRed;
        if (!core) out[at + 3] = q.rgbReserved;
        at += entry;
    }
    // The copy is skipped for empty rows, where data() may be null.
    if (!layout.rows.empty())
        std::memcpy(out.data() + offBits, layout.rows.data(), layout.rows.size());
    return out;
}

// rgb(x, y) returns 0xRRGGBB with y counting down from the top. Rows are stored bottom-up, so y
// lands in stored row height - 1 - y, and each pixel is written blue, green, red.
Bytes MakeBmp24(std::int32_t width, std::int32_t height,
                const std::function<std::uint32_t(int, int)>& rgb) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = 24;
    const std::uint32_t stride = Stride(width, 24);
    layout.rows.assign(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = layout.rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb(x, y);
            row[3 * x] = static_cast<std::uint8_t>(c);
            row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    return MakeBmp(layout);
}

// ===== Run-length encoding =================================================

namespace {

// Turns one index per byte, in row-major order, into BMP RLE8 or RLE4 codes. Rows are emitted from
// index row 0 on. The escapes choose which optional codes may appear: deltas, early end of line
// and early end of bitmap.
class RleEncoder {
  public:
    RleEncoder(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
               const RleEscapes& escapes)
        : p_(indexes), w_(width), h_(height), four_(bits == 4), escapes_(escapes) {}

    Bytes Encode() {
        for (std::int32_t y = 0; y < h_; ++y) {
            // Once every remaining pixel is 0, the end-of-bitmap code stands for the rest.
            if (escapes_.earlyEndOfBitmap && ZeroFrom(y, 0, h_)) break;
            // The vertical delta is capped at 255 rows and used only when a row remains after it.
            // For example, zero rows 2 and 3 of 6 give 0, 2, 0, 2, and encoding resumes at row 4.
            if (escapes_.deltas && ZeroFrom(y, 0, y + 1)) {
                // Whole rows of index 0: one vertical step over them.
                std::int32_t rows = 1;
                while (y + rows < h_ && rows < 255 && ZeroFrom(y + rows, 0, y + rows + 1)) ++rows;
                if (y + rows < h_) {
                    Emit({0, 2, 0, static_cast<std::uint8_t>(rows)});
                    y += rows - 1;
                    continue;
                }
            }
            EncodeRow(y);
            // End-of-line goes only between rows; the final 0, 1 closes the last one.
            if (y + 1 < h_) Emit({0, 0});
        }
        Emit({0, 1});
        return out_;
    }

  private:
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return p_[static_cast<std::size_t>(y) * w_ + x];
    }
    // True when every pixel from (X, Y) on, up to the start of row END, is 0.
    bool ZeroFrom(std::int32_t y, std::int32_t x, std::int32_t end) const {
        const std::size_t from = static_cast<std::size_t>(y) * w_ + x;
        const std::size_t to = static_cast<std::size_t>(end) * w_;
        return std::all_of(p_.begin() + from, p_.begin() + to,
                           [](std::uint8_t i) { return i == 0; });
    }
    // Counts consecutive zeros from X to the end of the row.
    std::int32_t Zeros(std::int32_t x, std::int32_t y) const {
        std::int32_t n = 0;
        while (x + n < w_ && At(x + n, y) == 0) ++n;
        return n;
    }
    // Length of the run starting at X: one index, or for 4 bits two
    // alternating ones.
    std::int32_t Run(std::int32_t x, std::int32_t y) const {
        std::int32_t n = 1;
        while (x + n < w_ && n < 255 && At(x + n, y) == At(x + (four_ ? n % 2 : 0), y)) ++n;
        return n;
    }
    // A horizontal delta costs 4 bytes, so only gaps of at least 4 zeros are skipped.
    bool Skippable(std::int32_t x, std::int32_t y) const {
        return escapes_.deltas && Zeros(x, y) >= 4;
    }
    void Emit(std::initializer_list<std::uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }

    void EncodeRow(std::int32_t y) {
        std::int32_t x = 0;
        while (x < w_) {
            // Early end of line drops the rest of the row when all of it is 0.
            if (escapes_.earlyEndOfLine && ZeroFrom(y, x, y + 1)) return;
            if (Skippable(x, y)) {
                const std::int32_t dx = std::min(Zeros(x, y), 255);
                Emit({0, 2, static_cast<std::uint8_t>(dx), 0});
                x += dx;
                continue;
            }
            const std::int32_t run = Run(x, y);
            if (run >= 3) {
                // For 4 bits the code byte packs the two alternating indexes, high nibble first.
                const std::uint8_t second = four_ && x + 1 < w_ ? At(x + 1, y) : At(x, y);
                const std::uint8_t value =
                    four_ ? static_cast<std::uint8_t>(At(x, y) << 4 | second) : At(x, y);
                Emit({static_cast<std::uint8_t>(run), value});
                x += run;
                continue;
            }
            // Collects a literal stretch that stops before the next run of 3, a skippable gap, or
            // 255 pixels.
            std::int32_t end = x + 1;
            while (end < w_ && end - x < 255 && Run(end, y) < 3 && !Skippable(end, y)) ++end;
            const std::int32_t count = end - x;
            // Absolute mode needs at least 3 pixels, so shorter stretches go out as runs of length
            // 1.
            if (count < 3) {
                for (std::int32_t i = x; i < end; ++i)
                    Emit({1, static_cast<std::uint8_t>(four_ ? At(i, y) << 4 : At(i, y))});
            } else {
                Emit({0, static_cast<std::uint8_t>(count)});
                std::size_t bytes = 0;
                for (std::int32_t i = 0; i < count; i += four_ ? 2 : 1, ++bytes) {
                    if (!four_) {
                        out_.push_back(At(x + i, y));
                    } else {
                        // At 4 bits, two pixels go in each byte; an odd count leaves the last low
                        // nibble 0.
                        const std::uint8_t low = i + 1 < count ? At(x + i + 1, y) : 0;
                        out_.push_back(static_cast<std::uint8_t>(At(x + i, y) << 4 | low));
                    }
                }
                // Absolute data is padded to an even byte count. For example, 5 pixels at 8 bits
                // emit 0, 5, the five indexes, then 0.
                if (bytes % 2 != 0) out_.push_back(0);
            }
            x = end;
        }
    }

    // Held by reference, so the encoder must not outlive the indexes it was given.
    const Bytes& p_;
    std::int32_t w_, h_;
    bool four_;
    RleEscapes escapes_;
    Bytes out_;
};

// colorsUsed is set only when the table is shorter than 2^bits. 16 colours at 8 bits sets it to
// 16; 16 colours at 4 bits leaves it as it was.
BmpLayout IndexedLayout(std::int32_t width, std::int32_t height, unsigned bits,
                        const std::vector<platform::RGBQUAD>& colors) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = static_cast<std::uint16_t>(bits);
    layout.colors = colors;
    if (colors.size() < (std::size_t{1} << bits))
        layout.colorsUsed = static_cast<std::uint32_t>(colors.size());
    return layout;
}

}  // namespace

Bytes EncodeRle(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                const RleEscapes& escapes) {
    return RleEncoder(indexes, width, height, bits, escapes).Encode();
}

// Packs indexes high bits first, so bits must divide 8. At 4 bits, x = 0 shifts by 4 and x = 1 by
// 0; at 1 bit, x = 0 shifts by 7. Index row y goes to stored row y.
Bytes MakeIndexedBmp(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                     const std::vector<platform::RGBQUAD>& colors) {
    BmpLayout layout = IndexedLayout(width, height, bits, colors);
    const std::uint32_t stride = Stride(width, bits);
    layout.rows.assign(static_cast<std::size_t>(stride) * height, 0);
    const unsigned perByte = 8 / bits;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const unsigned shift = 8 - bits * (x % perByte + 1);
            layout.rows[static_cast<std::size_t>(y) * stride + x / perByte] |=
                static_cast<std::uint8_t>(indexes[static_cast<std::size_t>(y) * width + x]
                                          << shift);
        }
    }
    return MakeBmp(layout);
}

Bytes MakeRleBmp(const Bytes& indexes, std::int32_t width, std::int32_t height, unsigned bits,
                 const std::vector<platform::RGBQUAD>& colors, const RleEscapes& escapes) {
    BmpLayout layout = IndexedLayout(width, height, bits, colors);
    // Compression is RLE8 for 8 bits and RLE4 for any other bits value.
    layout.compression = bits == 8 ? platform::BI_RLE8 : platform::BI_RLE4;
    layout.rows = EncodeRle(indexes, width, height, bits, escapes);
    return MakeBmp(layout);
}

}  // namespace ziru::fixtures
