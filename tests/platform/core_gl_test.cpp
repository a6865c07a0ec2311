// The WGL part on the offscreen driver: the format ladder, a context on a
// window, and a window destroyed under its current context.
#include <gtest/gtest.h>

#include <GL/gl.h>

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

// The first rung is the request clamped to what can be offered. The checks show later rungs giving
// up stereo, then accumulation, then stencil, then dropping depth to 16, and the last rung asks
// for defaults.
TEST(FormatLadder, RelaxesStepByStepToTheDefaults) {
    const auto ladder = detail::FormatLadder(DemoRequest());
    ASSERT_EQ(ladder.size(), 6u);
    const backend::GlAttributes& first = ladder.front();
    EXPECT_EQ(first.red, 8);
    EXPECT_EQ(first.alpha, 8);
    EXPECT_EQ(first.stencil, 8);
    // 32 bits of depth are granted only when no stencil is requested. With 8 stencil bits the
    // depth drops to 24.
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
    // A window's pixel format is set once. A second call fails even with the same format.
    EXPECT_FALSE(SetPixelFormat(dc, format, &pfd));  // once per window
    EXPECT_EQ(GetPixelFormat(dc), format);
    const HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(rc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    EXPECT_EQ(wglGetCurrentContext(), rc);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport starts as the client area: 200 x 150 minus 6 across and 22 down gives 194 x
    // 128.
    EXPECT_EQ(viewport[2], 194);  // the client area
    EXPECT_EQ(viewport[3], 128);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // After a clear to red, any pixel reads 255 in its red byte; only that byte is checked.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_TRUE(SwapBuffers(dc));
    wglMakeCurrent(dc, HGLRC());
    EXPECT_FALSE(wglGetCurrentContext());
    EXPECT_TRUE(wglDeleteContext(rc));
    // Deleting a context a second time fails.
    EXPECT_FALSE(wglDeleteContext(rc));
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

// The GL calls after destruction must not crash. SwapBuffers then fails, yet releasing and
// deleting the context still succeed. ReleaseDC answers 0 because the window is gone.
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

    // The reset happens while the context is current. Afterwards nothing is current, the context
    // is gone, the format number means nothing, and every handle made since the baseline is freed.
    detail::ResetGlForTest();
    detail::ResetCoreForTest();
    EXPECT_FALSE(wglGetCurrentContext());
    EXPECT_FALSE(wglDeleteContext(rc)) << "already deleted";
    EXPECT_EQ(DescribePixelFormat(HDC(), format, 0, nullptr), 0);
    EXPECT_EQ(detail::LiveHandleCount(), handles);
    // A new window gets a format and a context as the first did.
    const HWND again = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 64, 64);
    const HDC dc2 = GetDC(again);
    // Format numbering starts again at 1 after the reset.
    EXPECT_EQ(ChoosePixelFormat(dc2, &pfd), 1);
    // This reset leaves no window or context behind for later tests.
    detail::ResetCoreForTest();
}

}  // namespace

namespace {

// ZIRU_FRAME_DUMP: the picture that ends each frame named, the whole
// native area (the menu bar over the client area included), top row first.
TEST(Wgl, FrameDumpsWriteThePictureEndingTheirFrame) {
    const std::string first = ziru::test::ScratchName("first", ".ppm");
    const std::string second = ziru::test::ScratchName("second", ".ppm");
    // The variable maps frame numbers to files, with entries separated by ';'. It is set before
    // the reset so that the layer starts with it.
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
    // The three frames are cleared red, green and red. Frame 2 is therefore dumped green
    // (0x00FF00) and frame 3 red (0xFF0000).
    for (const float green : {0.0f, 1.0f, 0.0f}) {
        glClearColor(1 - green, green, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
    }
    // Unsetting the variable keeps later tests from writing dumps.
    unsetenv("ZIRU_FRAME_DUMP");
    const int barHeight = detail::MenuBarHeightOf(w);
    const struct {
        const std::string& file;
        std::uint32_t colour;
    } cases[] = {{first, 0x00FF00}, {second, 0xFF0000}};
    for (const auto& c : cases) {
        const ziru::test::RgbPicture picture = ziru::test::ReadPpm(c.file);
        ASSERT_FALSE(picture.empty()) << c.file;
        // 400 x 300 minus the frame (6 across, 22 down) gives 394 x 278. The menu bar falls inside
        // that height, above the client area.
        EXPECT_EQ(picture.width, 394);
        EXPECT_EQ(picture.height, 278) << "the client area and the bar above it";
        // Row 2 lies in the bar at the top, which shows the picture is stored top row first.
        EXPECT_EQ(picture.Pixel(200, 2), 0xD4D0C8u) << "the bar, top row first";
        EXPECT_EQ(picture.Pixel(200, barHeight + 5), c.colour);
        // The bottom-right pixel, at 393, 277, must hold the frame's colour too.
        EXPECT_EQ(picture.Pixel(393, 277), c.colour);
    }
    wglMakeCurrent(dc, HGLRC());
    wglDeleteContext(rc);
    detail::ResetCoreForTest();
}

}  // namespace
