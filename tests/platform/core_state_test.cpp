// The window manager's state: classes come and go, cursors read from files
// are freed, and a test's reset brings every subsystem back to its start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/core/testing.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::MakeTop;

LRESULT Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

ATOM Register(const char* name) {
    WNDCLASSA wc;
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

HWND Make(const char* className) {
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                           nullptr);
}

TEST(Classes, ARegisteredClassCanBeUnregisteredAndRegisteredAgain) {
    const ATOM first = Register("Phoenix");
    ASSERT_NE(first, 0);
    EXPECT_EQ(Register("PHOENIX"), 0) << "registered twice";

    // Not while a window of it lives.
    const HWND w = Make("Phoenix");
    ASSERT_TRUE(w);
    EXPECT_FALSE(UnregisterClassA("Phoenix", HINSTANCE()));
    DestroyWindow(w);

    EXPECT_TRUE(UnregisterClassA("phoenix", HINSTANCE()));
    WNDCLASSEXA info;
    EXPECT_FALSE(GetClassInfoExA(HINSTANCE(), "Phoenix", &info));
    EXPECT_FALSE(Make("Phoenix")) << "a window of a class that is gone";
    EXPECT_FALSE(UnregisterClassA("Phoenix", HINSTANCE())) << "unregistered twice";

    const ATOM again = Register("Phoenix");
    ASSERT_NE(again, 0);
    const HWND w2 = Make("Phoenix");
    EXPECT_TRUE(w2);
    DestroyWindow(w2);
    // By atom, as MAKEINTATOM passes it.
    const char* byAtom = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(again));
    EXPECT_TRUE(UnregisterClassA(byAtom, HINSTANCE()));
    EXPECT_FALSE(UnregisterClassA(nullptr, HINSTANCE()));
}

TEST(Classes, ManyClassesComeAndGoWithoutRunningOutOfAtoms) {
    // More registrations than there are class atoms.
    for (int i = 0; i < 20000; ++i) {
        const std::string name = "Passing" + std::to_string(i % 3);
        ASSERT_NE(Register(name.c_str()), 0) << i;
        ASSERT_TRUE(UnregisterClassA(name.c_str(), HINSTANCE())) << i;
    }
}

// A 2 x 2 cursor file: one 32-bit image, opaque, hotspot (0, 0).
std::vector<std::uint8_t> TinyCursor() {
    std::vector<std::uint8_t> b(6 + 16 + 40 + 2 * 2 * 4 + 2 * 4, 0);
    b[2] = 2;  // type: cursor
    b[4] = 1;  // one image
    b[6] = 2;
    b[7] = 2;
    const std::uint32_t size = static_cast<std::uint32_t>(b.size() - 22);
    for (int i = 0; i < 4; ++i) b[6 + 8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    b[6 + 12] = 22;
    b[22] = 40;
    b[22 + 4] = 2;
    b[22 + 8] = 4;  // doubled height: colour rows, then the mask
    b[22 + 12] = 1;
    b[22 + 14] = 32;
    for (int i = 0; i < 16; ++i) b[62 + i] = 0xFF;
    return b;
}

TEST(Cursors, CursorsFromFilesAreFreedAndStandardOnesStay) {
    const std::string path = ::testing::TempDir() + "core_state_test.cur";
    const std::vector<std::uint8_t> bytes = TinyCursor();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    const std::size_t handles = detail::LiveHandleCount();
    for (int i = 0; i < 1000; ++i) {
        const HCURSOR cursor = LoadCursorFromFileA(path.c_str());
        ASSERT_TRUE(cursor) << i;
        ASSERT_TRUE(DestroyCursor(cursor)) << i;
        ASSERT_FALSE(DestroyCursor(cursor)) << i;
    }
    EXPECT_EQ(detail::LiveHandleCount(), handles);

    // The shared arrow and the cursor on show are not destroyed.
    const HCURSOR arrow = LoadCursorA(HINSTANCE(), IDC_ARROW);
    EXPECT_FALSE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursorA(HINSTANCE(), IDC_ARROW), arrow);
    const HCURSOR shown = LoadCursorFromFileA(path.c_str());
    SetCursor(shown);
    EXPECT_FALSE(DestroyCursor(shown));
    SetCursor(arrow);
    EXPECT_TRUE(DestroyCursor(shown));
    std::remove(path.c_str());
}

// Something of everything: a class, windows with a child and a status bar,
// a menu bar and a loose menu, capture and focus, queued messages and a
// quit, GDI objects and a memory context, a shaped child, a global block,
// a fault set, a screen that changed size, a message box's responder and
// loop hook.
struct Everything {
    HWND top;
    HMENU bar;
};

Everything MakeEverything() {
    Everything made;
    EXPECT_NE(Register("Resettable"), 0);
    made.top = Make("Resettable");
    ShowWindow(made.top, SW_SHOW);
    const HWND child = ziru::test::MakeChild(made.top, 1, 0, 0, 5, 5);
    CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "state", made.top, 2);
    made.bar = CreateMenu();
    AppendMenuA(made.bar, MF_STRING, 1, "&One");
    SetMenu(made.top, made.bar);
    CreatePopupMenu();
    SetCapture(child);
    PostMessageA(made.top, WM_USER, 1, 2);
    PostQuitMessage(5);
    input::Key(made.top, 'A', true);
    CreateRectRgn(0, 0, 4, 4);
    CreateCompatibleDC(HDC());
    SetWindowRgn(child, CreateRectRgn(0, 0, 2, 2), FALSE);
    GlobalAlloc(GHND, 16);
    detail::FailAfter(detail::GdiFault::CreateCompatibleDC, 0);
    input::DisplayChanged(640, 480, 32);
    SetMessageBoxResponder([](const MessageBoxCall&) { return IDYES; });
    SetMessageBoxLoopHook([](HWND) {});
    return made;
}

void ResetAll() {
    detail::ResetCoreForTest();
    detail::ResetGdiForTest();
}

TEST(Reset, EverySubsystemGoesBackToItsStart) {
    // A first round makes the stock objects that stay for good.
    MakeEverything();
    ResetAll();
    const std::size_t handles = detail::LiveHandleCount();

    const Everything made = MakeEverything();
    const HWND top = made.top;
    const HMENU bar = made.bar;
    ResetAll();

    EXPECT_EQ(detail::WindowCount(), 0u);
    EXPECT_EQ(detail::MenuCount(), 0u);
    EXPECT_EQ(detail::GdiObjectCount(), 0u);
    EXPECT_EQ(detail::GlobalBlockCount(), 0u);
    EXPECT_EQ(detail::LiveHandleCount(), handles);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(GetForegroundWindow());
    int screenWidth = 0;
    int screenHeight = 0;
    ASSERT_TRUE(backend::Get().screenSize(&screenWidth, &screenHeight));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screenWidth) << "the backend's screen again";
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) << msg.message;
    WNDCLASSEXA info;
    EXPECT_FALSE(GetClassInfoExA(HINSTANCE(), "Resettable", &info));
    EXPECT_NE(Register("Resettable"), 0);
    EXPECT_FALSE(MessageBoxLoopHookSet());
    EXPECT_EQ(MessageBoxA(HWND(), "reset", "state", MB_YESNO), 0)
        << "no responder: the box cannot be shown here";
    const HDC dc = CreateCompatibleDC(HDC());
    EXPECT_TRUE(dc) << "the fault went with the reset";
    DeleteDC(dc);
    // The key went up with the reset: a new press is no repeat.
    const HWND again = Make("Resettable");
    ShowWindow(again, SW_SHOW);
    input::Key(again, 'A', true);
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.lParam & (1 << 30), 0) << "no previous key state";
    detail::ResetCoreForTest();
}

}  // namespace
