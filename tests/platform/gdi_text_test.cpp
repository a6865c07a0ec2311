// Fonts and text: sizes that follow the request, extents, pixels of drawn
// text read back from a 32-bit bitmap (alignment, prefixes, background,
// anti-aliasing, Windows-1252), FillRect, and fonts counted as objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "font_cells.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"

namespace p = ziru::platform;

namespace {

// A white top-down 32-bit picture in a memory context, with a font chosen.
class Canvas {
  public:
    // Builds a top-down 32-bit DIB, fills it with white, and selects it and a font into a memory
    // DC. The font is the caller's or the stock default GUI font, and the Canvas never deletes it.
    // The mode is set to TRANSPARENT, so drawn text changes only inked pixels and leaves the white
    // that Ink and Greys treat as background.
    Canvas(int width, int height, p::HFONT font = p::HFONT()) : width_(width), height_(height) {
        p::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(p::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes row 0 the top row, which At's y * width + x indexing assumes.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // pixels_ points into memory owned by the bitmap, so it stays valid until the destructor
        // deletes the bitmap.
        bitmap_ = p::CreateDIBSection(p::HDC(), &info, p::DIB_RGB_COLORS, &bits, 0, 0);
        pixels_ = static_cast<std::uint32_t*>(bits);
        std::fill(pixels_, pixels_ + width * height, 0x00FFFFFFu);
        dc = p::CreateCompatibleDC(p::HDC());
        p::SelectObject(dc, p::AsObject(bitmap_));
        p::SelectObject(dc, font ? p::AsObject(font) : p::GetStockObject(p::DEFAULT_GUI_FONT));
        p::SetBkMode(dc, p::TRANSPARENT);
    }
    ~Canvas() {
        // The DC is deleted before the bitmap, so the bitmap is no longer selected when it is
        // deleted.
        p::DeleteDC(dc);
        p::DeleteObject(p::AsObject(bitmap_));
    }
    // The top byte is masked off, so colours compare as 0xRRGGBB whatever the alpha. x and y must
    // lie inside the canvas.
    std::uint32_t At(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }
    // The box of the pixels that are not white; empty (right <= left) if none.
    p::RECT Ink() const {
        // The box starts inverted, so the first non-white pixel sets all four sides. A single dark
        // pixel at (3, 5) yields {3, 5, 4, 6}, with right and bottom exclusive.
        p::RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (At(x, y) == 0xFFFFFF) continue;
                box.left = std::min<p::LONG>(box.left, x);
                box.top = std::min<p::LONG>(box.top, y);
                box.right = std::max<p::LONG>(box.right, x + 1);
                box.bottom = std::max<p::LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }
    // Counts exact colour matches after masking off alpha; Count(0) counts pure black.
    int Count(std::uint32_t colour) const {
        return static_cast<int>(
            std::count_if(pixels_, pixels_ + width_ * height_,
                          [&](std::uint32_t v) { return (v & 0xFFFFFF) == colour; }));
    }
    // Pixels whose red, green and blue pass TEST.
    template <typename Test>
    int CountIf(Test test) const {
        return static_cast<int>(
            std::count_if(pixels_, pixels_ + width_ * height_, [&](std::uint32_t v) {
                // Red is bits 16 to 23, green bits 8 to 15 and blue bits 0 to 7 of each pixel.
                return test(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                            static_cast<int>(v & 0xFF));
            }));
    }
    // Pixels neither white nor black: anti-aliased edges.
    int Greys() const {
        int n = 0;
        for (int i = 0; i < width_ * height_; ++i) {
            const std::uint32_t v = pixels_[i] & 0xFFFFFF;
            // Any pixel that is neither exactly white nor exactly black counts, whatever its
            // colour.
            if (v != 0xFFFFFF && v != 0) ++n;
        }
        return n;
    }
    // The DC is public so tests can call GDI on it directly.
    p::HDC dc;

  private:
    int width_;
    int height_;
    p::HBITMAP bitmap_;
    std::uint32_t* pixels_ = nullptr;
};

// A length of -1 measures the whole string up to its terminator. EXPECT_TRUE records a failure but
// still returns the size.
p::SIZE Extent(p::HDC dc, const char* text) {
    p::SIZE size;
    EXPECT_TRUE(p::GetTextExtentPoint32A(dc, text, -1, &size));
    return size;
}

// Each case builds one DejaVu Sans font, reads its metrics on a small canvas and deletes it again.
// A negative request such as -12 must give tmHeight - tmInternalLeading == 12. A positive one such
// as 14 must give tmHeight == 14.
TEST(GdiText, HeightFollowsTheRequest) {
    // Negative: the em height; positive: the cell height, exactly.
    struct Case {
        int height;
        int em;    // expected tmHeight - tmInternalLeading, 0: not checked
        int cell;  // expected tmHeight, 0: not checked
    };
    for (const Case c :
         {Case{-10, 10, 0}, Case{-12, 12, 0}, Case{-24, 24, 0}, Case{8, 0, 8}, Case{14, 0, 14},
          Case{16, 0, 16}, Case{20, 0, 20}, Case{21, 0, 21}, Case{30, 0, 30}, Case{72, 0, 72}}) {
        const p::HFONT font =
            p::CreateFontA(c.height, 0, 0, 0, p::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        ASSERT_TRUE(font);
        Canvas canvas(8, 8, font);
        p::TEXTMETRICA tm;
        ASSERT_TRUE(p::GetTextMetricsA(canvas.dc, &tm));
        // The cell is always exactly ascent plus descent, whichever way the height was asked for.
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        if (c.em) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << c.height;
        }
        if (c.cell) {
            EXPECT_EQ(tm.tmHeight, c.cell) << c.height;
        }
        // The extent's height is the whole cell, not the ink. Measuring "Ag" gives tmHeight even
        // though neither letter fills it.
        EXPECT_EQ(Extent(canvas.dc, "Ag").cy, tm.tmHeight);
        p::DeleteObject(p::AsObject(font));
    }
}

// The ink of the tallest and deepest letters (accented capitals, the ring
// of Å, descenders) lies inside the cell the metrics describe, whether the
// font was asked for by its em or by its cell.
TEST(GdiText, GlyphsStayInsideTheirCell) {
    // Positive heights request the cell and negative ones the em, so both ways of choosing a size
    // are checked against the same cell.
    for (const int height : {8, 10, 14, 15, 16, 20, 24, 28, 30, 32, -8, -12, -14, -24}) {
        const p::HFONT font =
            p::CreateFontA(height, 0, 0, 0, p::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        Canvas canvas(400, 100, font);
        p::SetTextColor(canvas.dc, 0);
        p::TEXTMETRICA tm;
        p::GetTextMetricsA(canvas.dc, &tm);
        // The pen is at the cell's top-left, so the cell covers rows 20 to 20 + tmHeight - 1,
        // which the checks below use.
        p::TextOutA(canvas.dc, 2, 20, "\xC9\xC5\xC0\xD1\xC7\xD6gj|", -1);
        const p::RECT ink = canvas.Ink();
        EXPECT_GE(ink.top, 20) << height;
        EXPECT_LE(ink.bottom, 20 + tm.tmHeight) << height;
        // The accents are there: the ink reaches the cell's top rows.
        EXPECT_LE(ink.top, 20 + tm.tmHeight / 8) << height;
        p::DeleteObject(p::AsObject(font));
    }
}

// A character the chosen font has no glyph for is drawn from another
// installed font that has it, not as the font's missing-character box (a
// hollow rectangle standing on the baseline, as tall as a capital).
TEST(GdiText, MissingGlyphsComeFromAnotherInstalledFont) {
    // drawn receives the canvas, the ink box and the baseline row, and decides whether the real
    // glyph was drawn rather than a box.
    struct Case {
        const char* family;
        int weight;
        const char* text;
        const char* file;  // the font fontconfig gives, which lacks the glyph
        std::function<bool(const Canvas&, const p::RECT&, int baseline)> drawn;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"DejaVu Sans", 200 /* extra light */, "\x95", "DejaVuSans-ExtraLight.ttf",
         [](const Canvas& c, const p::RECT& ink, int) {
             // A missing-character box is hollow, so its middle pixel would still be white; a
             // filled bullet is not.
             return c.At((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2) != 0xFFFFFF;
         },
         "a bullet, filled in its middle"},
        {"DejaVu Math TeX Gyre", p::FW_NORMAL, "\xB2", "DejaVuMathTeXGyre.ttf",
         [](const Canvas&, const p::RECT& ink, int baseline) { return ink.bottom < baseline - 4; },
         "a superscript two, clear of the baseline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const p::HFONT font =
            p::CreateFontA(-20, 0, 0, 0, c.weight, 0, 0, 0, 0, 0, 0, 0, 0, c.family);
        // The case only proves something if the family resolved to the file that lacks the glyph.
        // GTEST_SKIP returns from the whole test, so a later case is skipped as well.
        if (p::detail::FontFileOf(font).find(c.file) == std::string::npos) {
            p::DeleteObject(p::AsObject(font));
            GTEST_SKIP() << c.file << " is not installed (Debian: fonts-dejavu-extra)";
        }
        Canvas canvas(60, 40, font);
        p::SetTextColor(canvas.dc, 0);
        p::TEXTMETRICA tm;
        p::GetTextMetricsA(canvas.dc, &tm);
        // With the pen at (4, 4) at the cell's top, the baseline is row 4 + tmAscent. For example,
        // an ascent of 19 gives row 23, and the superscript's ink must end above row 19.
        p::TextOutA(canvas.dc, 4, 4, c.text, -1);
        const p::RECT ink = canvas.Ink();
        ASSERT_LT(ink.left, ink.right) << "nothing drawn";
        EXPECT_TRUE(c.drawn(canvas, ink, 4 + tm.tmAscent));
        p::DeleteObject(p::AsObject(font));
    }
}

// The built-in font's test (gdi_no_fonts_test.cpp) expects these cells of
// it: they must be the system font's.
TEST(GdiText, TheDefaultFamilyHasTheCellsTheBuiltinFontCopies) {
    // Each entry's height is turned into a font by FontOf and measured by CellOf; only ascent and
    // descent are compared.
    for (const ziru::test::FontCell& want : ziru::test::kDefaultFamilyCells) {
        SCOPED_TRACE(want.height);
        const p::HGDIOBJ font = ziru::test::FontOf(want);
        const ziru::test::FontCell got = ziru::test::CellOf(want.height, font);
        EXPECT_EQ(got.ascent, want.ascent);
        EXPECT_EQ(got.descent, want.descent);
        // Only fonts for a non-zero height are deleted here.
        if (want.height != 0) p::DeleteObject(font);
    }
}

// All measurements in the first half use the canvas's default GUI font.
TEST(GdiText, ExtentsAddUpAndFollowTheFont) {
    Canvas canvas(8, 8);
    const p::SIZE a = Extent(canvas.dc, "Percorso");
    const p::SIZE b = Extent(canvas.dc, " file");
    EXPECT_GT(a.cx, 0);
    // Widths add up exactly, so nothing is gained or lost where " file" joins "Percorso".
    EXPECT_EQ(Extent(canvas.dc, "Percorso file").cx, a.cx + b.cx);
    EXPECT_LT(Extent(canvas.dc, "iiii").cx, Extent(canvas.dc, "MMMM").cx);
    p::SIZE part;
    // A count of 8 measures only the first eight characters, which must give the same width as
    // measuring "Percorso" on its own.
    ASSERT_TRUE(p::GetTextExtentPoint32A(canvas.dc, "Percorso file", 8, &part));
    EXPECT_EQ(part.cx, a.cx);
    // An empty string measures zero wide.
    EXPECT_EQ(Extent(canvas.dc, "").cx, 0);

    const p::HFONT bold =
        p::CreateFontA(-12, 0, 0, 0, p::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    Canvas heavy(8, 8, bold);
    // The bold DejaVu Sans must come out wider than the width a, which was taken from the default
    // font.
    EXPECT_GT(Extent(heavy.dc, "Percorso").cx, a.cx);
    p::DeleteObject(p::AsObject(bold));
}

// The text is drawn in black at (10, 5) on white. Its ink must stay inside the extent's box, with
// one extra column allowed on the right.
TEST(GdiText, TextOutDrawsAntiAliasedInkInsideItsCell) {
    Canvas canvas(120, 40);
    p::SetTextColor(canvas.dc, p::RGB(0, 0, 0));
    ASSERT_TRUE(p::TextOutA(canvas.dc, 10, 5, "Percorso", -1));
    const p::SIZE size = Extent(canvas.dc, "Percorso");
    const p::RECT ink = canvas.Ink();
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.cx + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + size.cy);
    // More than ten near-black pixels show solid strokes, and more than ten greys show smoothed
    // edges.
    EXPECT_GT(canvas.CountIf([](int r, int g, int b) { return r < 96 && g < 96 && b < 96; }), 10);
    EXPECT_GT(canvas.Greys(), 10);
}

TEST(GdiText, TextColourAndOpaqueBackground) {
    Canvas canvas(120, 40);
    p::SetTextColor(canvas.dc, p::RGB(255, 0, 0));
    p::SetBkColor(canvas.dc, p::RGB(0, 0, 255));
    // SetBkMode answers the previous mode, which is the TRANSPARENT the Canvas constructor set.
    EXPECT_EQ(p::SetBkMode(canvas.dc, p::OPAQUE), p::TRANSPARENT);
    ASSERT_TRUE(p::TextOutA(canvas.dc, 0, 0, "HH", 2));
    const p::SIZE size = Extent(canvas.dc, "HH");
    // The cell is blue where no ink is, the ink red; outside, still white.
    // Pixels read as 0xRRGGBB.
    EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
    // "HH" leaves most of its cell without ink, so more than half of the cell's pixels must be
    // pure blue.
    EXPECT_GT(canvas.Count(0x0000FF), size.cx * size.cy / 2);
    // Reddish pixels are counted with a margin, because edges blend the red into the blue.
    EXPECT_GT(canvas.CountIf([](int r, int, int b) { return r > 160 && b < 96; }), 5);
    // The pixels two columns past the cell and two rows below it stay white, so the opaque fill
    // covers only the text's cell.
    EXPECT_EQ(canvas.At(size.cx + 2, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(0, size.cy + 2), 0xFFFFFFu);
}

TEST(GdiText, DrawTextAlignsInItsRectangle) {
    struct Case {
        p::UINT format;
        const char* name;
    };
    for (const Case c :
         {Case{p::DT_LEFT, "left"}, Case{p::DT_CENTER, "centre"}, Case{p::DT_RIGHT, "right"}}) {
        // A fresh canvas for each case keeps the ink of the previous alignment out of the box.
        Canvas canvas(200, 40);
        p::SetTextColor(canvas.dc, 0);
        // The rectangle spans x 20 to 180, which is 160 pixels wide and the full 40 rows high.
        p::RECT rect{20, 0, 180, 40};
        const p::SIZE size = Extent(canvas.dc, "Sway");
        p::DrawTextA(canvas.dc, "Sway", -1, &rect, c.format | p::DT_SINGLELINE | p::DT_VCENTER);
        const p::RECT ink = canvas.Ink();
        ASSERT_LT(ink.left, ink.right) << c.name;
        int expectedLeft = 20;
        // For example, an extent of 40 gives 20 + (160 - 40) / 2 = 80 for centred text and 180 -
        // 40 = 140 for right-aligned text.
        if (c.format == p::DT_CENTER) expectedLeft = 20 + (160 - size.cx) / 2;
        if (c.format == p::DT_RIGHT) expectedLeft = 180 - size.cx;
        // The ink starts within a glyph's side bearing of the pen.
        EXPECT_NEAR(ink.left, expectedLeft, 2) << c.name;
        EXPECT_LE(ink.right, expectedLeft + size.cx + 1) << c.name;
        // Vertically centred: the cell's top is (40 - height) / 2.
        const int cellTop = (40 - size.cy) / 2;
        EXPECT_GE(ink.top, cellTop) << c.name;
        EXPECT_LE(ink.bottom, cellTop + size.cy) << c.name;
    }
}

// DrawTextA answers the text's height, or, for single-line text centred or
// put at the bottom, how far below the rectangle's top the text ends.
TEST(GdiText, DrawTextAnswersWhereTheTextEnds) {
    const p::HFONT font =
        p::CreateFontA(-16, 0, 0, 0, p::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    Canvas canvas(200, 140, font);
    const int cell = Extent(canvas.dc, "Sway").cy;
    // Pinning the cell at 19 lets the answers in the table be fixed numbers.
    ASSERT_EQ(cell, 19);
    struct Case {
        const char* text;
        p::UINT format;
        p::LONG top;
        int answer;
    };
    // In a 100-row rectangle, a vertically centred line ends 59 rows below the top, both at 0 and
    // at 10, because answers are counted from the rectangle's top. A bottom line ends at 100, and
    // a plain line answers 19. DT_VCENTER without DT_SINGLELINE is ignored and also answers 19.
    // Two lines at the bottom answer 2 * 19 = 38, and DT_CALCRECT answers just the cell.
    for (const Case c : {
             Case{"Sway", p::DT_SINGLELINE | p::DT_VCENTER, 0, 59},
             Case{"Sway", p::DT_SINGLELINE | p::DT_VCENTER, 10, 59},
             Case{"Sway", p::DT_SINGLELINE | p::DT_BOTTOM, 0, 100},
             Case{"Sway", p::DT_SINGLELINE, 0, 19},
             // Centring and the bottom belong to single lines only.
             Case{"Sway", p::DT_VCENTER, 0, 19},
             Case{"Sway\nSway", p::DT_BOTTOM, 0, 38},
             Case{"Sway", p::DT_SINGLELINE | p::DT_VCENTER | p::DT_CALCRECT, 0, 19},
         }) {
        // The rectangle is rebuilt for every case, since DT_CALCRECT rewrites it.
        p::RECT rect{0, c.top, 200, c.top + 100};
        EXPECT_EQ(p::DrawTextA(canvas.dc, c.text, -1, &rect, c.format), c.answer)
            << c.format << " from " << c.top;
    }
    p::DeleteObject(p::AsObject(font));
}

TEST(GdiText, DrawTextClipsToItsRectangleUnlessAsked) {
    Canvas clipped(200, 40);
    p::SetTextColor(clipped.dc, 0);
    p::RECT rect{0, 0, 15, 40};
    // The 15-pixel rectangle cuts the long text off at its right edge.
    p::DrawTextA(clipped.dc, "Percorso file", -1, &rect, p::DT_SINGLELINE);
    EXPECT_LE(clipped.Ink().right, 15);
    Canvas free(200, 40);
    p::SetTextColor(free.dc, 0);
    // The same rectangle with DT_NOCLIP lets the ink run on well past it.
    p::DrawTextA(free.dc, "Percorso file", -1, &rect, p::DT_SINGLELINE | p::DT_NOCLIP);
    EXPECT_GT(free.Ink().right, 40);
}

TEST(GdiText, PrefixesUnderlineAndMeasureWithoutTheAmpersand) {
    Canvas canvas(200, 40);
    p::SetTextColor(canvas.dc, 0);
    p::RECT measured{0, 0, 0, 0};
    // With DT_CALCRECT and a zero rectangle, right becomes the text's width; the prefix ampersand
    // is not counted.
    p::DrawTextA(canvas.dc, "&Fiamma", -1, &measured, p::DT_SINGLELINE | p::DT_CALCRECT);
    EXPECT_EQ(measured.right, Extent(canvas.dc, "Fiamma").cx);
    p::RECT literal{0, 0, 0, 0};
    p::DrawTextA(canvas.dc, "&Fiamma", -1, &literal,
                 p::DT_SINGLELINE | p::DT_CALCRECT | p::DT_NOPREFIX);
    // DT_NOPREFIX measures the ampersand as an ordinary character.
    EXPECT_EQ(literal.right, Extent(canvas.dc, "&Fiamma").cx);
    p::RECT twice{0, 0, 0, 0};
    // A doubled ampersand stands for one literal ampersand.
    p::DrawTextA(canvas.dc, "A&&B", -1, &twice, p::DT_SINGLELINE | p::DT_CALCRECT);
    EXPECT_EQ(twice.right, Extent(canvas.dc, "A&B").cx);

    // The underline: a full black row under the F, below the baseline.
    p::TEXTMETRICA tm;
    p::GetTextMetricsA(canvas.dc, &tm);
    p::RECT rect{0, 0, 200, 40};
    p::DrawTextA(canvas.dc, "&Fiamma", -1, &rect, p::DT_SINGLELINE);
    const int fWidth = Extent(canvas.dc, "F").cx;
    bool underlined = false;
    // The text's top is row 0, so rows from tmAscent to the cell's bottom lie below the baseline.
    // A row counts as the underline only if it is black across the whole advance of the F.
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y) {
        int black = 0;
        for (int x = 0; x < fWidth; ++x) black += canvas.At(x, y) == 0;
        if (black == fWidth) underlined = true;
    }
    EXPECT_TRUE(underlined);
    // A fresh canvas is needed because the first one already holds an underline.
    Canvas hidden(200, 40);
    p::SetTextColor(hidden.dc, 0);
    p::DrawTextA(hidden.dc, "&Fiamma", -1, &rect, p::DT_SINGLELINE | p::DT_HIDEPREFIX);
    // With DT_HIDEPREFIX, no row from tmAscent + 1 down is solid black under the F.
    for (int y = tm.tmAscent + 1; y < tm.tmHeight; ++y) {
        int black = 0;
        for (int x = 0; x < fWidth; ++x) black += hidden.At(x, y) == 0;
        EXPECT_LT(black, fWidth) << "row " << y;
    }
}

TEST(GdiText, MultipleLinesStackByTheCellHeight) {
    Canvas canvas(200, 80);
    p::RECT rect{0, 0, 200, 80};
    // "\n" and "\r\n" each end a line, so there are three lines. DT_CALCRECT answers their total
    // height and moves the rectangle's bottom to it.
    const int height = p::DrawTextA(canvas.dc, "uno\ndue\r\ntre", -1, &rect, p::DT_CALCRECT);
    EXPECT_EQ(height, 3 * Extent(canvas.dc, "x").cy);
    EXPECT_EQ(rect.bottom, height);
}

TEST(GdiText, Windows1252LettersHaveTheirOwnGlyphs) {
    Canvas plain(40, 30);
    Canvas accented(40, 30);
    p::SetTextColor(plain.dc, 0);
    p::SetTextColor(accented.dc, 0);
    // Both canvases draw one character at the same pen position, so their ink boxes can be
    // compared directly.
    p::TextOutA(plain.dc, 2, 2, "e", 1);
    p::TextOutA(accented.dc, 2, 2, "\xE8", 1);
    // The grave accent rises above the e.
    EXPECT_LT(accented.Ink().top, plain.Ink().top);
    // Both letters end on the same bottom row, so the accented letter keeps the plain letter's
    // body.
    EXPECT_EQ(accented.Ink().bottom, plain.Ink().bottom);
    // The accented letter advances exactly as far as the plain e.
    EXPECT_EQ(Extent(plain.dc, "e").cx, Extent(accented.dc, "\xE8").cx);
}

TEST(GdiText, FillRectUsesTheBrushColour) {
    Canvas canvas(20, 20);
    const p::RECT rect{2, 3, 12, 8};
    EXPECT_TRUE(
        p::FillRect(canvas.dc, &rect, p::FromObject<p::HBRUSH>(p::GetStockObject(p::BLACK_BRUSH))));
    // The rectangle's right and bottom are exclusive: (12 - 2) by (8 - 3) gives 50 black pixels.
    EXPECT_EQ(canvas.Count(0), 10 * 5);
    const p::RECT ink = canvas.Ink();
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.right, 12);
    EXPECT_EQ(ink.bottom, 8);
    const p::RECT all{0, 0, 20, 20};
    // A fill with the null brush reports success but paints nothing, so the black count stays at
    // 50.
    EXPECT_TRUE(
        p::FillRect(canvas.dc, &all, p::FromObject<p::HBRUSH>(p::GetStockObject(p::NULL_BRUSH))));
    EXPECT_EQ(canvas.Count(0), 10 * 5);
}

TEST(GdiText, FontsAreObjectsAndSelectionReturnsThePrevious) {
    const std::size_t before = p::detail::GdiObjectCount();
    // An empty face name still yields a font, and it adds exactly one object to the count.
    const p::HFONT font = p::CreateFontA(-14, 0, 0, 0, p::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "");
    EXPECT_EQ(p::detail::GdiObjectCount(), before + 1);
    // A DC just created has the stock system font selected, so the first SelectObject answers that
    // font.
    const p::HDC dc = p::CreateCompatibleDC(p::HDC());
    const p::HGDIOBJ first = p::SelectObject(dc, p::AsObject(font));
    EXPECT_EQ(first, p::GetStockObject(p::SYSTEM_FONT));
    // Selecting the previous font back answers the font that was replaced.
    EXPECT_EQ(p::SelectObject(dc, first), p::AsObject(font));
    p::DeleteDC(dc);
    // The DC is deleted first, so the font is no longer selected when it is deleted.
    EXPECT_TRUE(p::DeleteObject(p::AsObject(font)));
    // Deleting a stock font reports success, and the count check below shows it does not take an
    // object away.
    EXPECT_TRUE(p::DeleteObject(p::GetStockObject(p::DEFAULT_GUI_FONT)));
    EXPECT_EQ(p::detail::GdiObjectCount(), before);
    // A thousand rounds of create, select, measure and delete must leave the count where it began.
    // For example, i = 21 asks for height -9 in bold.
    for (int i = 0; i < 1000; ++i) {
        p::LOGFONTA request;
        request.lfHeight = -8 - i % 20;
        request.lfWeight = i % 2 ? p::FW_BOLD : p::FW_NORMAL;
        const p::HFONT made = p::CreateFontIndirectA(&request);
        p::SIZE size;
        const p::HDC measure = p::CreateCompatibleDC(p::HDC());
        p::SelectObject(measure, p::AsObject(made));
        p::GetTextExtentPoint32A(measure, "abc", 3, &size);
        p::DeleteDC(measure);
        ASSERT_TRUE(p::DeleteObject(p::AsObject(made)));
    }
    EXPECT_EQ(p::detail::GdiObjectCount(), before);
}

}  // namespace
