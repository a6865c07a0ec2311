// Text on a system without fonts (a fontconfig configuration with no font
// folder, set for this whole test process before anything asks for a
// font): every font falls back to the built-in bitmap font, which gives
// each printable Windows-1252 byte its glyph inside the cell, scales by
// whole factors, and reports the cells the default family would have.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include <string>
#include <vector>

#include <GL/gl.h>

#include "font_cells.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace p = ziru::platform;

namespace {

const std::string kNoFonts = std::string(ZIRU_SOURCE_DIR) + "/tests/support/data/no_fonts.conf";
// Before main, so that nothing has asked fontconfig anything yet.
const bool kWithoutFonts = setenv("FONTCONFIG_FILE", kNoFonts.c_str(), 1) == 0;

// TEXT drawn in black on white in FONT: which pixels have ink, row by row,
// in a box as large as the text's extent.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
    int Count() const {
        int n = 0;
        for (bool i : ink) n += i;
        return n;
    }
};
Drawn Draw(p::HGDIOBJ font, const std::string& text) {
    const p::HDC dc = p::CreateCompatibleDC(p::HDC());
    p::SelectObject(dc, font);
    p::SIZE size{};
    EXPECT_TRUE(p::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size));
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
    p::TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    Drawn drawn{size.cx, size.cy, {}};
    for (int i = 0; i < size.cx * size.cy; ++i) {
        // No anti-aliasing: a pixel is black or untouched.
        const std::uint32_t v = pixels[i] & 0xFFFFFF;
        EXPECT_TRUE(v == 0 || v == 0xFFFFFF) << std::hex << v;
        drawn.ink.push_back(v == 0);
    }
    p::SelectObject(dc, old);
    p::DeleteObject(p::AsObject(bitmap));
    p::DeleteDC(dc);
    return drawn;
}

p::HGDIOBJ GuiFont() {
    return p::GetStockObject(p::DEFAULT_GUI_FONT);
}

TEST(BuiltinFont, FontsHaveTheCellsTheDefaultFamilyWouldHave) {
    ASSERT_TRUE(kWithoutFonts);
    for (const ziru::test::FontCell& want : ziru::test::kDefaultFamilyCells) {
        SCOPED_TRACE(want.height);
        const p::HGDIOBJ font = ziru::test::FontOf(want);
        const ziru::test::FontCell got = ziru::test::CellOf(want.height, font);
        EXPECT_EQ(got.ascent, want.ascent);
        EXPECT_EQ(got.descent, want.descent);
        if (want.height != 0) p::DeleteObject(font);
    }
}

// Bytes 0x20..0xFF: each printable one has ink, blanks (space, no-break
// space) have none, each is 6 pixels wide in the usual 15-pixel cell, and
// no two letters of a case pair look alike.
TEST(BuiltinFont, EveryPrintableWindows1252ByteHasItsGlyphInItsCell) {
    ASSERT_TRUE(kWithoutFonts);
    std::vector<Drawn> glyphs(256);
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) continue;
        SCOPED_TRACE(byte);
        const Drawn d = Draw(GuiFont(), std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(d.width, 6);
        EXPECT_EQ(d.height, 15);
        const bool blank = byte == 0x20 || byte == 0xA0;
        EXPECT_EQ(d.Count() == 0, blank);
        glyphs[static_cast<std::size_t>(byte)] = d;
    }
    for (int upper : {0x41, 0x45, 0xC0, 0xC8, 0xD6, 0x8A}) {
        const int lower = upper == 0x8A ? 0x9A : upper + 0x20;
        EXPECT_NE(glyphs[static_cast<std::size_t>(upper)].ink,
                  glyphs[static_cast<std::size_t>(lower)].ink)
            << upper;
    }
    // e and e grave differ by the accent above.
    EXPECT_NE(glyphs['e'].ink, glyphs[0xE8].ink);
}

// At an ascent of 25 (a request of -26) every glyph pixel becomes a 2 x 2
// block; the advance doubles.
TEST(BuiltinFont, ScalesByTheLargestWholeFactorThatFitsTheAscent) {
    ASSERT_TRUE(kWithoutFonts);
    const p::HFONT large = p::CreateFontA(-26, 0, 0, 0, p::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "");
    const Drawn small = Draw(GuiFont(), "Hg");
    const Drawn big = Draw(p::AsObject(large), "Hg");
    EXPECT_EQ(big.width, 2 * small.width);
    ASSERT_EQ(small.width, 12);
    // Both on their baselines (ascents 12 and 25): row y of the glyph
    // box, 11 rows above the baseline at scale 1, 22 at scale 2.
    int mismatches = 0;
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const bool ink = small.At(x, 1 + y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    mismatches += big.At(2 * x + dx, 3 + 2 * y + dy) != ink;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(big.Count(), 4 * small.Count());
    p::DeleteObject(p::AsObject(large));
}

// GL's font lists take the built-in font's glyphs as they are, pixel for
// pixel what GDI draws; it has no outlines, so outline lists are refused.
TEST(BuiltinFont, GlBitmapListsDrawItsGlyphsAndOutlineListsAreRefused) {
    ASSERT_TRUE(kWithoutFonts);
    constexpr int kW = 64, kH = 32;
    const p::HWND window = ziru::test::MakeTop(p::WS_POPUP | p::WS_VISIBLE, 0, 0, kW, kH);
    const p::HDC dc = p::GetDC(window);
    p::PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = p::PFD_DRAW_TO_WINDOW | p::PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 24;
    ASSERT_TRUE(p::SetPixelFormat(dc, p::ChoosePixelFormat(dc, &pfd), &pfd));
    const p::HGLRC rc = p::wglCreateContext(dc);
    ASSERT_TRUE(p::wglMakeCurrent(dc, rc));
    p::SelectObject(dc, GuiFont());
    const GLuint base = glGenLists(256);
    ASSERT_TRUE(p::wglUseFontBitmapsA(dc, 0, 256, base));
    EXPECT_FALSE(p::wglUseFontOutlinesA(dc, 'A', 1, base, 0, 0, p::WGL_FONT_POLYGONS, nullptr));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kW, 0, kH, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    // The baseline at y = 10 from the bottom, the pen at x = 2.
    glRasterPos2i(2, 10);
    glListBase(base);
    glCallLists(2, GL_UNSIGNED_BYTE, "Hg");
    std::vector<std::uint8_t> red(kW * kH);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RED, GL_UNSIGNED_BYTE, red.data());
    // GDI's picture of the same text: its cell's top row is 12 rows (the
    // ascent) above the baseline.
    const Drawn text = Draw(GuiFont(), "Hg");
    int mismatches = 0;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            const int glY = 10 + 12 - 1 - y;
            if (glY < 0) continue;
            mismatches += (red[static_cast<std::size_t>(glY) * kW + 2 + x] > 128) != text.At(x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(text.Count(), 20);
    glDeleteLists(base, 256);
    p::wglMakeCurrent(p::HDC(), p::HGLRC());
    p::wglDeleteContext(rc);
    p::ReleaseDC(window, dc);
    p::DestroyWindow(window);
}

}  // namespace
