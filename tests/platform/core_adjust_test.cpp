// AdjustWindowRectEx against the frame model windows are made with: a
// window created with the adjusted rectangle has exactly the client area
// asked for, where asked, for the styles classic programs use, with and
// without a menu bar.
#include <gtest/gtest.h>

#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::RecorderClass;

// frame is the width AdjustWindowRectEx adds on each side, in pixels. The expected window
// rectangle is the client rectangle pushed out by these amounts.
struct StyleCase {
    const char* what;
    DWORD style;
    DWORD exStyle;
    RECT frame;  // left, top, right, bottom, as the layer draws it
};

// The clipping styles change no frame; rows with and without them expect the same widths.
constexpr DWORD kClips = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Captioned styles add 3 on the sides and bottom and 19 on top, a border or dialog frame adds 1
// all round, and a bare pop-up adds nothing. The extended styles in these rows change no width.
const StyleCase kStyles[] = {
    {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {3, 19, 3, 3}},
    {"overlapped window, clipping",
     WS_OVERLAPPEDWINDOW | kClips,
     WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
     {3, 19, 3, 3}},
    {"caption only", WS_CAPTION, 0, {3, 19, 3, 3}},
    {"pop-up", WS_POPUP, 0, {0, 0, 0, 0}},
    {"pop-up, clipping, app window", WS_POPUP | kClips, WS_EX_APPWINDOW, {0, 0, 0, 0}},
    {"pop-up with a border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
    {"pop-up window", WS_POPUPWINDOW, WS_EX_TOOLWINDOW, {1, 1, 1, 1}},
    {"dialog frame", WS_POPUP | WS_DLGFRAME, WS_EX_DLGMODALFRAME, {1, 1, 1, 1}},
    {"client edge adds nothing", WS_POPUP, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, {0, 0, 0, 0}},
};

TEST(AdjustWindowRect, GrowsTheClientAreaByTheFrameOfTheStyle) {
    for (const StyleCase& c : kStyles) {
        // This is a 640 x 480 client area at 100, 50. For the overlapped window the expected
        // result is 97, 31, 743, 533.
        RECT r{100, 50, 740, 530};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle)) << c.what;
        EXPECT_EQ(r.left, 100 - c.frame.left) << c.what;
        EXPECT_EQ(r.top, 50 - c.frame.top) << c.what;
        EXPECT_EQ(r.right, 740 + c.frame.right) << c.what;
        EXPECT_EQ(r.bottom, 530 + c.frame.bottom) << c.what;
        // AdjustWindowRect takes no extended style, yet it must give the same rectangle, since no
        // extended style in the table changes the frame.
        RECT plain{100, 50, 740, 530};
        AdjustWindowRect(&plain, c.style, FALSE);
        EXPECT_TRUE(r.left == plain.left && r.top == plain.top && r.right == plain.right &&
                    r.bottom == plain.bottom)
            << c.what;
    }
    // Without a rectangle to adjust, both calls fail.
    EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_OVERLAPPEDWINDOW, FALSE, 0));
    EXPECT_FALSE(AdjustWindowRect(nullptr, WS_POPUP, TRUE));
}

// The client area, in screen coordinates, of a window made from the
// rectangle that AdjustWindowRectEx gave for CLIENT.
RECT MadeFrom(const StyleCase& c, bool withMenu, const RECT& client) {
    RECT r = client;
    EXPECT_TRUE(AdjustWindowRectEx(&r, c.style, withMenu ? TRUE : FALSE, c.exStyle));
    HMENU menu;
    if (withMenu) {
        menu = CreateMenu();
        AppendMenuA(menu, MF_STRING, 1, "&File");
    }
    // The window is placed exactly at the adjusted rectangle. Its client area is measured and the
    // window is destroyed before returning.
    const HWND w =
        CreateWindowExA(c.exStyle, RecorderClass(), "adjusted", c.style | WS_VISIBLE, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, HWND(), menu, HINSTANCE(), nullptr);
    EXPECT_EQ(GetMenu(w), menu) << c.what;
    RECT area;
    GetClientRect(w, &area);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    DestroyWindow(w);
    // The result combines the client origin in screen coordinates with the client size from
    // GetClientRect.
    return RECT{origin.x, origin.y, origin.x + area.right, origin.y + area.bottom};
}

TEST(AdjustWindowRect, AWindowMadeFromTheResultHasTheClientAreaAsked) {
    const RECT client{100, 50, 740, 530};
    for (const StyleCase& c : kStyles) {
        // With a menu, the adjusted rectangle also holds the bar, so the client area must still
        // land on the same spot.
        for (bool withMenu : {false, true}) {
            const RECT got = MadeFrom(c, withMenu, client);
            EXPECT_EQ(got.left, client.left) << c.what << (withMenu ? ", menu" : "");
            EXPECT_EQ(got.top, client.top) << c.what << (withMenu ? ", menu" : "");
            EXPECT_EQ(got.right, client.right) << c.what << (withMenu ? ", menu" : "");
            EXPECT_EQ(got.bottom, client.bottom) << c.what << (withMenu ? ", menu" : "");
        }
    }
}

// A child window ignores the menu flag, so only the one-pixel border is added: top becomes -1 and
// bottom 11.
TEST(AdjustWindowRect, AChildHasNoMenuBar) {
    RECT r{0, 0, 10, 10};
    AdjustWindowRectEx(&r, WS_CHILD | WS_BORDER, TRUE, 0);
    EXPECT_EQ(r.top, -1);
    EXPECT_EQ(r.bottom, 11);
}

}  // namespace
