// Display lists of a font's glyphs on the offscreen driver: bitmap text read
// back pixel by pixel, the program's unpack state, glyphs the font lacks,
// calls refused with every list left as it was; the outline lists' metrics,
// fill, extrusion, faces, lines and curve pieces.
#define GL_GLEXT_PROTOTYPES  // buffer objects
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/gl/internal.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::MakeTop;

// This is the size of the window and of the pictures Picture reads back.
constexpr int kWidth = 256;
constexpr int kHeight = 128;

// A kWidth x kHeight window with a current context (depth buffer included),
// cleared to black, coordinates in pixels from the bottom-left corner, and
// a DejaVu Sans of 24 pixels to the em selected into its DC.
class GlFonts : public ::testing::Test {
  protected:
    // Builds a visible popup with a 24-bit colour and 24-bit depth pixel format and makes a new
    // context current. It then selects a 24-pixel DejaVu Sans, clears to black so any non-zero red
    // is drawn ink, and sets up pixel coordinates.
    void SetUp() override {
        window_ = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight);
        dc_ = GetDC(window_);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        pfd.cColorBits = 24;
        pfd.cDepthBits = 24;
        // The pixel format is set before wglCreateContext, which needs the DC to have one.
        ASSERT_TRUE(SetPixelFormat(dc_, ChoosePixelFormat(dc_, &pfd), &pfd));
        rc_ = wglCreateContext(dc_);
        ASSERT_TRUE(wglMakeCurrent(dc_, rc_));
        font_ = MakeFont(-24);
        SelectObject(dc_, AsObject(font_));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PixelSpace();
    }
    void TearDown() override {
        // The context is released before it is deleted. The stock font is selected back so the
        // test font is no longer in use when deleted, and the DC is released before the window
        // goes.
        wglMakeCurrent(HDC(), HGLRC());
        wglDeleteContext(rc_);
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        DeleteObject(AsObject(font_));
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
    }

    static HFONT MakeFont(int height) {
        // A negative height asks for the em size; ANSI_CHARSET picks the single-byte character
        // set.
        return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                           "DejaVu Sans");
    }
    // DEPTH is how far z may reach either way.
    static void PixelSpace(double depth = 1) {
        // One unit is one pixel with the origin at the bottom-left. Near and far lie at -depth and
        // +depth, so rotated or extruded glyphs need a larger depth to escape clipping.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -depth, depth);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The red channel, bottom row first.
    static std::vector<std::uint8_t> Picture() {
        std::vector<std::uint8_t> red(kWidth * kHeight);
        // Packing rows without padding puts row y at y * kWidth, which is what At expects.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
        return red;
    }
    static std::uint8_t At(const std::vector<std::uint8_t>& picture, int x, int y) {
        return picture[static_cast<std::size_t>(y) * kWidth + x];
    }
    static GLfloat RasterX() {
        GLfloat position[4] = {};
        // The x is in window coordinates; bitmap lists move it by each glyph's advance.
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }
    // Prints TEXT from a white raster position at (X, Y).
    static void Print(GLuint base, const char* text, int x, int y) {
        glColor3f(1, 1, 1);
        glRasterPos2i(x, y);
        // The lists start at character 32, so code c calls list base + c - 32. 'H' (72), for
        // instance, calls base + 40.
        glListBase(base - 32);
        glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    }

    HWND window_;
    HDC dc_;
    HGLRC rc_;
    HFONT font_;
};

// Counts differing bytes over the length of a; b must be at least as long.
int Mismatches(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

// ===== Bitmaps =============================================================

// Where GDI's one-bit glyphs of TEXT put ink, the pen starting at (X, Y).
std::vector<std::uint8_t> ExpectedInk(HDC dc, const char* text, int x, int y) {
    // Builds the red channel that white one-bit text should give, with every inked pixel at 255.
    std::vector<std::uint8_t> ink(kWidth * kHeight, 0);
    for (const char* c = text; *c != '\0'; ++c) {
        detail::GlyphBitmap glyph;
        EXPECT_TRUE(detail::SelectedGlyphBitmap(dc, static_cast<unsigned char>(*c), &glyph));
        // Each glyph row is padded to whole bytes with the leftmost pixel in the top bit. A width
        // of 10 takes 2 bytes, and column 9 is bit 0x40 of the row's second byte.
        const int rowBytes = (glyph.width + 7) / 8;
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                if (!(glyph.rows[row * rowBytes + col / 8] & (0x80 >> (col % 8)))) continue;
                // Row 0 is the glyph's top, and picture y grows upwards. A top of 17 at y 40 puts
                // row 0 on y 56.
                const int px = x + glyph.left + col, py = y + glyph.top - 1 - row;
                ink[static_cast<std::size_t>(py) * kWidth + px] = 255;
            }
        }
        // The pen moves by the glyph's advance, just as the bitmap list moves the raster position.
        x += glyph.advance;
    }
    return ink;
}

TEST_F(GlFonts, BitmapTextSitsOnTheBaselineAtTheRasterPositionAndAdvancesIt) {
    // Ninety-six lists cover characters 32 to 127.
    const GLuint base = glGenLists(96);
    ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Print(base, "HiLg ", 20, 40);
    const std::vector<std::uint8_t> picture = Picture();
    // Bitmap lists are not smoothed, so every pixel must match GDI's one-bit glyphs exactly.
    EXPECT_EQ(Mismatches(picture, ExpectedInk(dc_, "HiLg ", 20, 40)), 0);
    // Whatever GDI's glyphs are: 'L' rests on the baseline, 'g' hangs below.
    SIZE hi{}, hiL{}, all{};
    GetTextExtentPoint32A(dc_, "Hi", 2, &hi);
    GetTextExtentPoint32A(dc_, "HiL", 3, &hiL);
    GetTextExtentPoint32A(dc_, "HiLg ", 5, &all);
    // Columns from the end of "Hi" to the end of "HiL" belong to the L; the rest belong to the g
    // and the inkless space. Each side keeps its lowest inked row.
    int lowestL = kHeight, lowestG = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 20 + hi.cx; x < 20 + all.cx; ++x) {
            if (At(picture, x, y) == 0) continue;
            int& lowest = x < 20 + hiL.cx ? lowestL : lowestG;
            lowest = std::min(lowest, y);
        }
    }
    // The L's bottom row is the raster y itself, and the g reaches at least five rows lower.
    EXPECT_EQ(lowestL, 40);
    EXPECT_LT(lowestG, 36);
    // The advances are those GDI measures, the trailing space's included.
    EXPECT_EQ(RasterX(), 20 + all.cx);
    glDeleteLists(base, 96);
}

TEST_F(GlFonts, BitmapListsIgnoreTheProgramsUnpackStateAndRestoreIt) {
    const GLuint plain = glGenLists(96);
    ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, plain));
    Print(plain, "Hi", 20, 40);
    // This reference picture is drawn with the default unpack state.
    const std::vector<std::uint8_t> expected = Picture();
    glClear(GL_COLOR_BUFFER_BIT);

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // With an unpack buffer bound, pixel pointers are read as offsets into the buffer. Lists built
    // now must still hold the real glyphs.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 4096, nullptr, GL_STATIC_DRAW);
    const GLenum names[] = {GL_UNPACK_ALIGNMENT,   GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                            GL_UNPACK_SKIP_PIXELS, GL_UNPACK_LSB_FIRST,  GL_UNPACK_SWAP_BYTES};
    // The values go to the six names in the same order, and each reads back unchanged afterwards.
    const GLint values[] = {8, 40, 2, 3, GL_TRUE, GL_TRUE};
    for (int i = 0; i < 6; ++i) glPixelStorei(names[i], values[i]);
    const GLuint odd = glGenLists(96);
    ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, odd));
    for (int i = 0; i < 6; ++i) {
        GLint value = 0;
        glGetIntegerv(names[i], &value);
        EXPECT_EQ(value, values[i]) << "unpack setting " << i;
    }
    GLint bound = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &bound);
    // The program's unpack buffer is still bound once the call returns.
    EXPECT_EQ(bound, static_cast<GLint>(buffer));
    Print(odd, "Hi", 20, 40);
    // Lists built under the odd state draw the same pixels as the reference.
    EXPECT_EQ(Mismatches(Picture(), expected), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}

// ===== Both kinds of list ==================================================

TEST_F(GlFonts, ACharacterTheFontLacksGetsAnEmptyList) {
    const GLuint base = glGenLists(2);
    // Character 1 becomes a bitmap list at base and an outline list at base + 1.
    ASSERT_TRUE(wglUseFontBitmapsA(dc_, 1, 1, base));
    ASSERT_TRUE(wglUseFontOutlinesA(dc_, 1, 1, base + 1, 0, 0, WGL_FONT_POLYGONS, nullptr));
    EXPECT_TRUE(glIsList(base));
    EXPECT_TRUE(glIsList(base + 1));
    glColor3f(1, 1, 1);
    glRasterPos2i(20, 40);
    glCallList(base);
    // The empty bitmap list leaves the raster position where it was.
    EXPECT_EQ(RasterX(), 20);
    // After scaling by 100, any translation the outline list made would show in the matrix; x
    // stays 0.
    glScalef(100, 100, 1);
    glCallList(base + 1);
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[12], 0);
    EXPECT_EQ(Mismatches(Picture(), std::vector<std::uint8_t>(kWidth * kHeight, 0)), 0);
}

TEST_F(GlFonts, RefusedCallsLeaveEveryListAsItWas) {
    // The two lists move the raster position by 7 and by 5.
    const GLuint base = glGenLists(2);
    const GLubyte none = 0;
    for (GLuint i = 0; i < 2; ++i) {
        glNewList(base + i, GL_COMPILE);
        glBitmap(0, 0, 0, 0, i == 0 ? 7 : 5, 0, &none);
        glEndList();
    }
    auto bitmaps = [&](HDC dc, DWORD first, DWORD count, DWORD listBase) {
        // Each helper returns the call unmade, so every case runs inside the loop below.
        return [=] { return wglUseFontBitmapsA(dc, first, count, listBase); };
    };
    auto outlines = [&](FLOAT deviation, FLOAT extrusion, int format, DWORD first = 32,
                        DWORD count = 2, HDC dc = HDC()) {
        // By default this asks for characters 32 and 33 on dc_; a null dc also falls back to dc_.
        return [=, this] {
            return wglUseFontOutlinesA(dc ? dc : dc_, first, count, base, deviation, extrusion,
                                       format, nullptr);
        };
    };
    // Three lists from lastName - 1 run past the largest name. Likewise 250 + 7 passes byte 255,
    // and outlines from 255 for 2 reach byte 256.
    const DWORD lastName = std::numeric_limits<DWORD>::max();
    const struct {
        const char* what;
        std::function<BOOL()> call;
    } cases[] = {
        {"bitmaps without a DC", bitmaps(HDC(), 'A', 2, base)},
        {"bitmaps of no characters", bitmaps(dc_, 'A', 0, base)},
        {"bitmaps past byte 255", bitmaps(dc_, 250, 7, base)},
        {"bitmaps from byte 256", bitmaps(dc_, 256, 1, base)},
        {"bitmaps at list 0", bitmaps(dc_, 'A', 2, 0)},
        {"bitmaps past the last list name", bitmaps(dc_, 'A', 3, lastName - 1)},
        {"outlines without a DC", outlines(0, 0, WGL_FONT_POLYGONS, 32, 2, HDC(0xBAD))},
        {"outlines of no characters", outlines(0, 0, WGL_FONT_POLYGONS, 32, 0)},
        {"outlines past byte 255", outlines(0, 0, WGL_FONT_POLYGONS, 255, 2)},
        {"outlines with a negative deviation", outlines(-0.01f, 0, WGL_FONT_POLYGONS)},
        {"outlines with a deviation not a number",
         outlines(std::numeric_limits<float>::quiet_NaN(), 0, WGL_FONT_POLYGONS)},
        {"outlines with a negative extrusion", outlines(0, -1, WGL_FONT_POLYGONS)},
        {"outlines with an endless extrusion",
         outlines(0, std::numeric_limits<float>::infinity(), WGL_FONT_LINES)},
        {"outlines of an unknown format", outlines(0, 0, 2)},
        {"bitmaps with no current context",
         [&] {
             // The context is made current again before returning, so the checks and later cases
             // have one.
             wglMakeCurrent(HDC(), HGLRC());
             const BOOL made = wglUseFontBitmapsA(dc_, 32, 2, base);
             wglMakeCurrent(dc_, rc_);
             return made;
         }},
        {"outlines while a list is compiled",
         [&] {
             const GLuint other = glGenLists(1);
             // The outline call is made while another list is being compiled; that list is then
             // ended and deleted.
             glNewList(other, GL_COMPILE);
             const BOOL made = wglUseFontOutlinesA(dc_, 32, 2, base, 0, 0, WGL_FONT_LINES, nullptr);
             glEndList();
             glDeleteLists(other, 1);
             return made;
         }},
    };
    for (const auto& c : cases) {
        // Every case must answer FALSE and leave both hand-made lists intact.
        EXPECT_FALSE(c.call()) << c.what;
        glRasterPos2i(20, 40);
        glCallLists(2, GL_UNSIGNED_INT, std::array{base, base + 1}.data());
        EXPECT_EQ(RasterX(), 32) << c.what;
    }
    // Refused calls leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ===== Outlines ============================================================

// The metrics of FIRST .. LAST from the selected font.
std::vector<GLYPHMETRICSFLOAT> Metrics(HDC dc, unsigned char first, unsigned char last) {
    // For example, 'M' (77) to 'i' (105) gives 29 entries, with 'M' first and 'i' last. Only the
    // metrics are kept; the lists are deleted.
    const DWORD count = last - first + 1u;
    std::vector<GLYPHMETRICSFLOAT> metrics(count);
    const GLuint base = glGenLists(static_cast<GLsizei>(count));
    EXPECT_TRUE(
        wglUseFontOutlinesA(dc, first, count, base, 0, 0.1f, WGL_FONT_POLYGONS, metrics.data()));
    glDeleteLists(base, static_cast<GLsizei>(count));
    return metrics;
}

TEST_F(GlFonts, OutlineMetricsAreInEmUnitsWhateverTheFontsSize) {
    const std::vector<GLYPHMETRICSFLOAT> metrics = Metrics(dc_, 'M', 'i');
    const GLYPHMETRICSFLOAT& m = metrics.front();
    const GLYPHMETRICSFLOAT& i = metrics.back();
    // The 'M' advances more than twice as far as the 'i'.
    EXPECT_GT(m.gmfCellIncX, 2 * i.gmfCellIncX);
    // DejaVu Sans: 'M' is as tall as its capitals, 1493 units of a 2048 em,
    // and sits on the baseline; 'i' reaches higher.
    EXPECT_NEAR(m.gmfBlackBoxY, 1493 / 2048.0, 1e-4);
    // The top of the 'M' is its box height above the baseline, so its bottom sits on the baseline.
    EXPECT_FLOAT_EQ(m.gmfptGlyphOrigin.y, m.gmfBlackBoxY);
    EXPECT_GT(i.gmfptGlyphOrigin.y, m.gmfptGlyphOrigin.y);
    for (const GLYPHMETRICSFLOAT& g : {m, i}) {
        EXPECT_GT(g.gmfptGlyphOrigin.x, 0);
        EXPECT_GT(g.gmfBlackBoxX, 0);
        // Both letters have positive bearings on either side, so their ink lies strictly inside
        // the advance.
        EXPECT_LT(g.gmfptGlyphOrigin.x + g.gmfBlackBoxX, g.gmfCellIncX);
        EXPECT_EQ(g.gmfCellIncY, 0);
    }
    // A font four times as large must give exactly the same metrics, because they are normalised
    // to the em.
    const HFONT big = MakeFont(-96);
    SelectObject(dc_, AsObject(big));
    const std::vector<GLYPHMETRICSFLOAT> scaled = Metrics(dc_, 'M', 'i');
    EXPECT_EQ(scaled.front().gmfCellIncX, m.gmfCellIncX);
    EXPECT_EQ(scaled.front().gmfBlackBoxY, m.gmfBlackBoxY);
    SelectObject(dc_, AsObject(font_));
    DeleteObject(AsObject(big));
}

TEST_F(GlFonts, EachOutlineListEndsAtTheNextGlyphsPen) {
    const GLuint base = glGenLists(96);
    std::vector<GLYPHMETRICSFLOAT> metrics(96);
    ASSERT_TRUE(wglUseFontOutlinesA(dc_, 32, 96, base, 0, 0.2f, WGL_FONT_POLYGONS, metrics.data()));
    // Each outline list translates the modelview matrix by its advance, so after three lists x is
    // the sum of the three advances.
    glListBase(base - 32);
    glCallLists(3, GL_UNSIGNED_BYTE, "Mi ");
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    const float advances = metrics['M' - 32].gmfCellIncX + metrics['i' - 32].gmfCellIncX +
                           metrics[' ' - 32].gmfCellIncX;
    EXPECT_FLOAT_EQ(matrix[12], advances);
    // Horizontal text never moves the pen vertically.
    EXPECT_EQ(matrix[13], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteLists(base, 96);
}

// 'O' at 100 pixels to the em, its pen at (20, 20): polygons fill the ring
// and leave the counter and the corners of its box empty; lines draw only
// the ring's edges.
TEST_F(GlFonts, PolygonsFillTheRingOfAnOAndLinesTraceItsEdges) {
    // The 'O's box is in em units, scaled by 100 with the pen at (20, 20). If origin.y were 0.75
    // and the box 0.77 high, top would be 95 and middle 95 - 38 = 57.
    const GLYPHMETRICSFLOAT o = Metrics(dc_, 'O', 'O').front();
    const int left = 20 + static_cast<int>(std::lround(100 * o.gmfptGlyphOrigin.x));
    const int right = left + static_cast<int>(100 * o.gmfBlackBoxX);
    const int top = 20 + static_cast<int>(100 * o.gmfptGlyphOrigin.y);
    const int middle = top - static_cast<int>(50 * o.gmfBlackBoxY);
    const GLuint base = glGenLists(2);
    ASSERT_TRUE(wglUseFontOutlinesA(dc_, 'O', 1, base, 0, 0, WGL_FONT_POLYGONS, nullptr));
    ASSERT_TRUE(wglUseFontOutlinesA(dc_, 'O', 1, base + 1, 0, 0, WGL_FONT_LINES, nullptr));
    // Clears, puts the pen at (20, 20) with 100 pixels to the em, draws the list and returns the
    // red channel.
    auto draw = [](GLuint list) {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(20, 20, 0);
        glScalef(100, 100, 1);
        glCallList(list);
        return Picture();
    };
    const std::vector<std::uint8_t> filled = draw(base);
    // The left part of the ring on the middle row.
    int inner = left;
    while (inner < right && At(filled, inner, middle) != 0) ++inner;
    // The ring must be more than four pixels thick for the checks below to hold.
    ASSERT_GT(inner, left + 4);
    const int ring = (left + inner) / 2;
    const int centre = (left + right) / 2;
    EXPECT_NE(At(filled, ring, middle), 0);
    EXPECT_EQ(At(filled, centre, middle), 0);
    // Two pixels in from the box's top-left corner lie outside the round glyph.
    EXPECT_EQ(At(filled, left + 2, top - 2), 0);
    const std::vector<std::uint8_t> lines = draw(base + 1);
    // Lines leave the ring's interior and the counter dark. The outer edge within a pixel of left,
    // and the inner edge at inner or one before it, are lit.
    EXPECT_EQ(At(lines, ring, middle), 0);
    EXPECT_EQ(At(lines, centre, middle), 0);
    EXPECT_NE(At(lines, left - 1, middle) + At(lines, left, middle) + At(lines, left + 1, middle),
              0);
    EXPECT_NE(At(lines, inner, middle) + At(lines, inner - 1, middle), 0);
}

// Seen from its side, an extruded 'I' is a band as wide as the extrusion,
// drawn by its side walls; without extrusion it has no side.
TEST_F(GlFonts, ExtrusionGivesTheGlyphItsDepth) {
    // A depth of 200 keeps up to 50 pixels of extrusion inside the clip volume once the glyph is
    // turned.
    PixelSpace(200);
    glEnable(GL_DEPTH_TEST);
    const int row = 20 + 35;  // halfway up the 'I'
    for (const float extrusion : {0.0f, 0.25f, 0.5f}) {
        const GLuint list = glGenLists(1);
        ASSERT_TRUE(
            wglUseFontOutlinesA(dc_, 'I', 1, list, 0, extrusion, WGL_FONT_POLYGONS, nullptr));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(128, 20, 0);
        // Turning 90 degrees about y makes screen x show the glyph's depth. An extrusion of 0.25
        // scaled by 100 gives a band of 25 pixels, give or take one, and no extrusion gives almost
        // none.
        glRotatef(90, 0, 1, 0);
        glScalef(100, 100, 100);
        glCallList(list);
        const std::vector<std::uint8_t> picture = Picture();
        int band = 0;
        for (int x = 0; x < kWidth; ++x) band += At(picture, x, row) != 0;
        EXPECT_NEAR(band, 100 * extrusion, 1) << "extrusion " << extrusion;
        glDeleteLists(list, 1);
    }
}

// An extruded 'I' turned about its upright axis, lit from the viewer, back
// faces culled: whichever face turns to the viewer (front, one wall, back,
// the other wall) is wound to face it and lit by its normal.
TEST_F(GlFonts, EveryFaceOfAnExtrudedGlyphFacesOutwards) {
    // The metrics of the 'I' are used to put the middle of its box on the turning axis.
    const GLYPHMETRICSFLOAT i = Metrics(dc_, 'I', 'I').front();
    const float depth = 0.5f;
    const GLuint list = glGenLists(1);
    ASSERT_TRUE(wglUseFontOutlinesA(dc_, 'I', 1, list, 0, depth, WGL_FONT_POLYGONS, nullptr));
    PixelSpace(200);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    // A w of 0 makes this a directional light shining along z towards the viewer.
    const GLfloat towardsViewer[] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(128, 20, 0);
        glRotatef(angle, 0, 1, 0);
        glScalef(100, 100, 100);
        // The middle of the glyph's box on the axis.
        glTranslatef(-(i.gmfptGlyphOrigin.x + i.gmfBlackBoxX / 2), 0, depth / 2);
        glCallList(list);
        // Diffuse 0.8 of the light; a face turned away would get only the
        // ambient 0.04, a face culled nothing.
        EXPECT_GT(At(Picture(), 128, 20 + 35), 180) << "turned by " << angle;
    }
    glDeleteLists(list, 1);
}

// Line pieces an outline list of 'O' draws, counted in feedback mode.
int PiecesOfO(HDC dc, FLOAT deviation) {
    // Deviation sets how finely the curves are cut; no extrusion is asked for.
    const GLuint list = glGenLists(1);
    EXPECT_TRUE(wglUseFontOutlinesA(dc, 'O', 1, list, deviation, 0, WGL_FONT_LINES, nullptr));
    // The buffer holds 65536 values, enough for the finest cut of the 'O'.
    std::vector<GLfloat> feedback(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    glLoadIdentity();
    glCallList(list);
    // Going back to render mode answers how many values were written.
    const GLint used = glRenderMode(GL_RENDER);
    glDeleteLists(list, 1);
    int pieces = 0;
    // Each piece is a token and two points of two values.
    for (GLint at = 0; at < used; at += 5) {
        const auto token = static_cast<GLenum>(feedback[at]);
        EXPECT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN);
        ++pieces;
    }
    return pieces;
}

TEST_F(GlFonts, SmallerDeviationsCutCurvesIntoMorePieces) {
    // Each deviation is ten times finer than the one before and must give more pieces.
    const int coarse = PiecesOfO(dc_, 0.05f);
    const int fine = PiecesOfO(dc_, 0.005f);
    const int designUnit = PiecesOfO(dc_, 0);
    EXPECT_LT(coarse, fine);
    EXPECT_LT(fine, designUnit);
    // DejaVu Sans is designed on a grid of 2048 units to the em.
    EXPECT_EQ(designUnit, PiecesOfO(dc_, 1 / 2048.0f));
}

// ===== Flattening ==========================================================

detail::OutlinePoint CurvePoint(const detail::OutlinePoint (&p)[4], int order, double t) {
    // This is the Bernstein form: a quadratic for order 2, otherwise a cubic. For the quadratic
    // (0,0), (0.5,1), (1,0) at t = 0.5 it gives (0.5, 0.5).
    const double u = 1 - t;
    if (order == 2) {
        return {u * u * p[0].x + 2 * u * t * p[1].x + t * t * p[2].x,
                u * u * p[0].y + 2 * u * t * p[1].y + t * t * p[2].y};
    }
    return {
        u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
        u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// The polyline is treated as closed, so the last point joins the first. Each point is projected
// onto a segment, clamped to its ends, and the nearest distance is kept.
double DistanceToPolyline(detail::OutlinePoint p, const detail::Polyline& line) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const detail::OutlinePoint a = line[i], b = line[(i + 1) % line.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t =
            std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// A sharp quadratic and a cubic with an inflection, each closed by a line.
TEST(FlattenOutline, StaysWithinTheToleranceOfEveryCurve) {
    // The quadratic leaves its fourth point unused. The cubic's two controls lie on opposite sides
    // of its chord, which gives it the inflection.
    const detail::OutlinePoint curves[2][4] = {{{0, 0}, {0.5, 1}, {1, 0}, {}},
                                               {{0, 0}, {0.3, 0.9}, {0.6, -0.9}, {1, 0}}};
    for (const int order : {2, 3}) {
        // The end point is p[2] for the quadratic and p[3] for the cubic.
        const detail::OutlinePoint(&p)[4] = curves[order - 2];
        detail::OutlineSegment curve;
        curve.order = order;
        curve.control[0] = p[1];
        curve.control[1] = p[2];
        curve.to = p[order];
        // A segment with only its end set closes the contour with a straight edge back to the
        // start.
        detail::OutlineSegment back;
        back.to = p[0];
        detail::GlyphOutline outline;
        outline.contours.push_back({p[0], {curve, back}});
        for (const double tolerance : {0.1, 0.01, 0.001}) {
            const std::vector<detail::Polyline> lines = detail::FlattenOutline(outline, tolerance);
            ASSERT_EQ(lines.size(), 1u);
            double worst = 0;
            // 1001 samples of the exact curve must each lie within the tolerance of the flattened
            // line.
            for (int k = 0; k <= 1000; ++k)
                worst =
                    std::max(worst, DistanceToPolyline(CurvePoint(p, order, k / 1000.0), lines[0]));
            EXPECT_LE(worst, tolerance) << "order " << order << ", tolerance " << tolerance;
        }
    }
}

// Whichever way round a font runs its contours, the glyph ends up left of
// every edge: the outer contour counter-clockwise, the hole clockwise.
TEST(FlattenOutline, TurnsTheOutsideCounterClockwise) {
    // Corners are listed counter-clockwise and reversed when clockwise. The contour starts at
    // corner 0, and its straight segments visit corners 1, 2, 3 and back to 0.
    auto square = [](double size, bool clockwise) {
        const double s = size;
        std::vector<detail::OutlinePoint> corners = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        if (clockwise) std::reverse(corners.begin(), corners.end());
        detail::OutlineContour contour{corners[0], {}};
        for (int k = 1; k <= 4; ++k) {
            detail::OutlineSegment line;
            line.to = corners[k % 4];
            contour.segments.push_back(line);
        }
        return contour;
    };
    // This is the shoelace formula, positive for counter-clockwise. The outer square of side 2
    // gives 4, and the inner square of side 1 gives -1.
    auto area = [](const detail::Polyline& line) {
        double sum = 0;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto& a = line[k];
            const auto& b = line[(k + 1) % line.size()];
            sum += a.x * b.y - b.x * a.y;
        }
        return sum / 2;
    };
    for (const bool clockwiseOutside : {true, false}) {
        detail::GlyphOutline outline;
        // The two squares always run opposite ways; in both cases the output must come out the
        // same.
        outline.contours = {square(1, clockwiseOutside), square(0.5, !clockwiseOutside)};
        const std::vector<detail::Polyline> lines = detail::FlattenOutline(outline, 0.01);
        ASSERT_EQ(lines.size(), 2u);
        // Straight edges add no points, and the closing corner is not repeated, which leaves four
        // points.
        EXPECT_EQ(lines[0].size(), 4u);
        EXPECT_DOUBLE_EQ(area(lines[0]), 4);
        EXPECT_DOUBLE_EQ(area(lines[1]), -1);
    }
}

}  // namespace
