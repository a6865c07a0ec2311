// Files that are not what their names promise, given to every loader that
// opens a file by name (BMP and TGA textures, the bitmap loader, cursor
// files): a FIFO nobody writes to, links to endless devices and a directory
// are answered at once exactly as a missing file is; a 2 GiB sparse file
// costs what its headers declare, not its size. On a real GL context (SDL's
// offscreen driver). A loader that waits on a FIFO hangs its test until the
// test's own timeout ends it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "support/bmp_writer.h"
#include "support/cursor_writer.h"
#include "support/gl_context.h"
#include "support/scratch.h"
#include "support/tga_writer.h"
#include "texture/bmp_texture.h"
#include "texture/texture_files.h"
#include "texture/tga_reader.h"
#include "texture/tga_texture.h"

namespace tex = ziru::texture;
namespace p = ziru::platform;
using ziru::test::Bytes;

namespace {

// What each loader makes of one file name.
struct Answers {
    std::int32_t depth = -1;               // GETBMPDEPTH
    int bmpTextureWidth = -1;              // TEXTURELOADID: the slot's image width, 0 for none
    std::uint32_t tgaName = 1;             // TEXTURELOADTGAID: the slot's texture name
    std::vector<std::string> tgaBoxes;     // ... and its message boxes
    std::vector<std::string> readerBoxes;  // LOADTGA called directly
    bool bitmap = true;                    // LoadImageA
    bool cursor = true;                    // LoadCursorFromFileA
};

int BoundWidth() {
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

std::vector<std::string> Texts(const ziru::test::BoxRecorder& boxes) {
    std::vector<std::string> texts;
    for (const p::MessageBoxCall& call : boxes.calls) texts.push_back(call.text);
    return texts;
}

Answers Ask(const std::string& name, int slot) {
    Answers a;
    a.depth = tex::GETBMPDEPTH(name.c_str());
    tex::TEXTURELOADID(name.c_str(), slot);
    a.bmpTextureWidth = BoundWidth();
    {
        ziru::test::BoxRecorder boxes;
        tex::TEXTURELOADTGAID(name, slot);
        a.tgaName = tex::TEXTURETGA2[slot].TEXID;
        a.tgaBoxes = Texts(boxes);
    }
    {
        ziru::test::BoxRecorder boxes;
        tex::TGATEXTURE image;
        if (tex::LOADTGA(image, name)) std::free(image.IMAGEDATA);
        a.readerBoxes = Texts(boxes);
    }
    const p::HBITMAP bitmap = p::LoadImageA(p::HINSTANCE(), name.c_str(), p::IMAGE_BITMAP, 0, 0,
                                            p::LR_LOADFROMFILE | p::LR_CREATEDIBSECTION);
    a.bitmap = bool(bitmap);
    if (bitmap) p::DeleteObject(p::AsObject(bitmap));
    a.cursor = bool(p::LoadCursorFromFileA(name.c_str()));
    return a;
}

TEST(HostileFiles, WhatIsNotARegularFileIsAnsweredAtOnceAsAMissingFile) {
    ziru::test::GlContext gl{16, 16};
    const std::string dir = ziru::test::ScratchDir() + "not_regular/";
    std::filesystem::create_directories(dir + "directory.tga");
    ASSERT_EQ(mkfifo((dir + "fifo.bmp").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "zero.tga").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", (dir + "random.bmp").c_str()), 0);

    const Answers missing = Ask(dir + "missing.bmp", 1);
    // A missing file: depth 0, a BMP slot with a name and no image, a TGA
    // slot left alone without a word, the reader's own open message.
    EXPECT_EQ(missing.depth, 0);
    EXPECT_EQ(missing.bmpTextureWidth, 0);
    EXPECT_EQ(missing.tgaName, 0u);
    EXPECT_TRUE(missing.tgaBoxes.empty());
    EXPECT_EQ(missing.readerBoxes, std::vector<std::string>{"Could not open texture file"});
    EXPECT_FALSE(missing.bitmap);
    EXPECT_FALSE(missing.cursor);

    int slot = 2;
    for (const char* name : {"fifo.bmp", "zero.tga", "random.bmp", "directory.tga"}) {
        SCOPED_TRACE(name);
        const Answers a = Ask(dir + name, slot++);
        EXPECT_EQ(a.depth, missing.depth);
        EXPECT_EQ(a.bmpTextureWidth, missing.bmpTextureWidth);
        EXPECT_EQ(a.tgaName, missing.tgaName);
        EXPECT_EQ(a.tgaBoxes, missing.tgaBoxes);
        EXPECT_EQ(a.readerBoxes, missing.readerBoxes);
        EXPECT_EQ(a.bitmap, missing.bitmap);
        EXPECT_EQ(a.cursor, missing.cursor);
    }
    // Nothing was left open on the way.
    EXPECT_EQ(tex::FTGA.HANDLE, -1);
}

// ===== Sparse giants =======================================================

constexpr std::uint64_t kGiant = 2ull << 30;

// BYTES followed by a hole up to 2 GiB: the file takes its bytes on disk.
std::string Giant(const Bytes& bytes, const char* suffix) {
    const std::string path = ziru::test::ScratchName("giant", suffix);
    EXPECT_TRUE(ziru::test::WriteBytes(path, bytes));
    EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(kGiant)), 0);
    return path;
}

// A bottom-up 24-bit BMP of WIDTH x HEIGHT in one colour (blue, green, red).
Bytes FlatBmp(int width, int height) {
    return ziru::fixtures::MakeBmp24(width, height, [](int, int) { return 0x3366CCu; });
}

// An uncompressed 32-bit TGA of WIDTH x HEIGHT in one colour.
Bytes FlatTga(int width, int height) {
    Bytes file = ziru::fixtures::TgaHeader(2, width, height, 32);
    for (int i = 0; i < width * height; ++i) file.insert(file.end(), {0xCC, 0x66, 0x33, 0xFF});
    return file;
}

// A run-length 8-bit BMP whose header leaves the stream's size out (0), as
// careless writers do: the stream is taken up to the longest a picture of
// its size can need, not to the end of the file.
Bytes UndeclaredRle() {
    const Bytes indexes(16 * 16, 1);
    Bytes file =
        ziru::fixtures::MakeRleBmp(indexes, 16, 16, 8, {{0, 0, 0, 0}, {0xCC, 0x66, 0x33, 0}});
    ziru::fixtures::Put32(file, 34, 0);
    return file;
}

// The peak resident memory of this process, in bytes.
std::uint64_t PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// In the process of a death test: CHECK must hold, with the process's peak
// memory under a quarter of the file's size (reading the file whole would
// take all of it). Says how it went and ends the process.
[[noreturn]] void CheckAndExit(const char* what, const std::function<bool()>& check) {
    ziru::test::GlContext gl{16, 16};
    const bool right = check();
    const std::uint64_t peak = PeakBytes();
    std::fprintf(stderr, "%s: %s, peak %llu MiB\n", what, right ? "right" : "WRONG",
                 static_cast<unsigned long long>(peak >> 20));
    std::exit(right && peak < kGiant / 4 ? 0 : 1);
}

// Each check in a fresh process of its own, whose peak memory is its own.
void ExpectCheapAndRight(const char* what, const std::function<bool()>& check) {
    SCOPED_TRACE(what);
    EXPECT_EXIT(CheckAndExit(what, check), testing::ExitedWithCode(0), "");
}

TEST(HostileFiles, A2GiBSparseFileCostsWhatItsHeadersDeclare) {
    // A fresh copy of the program for each check: no GL context crosses a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string bmp = Giant(FlatBmp(64, 64), ".bmp");
    const std::string rle = Giant(UndeclaredRle(), ".bmp");
    const std::string tga = Giant(FlatTga(64, 64), ".tga");
    const std::string cursor = Giant(ziru::fixtures::MakeCursor(), ".cur");
    const std::string zeros = Giant({}, ".bmp");

    ExpectCheapAndRight("BMP texture behind its headers", [&] {
        tex::TEXTURELOADID(bmp.c_str(), 1);
        if (BoundWidth() != 64) return false;
        std::vector<std::uint8_t> texels(64 * 64 * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels[0] == 0x33 && texels[1] == 0x66 && texels[2] == 0xCC;
    });
    ExpectCheapAndRight("run-length bitmap of undeclared size", [&] {
        const p::HBITMAP bitmap =
            p::LoadImageA(p::HINSTANCE(), rle.c_str(), p::IMAGE_BITMAP, 0, 0, p::LR_LOADFROMFILE);
        p::BITMAP bm{};
        const bool right = bitmap &&
                           p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm) == sizeof bm &&
                           bm.bmWidth == 16 && static_cast<std::uint8_t*>(bm.bmBits)[0] == 1;
        return right;
    });
    ExpectCheapAndRight("TGA texture behind its header", [&] {
        ziru::test::BoxRecorder boxes;
        tex::TEXTURELOADTGAID(tga, 1);
        return boxes.calls.empty() && BoundWidth() == 64;
    });
    ExpectCheapAndRight("cursor behind its directory",
                        [&] { return bool(p::LoadCursorFromFileA(cursor.c_str())); });
    ExpectCheapAndRight("zeros: no texture, no bitmap, no cursor", [&] {
        ziru::test::BoxRecorder boxes;
        tex::TEXTURELOADID(zeros.c_str(), 2);
        const bool noImage = BoundWidth() == 0;
        tex::TEXTURELOADTGAID(zeros, 2);
        return tex::GETBMPDEPTH(zeros.c_str()) == 0 && noImage &&
               Texts(boxes) == std::vector<std::string>{"TGA file be type 2 or type 10"} &&
               !p::LoadImageA(p::HINSTANCE(), zeros.c_str(), p::IMAGE_BITMAP, 0, 0,
                              p::LR_LOADFROMFILE) &&
               !p::LoadCursorFromFileA(zeros.c_str());
    });
}

}  // namespace
