// The null backend's own state: native windows placed, shown and focused as
// the core asks, pictures composed in software and kept as the last one
// presented (the status bar's parts, a pop-up while its menu runs), one
// pump a message taken, and every native object freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/null/testing.h"
#include "platform/win.h"
#include "tests/platform/core_menu_support.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::MakeTop;

constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr std::uint32_t kGrey = 0xFFD4D0C8;   // COLOR_BTNFACE and COLOR_MENU
constexpr std::uint32_t kBlack = 0xFF000000;  // what nobody drew

std::uint32_t At(const null::NativeState& s, int x, int y) {
    return s.presented[static_cast<std::size_t>(y) * s.width + x];
}

bool Dark(std::uint32_t c) {
    return ((c >> 16) & 0xFF) < 96 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96;
}

TEST(NullBackend, KeepsWhereAndHowItsWindowsAre) {
    const HWND w = MakeTop(kFramed, 100, 50, 400, 300);
    SetWindowTextA(w, "Citt\xE0");
    // The first pump makes the native window and shows it, as SDL maps a
    // window at the first pump.
    EXPECT_FALSE(null::StateOf(w).ok) << "a native window before it is due";
    Drain();
    null::NativeState s = null::StateOf(w);
    ASSERT_TRUE(s.ok);
    // The client area on the screen, as the core's frame model leaves it.
    EXPECT_EQ(s.x, 103);
    EXPECT_EQ(s.y, 69);
    EXPECT_EQ(s.width, 394);
    EXPECT_EQ(s.height, 278);
    EXPECT_TRUE(s.decorated);
    EXPECT_EQ(s.title, "Citt\xC3\xA0");
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.focused);
    MoveWindow(w, 0, 0, 200, 100, FALSE);
    s = null::StateOf(w);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.width, 194);
    ShowWindow(w, SW_HIDE);
    EXPECT_FALSE(null::StateOf(w).visible);
    DestroyWindow(w);
    EXPECT_FALSE(null::StateOf(w).ok);
}

TEST(NullBackend, FocusMovesToTheWindowShownAtTheNextPump) {
    const HWND a = MakeTop(kFramed, 0, 0, 100, 100);
    Drain();
    const HWND b = MakeTop(kFramed, 0, 0, 100, 100);
    Drain();
    EXPECT_FALSE(null::StateOf(a).focused);
    EXPECT_TRUE(null::StateOf(b).focused);
    EXPECT_EQ(GetForegroundWindow(), b);
    DestroyWindow(b);
    DestroyWindow(a);
}

TEST(NullBackend, TheStatusBarIsInThePresentedPicture) {
    const HWND w = MakeTop(kFramed, 0, 0, 400, 300);
    const HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", w, 1);
    const int edges[] = {120, 250, -1};
    SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    const char* texts[] = {"length 2.5", "sway 0.25", "scale lock on"};
    for (WPARAM i = 0; i < 3; ++i) {
        SendMessageA(status, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(texts[i]));
    }
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const null::NativeState s = null::StateOf(w);
    ASSERT_EQ(s.presented.size(), static_cast<std::size_t>(s.width) * s.height);
    RECT bar;
    GetWindowRect(status, &bar);
    const int top = bar.top - s.y;
    EXPECT_EQ(At(s, 200, top - 5), kBlack) << "above the bar nothing is drawn";
    EXPECT_EQ(At(s, 200, s.height - 2), kGrey);
    std::vector<int> inkByPart(3, 0);
    for (int y = top; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (Dark(At(s, x, y))) ++inkByPart[x < 120 ? 0 : x < 250 ? 1 : 2];
        }
    }
    for (int i = 0; i < 3; ++i) EXPECT_GT(inkByPart[i], 10) << "part " << i;
    DestroyWindow(w);
}

TEST(NullBackend, APopUpIsPresentedOverTheWindowsSurfacesAndGoesWithTheMenu) {
    const HWND w = MakeTop(kFramed, 0, 0, 400, 300);
    const HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "kept", w, 1);
    (void)status;
    Drain();
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const null::NativeState before = null::StateOf(w);
    const HMENU menu = ziru::test::TestPopup();
    POINT at{40, 60};
    ClientToScreen(w, &at);
    null::NativeState during;
    ziru::test::Script script;
    detail::SetFrameHook([&](HWND) {
        if (during.presented.empty()) during = null::StateOf(w);
        script.Next(w);
    });
    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, w, nullptr);
    detail::SetFrameHook(nullptr);
    ASSERT_FALSE(during.presented.empty());
    EXPECT_EQ(At(during, 42, 62), kGrey) << "the pop-up's face";
    EXPECT_EQ(At(during, 300, 100), kBlack);
    // The status bar stays as it was.
    EXPECT_EQ(At(during, 300, during.height - 3), At(before, 300, before.height - 3));
    // Closed: the picture without the menu.
    const null::NativeState after = null::StateOf(w);
    EXPECT_EQ(At(after, 42, 62), kBlack);
    DestroyMenu(menu);
    DestroyWindow(w);
}

TEST(NullBackend, AMessageBoxIsPresentedAsItPaintsItself) {
    // A box answered through its loop hook: its picture is the one it
    // painted in software: the white field above the text, the grey band
    // along the bottom edge.
    null::NativeState shown;
    int turn = 0;
    SetMessageBoxLoopHook([&](HWND box) {
        if (++turn == 5) shown = null::StateOf(box);
        if (turn == 6) input::Key(box, VK_RETURN, true);
    });
    EXPECT_EQ(MessageBoxA(HWND(), "Settare lo schermo intero?  ", "Video!", MB_YESNO), IDYES);
    SetMessageBoxLoopHook(nullptr);
    ASSERT_TRUE(shown.ok);
    ASSERT_EQ(shown.presented.size(), static_cast<std::size_t>(shown.width) * shown.height);
    for (int x = 0; x < shown.width; ++x) {
        ASSERT_EQ(At(shown, x, 2), 0xFFFFFFFFu) << "the white field at " << x;
        ASSERT_EQ(At(shown, x, shown.height - 2), kGrey) << "the band at " << x;
    }
}

TEST(NullBackend, TakingAMessageAFramePumpsOnce) {
    const HWND w = MakeTop(kFramed, 0, 0, 100, 100);
    Drain();
    // The window layer's take: a peek without removal, then GetMessageA.
    const struct {
        const char* what;
        bool posted;
    } cases[] = {{"a message waits", true}, {"none waits", false}};
    for (const auto& c : cases) {
        if (c.posted) PostMessageA(w, WM_USER, 0, 0);
        const std::size_t before = null::PumpCount();
        MSG msg;
        if (PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE)) GetMessageA(&msg, HWND(), 0, 0);
        EXPECT_EQ(null::PumpCount() - before, 1u) << c.what;
    }
    DestroyWindow(w);
}

TEST(NullBackend, ThousandCursorsCreatedAndDestroyedLeaveNoNativeObject) {
    const std::string path = ::testing::TempDir() + "core_null_test.cur";
    // A 1 x 1 cursor: one 32-bit image and its mask.
    std::vector<std::uint8_t> b(6 + 16 + 40 + 4 + 4, 0);
    b[2] = 2;
    b[4] = 1;
    b[6] = 1;
    b[7] = 1;
    b[6 + 8] = static_cast<std::uint8_t>(b.size() - 22);
    b[6 + 12] = 22;
    b[22] = 40;
    b[22 + 4] = 1;
    b[22 + 8] = 2;
    b[22 + 12] = 1;
    b[22 + 14] = 32;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);

    const std::size_t start = backend::Get().liveNativeObjects();
    std::vector<HCURSOR> cursors;
    for (int i = 0; i < 1000; ++i) cursors.push_back(LoadCursorFromFileA(path.c_str()));
    EXPECT_EQ(backend::Get().liveNativeObjects(), start + 1000);
    for (HCURSOR c : cursors) EXPECT_TRUE(DestroyCursor(c));
    EXPECT_EQ(backend::Get().liveNativeObjects(), start);
    std::remove(path.c_str());
}

TEST(NullBackend, TheResetFreesEveryNativeObject) {
    const std::size_t start = backend::Get().liveNativeObjects();
    const HWND w = MakeTop(kFramed, 0, 0, 100, 100);
    Drain();
    LoadCursorA(HINSTANCE(), IDC_HAND);
    EXPECT_EQ(backend::Get().liveNativeObjects(), start + 2);
    detail::ResetCoreForTest();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(backend::Get().liveNativeObjects(), 0u);
}

}  // namespace
