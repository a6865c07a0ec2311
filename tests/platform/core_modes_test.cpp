// Display modes, emulated: what ChangeDisplaySettingsA and
// EnumDisplaySettingsA answer, the screen the program then sees, the
// desktop's mode untouched, and a window covering the program's screen
// shown scaled on the desktop with the mouse scaled back. The desktop of
// both backends here measures 1024 x 768 at 32 bits.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/input.h"
#include "platform/core/window_records.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Drain;
using ziru::test::Log;
using ziru::test::Logged;
using ziru::test::MakeTop;

// Tests the emulated display modes: the program sees the requested size through GetSystemMetrics
// and ENUM_CURRENT_SETTINGS, while the registry mode and detail::DesktopSize keep reporting the
// desktop. The pure geometry helpers FitKeepingAspect and MapPoint are checked first by tables,
// then ChangeDisplaySettingsA's answers and flags, the WM_DISPLAYCHANGE messages, the enumerated
// list, and a fixture that puts 640 x 400 in force to check which windows are shown scaled and how
// clicks land. Tests that set a mode call ChangeDisplaySettingsA(nullptr, 0) afterwards so the
// next test starts from the desktop. These two constants must match the desktop both backends
// report.
constexpr int kDesktopWidth = 1024;
constexpr int kDesktopHeight = 768;

// Names width, height and depth in dmFields and gives dmSize the full structure, so a call reads
// all three; the default depth of 32 is the desktop's.
DEVMODEA Mode(DWORD width, DWORD height, DWORD bits = 32) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    return mode;
}

// The size the program sees, which follows the emulated mode rather than the desktop.
SIZE Screen() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// ===== The geometry of a scaled picture ====================================

struct FitCase {
    const char* what;
    // The picture's size in pixels; expected is where the picture lands inside area.
    LONG width, height;
    RECT area;
    RECT expected;
};

TEST(ScaledPicture, FillsTheAreaWithItsAspectKeptAndEqualBars) {
    // Traced for 4:3 on 5:4: the scale is the smaller of 1280/640 and 1024/480, so 2, giving 1280
    // x 960 with 64 spare rows split 32 above and 32 below. For the odd pixel, 600 x 480 in 1023 x
    // 768 scales by 1.6 to 960 wide, and the 63 spare columns split 31 before and 32 after. For
    // rounding, 3 x 2 in 100 x 100 gives a height of 66.7, rounded to 67, and 33 spare rows give a
    // top of 16. An empty picture or area yields an empty rectangle at the area's top-left.
    const FitCase cases[] = {
        {"same aspect: no bars", 640, 480, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
        {"4:3 on 5:4: bars above and below", 640, 480, {0, 0, 1280, 1024}, {0, 32, 1280, 992}},
        {"4:3 on 16:9: bars at the sides", 640, 480, {0, 0, 1920, 1080}, {240, 0, 1680, 1080}},
        {"taller than wide", 300, 600, {0, 0, 1024, 768}, {320, 0, 704, 768}},
        {"odd pixel on the far side", 600, 480, {0, 0, 1023, 768}, {31, 0, 991, 768}},
        {"rounded to the nearest pixel", 3, 2, {0, 0, 100, 100}, {0, 16, 100, 83}},
        {"an area away from the origin", 100, 100, {10, 20, 210, 120}, {60, 20, 160, 120}},
        {"smaller area: scaled down", 1024, 768, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {"empty picture", 0, 480, {5, 6, 100, 100}, {5, 6, 5, 6}},
        {"empty area", 640, 480, {5, 6, 5, 100}, {5, 6, 5, 6}},
        {"huge sizes do not overflow",
         2000000000,
         1000000000,
         {0, 0, 2000000000, 2000000000},
         {0, 500000000, 2000000000, 1500000000}},
        {"the widest area there is",
         0x7FFFFFFF,
         1,
         {-0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF},
         {-0x7FFFFFFF - 1, -2, 0x7FFFFFFF, 0}},
    };
    for (const FitCase& c : cases) {
        const RECT r = detail::FitKeepingAspect(c.width, c.height, c.area);
        EXPECT_TRUE(detail::SameRect(r, c.expected))
            << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

struct MapCase {
    POINT p;
    RECT from, to;
    POINT expected;
};

TEST(ScaledPicture, MapsPixelsBetweenRectanglesByTheirCentres) {
    const RECT desk{0, 32, 1280, 992};  // 640 x 480 doubled, bars above and below
    const RECT mode{0, 0, 640, 480};
    // The expected values map the centre of the pixel and take the floor. For example, x = 2 on
    // the doubled desktop gives (2 + 0.5) / 2 = 1.25, so 1, and y = 31 gives (31 - 32 + 0.5) / 2 =
    // -0.25, so -1, one row above the picture.
    const MapCase cases[] = {
        {{0, 32}, desk, mode, {0, 0}},
        {{1, 33}, desk, mode, {0, 0}},
        {{2, 34}, desk, mode, {1, 1}},
        {{1279, 991}, desk, mode, {639, 479}},
        {{640, 512}, desk, mode, {320, 240}},
        // In the bars: outside the picture, never inside it.
        {{0, 31}, desk, mode, {0, -1}},
        {{0, 0}, desk, mode, {0, -16}},
        {{1279, 992}, desk, mode, {639, 480}},
        // Back: the centre of the pixel's two.
        {{0, 0}, mode, desk, {1, 33}},
        {{639, 479}, mode, desk, {1279, 991}},
        {{-1, -1}, mode, desk, {-1, 31}},
        // Scaled by a third: every target pixel is reached once.
        {{0, 0}, RECT{0, 0, 3, 3}, RECT{0, 0, 1, 1}, {0, 0}},
        {{2, 2}, RECT{0, 0, 3, 3}, RECT{0, 0, 1, 1}, {0, 0}},
        {{3, 3}, RECT{0, 0, 3, 3}, RECT{0, 0, 1, 1}, {1, 1}},
        // The widest rectangles there are: no overflow, and a point past
        // the end of the coordinates is held at it.
        {{0x7FFFFFFF, 0x7FFFFFFF},
         RECT{-0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF},
         RECT{0, 0, 2, 2},
         {2, 2}},
        {{0x7FFFFFFF, 0}, RECT{0, 0, 1, 1}, RECT{0, 0, 0x7FFFFFFF, 1}, {0x7FFFFFFF, 0}},
        // An empty source leaves the point.
        {{7, 8}, RECT{0, 0, 0, 5}, mode, {7, 8}},
    };
    for (const MapCase& c : cases) {
        const POINT got = detail::MapPoint(c.p, c.from, c.to);
        EXPECT_EQ(got.x, c.expected.x) << "(" << c.p.x << ", " << c.p.y << ")";
        EXPECT_EQ(got.y, c.expected.y) << "(" << c.p.x << ", " << c.p.y << ")";
    }
}

// ===== ChangeDisplaySettingsA ==============================================

TEST(DisplayModes, AModeNoLargerThanTheDesktopIsEmulatedAndTheDesktopKept) {
    // CDS_FULLSCREEN sets the mode for this program only; the desktop's size stays as it was.
    DEVMODEA mode = Mode(640, 480);
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(Screen().cx, 640);
    EXPECT_EQ(Screen().cy, 480);
    DEVMODEA current{};
    current.dmSize = sizeof current;
    // ENUM_CURRENT_SETTINGS reports the emulated mode, matching what GetSystemMetrics now answers.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &current));
    EXPECT_EQ(current.dmPelsWidth, 640u);
    EXPECT_EQ(current.dmPelsHeight, 480u);
    // The desktop's own mode, as the registry would keep it: unchanged.
    DEVMODEA registry{};
    // registry is left with dmSize zero, and the call is still expected to succeed and fill in the
    // desktop's mode.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &registry));
    EXPECT_EQ(registry.dmPelsWidth, static_cast<DWORD>(kDesktopWidth));
    EXPECT_EQ(registry.dmPelsHeight, static_cast<DWORD>(kDesktopHeight));
    int width = 0;
    int height = 0;
    // DesktopSize keeps giving the real desktop while a smaller mode is emulated.
    ASSERT_TRUE(detail::DesktopSize(&width, &height));
    EXPECT_EQ(width, kDesktopWidth);
    EXPECT_EQ(height, kDesktopHeight);

    // A null mode with no flags returns to the desktop's mode.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(Screen().cx, kDesktopWidth);
    EXPECT_EQ(Screen().cy, kDesktopHeight);
}

struct ChangeCase {
    const char* what;
    DEVMODEA mode;
    DWORD flags;
    LONG expected;
    // The screen is checked right after the call, before the loop resets it.
    SIZE screen;  // the program's screen afterwards
};

// Lowers dmSize so the display fields lie past the declared end; such a mode is expected to fail
// with DISP_CHANGE_BADPARAM.
DEVMODEA Shortened(DEVMODEA mode, std::size_t size) {
    mode.dmSize = static_cast<WORD>(size);
    return mode;
}

// Only the width is named, so the height of 1 must not be read; the case expects the desktop's 768
// to stay.
DEVMODEA OnlyWidth(DWORD width) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = 1;  // not named in dmFields: ignored
    return mode;
}

TEST(DisplayModes, ChangesAnswerAsDocumented) {
    const SIZE desk{kDesktopWidth, kDesktopHeight};
    // Sizes may not exceed the desktop, and depths 16, 24 and 32 are accepted while 8 and 31 are
    // refused. A width of 0x80000000 is refused rather than read as a negative int. CDS_TEST and
    // the refused cases leave the desktop in force. CDS_UPDATEREGISTRY answers
    // DISP_CHANGE_NOTUPDATED and changes nothing. CDS_GLOBAL or CDS_NORESET without
    // CDS_UPDATEREGISTRY, CDS_SET_PRIMARY and unknown bits are bad flags.
    const ChangeCase cases[] = {
        {"the usual mode", Mode(800, 600), 0, DISP_CHANGE_SUCCESSFUL, {800, 600}},
        {"a temporary one", Mode(640, 480), CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL, {640, 480}},
        {"an odd size", Mode(333, 222), 0, DISP_CHANGE_SUCCESSFUL, {333, 222}},
        {"the desktop's own", Mode(1024, 768), 0, DISP_CHANGE_SUCCESSFUL, desk},
        {"16 bits", Mode(640, 480, 16), 0, DISP_CHANGE_SUCCESSFUL, {640, 480}},
        {"24 bits", Mode(640, 480, 24), 0, DISP_CHANGE_SUCCESSFUL, {640, 480}},
        {"only the width named", OnlyWidth(512), 0, DISP_CHANGE_SUCCESSFUL, {512, 768}},
        {"CDS_RESET", Mode(640, 480), CDS_RESET, DISP_CHANGE_SUCCESSFUL, {640, 480}},
        {"CDS_TEST answers only", Mode(640, 480), CDS_TEST, DISP_CHANGE_SUCCESSFUL, desk},
        {"CDS_TEST of a bad mode", Mode(2048, 480), CDS_TEST, DISP_CHANGE_BADMODE, desk},
        {"wider than the desktop", Mode(1025, 768), 0, DISP_CHANGE_BADMODE, desk},
        {"taller than the desktop", Mode(1024, 769), 0, DISP_CHANGE_BADMODE, desk},
        {"no width", Mode(0, 480), 0, DISP_CHANGE_BADMODE, desk},
        {"a width beyond int", Mode(0x80000000u, 480), 0, DISP_CHANGE_BADMODE, desk},
        {"a palette mode", Mode(640, 480, 8), 0, DISP_CHANGE_BADMODE, desk},
        {"an unknown depth", Mode(640, 480, 31), 0, DISP_CHANGE_BADMODE, desk},
        {"dmSize short of the display fields", Shortened(Mode(640, 480), 100), 0,
         DISP_CHANGE_BADPARAM, desk},
        {"CDS_UPDATEREGISTRY keeps nothing", Mode(640, 480), CDS_UPDATEREGISTRY,
         DISP_CHANGE_NOTUPDATED, desk},
        {"CDS_GLOBAL alone", Mode(640, 480), CDS_GLOBAL, DISP_CHANGE_BADFLAGS, desk},
        {"CDS_NORESET alone", Mode(640, 480), CDS_NORESET, DISP_CHANGE_BADFLAGS, desk},
        {"CDS_SET_PRIMARY", Mode(640, 480), CDS_SET_PRIMARY, DISP_CHANGE_BADFLAGS, desk},
        {"an unknown flag", Mode(640, 480), 0x00000400, DISP_CHANGE_BADFLAGS, desk},
    };
    for (const ChangeCase& c : cases) {
        DEVMODEA mode = c.mode;
        EXPECT_EQ(ChangeDisplaySettingsA(&mode, c.flags), c.expected) << c.what;
        EXPECT_EQ(Screen().cx, c.screen.cx) << c.what;
        EXPECT_EQ(Screen().cy, c.screen.cy) << c.what;
        // Reset after every case so the next one starts from the desktop; the result is ignored
        // because many cases change nothing.
        ChangeDisplaySettingsA(nullptr, 0);
    }
}

TEST(DisplayModes, EveryWindowHearsOfAChangeAndNoneMoves) {
    const HWND top = MakeTop(WS_POPUP | WS_VISIBLE, 10, 20, 300, 200);
    Drain();
    // The creation messages are flushed and forgotten so only the change messages are counted.
    Log().clear();
    DEVMODEA mode = Mode(640, 480, 16);
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    // Asking for the mode in force again changes nothing and says nothing.
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    std::vector<Logged> told;
    for (const Logged& l : Log()) {
        if (l.message == WM_DISPLAYCHANGE) told.push_back(l);
    }
    // Three calls but two messages: the repeated request is silent. wParam carries the depth and
    // lParam packs the width low and the height high.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].window, top);
    EXPECT_EQ(told[0].wParam, 16u);
    EXPECT_EQ(told[0].lParam, MAKELPARAM(640, 480));
    EXPECT_EQ(told[1].wParam, 32u);
    EXPECT_EQ(told[1].lParam, MAKELPARAM(kDesktopWidth, kDesktopHeight));
    RECT r;
    GetWindowRect(top, &r);
    // The window keeps its place and size through both changes.
    EXPECT_TRUE(detail::SameRect(r, RECT{10, 20, 310, 220}));
}

// ===== EnumDisplaySettingsA ================================================

TEST(DisplayModes, TheListHoldsTheUsualSmallerModesThenTheDesktopsAtItsDepth) {
    std::vector<SIZE> listed;
    DEVMODEA mode{};
    // Indexes from 0 until the call fails; mode's dmSize starts at zero and the call is expected
    // to fill it in.
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        EXPECT_EQ(mode.dmBitsPerPel, 32u);
        EXPECT_EQ(mode.dmSize, sizeof(DEVMODEA));
        EXPECT_EQ(mode.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL),
                  DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL);
        listed.push_back(
            SIZE{static_cast<LONG>(mode.dmPelsWidth), static_cast<LONG>(mode.dmPelsHeight)});
        // Each listed mode can be set.
        EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
        // Stops a list that never ends from looping forever.
        ASSERT_LT(i, 10u);
    }
    // 1024 x 768 is the desktop itself: listed once.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].cx, 640);
    EXPECT_EQ(listed[1].cx, 800);
    EXPECT_EQ(listed[2].cx, kDesktopWidth);
    EXPECT_EQ(listed[2].cy, kDesktopHeight);
}

TEST(DisplayModes, EnumeratingRefusesWhatItCannotDescribe) {
    DEVMODEA mode{};
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, nullptr));
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", 0, &mode));
    // 3 is one past the last of the three listed modes.
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 3, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0x7FFFFFFF, &mode));
    EXPECT_TRUE(EnumDisplaySettingsA("\\\\.\\DISPLAY1", 0, &mode));
    // An empty device name means the primary display, whose name is filled into dmDeviceName.
    EXPECT_TRUE(EnumDisplaySettingsA("", ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), "\\\\.\\DISPLAY1");
}

// ===== A window shown scaled ===============================================

class ScaledWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // 640 x 400 on 1024 x 768: 1024 x 640 on the desktop, 64-pixel bars
        // above and below.
        DEVMODEA mode = Mode(640, 400);
        ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
        // The window exactly covers the program's 640 x 400 screen and has no frame, so it is
        // shown scaled.
        window = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 640, 400);
        Drain();
        // Forget the creation messages so Presses sees only the clicks.
        Log().clear();
    }
    void TearDown() override {
        DestroyWindow(window);
        ChangeDisplaySettingsA(nullptr, 0);
    }

    // The client points of the button presses logged.
    std::vector<POINT> Presses() {
        // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so points left of or above the client come
        // back negative.
        std::vector<POINT> at;
        for (const Logged& l : Log()) {
            if (l.message == WM_LBUTTONDOWN) {
                at.push_back(POINT{GET_X_LPARAM(l.lParam), GET_Y_LPARAM(l.lParam)});
            }
        }
        return at;
    }

    // x and y are desktop pixels; press and release are sent, then pending messages are dispatched
    // so the window's handler logs them.
    void Click(int x, int y) {
        input::MouseButton(window, input::Button::Left, true, x, y);
        input::MouseButton(window, input::Button::Left, false, x, y);
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }

    // Created in SetUp and destroyed in TearDown.
    HWND window;
};

TEST_F(ScaledWindow, OnlyAWindowCoveringTheProgramsScreenIsShownScaled) {
    RECT picture;
    // 640 x 400 scaled by 1.6 fills 1024 x 640, placed between the 64-pixel bars.
    ASSERT_TRUE(detail::ShownScaled(*detail::FindWindow(window), &picture));
    EXPECT_TRUE(detail::SameRect(picture, RECT{0, 64, 1024, 704}));
    // One pixel short of the program's screen: not scaled.
    const HWND smaller = MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 639, 400);
    // Same size but framed: not scaled.
    const HWND framed = MakeTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 400);
    EXPECT_FALSE(detail::ShownScaled(*detail::FindWindow(smaller), &picture));
    EXPECT_FALSE(detail::ShownScaled(*detail::FindWindow(framed), &picture));
    DestroyWindow(smaller);
    DestroyWindow(framed);
    // With no mode emulated, even the covering window is no longer shown scaled; TearDown's second
    // reset is harmless.
    ChangeDisplaySettingsA(nullptr, 0);
    EXPECT_FALSE(detail::ShownScaled(*detail::FindWindow(window), &picture));
}

TEST_F(ScaledWindow, MousePositionsAreScaledBackIntoTheProgramsScreen) {
    RECT client;
    GetClientRect(window, &client);
    EXPECT_TRUE(detail::SameRect(client, RECT{0, 0, 640, 400}));
    // Traced by centres: 512 gives (512.5) * 640 / 1024 = 320.3, so 320, and 384 gives (384 - 64 +
    // 0.5) * 400 / 640 = 200.3, so 200. The press at (3, 65) gives 3.5 * 0.625 = 2.2 and 1.5 *
    // 0.625 = 0.9, so (2, 0).
    Click(0, 64);
    Click(512, 384);
    Click(1023, 703);
    Click(3, 65);
    // In the bars: outside the window, so not a click on it.
    Click(500, 10);
    Click(500, 740);
    const std::vector<POINT> at = Presses();
    // Only the four clicks inside the picture reach the window, and only presses are counted.
    ASSERT_EQ(at.size(), 4u);
    const POINT expected[] = {{0, 0}, {320, 200}, {639, 399}, {2, 0}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(at[i].x, expected[i].x) << i;
        EXPECT_EQ(at[i].y, expected[i].y) << i;
    }
}

}  // namespace
