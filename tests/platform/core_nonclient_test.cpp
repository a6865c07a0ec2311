// The non-client area: where WM_NCHITTEST says a point lies, the mouse on
// the menu bar arriving as non-client messages (every button, moves merged
// as in the client area), and the bar's pixels kept as its window's
// surface. No GL: these run on every backend.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::MakeTop;

// A captioned window at (100, 100), 400 x 300, with a one-item menu bar:
// the frame leaves (103, 119) to (497, 397), the bar takes the top of it.
class NonClient : public ::testing::Test {
  protected:
    void SetUp() override {
        top = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300);
        const HMENU bar = CreateMenu();
        AppendMenuA(bar, MF_STRING, 7, "&Go");
        SetMenu(top, bar);
        barHeight = detail::MenuBarHeightOf(top);
        Drain();
    }
    void TearDown() override {
        DestroyWindow(top);
        Drain();
    }
    HWND top;
    int barHeight = 0;
};

TEST_F(NonClient, TheHitTestSaysWhereAPointLies) {
    ASSERT_GT(barHeight, 0);
    const struct {
        const char* where;
        int x, y;
        LRESULT hit;
    } cases[] = {
        {"client area", 200, 119 + barHeight + 5, HTCLIENT},
        {"client's first row", 103, 119 + barHeight, HTCLIENT},
        {"menu bar", 200, 119, HTMENU},
        {"bar's last row", 496, 119 + barHeight - 1, HTMENU},
        {"caption", 200, 110, HTCAPTION},
        {"left frame", 101, 200, HTBORDER},
        {"bottom frame", 200, 398, HTBORDER},
        {"top edge", 200, 100, HTBORDER},
        {"outside, right", 500, 200, HTNOWHERE},
        {"outside, above", 200, 99, HTNOWHERE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.where;
    }
    // A child answers for its own rectangle.
    const HWND child = ziru::test::MakeChild(top, 1, 10, 10, 50, 50);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTCLIENT);
    EXPECT_EQ(SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(r.right, r.top)), HTNOWHERE);
}

TEST_F(NonClient, EveryButtonOnTheBarIsANonClientMessage) {
    // Backend positions count from the native area's corner: the bar's top.
    const int y = barHeight / 2;
    input::MouseMoved(top, 30, y);
    input::MouseMoved(top, 31, y);
    const input::Button buttons[] = {input::Button::Left, input::Button::Right,
                                     input::Button::Middle};
    for (input::Button b : buttons) {
        input::MouseButton(top, b, true, 31, y);
        input::MouseButton(top, b, false, 31, y);
    }
    // Into the client area: client messages again.
    input::MouseMoved(top, 31, barHeight + 3);
    struct Taken {
        UINT message;
        WPARAM wParam;
        int x, y;
        bool operator==(const Taken&) const = default;
    };
    std::vector<Taken> taken;
    for (const MSG& m : Drain()) {
        if (m.message == WM_PAINT) continue;
        EXPECT_EQ(m.hwnd, top);
        taken.push_back({m.message, m.wParam, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
    }
    const int sx = 103 + 31;
    const int sy = 119 + y;
    const std::vector<Taken> expected = {
        {WM_NCMOUSEMOVE, HTMENU, sx, sy}, {WM_NCLBUTTONDOWN, HTMENU, sx, sy},
        {WM_NCLBUTTONUP, HTMENU, sx, sy}, {WM_NCRBUTTONDOWN, HTMENU, sx, sy},
        {WM_NCRBUTTONUP, HTMENU, sx, sy}, {WM_NCMBUTTONDOWN, HTMENU, sx, sy},
        {WM_NCMBUTTONUP, HTMENU, sx, sy}, {WM_MOUSEMOVE, 0, 31, 3},
    };
    EXPECT_EQ(taken, expected);
}

TEST_F(NonClient, TheBarIsItsWindowsSurfaceAndFollowsItsWidth) {
    const detail::Surface* bar = detail::FindSurface(top);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->painted);
    EXPECT_EQ(bar->width, 394);
    EXPECT_EQ(bar->height, barHeight);
    const RECT at = detail::SurfaceScreenRect(*detail::FindWindow(top));
    EXPECT_EQ(at.left, 103);
    EXPECT_EQ(at.top, 119);
    EXPECT_EQ(at.bottom, 119 + barHeight);

    MoveWindow(top, 100, 100, 600, 300, TRUE);
    bar = detail::FindSurface(top);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 594);

    SetMenu(top, HMENU());
    EXPECT_EQ(detail::FindSurface(top), nullptr);
}

}  // namespace
