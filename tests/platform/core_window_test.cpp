// Windows: the frame geometry, creation and destruction order, properties,
// classes and the status bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/types.h"
#include "platform/core/input.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Log;
using ziru::test::LoggedOf;
using ziru::test::MakeChild;
using ziru::test::MakeTop;

struct GeometryCase {
    const char* name;
    DWORD style;
    int x, y, width, height;
    RECT window;
    int clientWidth, clientHeight;
};

TEST(CoreWindow, GeometryFollowsTheFrameModel) {
    const GeometryCase cases[] = {
        {"captioned demo window",
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         CW_USEDEFAULT,
         CW_USEDEFAULT,
         800,
         600,
         {0, 0, 800, 600},
         794,
         578},
        {"thin border covering the screen",
         WS_POPUP | WS_BORDER,
         CW_USEDEFAULT,
         CW_USEDEFAULT,
         1024,
         768,
         {0, 0, 1024, 768},
         1022,
         766},
        {"bare pop-up placed", WS_POPUP, 10, 20, 100, 50, {10, 20, 110, 70}, 100, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND w = MakeTop(c.style, c.x, c.y, c.width, c.height);
        ASSERT_TRUE(w);
        RECT r;
        ASSERT_TRUE(GetWindowRect(w, &r));
        EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom),
                  std::tie(c.window.left, c.window.top, c.window.right, c.window.bottom));
        ASSERT_TRUE(GetClientRect(w, &r));
        EXPECT_EQ(r.right, c.clientWidth);
        EXPECT_EQ(r.bottom, c.clientHeight);
        DestroyWindow(w);
    }
}

TEST(CoreWindow, ChildRectIsRelativeToTheParentClientArea) {
    const HWND top = MakeTop(WS_POPUP | WS_CAPTION, 100, 50, 400, 300);
    const HWND child = MakeChild(top, 7, 10, 20, 30, 40);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 100 + 3 + 10);
    EXPECT_EQ(r.top, 50 + 19 + 20);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    MoveWindow(child, 5, 6, 70, 80, FALSE);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 100 + 3 + 5);
    EXPECT_EQ(r.bottom - r.top, 80);
    DestroyWindow(top);
}

TEST(CoreWindow, CreateSendsWmCreateInsideTheCall) {
    Log().clear();
    const HWND w = MakeTop(WS_POPUP, 0, 0, 10, 10);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().window, w);
    EXPECT_EQ(Log().front().message, WM_CREATE);
    DestroyWindow(w);
}

TEST(CoreWindow, DestroyReachesChildrenFirstAndOnlyOnce) {
    const HWND top = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    const HWND a = MakeChild(top, 1, 0, 0, 10, 10);
    const HWND b = MakeChild(a, 2, 0, 0, 5, 5);
    PostMessageA(b, WM_USER, 0, 0);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(top));
    const std::vector<std::pair<HWND, UINT>> expected = {
        {b, WM_DESTROY}, {a, WM_DESTROY}, {top, WM_DESTROY}};
    EXPECT_EQ(LoggedOf({WM_DESTROY}), expected);
    EXPECT_FALSE(IsWindow(top) || IsWindow(a) || IsWindow(b));
    // A second destroy is a harmless failure; the dead child's message is gone.
    EXPECT_FALSE(DestroyWindow(top));
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) EXPECT_NE(msg.hwnd, b);
}

TEST(CoreWindow, ChildWithoutParentAndUnknownClassFail) {
    EXPECT_FALSE(CreateWindowExA(0, ziru::test::RecorderClass(), "", WS_CHILD, 0, 0, 1, 1, HWND(),
                                 HMENU(), HINSTANCE(), nullptr));
    EXPECT_FALSE(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(),
                                 HINSTANCE(), nullptr));
}

TEST(CoreWindow, ClassesRegisterOnceAndAreFoundByName) {
    WNDCLASSA wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "OnceOnly";
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    WNDCLASSEXA info;
    ASSERT_TRUE(GetClassInfoExA(HINSTANCE(), "onceonly", &info));
    EXPECT_STREQ(info.lpszClassName, "OnceOnly");
    EXPECT_EQ(info.lpfnWndProc, DefWindowProcA);
    EXPECT_FALSE(GetClassInfoExA(HINSTANCE(), "Unknown", &info));
}

TEST(CoreWindow, PropertiesAreKeptPerWindow) {
    const HWND a = MakeTop(WS_POPUP, 0, 0, 1, 1);
    const HWND b = MakeTop(WS_POPUP, 0, 0, 1, 1);
    SetPropA(a, "NAME", 42);
    EXPECT_EQ(GetPropA(a, "NAME"), 42u);
    EXPECT_EQ(GetPropA(b, "NAME"), 0u);
    EXPECT_EQ(RemovePropA(a, "NAME"), 42u);
    EXPECT_EQ(GetPropA(a, "NAME"), 0u);
    DestroyWindow(a);
    DestroyWindow(b);
    EXPECT_EQ(GetPropA(a, "NAME"), 0u);
}

TEST(CoreWindow, StatusBarSitsAtTheBottomAndKeepsItsParts) {
    const HWND top = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 800, 600);
    const HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Percorso file", top, 30482);
    ASSERT_TRUE(bar);
    EXPECT_EQ(GetDlgCtrlID(bar), 30482);
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.bottom, 600 - 3);
    EXPECT_EQ(r.right - r.left, 794);
    int edges[3] = {100, 200, -1};
    EXPECT_TRUE(SendMessageA(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    int out[4] = {};
    EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(out)), 3);
    EXPECT_EQ(out[1], 200);
    EXPECT_FALSE(SendMessageA(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges)));
    char text[64] = {};
    SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Percorso file");
    EXPECT_FALSE(CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "x", HWND(), 1));
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(bar));
}

TEST(CoreWindow, ScreenSizeComesFromTheDesktopMode) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_TRUE(GetModuleHandleA(nullptr));
}

TEST(CoreWindow, TheStartupShowCommandShowsAWindow) {
    const HWND w = MakeTop(WS_POPUP, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(w));
    ShowWindow(w, StartupShowCommand());
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetForegroundWindow(), w);
    DestroyWindow(w);
}

// The screen changes size (as a backend reports a RandR change): the
// caption-less window that covered it covers the new screen and hears its
// new client size first, then every top-level window hears of the change;
// the framed window keeps its rectangle, and the child has the news posted.
TEST(CoreWindow, AWindowCoveringTheScreenKeepsCoveringItWhenItChanges) {
    const HWND full = MakeTop(WS_POPUP | WS_BORDER, 0, 0, 1024, 768);
    const HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", full, 7);
    ziru::test::SizeForwardedTo() = {status};
    const HWND framed = MakeTop(WS_POPUP | WS_CAPTION, 10, 10, 300, 200);
    const HWND child = MakeChild(framed, 3, 0, 0, 50, 50);
    ziru::test::Drain();
    struct Step {
        int width, height, bits;
    } steps[] = {{800, 600, 16}, {1280, 1024, 32}, {1024, 768, 32}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.width);
        Log().clear();
        input::DisplayChanged(step.width, step.height, step.bits);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), step.width);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), step.height);
        RECT r;
        GetWindowRect(full, &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, step.width);
        EXPECT_EQ(r.bottom, step.height);
        GetWindowRect(framed, &r);
        EXPECT_EQ(r.right - r.left, 300);
        // The status bar, told by its parent, keeps to the bottom of the
        // new client area.
        RECT bar;
        GetWindowRect(status, &bar);
        EXPECT_EQ(bar.left, 1);
        EXPECT_EQ(bar.right, step.width - 1);
        EXPECT_EQ(bar.bottom, step.height - 1);
        // WM_SIZE carries the client area inside the thin border.
        const auto heard = LoggedOf({WM_SIZE, WM_DISPLAYCHANGE});
        const std::vector<std::pair<HWND, UINT>> expected = {
            {full, WM_SIZE}, {full, WM_DISPLAYCHANGE}, {framed, WM_DISPLAYCHANGE}};
        EXPECT_EQ(heard, expected);
        for (const auto& l : Log()) {
            if (l.message == WM_SIZE) {
                EXPECT_EQ(l.wParam, SIZE_RESTORED);
                EXPECT_EQ(l.lParam, MAKELPARAM(step.width - 2, step.height - 2));
            }
            if (l.message == WM_DISPLAYCHANGE) {
                EXPECT_EQ(l.wParam, step.bits);
                EXPECT_EQ(l.lParam, MAKELPARAM(step.width, step.height));
            }
        }
        // The child's copy waits in the queue.
        bool posted = false;
        for (const MSG& m : ziru::test::Drain())
            posted = posted || (m.hwnd == child && m.message == WM_DISPLAYCHANGE &&
                                m.lParam == MAKELPARAM(step.width, step.height));
        EXPECT_TRUE(posted);
    }
    DestroyWindow(framed);
    DestroyWindow(full);
    ziru::test::SizeForwardedTo().clear();
}

// The window manager puts the window elsewhere, with another size (a tiling
// manager's tile), then back where it was asked for: each time the window
// takes that place with its frame and menu bar around the client area,
// hears its new client size once, and its status bar (to which the
// procedure forwards it) keeps to the bottom edge, as wide as the client
// area. The same place again changes nothing.
TEST(CoreWindow, AWindowTakesThePlaceTheManagerGivesIt) {
    const HWND w = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 800, 600);
    const HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&File");
    SetMenu(w, menu);
    const HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", w, 2);
    ziru::test::SizeForwardedTo() = {status};
    ziru::test::Drain();
    RECT client;
    GetClientRect(w, &client);
    // The menu bar: what the frame leaves above the client area.
    const int bar = 578 - client.bottom;
    ASSERT_GT(bar, 0);
    struct Case {
        const char* what;
        RECT area;   // the native area: the client area with the menu bar
        RECT outer;  // what GetWindowRect says then
    } cases[] = {
        {"a tile of the whole screen", {3, 19, 1277, 1021}, {0, 0, 1280, 1024}},
        {"the right half", {643, 19, 1277, 1021}, {640, 0, 1280, 1024}},
        {"back where it was asked for", {3, 19, 797, 597}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().clear();
        input::NativeAreaChanged(w, c.area);
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, c.outer.left);
        EXPECT_EQ(r.top, c.outer.top);
        EXPECT_EQ(r.right, c.outer.right);
        EXPECT_EQ(r.bottom, c.outer.bottom);
        const int width = c.area.right - c.area.left;
        const int height = c.area.bottom - c.area.top - bar;
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, width);
        EXPECT_EQ(r.bottom, height);
        ASSERT_EQ(LoggedOf({WM_SIZE}).size(), 1u);
        for (const auto& l : Log()) {
            if (l.message == WM_SIZE) {
                EXPECT_EQ(l.lParam, MAKELPARAM(width, height));
            }
        }
        RECT s;
        GetWindowRect(status, &s);
        POINT bottomRight{width, height};
        ClientToScreen(w, &bottomRight);
        EXPECT_EQ(s.right, bottomRight.x);
        EXPECT_EQ(s.bottom, bottomRight.y);
        Log().clear();
        input::NativeAreaChanged(w, c.area);
        EXPECT_TRUE(LoggedOf({WM_SIZE}).empty()) << "the same place again";
    }
    DestroyWindow(w);
    DestroyMenu(menu);
    ziru::test::SizeForwardedTo().clear();
}

// A subclassing procedure: answers WM_USER + 1 itself and passes the rest
// to the procedure it replaced.
WNDPROC& Replaced() {
    static WNDPROC replaced;
    return replaced;
}

LRESULT Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER + 1) return 42;
    return CallWindowProcA(Replaced(), w, m, wp, lp);
}

// A program takes over a window's procedure and hands on what it does not
// answer; the window keeps a value of the program's own. Unknown windows and
// indexes, and a null procedure, change nothing and answer 0.
TEST(CoreWindow, AProgramSubclassesAWindowAndKeepsAValueInIt) {
    const HWND w = MakeTop(WS_POPUP, 0, 0, 100, 100);
    const LONG_PTR recording = GetWindowLongPtrA(w, GWLP_WNDPROC);
    ASSERT_NE(recording, 0);
    Replaced() = reinterpret_cast<WNDPROC>(recording);
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)), recording);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));
    Log().clear();
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 42);
    EXPECT_TRUE(Log().empty()) << "answered by the new procedure alone";
    PostMessageA(w, WM_USER + 2, 7, 0);
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    ASSERT_EQ(LoggedOf({WM_USER + 2}).size(), 1u) << "passed on to the one it replaced";

    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 5678), 1234);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 5678);
    EXPECT_EQ(SetWindowLongPtrA(w, 12345, 1), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, 12345), 0);
    EXPECT_EQ(SetWindowLongPtrA(HWND(0xBAD), GWLP_USERDATA, 1), 0);
    EXPECT_EQ(GetWindowLongPtrA(HWND(0xBAD), GWLP_USERDATA), 0);
    EXPECT_EQ(CallWindowProcA(nullptr, w, WM_USER + 1, 0, 0), 0);
    DestroyWindow(w);
}

}  // namespace
