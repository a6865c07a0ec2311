// Diagnostics on request: with ZIRU_DIAGNOSTICS set, each failed load of a
// texture (BMP and TGA), a cursor or icon file and a picture writes one line
// naming the file and the reason to standard error; unset, the loaders stay
// silent. Runs on SDL's offscreen driver (the textures need a GL context).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "buttons/loadbmp.h"
#include "platform/core/testing.h"
#include "platform/win.h"
#include "runtime/diagnostics.h"
#include "support/gl_context.h"
#include "texture/bmp_texture.h"
#include "texture/tga_texture.h"
#include "window/window.h"

namespace {

using namespace ziru;

std::string Missing(const char* name) {
    return testing::TempDir() + "ziru_diag_missing_" + name;
}

// A file of TEXT, which is neither a BMP nor a TGA.
std::string Junk(const char* name) {
    const std::string path = testing::TempDir() + "ziru_diag_junk_" + name;
    std::ofstream(path, std::ios::binary) << "not an image at all, just some bytes";
    return path;
}

// The loaders' lines on standard error while ACTION runs, with diagnostics
// ON or off.
template <typename Action>
std::string Stderr(bool on, Action action) {
    if (on) {
        setenv("ZIRU_DIAGNOSTICS", "1", 1);
    } else {
        unsetenv("ZIRU_DIAGNOSTICS");
    }
    // The TGA reader's own message boxes are answered here, not printed.
    platform::SetMessageBoxResponder([](const platform::MessageBoxCall&) { return 1; });
    testing::internal::CaptureStderr();
    action();
    const std::string text = testing::internal::GetCapturedStderr();
    platform::SetMessageBoxResponder({});
    unsetenv("ZIRU_DIAGNOSTICS");
    // The loaders' lines only: the platform layer may note other things
    // (offscreen rendering, for one).
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.find("\" not loaded: ") != std::string::npos) lines += line;
        start = end;
    }
    return lines;
}

TEST(Diagnostics, OnlyWithTheVariableSetToSomethingButZero) {
    unsetenv("ZIRU_DIAGNOSTICS");
    EXPECT_FALSE(runtime::DiagnosticsOn());
    setenv("ZIRU_DIAGNOSTICS", "0", 1);
    EXPECT_FALSE(runtime::DiagnosticsOn());
    setenv("ZIRU_DIAGNOSTICS", "", 1);
    EXPECT_FALSE(runtime::DiagnosticsOn());
    setenv("ZIRU_DIAGNOSTICS", "1", 1);
    EXPECT_TRUE(runtime::DiagnosticsOn());
    unsetenv("ZIRU_DIAGNOSTICS");
}

TEST(Diagnostics, TexturesSayWhichFileAndWhy) {
    test::GlContext gl{16, 16};
    const std::string bmp = Missing("floor.bmp");
    const std::string tga = Missing("fire.tga");
    const std::string junkBmp = Junk("floor.bmp");
    const std::string junkTga = Junk("fire.tga");
    auto load = [&] {
        texture::TEXTURELOADID(bmp.c_str(), 1);
        texture::TEXTURELOADTGAID(tga, 1);
        texture::TEXTURELOADID(junkBmp.c_str(), 2);
        texture::TEXTURELOADTGAID(junkTga, 2);
    };
    EXPECT_EQ(Stderr(false, load), "");
    EXPECT_EQ(Stderr(true, load),
              "ziru: texture \"" + bmp + "\" not loaded: No such file or directory\n" +
                  "ziru: texture \"" + tga + "\" not loaded: No such file or directory\n" +
                  "ziru: texture \"" + junkBmp +
                  "\" not loaded: not a BMP file (no \"BM\" signature, a core header or too "
                  "short)\n" +
                  "ziru: texture \"" + junkTga + "\" not loaded: TGA file be type 2 or type 10\n");
}

// A FIFO or a device named like a texture is no texture file: the line says
// what it is (and saying so must not wait for a writer).
TEST(Diagnostics, WhatIsNotARegularFileIsNamedForWhatItIs) {
    test::GlContext gl{16, 16};
    const std::string fifo = testing::TempDir() + "ziru_diag_fifo.bmp";
    const std::string zero = testing::TempDir() + "ziru_diag_zero.tga";
    unlink(fifo.c_str());
    unlink(zero.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    EXPECT_EQ(Stderr(true,
                     [&] {
                         texture::TEXTURELOADID(fifo.c_str(), 3);
                         texture::TEXTURELOADTGAID(zero, 3);
                     }),
              "ziru: texture \"" + fifo + "\" not loaded: not a regular file (a FIFO)\n" +
                  "ziru: texture \"" + zero +
                  "\" not loaded: not a regular file (a character device)\n");
    unlink(fifo.c_str());
    unlink(zero.c_str());
}

TEST(Diagnostics, PicturesSayWhichFileAndWhy) {
    const std::string picture = Missing("buttonN.BMP");
    const std::string junk = Junk("buttonH.BMP");
    auto load = [&] {
        platform::HPALETTE palette{};
        EXPECT_FALSE(buttons::LOADBMPFROMFILE(picture, palette));
        EXPECT_FALSE(buttons::LOADBMPFROMFILE(junk, palette));
    };
    EXPECT_EQ(Stderr(false, load), "");
    EXPECT_EQ(Stderr(true, load), "ziru: picture \"" + picture +
                                      "\" not loaded: No such file or directory\n" +
                                      "ziru: picture \"" + junk +
                                      "\" not loaded: not a BMP file the bitmap loader can read\n");
}

// The window's class is registered once per process, so each case opens the
// window in a process of its own (CTest runs every case alone).
std::string OpenWindowWithFiles(bool on, const std::string& cursor, const std::string& icon) {
    return Stderr(on, [&] {
        window::OGLWINDOWSETTING(window::FILECURSOR, cursor.c_str(), window::FILEICON,
                                 icon.c_str());
        ASSERT_TRUE(window::CREATEOGLWINDOW("diagnostics", 200, 150, 32, false));
        window::DELETEOGLWINDOW();
    });
}

TEST(Diagnostics, CursorAndIconFilesSilentWithoutTheVariable) {
    EXPECT_EQ(OpenWindowWithFiles(false, Missing("pointer.cur"), Junk("app.ico")), "");
}

TEST(Diagnostics, CursorAndIconFilesSayWhichFileAndWhy) {
    const std::string cursor = Missing("pointer.cur");
    const std::string icon = Junk("app.ico");
    EXPECT_EQ(OpenWindowWithFiles(true, cursor, icon),
              "ziru: icon \"" + icon +
                  "\" not loaded: not a cursor file the platform can decode\n" + "ziru: cursor \"" +
                  cursor + "\" not loaded: No such file or directory\n");
}

}  // namespace
