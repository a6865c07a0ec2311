// The host example on a system without fonts (a fontconfig configuration
// with no font folder), as a process on the offscreen driver: it says once
// on standard error that it draws text in the built-in font, its status
// bar writes each part's text in that font, and its menu bar and status bar
// keep the sizes they have with the system's fonts.
//
// This test process itself runs without fonts too, so that what GDI draws
// here in the default GUI font is what the example must show.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win.h"

namespace p = ziru::platform;

namespace {

const std::string kNoFonts = std::string(ZIRU_SOURCE_DIR) + "/tests/support/data/no_fonts.conf";
// Before main, so that nothing here has asked fontconfig anything yet.
const bool kWithoutFonts = setenv("FONTCONFIG_FILE", kNoFonts.c_str(), 1) == 0;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first

    // Dark enough to be text on the bar's light grey.
    bool Ink(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2] < 200;
    }
    // The bars' light grey (the scene is dark at the picture's edges).
    bool Grey(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[i] > 150 && rgb[i + 1] > 150 && rgb[i + 2] > 150;
    }
};

Picture ReadPpm(const std::string& name) {
    Picture pic;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return pic;
    int max = 0;
    if (std::fscanf(f, "P6 %d %d %d", &pic.width, &pic.height, &max) == 3 &&
        std::fgetc(f) == '\n') {
        pic.rgb.resize(static_cast<std::size_t>(pic.width) * pic.height * 3);
        if (std::fread(pic.rgb.data(), 1, pic.rgb.size(), f) != pic.rgb.size()) pic.rgb.clear();
    }
    std::fclose(f);
    return pic;
}

struct HostRun {
    Picture frame;
    std::string errors;
};

// The example's fifth frame and its standard error, with the system's
// fonts or without any.
HostRun RunHost(bool fonts) {
    static int runs = 0;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("host_no_fonts_test_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const std::string frame = (dir / "frame.ppm").string();
    const std::string errors = (dir / "errors.txt").string();
    const std::string command =
        "cd '" + std::string(ZIRU_SOURCE_DIR) + "/assets' && env -u DISPLAY -u WAYLAND_DISPLAY " +
        (fonts ? "-u FONTCONFIG_FILE " : "") + "SDL_VIDEODRIVER=offscreen ZIRU_FRAME_DUMP=5:'" +
        frame + "' ZIRU_TEST_EVENTS=10:close '" + HOST_FLAME + "' >/dev/null 2>'" + errors + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    HostRun run{ReadPpm(frame), ""};
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    std::filesystem::remove_all(dir);
    return run;
}

// How many rows at the bottom of the picture the status bar's grey takes,
// at its right end (where no part's text reaches).
int StatusBarHeight(const Picture& pic) {
    int rows = 0;
    while (rows < pic.height && pic.Grey(pic.width - 3, pic.height - 1 - rows)) ++rows;
    return rows;
}

// The ink of TEXT as GDI draws it here in the default GUI font: the pixels
// of a W x H box, row by row.
struct Stamp {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
};
Stamp Draw(const char* text) {
    const p::HDC dc = p::CreateCompatibleDC(p::HDC());
    p::SelectObject(dc, p::GetStockObject(p::DEFAULT_GUI_FONT));
    p::SIZE size{};
    p::GetTextExtentPoint32A(dc, text, -1, &size);
    p::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(p::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const p::HBITMAP bitmap = p::CreateDIBSection(dc, &info, p::DIB_RGB_COLORS, &bits, 0, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + size.cx * size.cy, 0x00FFFFFFu);
    const p::HGDIOBJ old = p::SelectObject(dc, p::AsObject(bitmap));
    p::SetBkMode(dc, p::TRANSPARENT);
    p::SetTextColor(dc, 0);
    p::TextOutA(dc, 0, 0, text, -1);
    Stamp stamp{size.cx, size.cy, {}};
    for (int i = 0; i < size.cx * size.cy; ++i) stamp.ink.push_back((pixels[i] & 0xFF) < 128);
    p::SelectObject(dc, old);
    p::DeleteObject(p::AsObject(bitmap));
    p::DeleteDC(dc);
    return stamp;
}

// Whether STAMP's ink appears, pixel for pixel, somewhere in the bottom
// ROWS of the picture.
bool Shows(const Picture& pic, int rows, const Stamp& stamp) {
    for (int top = pic.height - rows; top + stamp.height <= pic.height; ++top) {
        for (int left = 0; left + stamp.width <= pic.width; ++left) {
            bool same = true;
            for (int y = 0; y < stamp.height && same; ++y) {
                for (int x = 0; x < stamp.width && same; ++x)
                    same = stamp.ink[static_cast<std::size_t>(y) * stamp.width + x] ==
                           pic.Ink(left + x, top + y);
            }
            if (same) return true;
        }
    }
    return false;
}

TEST(HostWithoutFonts, WritesInTheBuiltinFontAtTheUsualSizesAndSaysWhyOnce) {
    ASSERT_TRUE(kWithoutFonts);
    const HostRun without = RunHost(false);
    const HostRun with = RunHost(true);
    ASSERT_FALSE(without.frame.rgb.empty());
    ASSERT_FALSE(with.frame.rgb.empty());

    const std::string line =
        "ziru: no system font found (fontconfig offers none with Latin letters); text is drawn "
        "in the built-in bitmap font\n";
    EXPECT_NE(without.errors.find(line), std::string::npos) << without.errors;
    EXPECT_EQ(without.errors.find(line), without.errors.rfind(line)) << "said more than once";
    EXPECT_EQ(with.errors.find("no system font"), std::string::npos);

    // The client area is what the menu bar leaves of the window: the same
    // height means the same menu bar. The status bar's own height likewise.
    EXPECT_EQ(without.frame.width, with.frame.width);
    EXPECT_EQ(without.frame.height, with.frame.height);
    const int bar = StatusBarHeight(without.frame);
    EXPECT_EQ(bar, StatusBarHeight(with.frame));
    EXPECT_GT(bar, 15);

    for (const char* text : {"length 2.5", "sway 0.25", "scale lock on"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Shows(without.frame, bar, Draw(text)));
    }
}

}  // namespace
