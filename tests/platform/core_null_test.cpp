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

TEST(NullBackend, AWindowCoveringAnEmulatedModeTakesTheWholeDesktop) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    const HWND w = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
    Drain();
    null::NativeState s = null::StateOf(w);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    // The program's own picture of it keeps its size.
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 640);
    DestroyWindow(w);
    ChangeDisplaySettingsA(nullptr, 0);
}

TEST(NullBackend, AdjustWindowRectExTakesTheManagersFrameWhereOneFrames) {
    const RECT frame{2, 24, 2, 4};
    null::SetManagerFrame(&frame);
    struct {
        DWORD style;
        BOOL menu;
    } cases[] = {{WS_OVERLAPPEDWINDOW, FALSE},
                 {WS_OVERLAPPEDWINDOW, TRUE},
                 {WS_POPUP, FALSE},
                 {WS_POPUP | WS_BORDER, FALSE},
                 {WS_POPUP, TRUE}};
    for (const auto& c : cases) {
        RECT r{100, 50, 740, 530};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
        HMENU menu;
        if (c.menu) {
            menu = CreateMenu();
            AppendMenuA(menu, MF_STRING, 1, "&File");
        }
        const HWND w = CreateWindowExA(0, ziru::test::RecorderClass(), "framed",
                                       c.style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, HWND(), menu, HINSTANCE(), nullptr);
        Drain();
        RECT client;
        GetClientRect(w, &client);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(client.right, 640) << c.style << " " << c.menu;
        EXPECT_EQ(client.bottom, 480) << c.style << " " << c.menu;
        EXPECT_EQ(origin.x, 100) << c.style << " " << c.menu;
        EXPECT_EQ(origin.y, 50) << c.style << " " << c.menu;
        DestroyWindow(w);
    }
    null::SetManagerFrame(nullptr);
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

namespace {

TEST(NullBackend, ThePointerHidesOnlyWhileTheDisplayCountIsNegative) {
    const std::pair<BOOL, bool> steps[] = {
        {FALSE, false}, {FALSE, false}, {TRUE, false}, {TRUE, true}, {TRUE, true}, {FALSE, true},
    };
    for (const auto& [show, shown] : steps) {
        ShowCursor(show);
        EXPECT_EQ(null::PointerShown(), shown);
    }
    ShowCursor(FALSE);
    ShowCursor(FALSE);
    EXPECT_FALSE(null::PointerShown());
    // Nothing of it outlives the program's state.
    detail::ResetCoreForTest();
    EXPECT_TRUE(null::PointerShown());
    EXPECT_EQ(ShowCursor(TRUE), 1);
    ShowCursor(FALSE);
}

// A window procedure that swallows the screen saver's commands its class
// name says (the classic skeleton swallows both).
template <bool kSwallowSaver, bool kSwallowPower>
LRESULT SaverProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SYSCOMMAND) {
        ziru::test::Log().push_back({w, m, wp, lp});
        if (kSwallowSaver && wp == SC_SCREENSAVE) return 0;
        if (kSwallowPower && wp == SC_MONITORPOWER) return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

TEST(NullBackend, TheScreenSaverStartsOnlyWhereTheProgramLetsIt) {
    struct Case {
        const char* what;
        WNDPROC proc;
        bool allowed;
    };
    const Case cases[] = {
        {"both commands to the default processing", SaverProc<false, false>, true},
        {"the saver swallowed", SaverProc<true, false>, false},
        {"the display's power swallowed", SaverProc<false, true>, false},
        {"both swallowed", SaverProc<true, true>, false},
    };
    DWORD now = 1000;
    detail::SetInputClock([&] { return now; });
    null::SetScreenSaverTimeout(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WNDCLASSA wc;
        wc.lpfnWndProc = c.proc;
        wc.lpszClassName = "Saver";
        RegisterClassA(&wc);
        const HWND w = CreateWindowExA(0, "Saver", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, {}, {},
                                       {}, nullptr);
        input::Key(w, 'A', false);
        Drain();
        ziru::test::Log().clear();
        // A second short of the saver's time: nobody is asked.
        now += 59'000;
        Drain();
        EXPECT_TRUE(ziru::test::Log().empty());
        now += 1'000;
        Drain();
        const std::vector<std::pair<HWND, UINT>> asked = ziru::test::LoggedOf({WM_SYSCOMMAND});
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(ziru::test::Log()[0].wParam, static_cast<WPARAM>(SC_SCREENSAVE));
        EXPECT_EQ(ziru::test::Log()[1].wParam, static_cast<WPARAM>(SC_MONITORPOWER));
        EXPECT_EQ(ziru::test::Log()[1].lParam, 2);
        EXPECT_EQ(null::ScreenSaverAllowed(), c.allowed);
        // Asked once an idle spell; the next input keeps the saver off.
        now += 120'000;
        Drain();
        EXPECT_EQ(ziru::test::Log().size(), 2u);
        input::MouseMoved(w, 5, 5);
        EXPECT_FALSE(null::ScreenSaverAllowed());
        DestroyWindow(w);
        UnregisterClassA("Saver", nullptr);
    }
    // With no window of the program active, the saver is the desktop's.
    now += 60'000;
    Drain();
    EXPECT_TRUE(null::ScreenSaverAllowed());
    null::SetScreenSaverTimeout(0);
    detail::ResetCoreForTest();
    EXPECT_FALSE(null::ScreenSaverAllowed());
}

}  // namespace
