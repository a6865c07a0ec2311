// The TGA reader: every failure with its message and caption, the decoded
// bytes of both file types, and resource use on bad input. No GL context.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <random>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "platform/core/testing.h"
#include "support/run_error.h"
#include "support/tga_writer.h"
#include "support/unprivileged.h"
#include "texture/texture_files.h"
#include "texture/tga_reader.h"

namespace tex = ziru::texture;
using ziru::fixtures::TgaHeader;
using ziru::test::Bytes;

namespace {

// Appends b to a copy of a and returns it. Cases use it to glue a header to its pixel or packet
// bytes, sometimes nested as Cat(Cat(header, packet), data).
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Result of one load. pixels is a copy of the decoded image, so the reader's buffer can be freed
// inside Load and every test compares plain bytes.
struct Loaded {
    bool ok = false;
    tex::TGATEXTURE texture;
    std::vector<ziru::platform::MessageBoxCall> boxes;
    Bytes pixels;
};

// Loads PATH, keeps a copy of the pixels and releases them, and checks that
// the file was closed whatever happened.
Loaded Load(const std::string& path) {
    // Counts open descriptors before the load, so the second check below catches a handle left
    // open on any path, success or failure.
    Loaded out;
    int files = ziru::test::OpenFileCount();
    // The recorder must exist before LOADTGA so each message box the reader raises lands in
    // boxes.calls.
    ziru::test::BoxRecorder boxes;
    out.ok = tex::LOADTGA(out.texture, path);
    out.boxes = boxes.calls;
    // The reader's file handle must be back at -1 after every outcome, not only after success.
    EXPECT_EQ(tex::FTGA.HANDLE, -1);
    EXPECT_EQ(ziru::test::OpenFileCount(), files);
    if (out.ok) {
        // Computed in size_t so that width times height times bits cannot wrap in 32 bits. For
        // example, 2 x 1 at 32 bits gives 2 * 1 * 32 / 8 = 8 bytes.
        std::size_t size =
            std::size_t{out.texture.WIDTH} * out.texture.HEIGHT * out.texture.BPP / 8;
        out.pixels.assign(out.texture.IMAGEDATA, out.texture.IMAGEDATA + size);
        // The image buffer is released with free, so the reader is expected to allocate it with
        // malloc or a compatible call.
        std::free(out.texture.IMAGEDATA);
    }
    return out;
}

// Writes the bytes to a temporary file, since the reader only takes a path.
Loaded LoadBytes(const Bytes& bytes) {
    return Load(ziru::test::WriteTemp(bytes));
}

// ===== Failures ============================================================

struct FailureCase {
    const char* name;
    Bytes file;
    const char* text;
    const char* caption;
};

// Builds a valid 1 x 1, 24-bit raw file with the header byte at offset at overwritten. Offsets 0,
// 1, 2, 5, 8 and 11 are the id length, colour map type, image type, colour map length and the x
// and y origins, and each must make the reader refuse the type.
Bytes Type(std::uint8_t at, std::uint8_t value) {
    Bytes h = TgaHeader(2, 1, 1, 24);
    h[at] = value;
    return Cat(h, {1, 2, 3});
}

// Each entry is a whole file and the exact text and caption of its single box. head10 is 2 x 2 at
// 32 bits, 4 pixels in all. In an RLE packet byte the top bit marks a run and the low seven bits
// hold the count minus one: 0x81 is a run of 2, 0x84 a run of 5 and 0x04 a raw packet of 5.
std::vector<FailureCase> FailureCases() {
    const char* E = "ERROR";
    const char* kType = "TGA file be type 2 or type 10";
    // head2 cut by one byte, and head10 cut to its first 12 bytes, both pass the 12-byte file
    // header and fail in the info header. The eleven-byte and empty cases fail before that.
    Bytes head2 = TgaHeader(2, 1, 1, 24);
    Bytes head10 = TgaHeader(10, 2, 2, 32);
    return {
        {"ElevenBytes", Bytes(11, 0), "Could not read file header", E},
        {"Empty", {}, "Could not read file header", E},
        {"IdLength", Type(0, 1), kType, "Invalid Image"},
        {"ColourMapType", Type(1, 1), kType, "Invalid Image"},
        {"ColourMapped", Type(2, 1), kType, "Invalid Image"},
        {"Grey", Type(2, 3), kType, "Invalid Image"},
        {"GreyRle", Type(2, 11), kType, "Invalid Image"},
        {"ColourMapLength", Type(5, 1), kType, "Invalid Image"},
        {"XOrigin", Type(8, 1), kType, "Invalid Image"},
        {"YOrigin", Type(11, 1), kType, "Invalid Image"},
        {"NoInfoHeader2", Bytes(head2.begin(), head2.end() - 1), "Could not read info header", E},
        {"NoInfoHeader10", Bytes(head10.begin(), head10.begin() + 12), "Could not read info header",
         E},
        {"Width0", Cat(TgaHeader(2, 0, 1, 24), {1, 2, 3}), "Invalid texture information", E},
        {"Height0", Cat(TgaHeader(10, 1, 0, 32), {0x80, 1, 2, 3, 4}), "Invalid texture information",
         E},
        {"Bits16", Cat(TgaHeader(2, 1, 1, 16), {1, 2}), "Invalid texture information", E},
        {"Bits8Rle", Cat(TgaHeader(10, 1, 1, 8), {0x80, 1}), "Invalid texture information", E},
        {"RawShort", Cat(TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5}), "Could not read image data", E},
        {"RawNoData", TgaHeader(2, 2, 2, 32), "Could not read image data", E},
        {"RleNoPacket", head10, "Could not read RLE header", E},
        {"RleEndsAtPacket", Cat(head10, {0x81, 1, 2, 3, 4}), "Could not read RLE header", E},
        {"RleRawPixelShort", Cat(head10, {0x01, 1, 2, 3, 4, 5, 6}), "Could not read image data", E},
        {"RleRawHeaderOnly", Cat(head10, {0x00}), "Could not read image data", E},
        {"RleRunPixelShort", Cat(head10, {0x81, 1, 2, 3}), "Could not read from file", E},
        {"RleRunTooLong", Cat(head10, {0x84, 1, 2, 3, 4}), "Too many pixels read", E},
        {"RleSecondRunTooLong", Cat(head10, {0x82, 1, 2, 3, 4, 0x81, 5, 6, 7, 8}),
         "Too many pixels read", E},
        // A raw packet of 5 over 4 pixels: its fifth pixel is complete...
        {"RleRawTooLong", Cat(Cat(head10, {0x04}), Bytes(20, 7)), "Too many pixels read", E},
        // ... or cut short, when the read fails first...
        {"RleRawTooLongCutAtFifth", Cat(Cat(head10, {0x04}), Bytes(18, 7)),
         "Could not read image data", E},
        // ... or cut within the image.
        {"RleRawTooLongCutEarly", Cat(Cat(head10, {0x04}), Bytes(9, 7)),
         "Could not read image data", E},
        // Huge images over a few bytes fail as their reads do.
        {"HugeRaw", Cat(TgaHeader(2, 16384, 16384, 32), {1, 2, 3, 4}), "Could not read image data",
         E},
        {"HugeRleRuns", Cat(TgaHeader(10, 30000, 30000, 32), {0xFF, 1, 2, 3, 4, 0xFF, 1, 2, 3, 4}),
         "Could not read RLE header", E},
        {"HugeRleCutRun", Cat(TgaHeader(10, 30000, 30000, 32), {0xFF, 1, 2, 3, 4, 0xFF, 1}),
         "Could not read from file", E},
        {"HugeRleCutRaw", Cat(TgaHeader(10, 40000, 35000, 24), {0x7F, 1, 2, 3, 4}),
         "Could not read image data", E},
    };
}

class TgaFailure : public testing::TestWithParam<FailureCase> {};

// Beyond the message, the case bounds memory. A huge declared size, such as 30000 x 30000, must
// not make the reader commit that much before its reads fail.
TEST_P(TgaFailure, ShowsItsMessageOnceAndFails) {
    const FailureCase& c = GetParam();
    struct rusage before;
    getrusage(RUSAGE_SELF, &before);
    Loaded r = LoadBytes(c.file);
    EXPECT_FALSE(r.ok);
    // ASSERT rather than EXPECT, because indexing boxes[0] below needs exactly one box.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, c.text);
    EXPECT_EQ(r.boxes[0].caption, c.caption);
    EXPECT_EQ(r.boxes[0].type, 0u);
    EXPECT_EQ(r.boxes[0].owner, ziru::platform::HWND());
    struct rusage after;
    // On Linux ru_maxrss is in kilobytes. The bound is the larger of the earlier peak and 64 MB,
    // plus 64 MB of slack.
    getrusage(RUSAGE_SELF, &after);
    // No bad file makes the process resident in hundreds of megabytes.
    EXPECT_LT(after.ru_maxrss, std::max(before.ru_maxrss, 64L * 1024) + 64 * 1024);
}

// The case name becomes the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Table, TgaFailure, testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TgaReader, MissingFileCannotBeOpened) {
    Loaded r = Load(testing::TempDir() + "no_such_file.tga");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Could not open texture file");
    EXPECT_EQ(r.boxes[0].caption, "ERROR");
    // A directory path must also fail at the open step with the same text, not later at a header
    // read.
    Loaded dir = Load(testing::TempDir());
    ASSERT_EQ(dir.boxes.size(), 1u);
    EXPECT_EQ(dir.boxes[0].text, "Could not open texture file");
}

// 0x83 is a run of 4 pixels, while 2 x 1 at 32 bits holds only 2.
TEST(TgaReader, TooManyPixelsWritesNothingPastTheImage) {
    // The run of 4 over a 2 x 1 image must stop at the image's end; under the
    // address sanitizer a write past the 8-byte buffer would be reported.
    Loaded r = LoadBytes(Cat(TgaHeader(10, 2, 1, 32), {0x83, 1, 2, 3, 4}));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Too many pixels read");
}

TEST(TgaReaderDeath, ImageThatCannotBeAllocatedIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    // 512 KB of run packets can fill a 5120 x 5120 image of 100 MB; with the
    // address space capped 64 MB above what the process has, it cannot be
    // allocated.
    Bytes file = TgaHeader(10, 5120, 5120, 32);
    // Each 0xFF packet is a run of 128 pixels, so 5120 * 5120 / 128 = 204800 packets cover the
    // image exactly. The failure therefore comes only from allocating 5120 * 5120 * 4 = 104857600
    // bytes.
    for (int i = 0; i < 5120 * 5120 / 128; ++i) file.insert(file.end(), {0xFF, 1, 2, 3, 4});
    std::string path = ziru::test::WriteTemp(file);
    // Runs in a child process so the address-space limit does not reach the rest of the suite.
    // Exit 3 means statm could not be read, exit 1 means a wrong outcome, and stderr must be
    // exactly the one bracketed message.
    EXPECT_EXIT(
        {
            long pages = 0;
            FILE* statm = std::fopen("/proc/self/statm", "r");
            if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(3);
            std::fclose(statm);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = pages * sysconf(_SC_PAGESIZE) + (64 << 20);
            setrlimit(RLIMIT_AS, &limit);
            ziru::test::BoxRecorder boxes;
            tex::TGATEXTURE t;
            bool ok = tex::LOADTGA(t, path);
            for (const auto& box : boxes.calls) std::fprintf(stderr, "[%s]\n", box.text.c_str());
            std::_Exit(!ok && boxes.calls.size() == 1 && tex::FTGA.HANDLE == -1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^\\[Could not allocate memory for image\\]\n$");
#endif
}

// ===== Run-time errors =====================================================

TEST(TgaReaderDeath, ImageOf4GBOrMoreEndsTheProgram) {
    // 65535 * 65535 * 4 = 17179344900 bytes. The reader's size arithmetic must report the overflow
    // as a run-time error instead of wrapping to a small buffer.
    std::string path =
        ziru::test::WriteTemp(Cat(TgaHeader(10, 65535, 65535, 32), {0x80, 1, 2, 3, 4}));
    tex::TGATEXTURE t;
    // 65535 x 4 bytes a row, times 65535 rows.
    EXPECT_RUN_ERROR(tex::LOADTGA(t, path), "Runtime error: arithmetic overflow (262140 * 65535)");
}

// 32768 * 16385 * 4 = 2147614720, which is 131073 more than 2147483647, so the single read's count
// fails a range check.
TEST(TgaReaderDeath, UncompressedReadOver2GBEndsTheProgram) {
    // 32768 x 16385 x 4 bytes: past the signed 32-bit count of the one read.
    std::string path = ziru::test::WriteTemp(Cat(TgaHeader(2, 32768, 16385, 32), {1, 2, 3, 4}));
    tex::TGATEXTURE t;
    EXPECT_RUN_ERROR(
        tex::LOADTGA(t, path),
        "Runtime error: range check error (read count 2147614720 outside 0..2147483647)");
}

// ===== Decoding ============================================================

TEST(TgaReader, RleRunPacketOfOnePixel) {
    Loaded r = LoadBytes(Cat(TgaHeader(10, 1, 1, 32), {0x80, 0x10, 0x20, 0x30, 0x40}));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.boxes.empty());
    // File bytes come in blue, green, red, alpha order and are returned as red, green, blue,
    // alpha, so 0x10, 0x20, 0x30, 0x40 becomes 0x30, 0x20, 0x10, 0x40.
    EXPECT_EQ(r.pixels, (Bytes{0x30, 0x20, 0x10, 0x40}));
    EXPECT_EQ(r.texture.TYP, static_cast<std::uint32_t>(GL_RGBA));
    EXPECT_EQ(r.texture.BPP, 32u);
    EXPECT_EQ(r.texture.WIDTH, 1u);
    EXPECT_EQ(r.texture.HEIGHT, 1u);
    // TGA is reader state left behind after the load: 1 * 1 * 4 = 4 bytes, at 4 bytes a pixel.
    EXPECT_EQ(tex::TGA.IMAGESIZE, 4u);
    EXPECT_EQ(tex::TGA.BYTESPERPIXEL, 4u);
}

TEST(TgaReader, Uncompressed24Bit) {
    Loaded r = LoadBytes(Cat(TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(r.ok);
    // Each 3-byte pixel is reversed in place, with no alpha added.
    EXPECT_EQ(r.pixels, (Bytes{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(r.texture.TYP, static_cast<std::uint32_t>(GL_RGB));
    EXPECT_EQ(r.texture.BPP, 24u);
}

// The 26-byte tail is left unread. Descriptors 0x28 and 0x20 set the top-left origin bit, and the
// output stays in file order with no row flip.
TEST(TgaReader, TrailingBytesAndDescriptorAreIgnored) {
    Bytes footer(26, 0x55);
    struct Case {
        Bytes file;
        Bytes pixels;
    } cases[] = {
        {Cat(Cat(TgaHeader(2, 1, 2, 32, 0x28), {1, 2, 3, 4, 5, 6, 7, 8}), footer),
         {3, 2, 1, 4, 7, 6, 5, 8}},
        {Cat(Cat(TgaHeader(10, 3, 1, 24, 0x20), {0x00, 1, 2, 3, 0x81, 4, 5, 6}), footer),
         {3, 2, 1, 6, 5, 4, 6, 5, 4}},
    };
    for (const Case& c : cases) {
        Loaded r = LoadBytes(c.file);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.pixels, c.pixels);
        EXPECT_TRUE(r.boxes.empty());
    }
}

TEST(TgaReader, PacketsRunAcrossRows) {
    // 3 x 2: a run of 4 crosses the first row end, a raw packet of 2 ends it.
    Loaded r = LoadBytes(Cat(TgaHeader(10, 3, 2, 24), {0x83, 9, 8, 7, 0x01, 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pixels, (Bytes{7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 3, 2, 1, 6, 5, 4}));
}

TEST(TgaReader, ReadOnlyFileLoads) {
    std::string path = ziru::test::WriteTemp(Cat(TgaHeader(2, 1, 1, 24), {1, 2, 3}));
    // Mode 0444 with an unprivileged user means a read-write open fails. The following ASSERT
    // checks exactly that, so success proves the reader opens read-only.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // As an ordinary user, for whom only a read-only open of the file works.
    ziru::test::AsUnprivilegedUser user;
    ASSERT_EQ(open(path.c_str(), O_RDWR), -1);
    Loaded r = Load(path);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.boxes.empty());
}

// Sizes beyond the read buffer, odd widths, both depths and types; flat and
// noisy spans so that both packet kinds cross buffer refills. Each case is
// named for what it is (Rle32TopDown641x387).
struct StbCase {
    int width, height, bpp;
    bool rle;
};

class TgaAgreesWithStbImage : public testing::TestWithParam<StbCase> {};

TEST_P(TgaAgreesWithStbImage, OnLargerImages) {
    const StbCase& c = GetParam();
    // The seed depends on the size, so each case gets its own data and is the same on every run.
    std::mt19937 random(7 + c.width * 31 + c.height);
    const int b = c.bpp / 8;
    Bytes pixels(std::size_t(c.width) * c.height * b);
    // Fills the image in spans of 1 to 300 pixels, each either one repeated colour or fresh noise.
    // This gives the encoder both long runs and raw stretches.
    for (std::size_t i = 0; i < pixels.size() / b;) {
        std::size_t span = 1 + random() % 300;
        bool flat = random() % 2;
        std::uint32_t colour = random();
        for (std::size_t k = 0; k < span && i < pixels.size() / b; ++k, ++i) {
            std::uint32_t v = flat ? colour : static_cast<std::uint32_t>(random());
            // The low b bytes of v become one pixel, least significant byte first.
            for (int j = 0; j < b; ++j) pixels[i * b + j] = (v >> (8 * j)) & 0xFF;
        }
    }
    // Descriptor 0x20 puts the origin at the upper left, so both readers keep the rows in file
    // order.
    Bytes file = Cat(TgaHeader(c.rle ? 10 : 2, c.width, c.height, c.bpp, 0x20),
                     c.rle ? ziru::fixtures::EncodeTgaRle(pixels, b) : pixels);
    Loaded r = LoadBytes(file);
    ASSERT_TRUE(r.ok) << c.width << "x" << c.height;
    int w, h, comp;
    stbi_uc* ref =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &comp, b);
    ASSERT_NE(ref, nullptr);
    // Compares r.pixels.size() bytes from ref. That is correct only because the reader's size,
    // width * height * b, matches stb's output.
    EXPECT_TRUE(std::equal(r.pixels.begin(), r.pixels.end(), ref)) << c.width << "x" << c.height;
    stbi_image_free(ref);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TgaAgreesWithStbImage,
                         testing::Values(StbCase{641, 387, 32, true}, StbCase{513, 301, 24, true},
                                         StbCase{333, 777, 24, false}, StbCase{700, 500, 32, false},
                                         StbCase{1, 1, 24, true}, StbCase{5, 5, 24, true}),
                         [](const testing::TestParamInfo<StbCase>& info) {
                             const StbCase& c = info.param;
                             // The files have their origin at the upper left.
                             return std::string(c.rle ? "Rle" : "Raw") + std::to_string(c.bpp) +
                                    "TopDown" + std::to_string(c.width) + "x" +
                                    std::to_string(c.height);
                         });

}  // namespace
