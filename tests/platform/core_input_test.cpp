// Input: mouse routing to children, shapes and the capture window, button
// flags, the cursor position, the foreground window and the key table.
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::MakeChild;
using ziru::test::MakeTop;

// One mouse message reduced to its target, its message, its wParam flags and its signed client
// point. The defaulted == lets whole sequences be compared with EXPECT_EQ.
struct Delivered {
    HWND window;
    UINT message;
    WPARAM flags;
    int x, y;
    bool operator==(const Delivered&) const = default;
};

// Drains the queue and keeps only the messages from WM_MOUSEMOVE to WM_MBUTTONUP, dropping key,
// paint and other traffic the same calls queued. GET_X_LPARAM sign-extends, so negative points
// come through as negative.
std::vector<Delivered> Mouse() {
    std::vector<Delivered> out;
    for (const MSG& m : Drain()) {
        if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONUP) {
            out.push_back(
                {m.hwnd, m.message, m.wParam, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        }
    }
    return out;
}

class Input : public ::testing::Test {
  protected:
    // The child sits at (50, 50) in top's client and is 100 wide and high. Drain empties what
    // creation queued, so each test's Mouse() sees only its own input.
    void SetUp() override {
        // Captioned at (100, 100): the client area starts at (103, 119).
        top = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300);
        child = MakeChild(top, 1, 50, 50, 100, 100);
        Drain();
    }
    // Clears the hit-test hook and any capture, so a failing test leaves neither behind for the
    // next one. Destroying top destroys the child with it.
    void TearDown() override {
        detail::SetHitTestHook(nullptr);
        ReleaseCapture();
        DestroyWindow(top);
        Drain();
    }
    HWND top;
    HWND child;
};

// The first move at (10, 10) lies outside the child, which spans 50 to 150 in top's client, so it
// goes to top. The point (60, 70) minus the child's origin (50, 50) gives (10, 20) in the child.
// The press then carries MK_LBUTTON in its flags.
TEST_F(Input, MouseGoesToTheDeepestChildUnderThePointer) {
    input::MouseMoved(top, 10, 10);
    input::MouseMoved(top, 60, 70);
    input::MouseButton(top, input::Button::Left, true, 60, 70);
    const std::vector<Delivered> expected = {
        {top, WM_MOUSEMOVE, 0, 10, 10},
        {child, WM_MOUSEMOVE, 0, 10, 20},
        {child, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
    };
    EXPECT_EQ(Mouse(), expected);
    // Releases the button and drops what follows, so no later test starts with it held.
    input::MouseButton(top, input::Button::Left, false, 60, 70);
    Drain();
}

// The hook's x is in the child's own coordinates. At (60, 60) the child's point is (10, 10), and
// 10 < 50 hits. At (120, 60) the child's point is (70, 10), which misses, so the move falls to top
// at top's own (120, 60).
TEST_F(Input, ChildShapeDecidesTheHit) {
    // Only the child's left half belongs to its shape.
    detail::SetHitTestHook([&](HWND w, int x, int) { return w != child || x < 50; });
    input::MouseMoved(top, 60, 60);
    input::MouseMoved(top, 120, 60);
    const std::vector<Delivered> expected = {
        {child, WM_MOUSEMOVE, 0, 10, 10},
        {top, WM_MOUSEMOVE, 0, 120, 60},
    };
    EXPECT_EQ(Mouse(), expected);
}

// The button press at (60, 60) is preceded by a move to that point, and both reach the child at
// (10, 10). The move to (-30, 5) becomes (-30 - 50, 5 - 50) = (-80, -45) in the child, and it
// still carries MK_RBUTTON while the button is held.
TEST_F(Input, CaptureGetsMovesOutsideWithNegativeCoordinates) {
    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    input::MouseButton(top, input::Button::Right, true, 60, 60);
    input::MouseMoved(top, -30, 5);
    const std::vector<Delivered> expected = {
        {child, WM_MOUSEMOVE, 0, 10, 10},
        {child, WM_RBUTTONDOWN, MK_RBUTTON, 10, 10},
        {child, WM_MOUSEMOVE, MK_RBUTTON, -80, -45},
    };
    EXPECT_EQ(Mouse(), expected);
    ReleaseCapture();
    input::MouseMoved(top, -40, 5);
    EXPECT_TRUE(Mouse().empty());  // outside and not captured: nobody's
    // Releases the right button so that later tests start with no button down.
    input::MouseButton(top, input::Button::Right, false, 5, 5);
    Drain();
}

// Both keys go down before the move and up only after it, so the move's flags show the modifiers
// held at that moment. Mouse() then drops the key messages themselves.
TEST_F(Input, ShiftAndControlShowInTheFlags) {
    input::Key(top, static_cast<UINT>(VK_SHIFT), true);
    input::Key(top, static_cast<UINT>(VK_CONTROL), true);
    input::MouseMoved(top, 1, 2);
    input::Key(top, static_cast<UINT>(VK_SHIFT), false);
    input::Key(top, static_cast<UINT>(VK_CONTROL), false);
    const auto moves = Mouse();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].flags, MK_SHIFT | MK_CONTROL);
}

// SetCursorPos takes screen coordinates: the client origin (103, 119) plus (200, 150) gives (303,
// 269). The warp queues a move to top at (200, 150), which lies right of the child's span.
TEST_F(Input, CursorPositionIsKeptAndWarpsMoveThePointer) {
    SetCursorPos(103 + 200, 119 + 150);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 303);
    EXPECT_EQ(p.y, 269);
    const std::vector<Delivered> expected = {{top, WM_MOUSEMOVE, 0, 200, 150}};
    EXPECT_EQ(Mouse(), expected);
    // The same place again is no move.
    input::MouseMoved(top, 200, 150);
    EXPECT_TRUE(Mouse().empty());
}

// Top is foreground because it was shown. A reported loss of focus clears the foreground, and a
// regain restores it.
TEST_F(Input, ForegroundFollowsShowingAndFocusReports) {
    EXPECT_EQ(GetForegroundWindow(), top);
    input::FocusChanged(top, false);
    EXPECT_FALSE(GetForegroundWindow());
    input::FocusChanged(top, true);
    EXPECT_EQ(GetForegroundWindow(), top);
    EXPECT_EQ(input::DefaultTarget(), top);
}

// TranslateMessage posts the WM_CHAR, so the next peek picks it up right after its key-down. The
// key 0xBA gives the reported character 0xE8. The 'E' key, with no character and no Shift, gives
// 'e'.
TEST_F(Input, LayoutKeysTranslateToTheirWindows1252Characters) {
    // The Italian è key, then a letter with no character reported.
    input::Key(top, 0xBA, true, 0xE8);
    input::Key(top, 'E', true);
    std::vector<std::pair<UINT, WPARAM>> got;
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
        // A paint is validated and skipped; otherwise it would stay pending and come back on every
        // peek.
        if (msg.message == WM_PAINT) {
            ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        TranslateMessage(&msg);
        got.emplace_back(msg.message, msg.wParam);
    }
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 0xBA}, {WM_CHAR, 0xE8}, {WM_KEYDOWN, 'E'}, {WM_CHAR, 'e'}};
    EXPECT_EQ(got, expected);
    // Releases both keys so no key stays down for later tests.
    input::Key(top, 0xBA, false);
    input::Key(top, 'E', false);
    Drain();
}

}  // namespace
