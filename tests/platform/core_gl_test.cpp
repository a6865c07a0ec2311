// The WGL part on the offscreen driver: the format ladder, a context on a
// window, and a window destroyed under its current context.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <string>

#include "platform/base/handles.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/gl/internal.h"
#include "platform/gl/testing.h"
#include "platform/win.h"
#include "support/ppm.h"
#include "support/scratch.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::MakeTop;

// The window layer's request: 32 bits of everything, stereo, double buffer.
PIXELFORMATDESCRIPTOR DemoRequest() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = 0x1067;
    pfd.cColorBits = pfd.cAlphaBits = pfd.cAccumBits = pfd.cDepthBits = 32;
    pfd.cStencilBits = pfd.cAuxBuffers = 32;
    pfd.iLayerType = PFD_OVERLAY_PLANE;
    return pfd;
}

TEST(FormatLadder, RelaxesStepByStepToTheDefaults) {
    const auto ladder = detail::FormatLadder(DemoRequest());
    ASSERT_EQ(ladder.size(), 6u);
    const backend::GlAttributes& first = ladder.front();
    EXPECT_EQ(first.red, 8);
    EXPECT_EQ(first.alpha, 8);
    EXPECT_EQ(first.stencil, 8);
    EXPECT_EQ(first.depth, 24);  // 32 only without stencil
    EXPECT_EQ(first.accumRed, 8);
    EXPECT_TRUE(first.stereo);
    EXPECT_TRUE(first.doubleBuffer);
    EXPECT_FALSE(ladder[1].stereo);
    EXPECT_EQ(ladder[2].accumRed, 0);
    EXPECT_EQ(ladder[3].stencil, 0);
    EXPECT_EQ(ladder[4].depth, 16);
    EXPECT_TRUE(ladder.back().defaults);
}

TEST(Wgl, ContextOnAWindowDrawsAndSwaps) {
    const HWND w = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 150);
    const HDC dc = GetDC(w);
    const PIXELFORMATDESCRIPTOR pfd = DemoRequest();
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    EXPECT_FALSE(SetPixelFormat(dc, format, &pfd));  // once per window
    EXPECT_EQ(GetPixelFormat(dc), format);
    const HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(rc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    EXPECT_EQ(wglGetCurrentContext(), rc);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 194);  // the client area
    EXPECT_EQ(viewport[3], 128);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_TRUE(SwapBuffers(dc));
    wglMakeCurrent(dc, HGLRC());
    EXPECT_FALSE(wglGetCurrentContext());
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_FALSE(wglDeleteContext(rc));
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST(Wgl, DestroyingTheWindowUnderItsContextLeavesLaterCallsHarmless) {
    const HWND w = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 64, 64);
    const HDC dc = GetDC(w);
    const PIXELFORMATDESCRIPTOR pfd = DemoRequest();
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    const HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    ASSERT_TRUE(DestroyWindow(w));
    // The rest of the frame, as after a close box.
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glEnd();
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_TRUE(wglMakeCurrent(dc, HGLRC()));
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_EQ(ReleaseDC(w, dc), 0);
}

TEST(Wgl, NoFormatForADcWithoutWindow) {
    const PIXELFORMATDESCRIPTOR pfd = DemoRequest();
    EXPECT_EQ(ChoosePixelFormat(HDC(), &pfd), 0);
    EXPECT_FALSE(wglCreateContext(HDC()));
    EXPECT_FALSE(SwapBuffers(HDC()));
}

}  // namespace

namespace {

TEST(Wgl, TheResetDeletesEveryContextAndForgetsTheFormats) {
    // From a start of its own, whatever tests ran before in this process.
    detail::ResetGlForTest();
    detail::ResetCoreForTest();
    const std::size_t handles = detail::LiveHandleCount();
    const HWND w = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 64, 64);
    const HDC dc = GetDC(w);
    const PIXELFORMATDESCRIPTOR pfd = DemoRequest();
    const int format = ChoosePixelFormat(dc, &pfd);
    SetPixelFormat(dc, format, &pfd);
    const HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));

    detail::ResetGlForTest();
    detail::ResetCoreForTest();
    EXPECT_FALSE(wglGetCurrentContext());
    EXPECT_FALSE(wglDeleteContext(rc)) << "already deleted";
    EXPECT_EQ(DescribePixelFormat(HDC(), format, 0, nullptr), 0);
    EXPECT_EQ(detail::LiveHandleCount(), handles);
    // A new window gets a format and a context as the first did.
    const HWND again = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 64, 64);
    const HDC dc2 = GetDC(again);
    EXPECT_EQ(ChoosePixelFormat(dc2, &pfd), 1);
    detail::ResetCoreForTest();
}

}  // namespace

namespace {

// ZIRU_FRAME_DUMP: the picture that ends each frame named, the whole
// native area (the menu bar over the client area included), top row first.
TEST(Wgl, FrameDumpsWriteThePictureEndingTheirFrame) {
    const std::string first = ziru::test::ScratchName("first", ".ppm");
    const std::string second = ziru::test::ScratchName("second", ".ppm");
    setenv("ZIRU_FRAME_DUMP", ("2:" + first + ";3:" + second).c_str(), 1);
    detail::ResetCoreForTest();
    const HWND w = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 300);
    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&One");
    SetMenu(w, bar);
    const HDC dc = GetDC(w);
    const PIXELFORMATDESCRIPTOR pfd = DemoRequest();
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    const HGLRC rc = wglCreateContext(dc);
    wglMakeCurrent(dc, rc);
    for (const float green : {0.0f, 1.0f, 0.0f}) {
        glClearColor(1 - green, green, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
    }
    unsetenv("ZIRU_FRAME_DUMP");
    const int barHeight = detail::MenuBarHeightOf(w);
    const struct {
        const std::string& file;
        std::uint32_t colour;
    } cases[] = {{first, 0x00FF00}, {second, 0xFF0000}};
    for (const auto& c : cases) {
        const ziru::test::RgbPicture picture = ziru::test::ReadPpm(c.file);
        ASSERT_FALSE(picture.empty()) << c.file;
        EXPECT_EQ(picture.width, 394);
        EXPECT_EQ(picture.height, 278) << "the client area and the bar above it";
        EXPECT_EQ(picture.Pixel(200, 2), 0xD4D0C8u) << "the bar, top row first";
        EXPECT_EQ(picture.Pixel(200, barHeight + 5), c.colour);
        EXPECT_EQ(picture.Pixel(393, 277), c.colour);
    }
    wglMakeCurrent(dc, HGLRC());
    wglDeleteContext(rc);
    detail::ResetCoreForTest();
}

}  // namespace

// ===== A window shown scaled ===============================================
// A display mode of 600 x 480 on the offscreen driver's 1024 x 768 desktop:
// the picture becomes 960 x 768, with 32-pixel bars at the sides.

namespace {

class ScaledGl : public ::testing::Test {
  protected:
    void SetUp() override {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = 600;
        mode.dmPelsHeight = 480;
        ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
        window = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 600, 480);
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR pfd = DemoRequest();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
        rc = wglCreateContext(dc);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
    }
    void TearDown() override {
        wglMakeCurrent(HDC(), HGLRC());
        wglDeleteContext(rc);
        ReleaseDC(window, dc);
        DestroyWindow(window);
        ChangeDisplaySettingsA(nullptr, 0);
    }

    // The program's picture: green left half, blue right half, a red
    // column at its right edge; the rest of the drawable white, which the
    // swap must not show.
    static void DrawPicture() {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        const struct {
            GLint x, width;
            GLfloat r, g, b;
        } parts[] = {{0, 300, 0, 1, 0}, {300, 299, 0, 0, 1}, {599, 1, 1, 0, 0}};
        for (const auto& p : parts) {
            glScissor(p.x, 0, p.width, 480);
            glClearColor(p.r, p.g, p.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // The drawable's pixel X, Y (rows from the top) as 0xRRGGBB.
    static std::uint32_t At(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }

    HWND window;
    HDC dc;
    HGLRC rc;
};

TEST_F(ScaledGl, AContextFirstMadeCurrentTakesTheWindowsSizeAsViewport) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 600);
    EXPECT_EQ(viewport[3], 480);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(scissor[2], 600);
    EXPECT_EQ(scissor[3], 480);
    // Made current again, the program's own viewport stays.
    glViewport(1, 2, 30, 40);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 30);
}

TEST_F(ScaledGl, TheSwapScalesThePictureOverTheDesktopWithBlackBars) {
    DrawPicture();
    ASSERT_TRUE(SwapBuffers(dc));
    glFinish();
    struct Probe {
        int x, y;
        std::uint32_t colour;
    } probes[] = {
        {0, 0, 0x000000},     {31, 400, 0x000000},    // the left bar
        {992, 0, 0x000000},   {1023, 767, 0x000000},  // the right bar
        {32, 0, 0x00FF00},    {32, 767, 0x00FF00},    // the picture's corners
        {500, 384, 0x00FF00}, {530, 384, 0x0000FF},   // both halves
        {991, 767, 0xFF0000}, {991, 0, 0xFF0000},     // its last column
        {985, 300, 0x0000FF},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
}

TEST_F(ScaledGl, TheSwapLeavesTheProgramsStateAsItWas) {
    DrawPicture();
    GLint readBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // State a program may leave at its swap, each piece the scaling touches.
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 7, 8);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    ASSERT_TRUE(SwapBuffers(dc));

    GLint value = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, static_cast<GLint>(framebuffer));
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &value);
    EXPECT_EQ(value, static_cast<GLint>(colour));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 5);
    EXPECT_EQ(box[3], 8);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.25f);
    EXPECT_FLOAT_EQ(clear[2], 0.75f);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[1], GL_FALSE);
    EXPECT_EQ(mask[2], GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_READ_BUFFER, &value);
    EXPECT_EQ(value, readBuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

}  // namespace
