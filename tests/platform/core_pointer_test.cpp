// The pointer as the original platform delivers it: a move not yet taken
// takes the latest position while no other input came after it, and a second press soon and
// near enough becomes a double click for classes that ask for them.
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::MakeTop;
using ziru::test::RecordingProc;

// One taken message in a form that compares whole: the defaulted equality lets the tests check an
// entire queue against an expected vector in one step.
struct Taken {
    UINT message;
    WPARAM wParam;
    int x, y;
    bool operator==(const Taken&) const = default;
};

// Drains the queue without WM_PAINT and reads coordinates only for messages in the mouse range;
// every other message gets 0, 0, so expected key messages need no lParam.
std::vector<Taken> Messages() {
    std::vector<Taken> out;
    for (const MSG& m : Drain()) {
        if (m.message == WM_PAINT) continue;
        const bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
        out.push_back({m.message, m.wParam, mouse ? GET_X_LPARAM(m.lParam) : 0,
                       mouse ? GET_Y_LPARAM(m.lParam) : 0});
    }
    return out;
}

// Registers the CS_DBLCLKS class once, however many tests call it, through the function-local
// static, and hands back its name for CreateWindowExA.
const char* DoubleClickClass() {
    static const bool registered = [] {
        WNDCLASSA wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "DoubleClicks";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    return "DoubleClicks";
}

class Pointer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input time comes from the fixture's now, so a test sets the gap between two presses
        // exactly by adding to it.
        detail::SetInputClock([this] { return now; });
        top = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        Drain();
    }
    void TearDown() override {
        detail::SetInputClock(nullptr);
        // A case that ends with a button held could leave capture on this window for the next one.
        ReleaseCapture();
        DestroyWindow(top);
        Drain();
    }
    DWORD now = 10000;
    HWND top;
};

TEST_F(Pointer, AWaitingMoveTakesTheLatestPositionWhileItIsTheLastInput) {
    input::MouseMoved(top, 1, 1);
    input::MouseMoved(top, 2, 2);
    // A posted message is no input: the moves still merge across it.
    PostMessageA(top, WM_USER, 7, 0);
    // Shift is still down when the next move comes, so that move carries MK_SHIFT; the moves after
    // 'A' carry it as well.
    input::Key(top, VK_SHIFT, true);
    input::MouseMoved(top, 3, 4);
    // A key came between: the next move is a message of its own.
    input::Key(top, 'A', true);
    input::MouseMoved(top, 5, 6);
    input::MouseMoved(top, 7, 8);
    const std::vector<Taken> expected = {
        {WM_MOUSEMOVE, 0, 2, 2},        {WM_USER, 7, 0, 0},      {WM_KEYDOWN, VK_SHIFT, 0, 0},
        {WM_MOUSEMOVE, MK_SHIFT, 3, 4}, {WM_KEYDOWN, 'A', 0, 0}, {WM_MOUSEMOVE, MK_SHIFT, 7, 8},
    };
    EXPECT_EQ(Messages(), expected);
    // Both keys are released so that neither stays held into the next test.
    input::Key(top, VK_SHIFT, false);
    input::Key(top, 'A', false);
    Drain();
}

TEST_F(Pointer, AButtonBetweenMovesKeepsThemApart) {
    input::MouseMoved(top, 1, 1);
    input::MouseButton(top, input::Button::Left, true, 1, 1);
    input::MouseMoved(top, 5, 5);
    input::MouseMoved(top, 9, 9);
    // After the release no button is held, so the WM_LBUTTONUP below has wParam 0, while the
    // merged move before it still carries MK_LBUTTON.
    input::MouseButton(top, input::Button::Left, false, 9, 9);
    const std::vector<Taken> expected = {
        {WM_MOUSEMOVE, 0, 1, 1},
        {WM_LBUTTONDOWN, MK_LBUTTON, 1, 1},
        {WM_MOUSEMOVE, MK_LBUTTON, 9, 9},
        {WM_LBUTTONUP, 0, 9, 9},
    };
    EXPECT_EQ(Messages(), expected);
}

TEST_F(Pointer, AMoveTakenIsNotMergedWith) {
    input::MouseMoved(top, 1, 1);
    MSG msg;
    // Removing the move at 1, 1 means nothing is waiting, so the move to 2, 2 is queued alone and
    // is the only message left.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    input::MouseMoved(top, 2, 2);
    const std::vector<Taken> expected = {{WM_MOUSEMOVE, 0, 2, 2}};
    EXPECT_EQ(Messages(), expected);
}

// A press at 100, 100, then a second one after DELAY at 100 + DX, 100 + DY.
struct SecondPress {
    const char* what;
    // When false, the case uses a window from MakeTop instead of the CS_DBLCLKS class.
    bool doubleClicks;  // the window's class has CS_DBLCLKS
    input::Button second;
    DWORD delay;
    int dx, dy;
    // The message expected for the second press; the first is always WM_LBUTTONDOWN.
    UINT expected;
};

TEST_F(Pointer, SecondPressIsADoubleClickOnlyWhenSoonNearAndAskedFor) {
    // The limits are inclusive: 500 ms is still a double click and 501 is not, and an offset of 2
    // on each axis counts as near while 3 does not. A second press on another button starts anew.
    const SecondPress cases[] = {
        {"soon and still", true, input::Button::Left, 100, 0, 0, WM_LBUTTONDBLCLK},
        {"right button", true, input::Button::Right, 100, 0, 0, WM_RBUTTONDOWN},
        {"at the time limit", true, input::Button::Left, 500, 2, -2, WM_LBUTTONDBLCLK},
        {"too late", true, input::Button::Left, 501, 0, 0, WM_LBUTTONDOWN},
        {"outside the box", true, input::Button::Left, 100, 3, 0, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", false, input::Button::Left, 100, 0, 0, WM_LBUTTONDOWN},
    };
    for (const SecondPress& c : cases) {
        const HWND w = c.doubleClicks
                           ? CreateWindowExA(0, DoubleClickClass(), "d", WS_POPUP | WS_VISIBLE, 0,
                                             0, 300, 200, HWND(), HMENU(), HINSTANCE(), nullptr)
                           : MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        // The jump puts the previous case's press far in the past, so it cannot pair with this
        // case's first press.
        now += 10000;
        input::MouseButton(w, input::Button::Left, true, 100, 100);
        input::MouseButton(w, input::Button::Left, false, 100, 100);
        now += c.delay;
        input::MouseButton(w, c.second, true, 100 + c.dx, 100 + c.dy);
        input::MouseButton(w, c.second, false, 100 + c.dx, 100 + c.dy);
        std::vector<UINT> presses;
        for (const Taken& t : Messages()) {
            // Moves and releases are dropped, leaving only the two presses to compare.
            if (t.message != WM_MOUSEMOVE && t.message != WM_LBUTTONUP &&
                t.message != WM_RBUTTONUP) {
                presses.push_back(t.message);
            }
        }
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.expected})) << c.what;
        DestroyWindow(w);
        Drain();
    }
}

TEST_F(Pointer, ThirdPressStartsAnewAndEveryButtonHasItsDoubleClick) {
    const HWND w = CreateWindowExA(0, DoubleClickClass(), "d", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                   200, HWND(), HMENU(), HINSTANCE(), nullptr);
    const std::pair<input::Button, std::vector<UINT>> cases[] = {
        {input::Button::Left, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
        {input::Button::Right, {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN}},
        {input::Button::Middle, {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONDOWN}},
    };
    for (const auto& [button, expected] : cases) {
        now += 10000;
        std::vector<UINT> presses;
        for (int i = 0; i < 3; ++i) {
            // Presses 50 ms apart: the second pairs with the first, and the third, following a
            // double click, is a plain press again.
            now += 50;
            input::MouseButton(w, button, true, 50, 50);
            for (const Taken& t : Messages()) {
                if (t.message != WM_MOUSEMOVE) presses.push_back(t.message);
            }
            input::MouseButton(w, button, false, 50, 50);
            // Discards the release and any move so the next press is read by itself.
            Drain();
        }
        EXPECT_EQ(presses, expected);
    }
    // These are the limits the cases above sit on: 500 ms, and a 4 x 4 box that allows 2 pixels
    // either way.
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CYDOUBLECLK), 4);
    DestroyWindow(w);
}

}  // namespace

namespace {

// A caption-less window as large as the screen (the library's full screen):
// with no window manager its native window covers the outer rectangle, thin
// border included, and the backend's positions count from that corner.
TEST(FullScreen, PositionsCountFromTheOuterCornerOfABorderedScreenWindow) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, 2);
    const HWND w = MakeTop(WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, width, height);
    Drain();
    RECT client;
    GetClientRect(w, &client);
    // One border pixel on each side takes 2 from each dimension, so the client's last pixel is at
    // width - 3, height - 3.
    EXPECT_EQ(client.right, width - 2);
    EXPECT_EQ(client.bottom, height - 2);
    // The border pixel belongs to nobody's client area; one further in is
    // the client's corner; the far corner is the client's last pixel.
    input::MouseMoved(w, 0, 0);
    EXPECT_TRUE(Messages().empty());
    input::MouseMoved(w, 1, 1);
    const std::vector<Taken> corner = {{WM_MOUSEMOVE, 0, 0, 0}};
    EXPECT_EQ(Messages(), corner);
    // The press at the far corner comes first as a move, because the pointer was last at 1, 1;
    // backend width - 2 becomes client width - 3.
    input::MouseButton(w, input::Button::Left, true, width - 2, height - 2);
    input::MouseButton(w, input::Button::Left, false, width - 2, height - 2);
    const std::vector<Taken> expected = {
        {WM_MOUSEMOVE, 0, width - 3, height - 3},
        {WM_LBUTTONDOWN, MK_LBUTTON, width - 3, height - 3},
        {WM_LBUTTONUP, 0, width - 3, height - 3},
    };
    EXPECT_EQ(Messages(), expected);
    DestroyWindow(w);
    Drain();
}

}  // namespace
