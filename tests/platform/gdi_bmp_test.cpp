// The bitmap loader: every depth, header and orientation it accepts keeps
// the file's rows and colour table and converts to the right colours; every
// malformed file is refused without leaving an object behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/bmp.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"
#include "support/bmp_writer.h"
#include "support/scratch.h"

namespace p = ziru::platform;
using ziru::fixtures::BmpLayout;
using ziru::fixtures::MakeBmp;

namespace {

// Five pixels across makes every depth but 32 bits pad its rows: 5 bytes of 8 are used at 8 bits,
// 10 of 12 at 16, 15 of 16 at 24, and 20 of 20 at 32, so the tests see whether padding is kept.
constexpr int kWidth = 5;
constexpr int kHeight = 3;

// One accepted layout to build and load; masks matter only under BI_BITFIELDS, and topDown makes
// Picture store a negative height.
struct Format {
    std::uint32_t headerSize;
    std::uint16_t bits;
    std::uint32_t compression;
    std::uint32_t masks[3];
    bool topDown;
};

// Channel levels 0, 1, 2 of pixel (x, y): distinct in every channel.
int Level(int x, int y, int channel) {
    // Pixel (0, 0) gives red 0, green 1 and blue 2, so all three levels occur within a single
    // pixel.
    return (x + (channel + 1) * y + channel) % 3;
}

// Gives a channel's bit width on the assumption that its mask is contiguous, as every mask used
// here is.
unsigned MaskWidth(std::uint32_t mask) {
    return static_cast<unsigned>(__builtin_popcount(mask));
}
// Gives the position of the mask's lowest set bit; the callers here pass only nonzero masks, since
// the builtin is undefined for 0.
unsigned MaskShift(std::uint32_t mask) {
    return static_cast<unsigned>(__builtin_ctz(mask));
}

// Level to stored channel value, and to the 8-bit value it must read as:
// 0 and full scale are exact; the middle level is the half step, which
// widens by repeating its top bits (5 bits: 16 -> 132, 6 bits: 32 -> 130).
std::uint32_t Stored(int level, unsigned width) {
    // The 32-bit case is separate because shifting 1u by 32 is undefined. The half step is (max +
    // 1) / 2, e.g. 16 for 5 bits, 128 for 8, 512 for 10.
    const std::uint32_t max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    return level == 0 ? 0 : level == 2 ? max : (max + 1) / 2;
}
// For the half step, the value is shifted to the top of the byte and its own high bits are ORed
// into the low ones; for 5 bits, 10000 becomes 10000100. The shift 2 * width - 8 holds for widths
// 4 to 7, and the formats here use 5 and 6. At 8 bits or more only the top byte counts, so the
// 10-bit value 512 reads as 0x80.
std::uint32_t Expected8(int level, unsigned width) {
    if (level == 0) return 0;
    if (level == 2) return 255;
    if (width >= 8) return 0x80;
    const std::uint32_t half = 1u << (width - 1);
    return (half << (8 - width)) | (half >> (2 * width - 8));
}

// RGBQUAD's field order is blue, green, red, reserved, and the casts wrap modulo 256. Entry 0 is
// blue 0, green 255, red 5, i.e. 0x05FF00, and entry 255 wraps to blue 253, green 6, red 251.
p::RGBQUAD TableColour(int i) {
    return p::RGBQUAD{static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(255 - 7 * i),
                      static_cast<std::uint8_t>(10 * i + 5), 0};
}

// A picture of FORMAT and, per pixel (y = 0 the top row), the colour the
// loader must give it as 0x00RRGGBB.
BmpLayout Picture(const Format& f, std::vector<std::uint32_t>* expected) {
    BmpLayout layout;
    layout.width = kWidth;
    // A negative height is how the file marks its rows as top-down.
    layout.height = f.topDown ? -kHeight : kHeight;
    layout.bits = f.bits;
    layout.compression = f.compression;
    layout.headerSize = f.headerSize;
    std::uint32_t masks[3] = {f.masks[0], f.masks[1], f.masks[2]};
    // With BI_RGB, 16 and 32 bits imply 5-5-5 and 8-8-8 masks. MakeBmp writes masks only under
    // BI_BITFIELDS, so these values shape the pixels and the expected colours but never reach the
    // file.
    if (f.bits == 16 && f.compression == p::BI_RGB) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (f.bits == 32 && f.compression == p::BI_RGB) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    std::copy(masks, masks + 3, layout.masks);
    // 200 is short of the 256 an 8-bit picture may index, so the 8-bit table is a partial one and
    // needs its count in colorsUsed.
    const int colours = f.bits == 1 ? 2 : f.bits == 4 ? 16 : 200;
    if (f.bits <= 8) {
        for (int i = 0; i < colours; ++i) layout.colors.push_back(TableColour(i));
        // At 1 and 4 bits the table is full, and a count of 0 already means full.
        if (f.bits == 8 && f.headerSize != 12) layout.colorsUsed = colours;
        // The core header has no count: its table is always the full one.
        if (f.headerSize == 12) layout.colors.resize(std::size_t{1} << f.bits);
    }
    // The stride is 4 bytes for 1 and 4 bits at width 5, 8 for 8 bits, 12 for 16, 16 for 24 and 20
    // for 32.
    const std::uint32_t stride = ziru::fixtures::Stride(kWidth, f.bits);
    layout.rows.assign(static_cast<std::size_t>(stride) * kHeight, 0);
    // The expected colours are indexed top row first, whatever order the file stores its rows in.
    expected->assign(kWidth * kHeight, 0);
    for (int stored = 0; stored < kHeight; ++stored) {
        // A bottom-up file stores the bottom picture row first, so stored row 0 is y = 2 there and
        // y = 0 in a top-down file.
        const int y = f.topDown ? stored : kHeight - 1 - stored;
        std::uint8_t* row = layout.rows.data() + static_cast<std::size_t>(stored) * stride;
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t& want = (*expected)[y * kWidth + x];
            if (f.bits <= 8) {
                // At 8 bits, pixel (4, 2) takes index 10; at 1 bit the same formula gives index 0.
                const int index = (x + 3 * y) % colours;
                // Pixels are packed from the high bits down. At 4 bits, x = 0 lands in the high
                // nibble of byte 0 (shift 4) and x = 3 in the low nibble of byte 1 (shift 0); at 1
                // bit, x = 0 is bit 7.
                const int perByte = 8 / f.bits;
                row[x / perByte] |=
                    static_cast<std::uint8_t>(index << (8 - f.bits * (x % perByte + 1)));
                const p::RGBQUAD q = layout.colors[index];
                // The reserved byte plays no part: the expected colour is only red, green and blue
                // from the table entry.
                want = (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
            } else if (f.bits == 24) {
                for (int c = 0; c < 3; ++c) {
                    // Channel c = 0 is red and c = 2 is blue; the file stores blue first, so red
                    // goes to byte 3x + 2, and 16 - 8c puts red in bits 16 to 23 of the expected
                    // value.
                    row[3 * x + (2 - c)] = static_cast<std::uint8_t>(Stored(Level(x, y, c), 8));
                    want |= Expected8(Level(x, y, c), 8) << (16 - 8 * c);
                }
            } else {
                std::uint32_t value = 0;
                for (int c = 0; c < 3; ++c) {
                    // At 5-6-5, pixel (0, 0) stores red 0, green 32 << 5 and blue 31, giving
                    // 0x041F and the bytes 1F 04, and it must read as 0x0082FF.
                    value |= Stored(Level(x, y, c), MaskWidth(masks[c])) << MaskShift(masks[c]);
                    want |= Expected8(Level(x, y, c), MaskWidth(masks[c])) << (16 - 8 * c);
                }
                // The value is written little-endian, 2 or 4 bytes per pixel, from byte x * bits /
                // 8 of the row.
                for (unsigned b = 0; b < f.bits / 8u; ++b) {
                    row[x * f.bits / 8 + b] = static_cast<std::uint8_t>(value >> (8 * b));
                }
            }
        }
    }
    return layout;
}

std::vector<Format> AcceptedFormats() {
    std::vector<Format> formats;
    for (std::uint16_t bits : {1, 4, 8, 16, 24, 32}) {
        for (bool topDown : {false, true}) {
            formats.push_back({40, bits, p::BI_RGB, {0, 0, 0}, topDown});
        }
    }
    for (std::uint32_t header : {40u, 52u, 56u, 108u, 124u}) {
        // With the 40-byte header the three masks take 12 extra bytes after it. With larger
        // headers MakeBmp writes them at offsets 54 to 65, inside the header itself, and the
        // header's other added fields stay zero.
        formats.push_back({header, 16, p::BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, false});
        // Red in the low byte here reverses the usual 32-bit order, so the loader must follow the
        // masks rather than assume a fixed order.
        formats.push_back({header, 32, p::BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000}, true});
        formats.push_back({header, 24, p::BI_RGB, {0, 0, 0}, false});
        formats.push_back({header, 8, p::BI_RGB, {0, 0, 0}, true});
    }
    // Ten-bit channels are wider than a byte, so the half step must come out as 0x80 by
    // truncation.
    formats.push_back({40, 32, p::BI_BITFIELDS, {0x3FF00000, 0x000FFC00, 0x000003FF}, false});
    // The core header is tried at 1, 4, 8 and 24 bits only, with no masks.
    for (std::uint16_t bits : {1, 4, 8, 24}) formats.push_back({12, bits, p::BI_RGB, {}, false});
    return formats;
}

// The colours of BITMAP's pixels after a blit into a top-down 32-bit DIB.
std::vector<std::uint32_t> ColoursOf(p::HBITMAP bitmap, int width, int height) {
    // Blitting into one 32-bit top-down DIB turns every depth and orientation into the same
    // top-row-first order that Picture uses for the expected colours.
    p::BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(p::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const p::HBITMAP target = p::CreateDIBSection(p::HDC(), &info, p::DIB_RGB_COLORS, &bits, 0, 0);
    const p::HDC to = p::CreateCompatibleDC(p::HDC());
    const p::HDC from = p::CreateCompatibleDC(p::HDC());
    // The DCs' original objects are kept so they can be put back before the DCs are deleted; the
    // bitmaps must not still be selected when they are freed.
    const p::HGDIOBJ oldTo = p::SelectObject(to, p::AsObject(target));
    const p::HGDIOBJ oldFrom = p::SelectObject(from, p::AsObject(bitmap));
    EXPECT_TRUE(p::BitBlt(to, 0, 0, width, height, from, 0, 0, p::SRCCOPY));
    // The pixels must be copied out here, because bits points into target, which is deleted below.
    std::vector<std::uint32_t> colours(static_cast<const std::uint32_t*>(bits),
                                       static_cast<const std::uint32_t*>(bits) + width * height);
    p::SelectObject(to, oldTo);
    p::SelectObject(from, oldFrom);
    p::DeleteDC(to);
    p::DeleteDC(from);
    p::DeleteObject(p::AsObject(target));
    return colours;
}

TEST(BmpLoader, KeepsRowsAndTablesAndGivesTheFileColoursForEveryAcceptedFormat) {
    // Every bitmap created in the loop is deleted, so any object the loader leaks shows up as a
    // changed count at the end.
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    for (const Format& f : AcceptedFormats()) {
        SCOPED_TRACE("header " + std::to_string(f.headerSize) + ", " + std::to_string(f.bits) +
                     " bits, compression " + std::to_string(f.compression) +
                     (f.topDown ? ", top-down" : ", bottom-up"));
        std::vector<std::uint32_t> expected;
        const BmpLayout layout = Picture(f, &expected);
        const std::vector<std::uint8_t> file = MakeBmp(layout);

        // DecodeBmp parses only; LoadBitmapFromMemory below creates the GDI object that the
        // remaining checks read.
        const auto image = p::DecodeBmp(file);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->topDown, f.topDown);

        const p::HBITMAP bitmap = p::detail::LoadBitmapFromMemory(file.data(), file.size());
        ASSERT_TRUE(bitmap);
        p::BITMAP bm;
        ASSERT_EQ(p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm),
                  static_cast<int>(sizeof(p::BITMAP)));
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, kWidth);
        // bmHeight is positive even for top-down files.
        EXPECT_EQ(bm.bmHeight, kHeight);
        EXPECT_EQ(bm.bmWidthBytes, static_cast<int>(ziru::fixtures::Stride(kWidth, f.bits)));
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, f.bits);
        ASSERT_NE(bm.bmBits, nullptr);
        // The loaded bits must equal the file's rows byte for byte, padding included and in the
        // file's own row order, so the loader neither flips nor repacks them.
        EXPECT_EQ(
            std::vector<std::uint8_t>(static_cast<std::uint8_t*>(bm.bmBits),
                                      static_cast<std::uint8_t*>(bm.bmBits) + layout.rows.size()),
            layout.rows);

        const p::HDC dc = p::CreateCompatibleDC(p::HDC());
        const p::HGDIOBJ old = p::SelectObject(dc, p::AsObject(bitmap));
        p::RGBQUAD table[256];
        // The table copied back must be exactly the file's: 2 or 16 entries, 200 for 8 bits, 256
        // under the core header, and none at 16 to 32 bits.
        const p::UINT copied = p::GetDIBColorTable(dc, 0, 256, table);
        EXPECT_EQ(copied, layout.colors.size());
        for (p::UINT i = 0; i < copied; ++i) {
            EXPECT_EQ(table[i].rgbRed, layout.colors[i].rgbRed);
            EXPECT_EQ(table[i].rgbGreen, layout.colors[i].rgbGreen);
            EXPECT_EQ(table[i].rgbBlue, layout.colors[i].rgbBlue);
        }
        p::SelectObject(dc, old);
        p::DeleteDC(dc);

        EXPECT_EQ(ColoursOf(bitmap, kWidth, kHeight), expected);
        EXPECT_TRUE(p::DeleteObject(p::AsObject(bitmap)));
    }
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
}

// A valid 8-bit file with a full table, and a 32-bit bit-field file, to
// break one field at a time.
std::vector<std::uint8_t> Valid8() {
    // Three 8-bit pixels take 4 bytes a row, so the two rows are 8 bytes; with 256 four-byte
    // entries the pixels start at offset 1078.
    BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bits = 8;
    layout.colors.assign(256, p::RGBQUAD{1, 2, 3, 0});
    layout.rows.assign(8, 7);
    return MakeBmp(layout);
}
// The masks sit at offsets 54 to 65 and the 16 bytes of pixels at 66; the field-breaking cases
// below depend on these offsets.
std::vector<std::uint8_t> Valid32() {
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.bits = 32;
    layout.compression = p::BI_BITFIELDS;
    layout.headerSize = 40;
    layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
    layout.rows.assign(16, 9);
    return MakeBmp(layout);
}

using ziru::fixtures::Put16;
using ziru::fixtures::Put32;

// A 4 x 3 run-length picture: index 1 everywhere, one run per row.
std::vector<std::uint8_t> ValidRle8() {
    // Each row is a run of 4 pixels of index 1 followed by end-of-line (0, 0); the last row ends
    // with end-of-bitmap (0, 1) instead, so the stream is 12 bytes.
    BmpLayout layout;
    layout.width = 4;
    layout.height = 3;
    layout.bits = 8;
    layout.compression = p::BI_RLE8;
    layout.colors.assign(2, p::RGBQUAD{1, 2, 3, 0});
    layout.colorsUsed = 2;
    layout.rows = {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1};
    return MakeBmp(layout);
}
// Where ValidRle8's stream begins: headers and a table of two entries.
constexpr std::size_t kRleStream = 54 + 8;

// Each case starts from a file that decodes and changes one thing, so a refusal can only come from
// that change.
struct Malformed {
    const char* what;
    std::vector<std::uint8_t> (*base)();
    void (*mutate)(std::vector<std::uint8_t>&);
};

// Offsets 10, 14, 18, 22, 26, 28, 30 and 34 are the pixel offset, header size, width, height,
// planes, bits, compression and image size. In Valid8 the table spans 54 to 1078, so 566 points
// inside it and a 154-byte file holds 100 of its 1024 bytes. Width 0x7FFFFFFF at 8 bits needs a
// row above 32 bits, and 65536 by 65536 at 4 bytes needs 2^34 bytes.
const Malformed kMalformed[] = {
    {"empty", Valid8, [](auto& f) { f.clear(); }},
    {"shorter than the file header", Valid8, [](auto& f) { f.resize(10); }},
    {"shorter than the header size field", Valid8, [](auto& f) { f.resize(16); }},
    {"bad magic", Valid8, [](auto& f) { f[0] = 'M', f[1] = 'B'; }},
    {"truncated info header", Valid8, [](auto& f) { f.resize(14 + 30); }},
    {"header size 64", Valid8, [](auto& f) { Put32(f, 14, 64); }},
    {"header size 0", Valid8, [](auto& f) { Put32(f, 14, 0); }},
    {"header size past the end", Valid8, [](auto& f) { Put32(f, 14, 0xFFFFFFF0u); }},
    {"width 0", Valid8, [](auto& f) { Put32(f, 18, 0); }},
    {"negative width", Valid8, [](auto& f) { Put32(f, 18, static_cast<std::uint32_t>(-3)); }},
    {"height 0", Valid8, [](auto& f) { Put32(f, 22, 0); }},
    {"height INT_MIN", Valid8, [](auto& f) { Put32(f, 22, 0x80000000u); }},
    {"planes 2", Valid8, [](auto& f) { Put16(f, 26, 2); }},
    {"0 bits", Valid8, [](auto& f) { Put16(f, 28, 0); }},
    {"2 bits", Valid8, [](auto& f) { Put16(f, 28, 2); }},
    {"64 bits", Valid8, [](auto& f) { Put16(f, 28, 64); }},
    {"bit fields on 8 bits", Valid8, [](auto& f) { Put32(f, 30, p::BI_BITFIELDS); }},
    {"JPEG", Valid8, [](auto& f) { Put32(f, 30, 4); }},
    {"colour table past the end", Valid8, [](auto& f) { f.resize(54 + 100); }},
    {"pixels inside the headers", Valid8, [](auto& f) { Put32(f, 10, 20); }},
    {"pixels inside the colour table", Valid8, [](auto& f) { Put32(f, 10, 54 + 512); }},
    {"pixel offset past the end", Valid8, [](auto& f) { Put32(f, 10, 0xFFFFFFFFu); }},
    {"pixel offset 0", Valid8, [](auto& f) { Put32(f, 10, 0); }},
    {"pixels truncated", Valid8, [](auto& f) { f.pop_back(); }},
    {"row size beyond 32 bits", Valid8, [](auto& f) { Put32(f, 18, 0x7FFFFFFF); }},
    {"byte count overflow", Valid32, [](auto& f) { Put32(f, 18, 0x10000), Put32(f, 22, 0x10000); }},
    {"masks all zero", Valid32, [](auto& f) { Put32(f, 54, 0), Put32(f, 58, 0), Put32(f, 62, 0); }},
    {"masks overlapping", Valid32, [](auto& f) { Put32(f, 58, 0xFFFF00); }},
    {"mask not contiguous", Valid32, [](auto& f) { Put32(f, 54, 0xF0F000); }},
    {"mask beyond 16 bits", Valid32, [](auto& f) { Put16(f, 28, 16), Put32(f, 54, 0x1F0000); }},
    {"masks past the end", Valid32, [](auto& f) { f.resize(60); }},
    {"bit fields on 24 bits", Valid32, [](auto& f) { Put16(f, 28, 24); }},
    {"RLE8 on 4 bits", ValidRle8, [](auto& f) { Put16(f, 28, 4); }},
    {"RLE4 on 8 bits", ValidRle8, [](auto& f) { Put32(f, 30, p::BI_RLE4); }},
    {"RLE8 on 24 bits", ValidRle8, [](auto& f) { Put16(f, 28, 24); }},
    {"RLE top-down", ValidRle8, [](auto& f) { Put32(f, 22, static_cast<std::uint32_t>(-3)); }},
    {"RLE stream empty", ValidRle8, [](auto& f) { f.resize(kRleStream); }},
    {"RLE ends before end-of-bitmap", ValidRle8, [](auto& f) { f.resize(kRleStream + 10); }},
    {"RLE ends inside an escape", ValidRle8, [](auto& f) { f.resize(kRleStream + 11); }},
    {"RLE ends inside a delta", ValidRle8,
     [](auto& f) {
         // The first two rows are kept, then a delta escape that has only one of its two offset
         // bytes.
         f.resize(kRleStream + 8), f.insert(f.end(), {0, 2, 1});
     }},
    {"RLE ends inside an absolute run", ValidRle8,
     [](auto& f) {
         // An absolute run of 5 pixels followed by only 4 of its bytes.
         f.resize(kRleStream + 8), f.insert(f.end(), {0, 5, 1, 1, 1, 1});
     }},
    {"RLE claims far more than it holds", ValidRle8,
     [](auto& f) { Put32(f, 18, 30000), Put32(f, 22, 30000); }},
    {"core header, 16 bits", Valid8,
     [](auto& f) {
         // The core header stores width, height, planes and bits as 16-bit fields at 18 to 24, and
         // the rest of the old 40-byte header is left in place.
         Put32(f, 14, 12), Put16(f, 18, 3), Put16(f, 20, 2), Put16(f, 22, 1), Put16(f, 24, 16);
     }},
    {"core header, width 0", Valid8,
     [](auto& f) {
         Put32(f, 14, 12), Put16(f, 18, 0), Put16(f, 20, 2), Put16(f, 22, 1), Put16(f, 24, 8);
     }},
};

TEST(BmpLoader, RefusesEveryMalformedOrUnsupportedFile) {
    // The valid bases must decode first; otherwise a refusal below would prove nothing about the
    // mutation.
    ASSERT_TRUE(p::DecodeBmp(Valid8()).has_value());
    ASSERT_TRUE(p::DecodeBmp(Valid32()).has_value());
    ASSERT_TRUE(p::DecodeBmp(ValidRle8()).has_value());
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.what);
        std::vector<std::uint8_t> file = m.base();
        m.mutate(file);
        EXPECT_FALSE(p::DecodeBmp(file).has_value());
        // Both the parser and the GDI loader must refuse, and the object count checked afterwards
        // shows that no object was left behind.
        EXPECT_FALSE(p::detail::LoadBitmapFromMemory(file.data(), file.size()));
    }
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
}

TEST(BmpLoader, LoadImageReadsFilesAndRefusesWhatItCannotLoad) {
    const std::string dir = testing::TempDir();
    const std::string good = dir + "gdi_loader_good.bmp";
    const std::string bad = dir + "gdi_loader_bad.bmp";
    ASSERT_TRUE(ziru::test::WriteBytes(good, Valid8()));
    std::vector<std::uint8_t> broken = Valid8();
    // Sixty bytes cut the file just after the start of its info header.
    broken.resize(60);
    ASSERT_TRUE(ziru::test::WriteBytes(bad, broken));

    const p::HBITMAP bitmap =
        p::LoadImageA(p::HINSTANCE(), good.c_str(), p::IMAGE_BITMAP, 0, 0, 0x2030);
    ASSERT_TRUE(bitmap);
    p::BITMAP bm;
    // A null buffer asks for the size of the object description, and a buffer one byte short gets
    // nothing.
    EXPECT_EQ(p::GetObjectA(p::AsObject(bitmap), 0, nullptr), static_cast<int>(sizeof bm));
    EXPECT_EQ(p::GetObjectA(p::AsObject(bitmap), sizeof bm - 1, &bm), 0);
    EXPECT_TRUE(p::DeleteObject(p::AsObject(bitmap)));
    // Once deleted, the handle is no longer an object, so a second delete and a later query both
    // fail.
    EXPECT_FALSE(p::DeleteObject(p::AsObject(bitmap)));
    EXPECT_EQ(p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm), 0);

    const p::UINT flags = p::LR_LOADFROMFILE | p::LR_CREATEDIBSECTION;
    struct Refused {
        const char* what;
        const char* name;
        p::UINT type;
        int cx;
        p::UINT flags;
    };
    const std::string missing = dir + "gdi_loader_missing.bmp";
    // Only the name, type, size or flags differ from a load that succeeds; the width 7 does not
    // match the file's 3.
    const Refused refused[] = {
        {"missing file", missing.c_str(), p::IMAGE_BITMAP, 0, flags},
        {"null name", nullptr, p::IMAGE_BITMAP, 0, flags},
        {"empty name", "", p::IMAGE_BITMAP, 0, flags},
        {"a directory", dir.c_str(), p::IMAGE_BITMAP, 0, flags},
        {"malformed file", bad.c_str(), p::IMAGE_BITMAP, 0, flags},
        {"icon type", good.c_str(), p::IMAGE_ICON, 0, flags},
        {"not from a file", good.c_str(), p::IMAGE_BITMAP, 0, p::LR_CREATEDIBSECTION},
        {"another size", good.c_str(), p::IMAGE_BITMAP, 7, flags},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(p::LoadImageA(p::HINSTANCE(), r.name, r.type, r.cx, 0, r.flags));
    }
    // The missing file was never created, so only the two written files are removed.
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// ===== Run-length pictures =================================================

// The rows and colours of a loaded file; empty rows when it was refused.
struct Loaded {
    std::vector<std::uint8_t> rows;
    std::vector<std::uint32_t> colours;
};
// The rows are bmWidthBytes times bmHeight bytes, padding included. A refused file leaves both
// vectors empty, which the tests compare against.
Loaded Load(const std::vector<std::uint8_t>& file) {
    Loaded out;
    const p::HBITMAP bitmap = p::detail::LoadBitmapFromMemory(file.data(), file.size());
    if (!bitmap) return out;
    p::BITMAP bm;
    p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm);
    const auto* bits = static_cast<const std::uint8_t*>(bm.bmBits);
    out.rows.assign(bits, bits + static_cast<std::size_t>(bm.bmWidthBytes) * bm.bmHeight);
    out.colours = ColoursOf(bitmap, bm.bmWidth, bm.bmHeight);
    p::DeleteObject(p::AsObject(bitmap));
    return out;
}

// The same through the file loader: BYTES written to a file, loaded with
// LoadImageA, which reads the headers and then only the pixel data.
Loaded LoadFile(const std::vector<std::uint8_t>& bytes) {
    Loaded out;
    const ziru::test::TempFile file(bytes, ".bmp");
    const p::HBITMAP bitmap = p::LoadImageA(p::HINSTANCE(), file.path().c_str(), p::IMAGE_BITMAP, 0,
                                            0, p::LR_LOADFROMFILE);
    if (!bitmap) return out;
    p::BITMAP bm;
    p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm);
    const auto* bits = static_cast<const std::uint8_t*>(bm.bmBits);
    out.rows.assign(bits, bits + static_cast<std::size_t>(bm.bmWidthBytes) * bm.bmHeight);
    out.colours = ColoursOf(bitmap, bm.bmWidth, bm.bmHeight);
    p::DeleteObject(p::AsObject(bitmap));
    return out;
}

std::vector<p::RGBQUAD> Table(int count) {
    std::vector<p::RGBQUAD> table;
    for (int i = 0; i < count; ++i) table.push_back(TableColour(i));
    return table;
}

// 37 x 11 indexes, rows bottom-up: runs, single pixels and noisy
// stretches of odd and even lengths, stretches and whole rows of index 0
// (mid-picture and at the top), and a row that ends in index 0.
std::vector<std::uint8_t> Indexes(unsigned bits) {
    // Rows 9 and 10 are the top two because the indexes are bottom-up. Columns 14 to 20 take
    // values from 1 to top and are never 0: at 8 bits, (0, 14) is 98 % 255 + 1 = 99, and at 4 bits
    // it is 98 % 15 + 1 = 9. Columns 24 to 36 may hit 0, and row 5 leaves them all 0.
    constexpr int kW = 37, kH = 11;
    const unsigned top = (1u << bits) - 1;
    std::vector<std::uint8_t> p(kW * kH, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            std::uint8_t& i = p[y * kW + x];
            if (y == 3 || y >= 9)
                i = 0;  // empty rows
            else if (x < 9)
                i = static_cast<std::uint8_t>(1 + y % 3);  // a run
            else if (x < 14)
                i = 0;  // a gap
            else if (x < 21)
                i = static_cast<std::uint8_t>((x * 7 + y * 3) % top + 1);
            else if (x < 24)
                i = static_cast<std::uint8_t>(x % 2 ? 2 : 5);
            else if (y != 5)
                i = static_cast<std::uint8_t>((x * 5 + y) % (top + 1));
        }
    }
    return p;
}

TEST(BmpLoader, RunLengthPicturesLoadAsTheirUncompressedTwins) {
    constexpr int kW = 37, kH = 11;
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    for (unsigned bits : {8u, 4u}) {
        const std::vector<std::uint8_t> indexes = Indexes(bits);
        const std::vector<p::RGBQUAD> table = Table(bits == 8 ? 40 : 16);
        // The same indexes stored uncompressed serve as the reference every run-length file must
        // match.
        const Loaded plain = Load(ziru::fixtures::MakeIndexedBmp(indexes, kW, kH, bits, table));
        ASSERT_FALSE(plain.rows.empty());
        for (bool escapes : {true, false}) {
            SCOPED_TRACE(std::to_string(bits) + " bits" +
                         (escapes ? ", every escape" : ", runs only"));
            const ziru::fixtures::RleEscapes use{escapes, escapes, escapes};
            const std::vector<std::uint8_t> stream =
                ziru::fixtures::EncodeRle(indexes, kW, kH, bits, use);
            // The encoder wrote what it was asked to: deltas, end-of-line,
            // end-of-bitmap, absolute runs with and without padding.
            std::size_t deltas = 0, lines = 0, odd = 0, even = 0;
            // The loop walks the stream two bytes at a time: a nonzero first byte is an encoded
            // run; 0 then 0 is end-of-line, 0 then 2 is a delta with two more bytes, and 0 then n
            // >= 3 is an absolute run. At 4 bits, a run of 5 pixels is 3 bytes, which is odd, so 4
            // are skipped.
            for (std::size_t at = 0; at + 1 < stream.size();) {
                const unsigned count = stream[at], value = stream[at + 1];
                at += 2;
                if (count != 0) continue;
                if (value == 0) ++lines;
                if (value == 2) ++deltas, at += 2;
                if (value >= 3) {
                    const std::size_t bytes = bits == 8 ? value : (value + 1) / 2;
                    ++(bytes % 2 ? odd : even);
                    at += bytes + bytes % 2;
                }
            }
            // Deltas must appear exactly when escapes are asked for, and never in the runs-only
            // stream.
            EXPECT_EQ(deltas > 0, escapes);
            EXPECT_GT(lines, 0u);
            EXPECT_GT(odd, 0u);
            EXPECT_GT(even, 0u);
            EXPECT_EQ((std::vector<std::uint8_t>(stream.end() - 2, stream.end())),
                      (std::vector<std::uint8_t>{0, 1}));

            const std::vector<std::uint8_t> file =
                ziru::fixtures::MakeRleBmp(indexes, kW, kH, bits, table, use);
            const auto image = p::DecodeBmp(file);
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->compression, bits == 8 ? p::BI_RLE8 : p::BI_RLE4);
            EXPECT_EQ(image->colors.size(), table.size());
            const Loaded rle = Load(file);
            // Equal rows mean the pixels that deltas and end-of-line skip come out as index 0,
            // just as the uncompressed twin stores them.
            EXPECT_EQ(rle.rows, plain.rows);
            EXPECT_EQ(rle.colours, plain.colours);
        }
    }
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
}

// Streams that stray are clipped: what lies outside the picture is dropped,
// the rest decodes, and the stream stays in step.
TEST(BmpLoader, RunLengthStreamsThatStrayAreClipped) {
    // Each stream goes straight into the file as its pixel data, since MakeBmp copies rows after
    // the table unchanged.
    struct Case {
        const char* what;
        unsigned bits;
        std::vector<std::uint8_t> stream;
        std::vector<std::uint8_t> rows;  // 3 x 2 pixels, stored rows of 4 bytes
    } cases[] = {
        {"a run past the row's end", 8, {5, 7, 0, 0, 1, 2, 0, 1}, {7, 7, 7, 0, 2, 0, 0, 0}},
        {"an absolute run past the row's end",
         8,
         {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 1, 6, 0, 1},
         {1, 2, 3, 0, 6, 0, 0, 0}},
        {"a delta past the right edge",
         8,
         {1, 3, 0, 2, 9, 0, 1, 4, 0, 0, 1, 5, 0, 1},
         {3, 0, 0, 0, 5, 0, 0, 0}},
        {"a delta past the top", 8, {1, 3, 0, 2, 0, 9, 1, 4}, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"rows past the top", 8, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 7}, {1, 0, 0, 0, 2, 0, 0, 0}},
        {"no end-of-bitmap after the last row",
         8,
         {3, 4, 0, 0, 3, 5, 0, 0},
         {4, 4, 4, 0, 5, 5, 5, 0}},
        {"4 bits: runs alternate and clip",
         4,
         {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1},
         {0x12, 0x10, 0, 0, 0x34, 0x50, 0, 0}},
    };
    // In the first case, the run of 5 sevens keeps 3 in a row 3 wide, end-of-line moves to row 1,
    // and one 2 lands there. In the 4-bit case, the run 0x12 keeps the nibbles 1, 2, 1, giving the
    // bytes 0x12 and 0x10, and the absolute run 3, 4, 5 gives 0x34 and 0x50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpLayout layout;
        layout.width = 3;
        layout.height = 2;
        layout.bits = static_cast<std::uint16_t>(c.bits);
        layout.compression = c.bits == 8 ? p::BI_RLE8 : p::BI_RLE4;
        layout.colors = Table(16);
        layout.colorsUsed = 16;
        layout.rows = c.stream;
        EXPECT_EQ(Load(MakeBmp(layout)).rows, c.rows);
    }
}

TEST(BmpLoader, ColourTablesLongerThanTheDepthKeepTheirFirstEntries) {
    // Both a count above 256 and the largest possible count must be cut to 256, while the pixels
    // still start after all 300 written entries.
    for (std::uint32_t used : {300u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(used);
        BmpLayout layout;
        layout.width = 2;
        layout.height = 1;
        layout.bits = 8;
        layout.colors = Table(300);
        layout.colorsUsed = used;
        // Pixel 0 uses entry 0, read as 0x05FF00, and pixel 1 uses entry 255, the last one a byte
        // can index.
        layout.rows = {0, 255, 0, 0};
        const auto image = p::DecodeBmp(MakeBmp(layout));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->colors.size(), 256u);
        const p::RGBQUAD last = TableColour(255);
        EXPECT_EQ(Load(MakeBmp(layout)).colours,
                  (std::vector<std::uint32_t>{
                      0x050000u | 255u << 8,
                      static_cast<std::uint32_t>(last.rgbRed << 16 | last.rgbGreen << 8 |
                                                 last.rgbBlue)}));
    }
}

// ===== Reading files as far as their headers say ===========================

// A file loads from disk exactly as its bytes load from memory, whatever
// it holds: every accepted format, run-length pictures, every malformed
// file.
TEST(BmpLoader, AFileLoadsAsItsBytesDo) {
    // Building the files creates no GDI objects, so the baseline taken afterwards covers only the
    // loads.
    std::vector<std::vector<std::uint8_t>> files;
    for (const Format& f : AcceptedFormats()) {
        std::vector<std::uint32_t> expected;
        files.push_back(MakeBmp(Picture(f, &expected)));
    }
    for (unsigned bits : {8u, 4u})
        files.push_back(ziru::fixtures::MakeRleBmp(Indexes(bits), 37, 11, bits, Table(16)));
    // Malformed files must be refused on both paths, which gives two empty results that compare
    // equal.
    for (const Malformed& m : kMalformed) {
        files.push_back(m.base());
        m.mutate(files.back());
    }
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const Loaded fromMemory = Load(files[i]);
        const Loaded fromFile = LoadFile(files[i]);
        EXPECT_EQ(fromFile.rows, fromMemory.rows);
        EXPECT_EQ(fromFile.colours, fromMemory.colours);
    }
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
}

// A run-length stream is read as far as the header's image size says (the
// rest of the file where it says 0), never further than a picture of its
// size can need: 2 bytes a pixel, an end-of-line a row and the
// end-of-bitmap, 32 bytes for ValidRle8's 4 x 3. A size beyond that is no
// picture's: the file is refused.
TEST(BmpLoader, RunLengthStreamsAreReadAsFarAsTheirHeaderSays) {
    // The rows of the unchanged file are the reference each case that loads must reproduce.
    const std::vector<std::uint8_t> rows = Load(ValidRle8()).rows;
    ASSERT_FALSE(rows.empty());
    struct Case {
        const char* what;
        std::uint32_t declared;
        std::size_t junk;    // bytes after the stream
        std::uint64_t read;  // the stream's bytes as the loader takes them; 0: refused
    } cases[] = {
        {"the stream's own size", 12, 0, 12},
        {"the stream's size, junk after it", 12, 4096, 12},
        {"0, junk after it", 0, 4096, 32},
        {"0, the file ends first", 0, 4, 16},
        {"larger than the file", 30, 0, 12},
        {"the longest a 4 x 3 picture can need", 32, 4096, 32},
        {"longer than any 4 x 3 picture needs", 33, 4096, 0},
        {"shorter than the stream", 6, 4096, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> file = ValidRle8();
        // Offset 34 is the image-size field, which MakeBmp sets to the stream's 12 bytes. For a 4
        // by 3 picture the bound is 24 + 6 + 2 = 32 bytes. With a declared size of 0, 4 bytes of
        // junk leave 16 bytes to the end of the file, and 30 is cut to the 12 that are present.
        Put32(file, 34, c.declared);
        file.resize(file.size() + c.junk, 0x55);
        const std::span<const std::uint8_t> bytes(file);
        // Only the head bytes and the file's total size are passed in, as the file loader has them
        // before it reads any pixels.
        const auto layout =
            p::ReadBmpLayout(bytes.first(std::min(bytes.size(), p::kBmpHeadBytes)), file.size());
        EXPECT_EQ(layout ? layout->pixelBytes : 0, c.read);
        // Cut before its end-of-bitmap, the stream is refused.
        const bool loads = c.read >= 12;
        EXPECT_EQ(Load(file).rows, loads ? rows : std::vector<std::uint8_t>{});
        EXPECT_EQ(LoadFile(file).rows, loads ? rows : std::vector<std::uint8_t>{});
    }
}

}  // namespace
