// Activation and keyboard focus: what each window is told, in which order,
// when the program shows windows, moves the focus and destroys windows, and
// when the desktop takes the keyboard away, minimizes or restores; where
// the keys go meanwhile; a window's first size; the cursor's display count.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/input.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::Log;
using ziru::test::Logged;
using ziru::test::MakeChild;
using ziru::test::MakeTop;

// One message as the tests expect it: window, message, parameters.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The defaulted equality compares all four members, so comparing two vectors of Seen checks
    // the order of the messages and every parameter.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Google Test finds this overload next to Seen and uses it to print mismatches: the message in
// hex, the parameters in decimal.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{window " << s.window.value << ", message 0x" << std::hex << s.message << std::dec
        << ", " << s.wParam << ", " << s.lParam << "}";
}

// The activation and focus messages of the log, in order.
std::vector<Seen> FocusLog() {
    // Only the three activation and focus messages are kept, so the expectations need not list
    // sizes, paints or anything else the layer logs.
    std::vector<Seen> seen;
    for (const Logged& l : Log()) {
        if (l.message == WM_ACTIVATE || l.message == WM_SETFOCUS || l.message == WM_KILLFOCUS) {
            seen.push_back({l.window, l.message, l.wParam, l.lParam});
        }
    }
    return seen;
}

// WM_KILLFOCUS carries the window that gets the focus in its wParam; this turns a handle into that
// form for the expectations.
WPARAM W(HWND window) {
    return static_cast<WPARAM>(window.value);
}

// This is the high word of WM_ACTIVATE's wParam, which is set when the window is minimized at the
// time it is told.
constexpr WPARAM kMinimized = WPARAM{1} << 16;

class Activation : public ::testing::Test {
  protected:
    // Both pop-ups are created hidden, side by side. The log is cleared so that their creation
    // messages never reach a test's expectations.
    void SetUp() override {
        a = MakeTop(WS_POPUP, 0, 0, 100, 100);
        b = MakeTop(WS_POPUP, 200, 0, 100, 100);
        Log().clear();
    }
    // Draining after destruction leaves no queued message for the next test.
    void TearDown() override {
        DestroyWindow(a);
        DestroyWindow(b);
        Drain();
    }
    HWND a;
    HWND b;
};

// The steps run in sequence, and each one starts from the state the previous one left. After each
// step, active window and foreground must both equal the expected active window, and focus is
// checked separately.
TEST_F(Activation, EachChangeIsToldToBothSidesInOrder) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Seen> expected;
        HWND active;
        HWND focus;
    };
    // WM_ACTIVATE's lParam names the other side: the window losing activation for WA_ACTIVE, the
    // one gaining it for WA_INACTIVE, and 0 when the desktop causes the change.
    const LPARAM la = static_cast<LPARAM>(a.value);
    const LPARAM lb = static_cast<LPARAM>(b.value);
    const std::vector<Step> steps = {
        {"A shown: activated, and its default processing gives it the focus",
         [&] { ShowWindow(a, SW_SHOW); },
         {{a, WM_ACTIVATE, WA_ACTIVE, 0}, {a, WM_SETFOCUS, 0, 0}},
         a,
         a},
        {"B shown: A deactivated and loses the focus, then B",
         [&] { ShowWindow(b, SW_SHOW); },
         {{a, WM_ACTIVATE, WA_INACTIVE, lb},
          {a, WM_KILLFOCUS, W(b), 0},
          {b, WM_ACTIVATE, WA_ACTIVE, la},
          {b, WM_SETFOCUS, 0, 0}},
         b,
         b},
        {"SetForegroundWindow(A): back to A",
         [&] { SetForegroundWindow(a); },
         {{b, WM_ACTIVATE, WA_INACTIVE, la},
          {b, WM_KILLFOCUS, W(a), 0},
          {a, WM_ACTIVATE, WA_ACTIVE, lb},
          {a, WM_SETFOCUS, 0, 0}},
         a,
         a},
        {"the desktop takes the keyboard: A deactivated towards nobody",
         [&] { input::FocusChanged(a, false); },
         {{a, WM_ACTIVATE, WA_INACTIVE, 0}, {a, WM_KILLFOCUS, 0, 0}},
         HWND(),
         HWND()},
        {"the desktop gives it to B",
         [&] { input::FocusChanged(b, true); },
         {{b, WM_ACTIVATE, WA_ACTIVE, 0}, {b, WM_SETFOCUS, 0, 0}},
         b,
         b},
        {"SetFocus(A) activates A",
         [&] { SetFocus(a); },
         {{b, WM_ACTIVATE, WA_INACTIVE, la},
          {b, WM_KILLFOCUS, W(a), 0},
          {a, WM_ACTIVATE, WA_ACTIVE, lb},
          {a, WM_SETFOCUS, 0, 0}},
         a,
         a},
        {"SetFocus(0): nobody has the focus, A stays active",
         [&] { SetFocus(HWND()); },
         {{a, WM_KILLFOCUS, 0, 0}},
         a,
         HWND()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing the log first means each step is judged on its own messages only.
        Log().clear();
        step.act();
        EXPECT_EQ(FocusLog(), step.expected);
        EXPECT_EQ(GetActiveWindow(), step.active);
        EXPECT_EQ(GetForegroundWindow(), step.active);
        EXPECT_EQ(GetFocus(), step.focus);
    }
}

// Every key is posted to the top-level window a; the case decides which window the layer delivers
// it to.
TEST_F(Activation, KeysGoToTheFocusWindowElseToTheActiveOne) {
    ShowWindow(a, SW_SHOW);
    const HWND child = MakeChild(a, 1, 0, 0, 10, 10);
    Drain();
    struct Case {
        const char* what;
        HWND focus;
        HWND receiver;
    };
    const Case cases[] = {
        {"the child has the focus", child, child},
        {"the top-level window has it", a, a},
        {"nobody has it", HWND(), a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case SetFocus(HWND()) clears the focus while a stays active, so the keys
        // fall back to the active window.
        SetFocus(c.focus);
        input::Key(a, 'K', true);
        input::Key(a, 'K', false);
        // Drain hands back the queued messages. Only key messages are checked, so the order of the
        // other messages does not matter.
        const std::vector<MSG> taken = Drain();
        std::vector<UINT> messages;
        for (const MSG& m : taken) {
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) {
                EXPECT_EQ(m.hwnd, c.receiver);
                messages.push_back(m.message);
            }
        }
        EXPECT_EQ(messages, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    }
}

// SetFocus answers the window that had the focus before. Focusing b, another top-level window,
// also activates it. Clearing the focus answers b but leaves b active.
TEST_F(Activation, SetFocusAnswersTheWindowThatHadIt) {
    ShowWindow(a, SW_SHOW);
    const HWND child = MakeChild(a, 1, 0, 0, 10, 10);
    EXPECT_EQ(SetFocus(child), a);
    EXPECT_EQ(SetFocus(b), child);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(SetFocus(HWND()), b);
    // Not a window: refused, nothing changes.
    EXPECT_EQ(SetFocus(HWND(0x7FFFFFF0u)), HWND());
    EXPECT_EQ(GetActiveWindow(), b);
}

// A window procedure that keeps WM_ACTIVATE from the default processing, as
// the classic skeleton does.
LRESULT SwallowsActivate(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_ACTIVATE) {
        Log().push_back({w, m, wp, lp});
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

// The window is created visible, so it becomes active. Because its WM_ACTIVATE never reaches
// DefWindowProcA, nothing gives it the focus, yet the key still reaches it as the active window.
TEST_F(Activation, AWindowThatSwallowsItsActivationStillGetsTheKeys) {
    WNDCLASSA wc;
    wc.lpfnWndProc = SwallowsActivate;
    wc.lpszClassName = "Swallower";
    ASSERT_TRUE(RegisterClassA(&wc));
    const HWND w = CreateWindowExA(0, "Swallower", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, {}, {},
                                   {}, nullptr);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), HWND());
    input::Key(w, VK_ESCAPE, true);
    bool reached = false;
    for (const MSG& m : Drain()) reached |= m.hwnd == w && m.message == WM_KEYDOWN;
    EXPECT_TRUE(reached);
    DestroyWindow(w);
    // Unregistering succeeds here because the only window of the class has already been destroyed.
    EXPECT_TRUE(UnregisterClassA("Swallower", nullptr));
}

TEST_F(Activation, MinimizingDeactivatesAndRestoringActivatesAgain) {
    ShowWindow(a, SW_SHOW);
    Drain();
    // The client size is taken while the window is shown, so the WM_SIZE on restore can be
    // compared against it.
    RECT client;
    GetClientRect(a, &client);
    struct Step {
        const char* what;
        bool minimized;
        std::vector<Seen> expected;
        HWND active;
    };
    // Restoring sends only WM_SIZE with the earlier client size and activates nothing, so the
    // active window stays null.
    const std::vector<Step> steps = {
        {"minimized",
         true,
         {{a, WM_SIZE, SIZE_MINIMIZED, 0},
          {a, WM_ACTIVATE, WA_INACTIVE | kMinimized, 0},
          {a, WM_KILLFOCUS, 0, 0}},
         HWND()},
        {"restored",
         false,
         {{a, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom)}},
         HWND()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Log().clear();
        // This plays the desktop minimizing or restoring the window, as input::FocusChanged plays
        // it moving the keyboard.
        input::Minimized(a, step.minimized);
        std::vector<Seen> seen;
        for (const Logged& l : Log()) {
            if (l.message == WM_SIZE || l.message == WM_ACTIVATE || l.message == WM_KILLFOCUS ||
                l.message == WM_SETFOCUS)
                seen.push_back({l.window, l.message, l.wParam, l.lParam});
        }
        EXPECT_EQ(seen, step.expected);
        EXPECT_EQ(IsIconic(a), step.minimized ? TRUE : FALSE);
        EXPECT_EQ(GetActiveWindow(), step.active);
    }
    // Activated while still minimized (the desktop may say so first): told
    // so, without the focus; told again, and focused, once restored.
    input::Minimized(a, true);
    Log().clear();
    input::FocusChanged(a, true);
    EXPECT_EQ(FocusLog(), (std::vector<Seen>{{a, WM_ACTIVATE, WA_ACTIVE | kMinimized, 0}}));
    Log().clear();
    input::Minimized(a, false);
    EXPECT_EQ(FocusLog(),
              (std::vector<Seen>{{a, WM_ACTIVATE, WA_ACTIVE, 0}, {a, WM_SETFOCUS, 0, 0}}));
    EXPECT_EQ(GetFocus(), a);
}

// With the focus in the child, destruction first deactivates the parent, then takes the focus from
// the child. After that, WM_DESTROY reaches the child before its parent.
TEST_F(Activation, DestroyingTheActiveWindowDeactivatesItFirst) {
    ShowWindow(a, SW_SHOW);
    const HWND child = MakeChild(a, 1, 0, 0, 10, 10);
    SetFocus(child);
    Log().clear();
    DestroyWindow(a);
    std::vector<Seen> seen;
    for (const Logged& l : Log()) {
        if (l.message == WM_ACTIVATE || l.message == WM_KILLFOCUS || l.message == WM_DESTROY)
            seen.push_back({l.window, l.message, l.wParam, l.lParam});
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{a, WM_ACTIVATE, WA_INACTIVE, 0},
                                       {child, WM_KILLFOCUS, 0, 0},
                                       {child, WM_DESTROY, 0, 0},
                                       {a, WM_DESTROY, 0, 0}}));
    EXPECT_EQ(GetActiveWindow(), HWND());
    EXPECT_EQ(GetFocus(), HWND());
}

// Showing, hiding and showing again must report size and place only on the first show. Later shows
// send WM_SHOWWINDOW alone.
TEST_F(Activation, AWindowHearsItsSizeAndPlaceWhenFirstShown) {
    const HWND framed = MakeTop(WS_POPUP | WS_CAPTION, 10, 20, 200, 100);
    const HWND child = MakeChild(framed, 1, 5, 6, 30, 40);
    Log().clear();
    ShowWindow(framed, SW_SHOW);
    ShowWindow(framed, SW_HIDE);
    ShowWindow(framed, SW_SHOW);
    std::vector<Seen> seen;
    for (const Logged& l : Log()) {
        if (l.message == WM_SIZE || l.message == WM_MOVE || l.message == WM_SHOWWINDOW)
            seen.push_back({l.window, l.message, l.wParam, l.lParam});
    }
    // The client area of a 200 x 100 captioned window at 10, 20 (the
    // layer's own frame, no manager offscreen), once only; the child was
    // shown at its creation.
    RECT client;
    GetClientRect(framed, &client);
    POINT origin{0, 0};
    ClientToScreen(framed, &origin);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {framed, WM_SHOWWINDOW, TRUE, 0},
                        {framed, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom)},
                        {framed, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y)},
                        {framed, WM_SHOWWINDOW, FALSE, 0},
                        {framed, WM_SHOWWINDOW, TRUE, 0},
                    }));
    // A 200 x 100 window with a caption loses 3 + 3 pixels across and 19 + 3 down to its frame,
    // leaving 194 x 78.
    EXPECT_EQ(client.right, 194);
    EXPECT_EQ(client.bottom, 78);
    (void)child;
    DestroyWindow(framed);
}

// The display count starts at 0 here. FALSE twice gives -1 and -2, TRUE three times gives -1, 0
// and 1, and FALSE again ends at 0, as the test found it.
TEST(CursorCount, ShowCursorCountsUpAndDown) {
    const std::pair<BOOL, int> steps[] = {
        {FALSE, -1}, {FALSE, -2}, {TRUE, -1}, {TRUE, 0}, {TRUE, 1}, {FALSE, 0},
    };
    for (const auto& [show, count] : steps) EXPECT_EQ(ShowCursor(show), count);
}

}  // namespace
