// The message queue: order of posted messages, WM_QUIT and WM_PAINT, peeking
// without removal, sending, translation and the default procedure.
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::Log;
using ziru::test::LoggedOf;
using ziru::test::MakeTop;

class Queue : public ::testing::Test {
  protected:
    void SetUp() override {
        window = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        // Drain validates any waiting paint, and the log is cleared after it, so a test sees only
        // the messages it causes itself.
        Drain();
        Log().clear();
    }
    void TearDown() override {
        // Draining after the destroy keeps messages of the dead window out of the next test's
        // queue.
        DestroyWindow(window);
        Drain();
    }
    HWND window;
};

// The paint is requested and the quit posted before the two user messages. Yet the user messages
// come out first, then WM_QUIT, and WM_PAINT only once nothing else waits.
TEST_F(Queue, PostedMessagesComeInOrderThenQuitThenPaint) {
    InvalidateRect(window, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessageA(window, WM_USER + 1, 1, 0);
    PostMessageA(window, WM_USER + 2, 2, 0);
    MSG msg;
    // PM_NOREMOVE leaves WM_USER + 1 in place, so the GetMessageA below takes the same message.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // GetMessageA answers FALSE for WM_QUIT and carries the exit code 3 in wParam.
    EXPECT_FALSE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    // Paint stays until the window validates itself.
    for (int i = 0; i < 2; ++i) {
        // Removing a WM_PAINT does not validate the window, so the same paint is taken again on
        // the second pass.
        ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_PAINT);
    }
    DispatchMessageA(&msg);  // the default procedure validates
    EXPECT_FALSE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
}

// SendMessageA runs the procedure before it returns, so the log grows at once. A posted message is
// logged only after it is taken and dispatched.
TEST_F(Queue, SendIsSynchronousAndPostIsNot) {
    SendMessageA(window, WM_USER, 5, 6);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].wParam, 5);
    PostMessageA(window, WM_USER, 7, 8);
    EXPECT_EQ(Log().size(), 1u);
    MSG msg;
    GetMessageA(&msg, HWND(), 0, 0);
    DispatchMessageA(&msg);
    EXPECT_EQ(Log().back().lParam, 8);
}

// With nothing invalid, UpdateWindow sends no paint. Once the window is invalidated it sends one
// directly, and afterwards no WM_PAINT waits in the queue.
TEST_F(Queue, UpdateWindowPaintsAtOnceOnlyWhenInvalid) {
    UpdateWindow(window);
    EXPECT_TRUE(LoggedOf({WM_PAINT}).empty());
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(LoggedOf({WM_PAINT}).size(), 1u);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE));
}

// Each of the three close requests must end with the window gone, once the loop translates and
// dispatches its messages.
TEST_F(Queue, CloseAndAltF4DestroyThroughTheDefaultProcedure) {
    struct Case {
        const char* name;
        void (*act)(HWND);
    };
    const Case cases[] = {
        {"WM_CLOSE", [](HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }},
        {"close box", [](HWND w) { input::CloseRequested(w); }},
        {"Alt+F4",
         [](HWND w) {
             input::Key(w, static_cast<UINT>(VK_MENU), true);
             input::Key(w, static_cast<UINT>(VK_F4), true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND w = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
        c.act(w);
        MSG msg;
        // The IsWindow check stops the loop as soon as the window is destroyed; whatever is left
        // over goes to the Drain below.
        while (IsWindow(w) && PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        EXPECT_FALSE(IsWindow(w));
        // Alt is released after every case because only the Alt+F4 case pressed it. Otherwise the
        // next case and later tests would start with Alt held.
        input::Key(w, static_cast<UINT>(VK_MENU), false);
        Drain();
    }
}

TEST_F(Queue, KeysBecomeKeyAndCharacterMessages) {
    input::Key(window, 'A', true);
    input::Key(window, 'A', false);
    input::Key(window, static_cast<UINT>(VK_MENU), true);
    input::Key(window, 'X', true);
    input::Key(window, 'X', false);
    input::Key(window, static_cast<UINT>(VK_MENU), false);
    std::vector<std::pair<UINT, WPARAM>> got;
    MSG msg;
    // TranslateMessage adds the character message right behind its key-down, so the next peek
    // takes it. Without Shift, 'A' gives 'a'; while Alt is down, the keys become WM_SYS messages.
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        got.emplace_back(msg.message, msg.wParam);
    }
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 'A'},    {WM_CHAR, 'a'},    {WM_KEYUP, 'A'},    {WM_SYSKEYDOWN, VK_MENU},
        {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}, {WM_SYSKEYUP, 'X'}, {WM_SYSKEYUP, VK_MENU}};
    EXPECT_EQ(got, expected);
}

}  // namespace

namespace {

TEST_F(Queue, ARightClickAsksTheWindowAndThenItsParentForAContextMenu) {
    // A captioned window at (0, 0): its client area starts at (3, 19).
    const HWND top = MakeTop(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 200);
    const HWND child = ziru::test::MakeChild(top, 7, 10, 10, 50, 50);
    Drain();
    Log().clear();
    // wParam names the clicked child, and lParam holds screen coordinates. The client origin (3,
    // 19), plus the child's offset (10, 10), plus the point (5, 6) gives (18, 35).
    SendMessageA(child, WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    std::vector<std::pair<HWND, UINT>> menus;
    for (const auto& l : Log()) {
        if (l.message == WM_CONTEXTMENU) {
            menus.emplace_back(l.window, l.message);
            EXPECT_EQ(l.wParam, static_cast<WPARAM>(child.value));
            EXPECT_EQ(GET_X_LPARAM(l.lParam), 3 + 10 + 5);
            EXPECT_EQ(GET_Y_LPARAM(l.lParam), 19 + 10 + 6);
        }
    }
    // The child is asked first, then its parent.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].first, child);
    EXPECT_EQ(menus[1].first, top);
    DestroyWindow(top);
}

}  // namespace

namespace {

TEST_F(Queue, WaitMessageReturnsOnceSomethingWaits) {
    struct Case {
        const char* what;
        void (*make)(HWND window);
        UINT taken;
    };
    const Case cases[] = {
        {"a posted message", [](HWND w) { PostMessageA(w, WM_USER + 5, 0, 0); }, WM_USER + 5},
        {"input", [](HWND w) { input::Key(w, 'Q', true); }, WM_KEYDOWN},
        {"the quit request", [](HWND) { PostQuitMessage(0); }, WM_QUIT},
        {"a window to paint", [](HWND w) { InvalidateRect(w, nullptr, FALSE); }, WM_PAINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Draining before each case keeps the previous case's leftovers from satisfying
        // WaitMessage.
        Drain();
        c.make(window);
        EXPECT_TRUE(WaitMessage());
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, c.taken);
        // The paint case validates the window, or its WM_PAINT would wait into the next case.
        if (msg.message == WM_PAINT) ValidateRect(window, nullptr);
    }
}

TEST(Clocks, EveryClockCountsTheTimeThatPassed) {
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // A frequency of one billion counts per second makes each count one nanosecond.
    EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
    LARGE_INTEGER before;
    LARGE_INTEGER after;
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    const DWORD ticks = GetTickCount();
    const DWORD timer = timeGetTime();
    Sleep(30);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    // At least the time slept, whatever else the machine did meanwhile.
    EXPECT_GE(after.QuadPart - before.QuadPart, 30 * frequency.QuadPart / 1000);
    EXPECT_GE(GetTickCount() - ticks, 30u);
    EXPECT_GE(timeGetTime() - timer, 30u);
    // The two halves are the count's.
    EXPECT_EQ((static_cast<LONGLONG>(after.HighPart) << 32) | after.LowPart, after.QuadPart);
    // Both calls fail when given a null pointer.
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

}  // namespace
