// BMP and TGA textures on a real GL context (SDL's offscreen driver): the
// depth probe, the pixel exchange, uploads read back with glGetTexImage,
// mipmaps, slot tables and their bounds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>

#include "platform/gdi/bmp.h"
#include "support/bmp_writer.h"
#include "support/gl_context.h"
#include "support/run_error.h"
#include "support/scratch.h"
#include "support/tga_writer.h"
#include "support/unprivileged.h"
#include "texture/bmp_texture.h"
#include "texture/texture_files.h"
#include "texture/tga_texture.h"

namespace tex = ziru::texture;
using ziru::test::Bytes;

namespace {

// A report line naming INDEX.
std::string Report(const char* format, int index) {
    char line[128];
    // snprintf cuts the line at 127 characters; FORMAT must hold exactly one %d for INDEX.
    std::snprintf(line, sizeof line, format, index);
    return line;
}

// ===== Images ==============================================================

// Blue, green, red, alpha of test pixel (x, y), y from the bottom: every
// pixel of a small image differs.
std::uint32_t Pattern(int x, int y) {
    // Each channel uses its own multipliers. Pattern(1, 0) gives r 48, g 7, b 105 and a 4, which
    // is the word 0x04300769.
    const std::uint32_t r = (x * 37 + 11) & 0xFF;
    const std::uint32_t g = (y * 53 + 7) & 0xFF;
    const std::uint32_t b = (x * 5 + y * 9 + 100) & 0xFF;
    const std::uint32_t a = (x * 3 + y * 17 + 1) & 0xFF;
    return b | g << 8 | r << 16 | a << 24;
}
std::uint32_t Index(int x, int y) {
    // For 8-bit files only the low byte is written, and over the grey table index i shows as grey
    // i in red, green and blue.
    return (x + y) & 0xFF;
}

// A bottom-up BMP of PIXEL (blue, green, red, alpha of picture row y
// counted from the bottom): 24 or 32 bits, or 8 bits of its low byte over a
// grey table.
Bytes Bmp(int width, int height, std::uint16_t bits, std::uint32_t (*pixel)(int x, int y)) {
    ziru::fixtures::BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = bits;
    // The loop condition tests bits on every pass, so 24- and 32-bit layouts get no table and
    // 8-bit ones get 256 entries.
    for (unsigned i = 0; bits <= 8 && i < (1u << bits); ++i) {
        const auto grey = static_cast<std::uint8_t>(i);
        layout.colors.push_back({grey, grey, grey, 0});
    }
    const std::uint32_t stride = ziru::fixtures::Stride(width, bits);
    // Rows are zero-filled to the stride, so any padding bytes at a row's end stay zero.
    layout.rows.assign(std::size_t(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            std::uint8_t* at = &layout.rows[std::size_t(y) * stride + std::size_t(x) * bits / 8];
            // This copies bits / 8 bytes of the word, low byte first: 24 bits drop the alpha byte
            // and 8 bits keep only the index.
            for (int c = 0; c < bits / 8; ++c) at[c] = (p >> (8 * c)) & 0xFF;
        }
    }
    return ziru::fixtures::MakeBmp(layout);
}

// An uncompressed TGA of PATTERN, bottom row first.
Bytes Tga(int width, int height, int bits) {
    // A descriptor of 0 puts the origin at the bottom left, so writing y = 0 first gives the
    // bottom row. Each pixel's bytes are blue, green, red, then alpha.
    Bytes file = ziru::fixtures::TgaHeader(2, width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bits / 8; ++c) file.push_back((Pattern(x, y) >> (8 * c)) & 0xFF);
    return file;
}

// Red, green, blue, alpha of every texel of LEVEL of the bound texture.
std::vector<std::uint8_t> Texels(int level, int* width, int* height) {
    // A level that does not exist reports width and height 0. The vector is then empty and
    // glGetTexImage is skipped.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, height);
    std::vector<std::uint8_t> texels(std::size_t(*width) * *height * 4);
    // Packing one byte at a time keeps rows tight whatever alignment an earlier test left set.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!texels.empty())
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Checks the bound texture against PATTERN; ALPHA tells whether the
// pattern's alpha is to be kept (else 255).
void ExpectPattern(int width, int height, bool alpha) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> texels = Texels(0, &w, &h);
    // These ASSERTs return only from ExpectPattern; the calling test goes on.
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = Pattern(x, y);
            const std::uint8_t* t = &texels[(std::size_t(y) * width + x) * 4];
            // GL gives red, green, blue, alpha, while the pattern word holds blue in its low byte
            // and red in bits 16 to 23.
            const std::uint8_t want[4] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8),
                                          std::uint8_t(p), std::uint8_t(alpha ? p >> 24 : 255)};
            // Only the first three wrong texels are reported, but wrong counts them all.
            if (std::memcmp(t, want, 4) != 0 && wrong++ < 3)
                ADD_FAILURE() << "texel " << x << "," << y << " of " << width << "x" << height;
        }
    }
    EXPECT_EQ(wrong, 0);
}

GLint Bound() {
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

GLint TexParameter(GLenum which) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

// Each test gets a 16 x 16 GL context of its own. TearDown puts the loaders' filter globals back
// to GL_LINEAR, so a test that asks for mipmaps does not change later tests.
class Textures : public testing::Test {
  protected:
    ziru::test::GlContext gl{16, 16};
    void TearDown() override {
        tex::GL_MIN_FILTER = GL_LINEAR;
        tex::GL_MAG_FILTER = GL_LINEAR;
    }
};

// ===== BMP: probe and exchange =============================================

TEST(BmpDepth, ReadsTheBitCountOrZero) {
    // A 26-byte file with a 12-byte core header (size 12 at offset 14, 16-bit width and height, 24
    // bits), padded to 64 bytes. The probe must answer 0 for it.
    Bytes core = {'B', 'M', 26, 0, 0, 0, 0, 0, 0, 0, 26, 0,  0,
                  0,   12,  0,  0, 0, 1, 0, 1, 0, 1, 0,  24, 0};
    core.resize(64, 0);
    Bytes shortInfo = Bmp(2, 2, 24, Pattern);
    // Twenty bytes end before the bit count at offset 28 of the info header.
    shortInfo.resize(20);
    Bytes notBm = Bmp(2, 2, 24, Pattern);
    notBm[0] = 'P';
    struct Case {
        const char* name;
        std::string path;
        std::int32_t depth;
    } cases[] = {
        {"24-bit", ziru::test::WriteTemp(Bmp(3, 2, 24, Pattern), ".bmp"), 24},
        {"32-bit", ziru::test::WriteTemp(Bmp(3, 2, 32, Pattern), ".bmp"), 32},
        {"8-bit", ziru::test::WriteTemp(Bmp(3, 2, 8, Index), ".bmp"), 8},
        {"missing", testing::TempDir() + "no_such.bmp", 0},
        {"folder", testing::TempDir(), 0},
        {"not BM", ziru::test::WriteTemp(notBm, ".bmp"), 0},
        {"core header", ziru::test::WriteTemp(core, ".bmp"), 0},
        {"20 bytes", ziru::test::WriteTemp(shortInfo, ".bmp"), 0},
        {"5 bytes", ziru::test::WriteTemp({'B', 'M', 0, 0, 0}, ".bmp"), 0},
        {"empty", ziru::test::WriteTemp({}, ".bmp"), 0},
    };
    for (const Case& c : cases) {
        // A descriptor the probe left open would show as one more entry in /proc/self/fd.
        const int files = ziru::test::OpenFileCount();
        EXPECT_EQ(tex::GETBMPDEPTH(c.path.c_str()), c.depth) << c.name;
        EXPECT_EQ(ziru::test::OpenFileCount(), files) << c.name << ": file left open";
    }
}

TEST(SwapRgb, ExchangesFirstAndThirdBytes) {
    std::uint8_t data[7] = {1, 2, 3, 4, 5, 6, 99};
    // Two pixels cover only the first six bytes; 99 shows that the seventh is left alone. The zero
    // and negative counts after it must change nothing.
    tex::SWAPRGB(data, 2);
    EXPECT_EQ(Bytes(data, data + 7), (Bytes{3, 2, 1, 6, 5, 4, 99}));
    tex::SWAPRGB(data, 0);
    tex::SWAPRGB(data, -5);
    EXPECT_EQ(Bytes(data, data + 7), (Bytes{3, 2, 1, 6, 5, 4, 99}));
}

// ===== BMP textures ========================================================

TEST_F(Textures, BmpUploadsInTheFilesColours) {
    struct Case {
        int width, height, bits, slot;
    } cases[] = {{64, 64, 24, 500}, {3, 2, 24, 1},   {5, 5, 24, 2},
                 {1, 1, 24, 3},     {64, 64, 32, 4}, {3, 2, 32, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        std::string path = ziru::test::WriteTemp(Bmp(c.width, c.height, c.bits, Pattern), ".bmp");
        // The alignment 8 and row length 7 set here would garble these rows if they were used; the
        // checks below expect 4 and 0 after the load.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
        // Turning texturing off first shows that the load turns GL_TEXTURE_2D on itself.
        glDisable(GL_TEXTURE_2D);
        tex::TEXTURELOADID(path.c_str(), c.slot);
        EXPECT_NE(tex::TEXTUREID2[c.slot], 0u);
        EXPECT_EQ(Bound(), static_cast<GLint>(tex::TEXTUREID2[c.slot]));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        // The unpack state the upload relied on stays set.
        GLint alignment = 0, rowLength = -1, skipRows = -1, skipPixels = -1;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
        glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
        EXPECT_EQ(alignment, 4);
        EXPECT_EQ(rowLength, 0);
        EXPECT_EQ(skipRows, 0);
        EXPECT_EQ(skipPixels, 0);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        // Only 32-bit files keep the pattern's alpha; 24-bit ones must come back with 255.
        ExpectPattern(c.width, c.height, c.bits == 32);
    }
}

// Colour masks other than 00FF0000 / 0000FF00 / 000000FF: the words must
// reach GL in their own channels, not as blue, green, red, alpha bytes.
TEST_F(Textures, BitFieldBmpsOf32BitsUploadInTheirColours) {
    struct Case {
        const char* what;
        std::uint32_t masks[3];
    } cases[] = {
        {"red, green, blue from the top byte down", {0xFF000000, 0x00FF0000, 0x0000FF00}},
        {"red in the low byte", {0x000000FF, 0x0000FF00, 0x00FF0000}},
        {"ten bits each, two of alpha", {0x3FF00000, 0x000FFC00, 0x000003FF}},
    };
    constexpr int kW = 3, kH = 2;
    // Each case uses a slot of its own, starting at 70.
    int slot = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ziru::fixtures::BmpLayout layout;
        layout.width = kW;
        layout.height = kH;
        layout.bits = 32;
        layout.compression = ziru::platform::BI_BITFIELDS;
        std::copy(c.masks, c.masks + 3, layout.masks);
        // The bits outside the three masks are taken as alpha: 0x000000FF in the first case,
        // 0xFF000000 in the second and two bits (0xC0000000) in the third.
        const std::uint32_t rest = ~(c.masks[0] | c.masks[1] | c.masks[2]);
        std::vector<std::uint8_t> want;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t p = Pattern(x, y);
                const std::uint32_t rgba[4] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF, p >> 24};
                std::uint32_t word = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t mask = k < 3 ? c.masks[k] : rest;
                    // For a 10-bit channel with byte 0xAB, the value is 0xAB << 2 | 0xAB >> 6 =
                    // 0x2AE, whose top eight bits are 0xAB again. A 2-bit alpha keeps only the
                    // byte's top two bits.
                    const int width = std::popcount(mask);
                    // Eight bits into the channel's width, kept or cut at
                    // the bottom; GL must get the top eight back.
                    const std::uint32_t value =
                        width >= 8 ? rgba[k] << (width - 8) | rgba[k] >> (16 - width)
                                   : rgba[k] >> (8 - width);
                    // countr_zero places the value at the mask's lowest bit.
                    word |= value << std::countr_zero(mask);
                    // Channels of eight bits or more must come back as the byte itself. Narrower
                    // ones are scaled to full range, so a 2-bit value of 3 becomes 255 and 1
                    // becomes 85.
                    want.push_back(static_cast<std::uint8_t>(
                        width >= 8 ? rgba[k] : value * 255 / ((1u << width) - 1)));
                }
                // Each word is stored little-endian. At four bytes a pixel, rows of 3 need no
                // padding.
                for (int b = 0; b < 4; ++b) layout.rows.push_back(word >> (8 * b) & 0xFF);
            }
        }
        const std::string path = ziru::test::WriteTemp(ziru::fixtures::MakeBmp(layout), ".bmp");
        tex::TEXTURELOADID(path.c_str(), slot);
        int w = 0, h = 0;
        // Comparing whole vectors checks all 24 bytes, in the bottom-up row order of the file.
        EXPECT_EQ(Texels(0, &w, &h), want);
        EXPECT_EQ(w, kW);
        ++slot;
    }
}

// Names reach the file system as the original platform finds them: UTF-8
// from Windows-1252, in any letter case when the exact name is missing.
TEST_F(Textures, FileNamesInAnotherCaseOrWithAccentsLoad) {
    const std::string dir = ziru::test::ScratchDir() + "names/";
    std::filesystem::create_directories(dir + "Textures");
    ASSERT_TRUE(ziru::test::WriteBytes(dir + "Textures/floor04.BMP", Bmp(4, 4, 24, Pattern)));
    // "\xC3\x88" is the UTF-8 of upper-case E grave, "\xE8" the
    // Windows-1252 of its lower case.
    ASSERT_TRUE(ziru::test::WriteBytes(dir + "\xC3\x88"
                                             "CLAT.tga",
                                       Tga(3, 2, 32)));
    // This path differs from the file on disk in case: "textures" against "Textures", and
    // "Floor04.bmp" against "floor04.BMP".
    const std::string bmp = dir + "textures/Floor04.bmp";
    const std::string tga = dir +
                            "\xE8"
                            "clat.TGA";
    EXPECT_EQ(tex::GETBMPDEPTH(bmp.c_str()), 24);
    tex::TEXTURELOADID(bmp.c_str(), 80);
    ExpectPattern(4, 4, false);
    // The recorder starts after the BMP load, so only boxes from the TGA load count.
    ziru::test::BoxRecorder boxes;
    tex::TEXTURELOADTGAID(tga, 80);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_NE(tex::TEXTURETGA2[80].TEXID, 0u);
    ExpectPattern(3, 2, true);
}

TEST_F(Textures, BmpWithoutUsableImageGetsANameOnly) {
    Bytes truncated = Bmp(16, 16, 24, Pattern);
    truncated.resize(60);  // headers fine, pixels missing: the loader refuses it
    Bytes notBm = Bmp(4, 4, 24, Pattern);
    notBm[1] = 'X';
    // The four cases are an 8-bit file, a cut-short file, a bad signature and a missing file. Each
    // must get a fresh texture name and no image.
    const std::string cases[] = {
        ziru::test::WriteTemp(Bmp(4, 4, 8, Index), ".bmp"),
        ziru::test::WriteTemp(truncated, ".bmp"),
        ziru::test::WriteTemp(notBm, ".bmp"),
        testing::TempDir() + "missing.bmp",
    };
    int slot = 10;
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        tex::TEXTURELOADID(path.c_str(), slot);
        // Even without an image, the name is made, bound and given REPEAT wrapping; level 0 then
        // reports width 0.
        EXPECT_NE(tex::TEXTUREID2[slot], 0u);
        EXPECT_EQ(Bound(), static_cast<GLint>(tex::TEXTUREID2[slot]));
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        int w = -1, h = -1;
        Texels(0, &w, &h);
        EXPECT_EQ(w, 0);
        ++slot;
    }
}

TEST_F(Textures, BmpMipmapsOnlyWithAMipmapFilter) {
    std::string path24 = ziru::test::WriteTemp(Bmp(64, 64, 24, Pattern), ".bmp");
    std::string path32 = ziru::test::WriteTemp(Bmp(8, 8, 32, Pattern), ".bmp");
    int w = -1, h = -1;
    tex::TEXTURELOADID(path24.c_str(), 20);
    // Without a mipmap minification filter, level 1 is absent and reports width 0.
    Texels(1, &w, &h);
    EXPECT_EQ(w, 0);

    // The loader reads this global when it sets up the texture; TearDown sets it back.
    tex::GL_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
    tex::TEXTURELOADID(path24.c_str(), 21);
    EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // A 64-wide chain runs 64, 32, 16, 8, 4, 2, 1, so level 6 is 1 x 1.
    Texels(6, &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    tex::TEXTURELOADID(path32.c_str(), 22);
    // For the 8 x 8 32-bit file, level 3 is already 1 x 1.
    Texels(3, &w, &h);
    EXPECT_EQ(w, 1);
}

TEST_F(Textures, BmpSlotsNeverLoadedBindZero) {
    tex::TEXTURESELECTID(499);
    EXPECT_EQ(Bound(), 0);
}

// ===== TGA textures ========================================================

TEST_F(Textures, TgaUploadsInTheFilesColours) {
    struct Case {
        int width, height, bits, slot;
    } cases[] = {{3, 2, 24, 1}, {5, 5, 24, 2}, {4, 3, 24, 3}, {3, 2, 32, 4}, {64, 64, 32, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        std::string path = ziru::test::WriteTemp(Tga(c.width, c.height, c.bits));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glDisable(GL_TEXTURE_2D);
        ziru::test::BoxRecorder boxes;
        tex::TEXTURELOADTGAID(path, c.slot);
        EXPECT_TRUE(boxes.calls.empty());
        const tex::TGATEXTURE& slot = tex::TEXTURETGA2[c.slot];
        EXPECT_NE(slot.TEXID, 0u);
        // After the upload the slot holds no pixel buffer, but it keeps the image's width.
        EXPECT_EQ(slot.IMAGEDATA, nullptr);
        EXPECT_EQ(slot.WIDTH, static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(Bound(), static_cast<GLint>(slot.TEXID));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        ExpectPattern(c.width, c.height, c.bits == 32);
    }
}

TEST_F(Textures, TgaMipmapsOnlyWithAMipmapFilter) {
    // A flat 32-bit image: every level keeps the file's colour.
    Bytes file = ziru::fixtures::TgaHeader(10, 16, 8, 32);
    // One run packet of 128 pixels.
    file.insert(file.end(), {0xFF, 0x10, 0x20, 0x30, 0x40});
    std::string flat = ziru::test::WriteTemp(file);
    // A flat 5 x 3 24-bit image: rows of 15 bytes, read with the wrong
    // alignment its later rows would come out with channels rotated.
    Bytes oddFile = ziru::fixtures::TgaHeader(2, 5, 3, 24);
    for (int i = 0; i < 15; ++i) oddFile.insert(oddFile.end(), {0x10, 0x20, 0x30});
    std::string odd = ziru::test::WriteTemp(oddFile);
    int w = -1, h = -1;
    tex::TEXTURELOADTGAID(flat, 30);
    Texels(1, &w, &h);
    EXPECT_EQ(w, 0);

    tex::GL_MIN_FILTER = GL_LINEAR_MIPMAP_NEAREST;
    tex::TEXTURELOADTGAID(flat, 31);
    for (int level = 0; level <= 4; ++level) {
        std::vector<std::uint8_t> texels = Texels(level, &w, &h);
        // Width halves per level down to 1: 16, 8, 4, 2, 1. The height of 8 reaches 1 one level
        // sooner.
        ASSERT_EQ(w, std::max(1, 16 >> level)) << level;
        EXPECT_EQ(Bytes(texels.begin(), texels.begin() + 4), (Bytes{0x30, 0x20, 0x10, 0x40}));
    }
    // An odd-width 24-bit image builds its chain from the same rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    tex::TEXTURELOADTGAID(odd, 32);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 2);
    // The builder scales to powers of two: 4 x 2, 2 x 1, 1 x 1.
    for (int level = 0; level <= 2; ++level) {
        std::vector<std::uint8_t> texels = Texels(level, &w, &h);
        ASSERT_EQ(w, 4 >> level) << level;
        // A 24-bit file has no alpha, so every texel must be 30 20 10 with alpha 0xFF.
        for (std::size_t i = 0; i < texels.size(); i += 4)
            ASSERT_EQ(Bytes(texels.begin() + i, texels.begin() + i + 4),
                      (Bytes{0x30, 0x20, 0x10, 0xFF}))
                << "level " << level << " texel " << i / 4;
    }
}

TEST_F(Textures, TgaMissingFileChangesNothingAndShowsNothing) {
    ziru::test::BoxRecorder boxes;
    // Unbinding first means Bound() == 0 afterwards shows that a missing file binds nothing.
    glBindTexture(GL_TEXTURE_2D, 0);
    tex::TEXTURELOADTGAID(testing::TempDir() + "missing.tga", 7);
    // The test expects a missing file to end the call quietly even for slot 9999, far past the TGA
    // table's 200: no box and no end of the program.
    tex::TEXTURELOADTGAID(testing::TempDir() + "missing.tga", 9999);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(tex::TEXTURETGA2[7].TEXID, 0u);
    EXPECT_EQ(Bound(), 0);
}

TEST_F(Textures, TgaRefusedShowsOneMessageAndKeepsTheName) {
    std::string good = ziru::test::WriteTemp(Tga(2, 2, 32));
    // A type-3 header (greyscale, 1 x 1, 8 bits) with one pixel byte. The loader takes only types
    // 2 and 10.
    Bytes grey = ziru::fixtures::TgaHeader(3, 1, 1, 8);
    grey.push_back(0);
    std::string bad = ziru::test::WriteTemp(grey);
    tex::TEXTURELOADTGAID(good, 40);
    const std::uint32_t name = tex::TEXTURETGA2[40].TEXID;
    ziru::test::BoxRecorder boxes;
    tex::TEXTURELOADTGAID(bad, 40);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "TGA file be type 2 or type 10");
    // The refused load must leave the name from the earlier good load in the slot.
    EXPECT_EQ(tex::TEXTURETGA2[40].TEXID, name);
}

TEST_F(Textures, TgaReadOnlyFileLoadsBeforeAndAfterABmpProbe) {
    std::string path = ziru::test::WriteTemp(Tga(2, 2, 24));
    // Mode 0444 denies writing even to the owner. Run as nobody, root's override is gone as well,
    // so the open below fails either way.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::string bmp = ziru::test::WriteTemp(Bmp(4, 4, 24, Pattern), ".bmp");
    ASSERT_EQ(chmod(bmp.c_str(), 0444), 0);
    // As an ordinary user, for whom only read-only opens of the files work.
    ziru::test::AsUnprivilegedUser user;
    ASSERT_EQ(open(path.c_str(), O_RDWR), -1);
    tex::TEXTURELOADTGAID(path, 50);
    EXPECT_NE(tex::TEXTURETGA2[50].TEXID, 0u);
    // A BMP load and a depth probe of another read-only file come between the two TGA loads. The
    // second TGA load must still succeed.
    tex::TEXTURELOADID(bmp.c_str(), 50);
    EXPECT_EQ(tex::GETBMPDEPTH(bmp.c_str()), 24);
    tex::TEXTURELOADTGAID(path, 51);
    EXPECT_NE(tex::TEXTURETGA2[51].TEXID, 0u);
}

TEST_F(Textures, TgaSlotsNeverLoadedBindZero) {
    // Slot 199 was never loaded, so selecting it binds texture 0.
    tex::TEXTURETGASELECTID(199);
    EXPECT_EQ(Bound(), 0);
    std::string path = ziru::test::WriteTemp(Tga(1, 1, 24));
    tex::TEXTURELOADTGAID(path, 60);
    // Unbinding first shows that the select itself binds the slot's name again.
    glBindTexture(GL_TEXTURE_2D, 0);
    tex::TEXTURETGASELECTID(60);
    EXPECT_EQ(Bound(), static_cast<GLint>(tex::TEXTURETGA2[60].TEXID));
}

// ===== Slots outside the tables ============================================

// Each death test runs in a fresh copy of the program, which makes its own
// GL context rather than inheriting one across a fork.
TEST_F(Textures, SlotsOutsideTheTablesEndTheProgram) {
    // Threadsafe death tests start the program again for each child. ChildStdout's per-test naming
    // lets that child find the same output file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string bmp = ziru::test::WriteTemp(Bmp(4, 4, 24, Pattern), ".bmp");
    std::string tga = ziru::test::WriteTemp(Tga(2, 2, 32));
    const char* const bmp_slot = "Runtime error: range check error (index %d outside 0..500)";
    const char* const tga_slot = "Runtime error: range check error (index %d outside 0..200)";
    // Each check expects the runtime error exit code and exactly this one line, with the slot
    // filled in by Report.
    EXPECT_RUN_ERROR(tex::TEXTURELOADID(bmp.c_str(), 501), Report(bmp_slot, 501));
    // Slots below zero are reported in the same way, as index -1.
    EXPECT_RUN_ERROR(tex::TEXTURELOADID(bmp.c_str(), -1), Report(bmp_slot, -1));
    EXPECT_RUN_ERROR(tex::TEXTURESELECTID(501), Report(bmp_slot, 501));
    EXPECT_RUN_ERROR(tex::TEXTURELOADTGAID(tga, 201), Report(tga_slot, 201));
    EXPECT_RUN_ERROR(tex::TEXTURETGASELECTID(201), Report(tga_slot, 201));
    EXPECT_RUN_ERROR(tex::TEXTURETGASELECTID(-1), Report(tga_slot, -1));
}

}  // namespace
