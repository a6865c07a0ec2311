// GLWNDPROC and SETGLMSG: message sequences sent straight to the window
// procedure and the state they leave, and the one-message-per-call pump.
#include <gtest/gtest.h>

#include <cmath>

#include "support/run_error.h"
#include "window/window.h"

namespace {

using namespace ziru::window;
using namespace ziru::platform;

// One message for GLWNDPROC; x and y reach it packed into lParam by MAKELPARAM, so each must fit
// in 16 bits.
struct Step {
    UINT message;
    WPARAM wParam;
    int x, y;
};

// The state a case should leave: the three rotation/zoom accumulators and the three recorded
// coordinates.
struct Expected {
    float xrot, yrot, depth;
    std::int32_t xcoord, ycoord, zcoord;
};

// The procedure works on shared globals, so each case starts from this blank state. MSPEED is set
// to 2 because every expected number below is worked out for that speed.
void ResetInput() {
    LEFTMOUSEDOWN = LEFTMOUSEDOWN2 = RIGHTMOUSEDOWN = RIGHTMOUSEDOWN2 = MOUSEFREE = false;
    XCOORD = YCOORD = ZCOORD = SETMX = SETMY = SETOMX = SETOMY = 0;
    XROT = YROT = XROT2 = YROT2 = DEPTH = DEPTH2 = 0;
    MSPEED = 2;
    for (auto& k : SETKEY) k = 0;
}

// Steps go in order, all to the main window; the order matters because a button-down sets the
// anchor that later moves are measured from.
void Send(const std::vector<Step>& steps) {
    for (const Step& s : steps) GLWNDPROC(HWINDOW, s.message, s.wParam, MAKELPARAM(s.x, s.y));
}

TEST(GlWndProc, MouseDragsFeedTheAccumulators) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Expected after;
    };
    // Worked with MSPEED 2: a left drag of 20 rows and 10 columns gives XROT 20 and YROT 10. A
    // right drag of 50 rows gives DEPTH -50 / 10 × 2 = -10. Negative x past the window's edge
    // still counts as movement (-20 columns in all).
    const Case cases[] = {
        {"left drag turns",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 100, 100}, {WM_MOUSEMOVE, MK_LBUTTON, 110, 120}},
         {20, 10, 0, 110, 120, 0}},
        {"release resets the anchor, later moves do nothing",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 100, 100},
          {WM_MOUSEMOVE, MK_LBUTTON, 110, 120},
          {WM_LBUTTONUP, 0, 110, 120},
          {WM_MOUSEMOVE, 0, 300, 300}},
         {20, 10, 0, 0, 0, 0}},
        {"dragging past the left edge goes on smoothly",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 5, 50},
          {WM_MOUSEMOVE, MK_LBUTTON, -5, 50},
          {WM_MOUSEMOVE, MK_LBUTTON, -15, 51}},
         {1, -20, 0, -15, 51, 0}},
        {"odd differences keep their halves",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 0, 0}, {WM_MOUSEMOVE, MK_LBUTTON, 1, 3}},
         {3, 1, 0, 1, 3, 0}},
        {"right drag zooms, anchor kept on release",
         {{WM_RBUTTONDOWN, MK_RBUTTON, 0, 300},
          {WM_MOUSEMOVE, MK_RBUTTON, 40, 350},
          {WM_RBUTTONUP, 0, 40, 350}},
         {0, 0, -10, 0, 0, 350}},
    };
    // Resetting per case keeps one case's anchor and accumulators out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInput();
        Send(c.steps);
        EXPECT_FLOAT_EQ(XROT, c.after.xrot);
        EXPECT_FLOAT_EQ(YROT, c.after.yrot);
        EXPECT_FLOAT_EQ(DEPTH, c.after.depth);
        // The second copies must end equal to the first after every sequence.
        EXPECT_EQ(XROT2, XROT);
        EXPECT_EQ(YROT2, YROT);
        EXPECT_EQ(DEPTH2, DEPTH);
        EXPECT_EQ(XCOORD, c.after.xcoord);
        EXPECT_EQ(YCOORD, c.after.ycoord);
        EXPECT_EQ(ZCOORD, c.after.zcoord);
    }
}

// A button-down records its position in SETMX/SETMY. A right drag records the latest move in
// SETOMX/SETOMY. Releasing the left button zeroes SETMX.
TEST(GlWndProc, ButtonsSetAndClearTheirPairs) {
    ResetInput();
    Send({{WM_LBUTTONDOWN, MK_LBUTTON, 7, 8}});
    EXPECT_TRUE(LEFTMOUSEDOWN && LEFTMOUSEDOWN2);
    EXPECT_EQ(SETMX, 7);
    EXPECT_EQ(SETMY, 8);
    Send({{WM_RBUTTONDOWN, MK_RBUTTON, 1, 2}, {WM_MOUSEMOVE, MK_RBUTTON, 3, 4}});
    EXPECT_TRUE(RIGHTMOUSEDOWN && RIGHTMOUSEDOWN2);
    EXPECT_EQ(SETOMX, 3);
    EXPECT_EQ(SETOMY, 4);
    Send({{WM_LBUTTONUP, 0, 0, 0}, {WM_RBUTTONUP, 0, 0, 0}});
    EXPECT_FALSE(LEFTMOUSEDOWN || LEFTMOUSEDOWN2 || RIGHTMOUSEDOWN || RIGHTMOUSEDOWN2);
    EXPECT_EQ(SETMX, 0);
}

// MSPEED multiplies each change, so at zero a 90-pixel drag adds nothing.
TEST(GlWndProc, ZeroSpeedChangesNothing) {
    ResetInput();
    MSPEED = 0;
    Send({{WM_LBUTTONDOWN, MK_LBUTTON, 0, 0}, {WM_MOUSEMOVE, MK_LBUTTON, 90, 90}});
    EXPECT_EQ(XROT, 0);
    EXPECT_EQ(YROT, 0);
}

// A repeated key-down leaves the entry at -1. A key-up clears only its own key.
TEST(GlWndProc, KeysAreRecordedUntilReleased) {
    ResetInput();
    Send({{WM_KEYDOWN, 'A', 0, 0}, {WM_KEYDOWN, 'A', 0, 0}, {WM_KEYDOWN, VK_LEFT, 0, 0}});
    EXPECT_EQ(SETKEY['A'], -1);
    EXPECT_EQ(SETKEY[VK_LEFT], -1);
    MOUSEFREE = true;
    Send({{WM_KEYUP, 'A', 0, 0}});
    EXPECT_EQ(SETKEY['A'], 0);
    EXPECT_EQ(SETKEY[VK_LEFT], -1);
    EXPECT_FALSE(MOUSEFREE);  // any release ends free-mouse mode
    Send({{WM_SYSKEYDOWN, 'B', 0, 0}});
    EXPECT_EQ(SETKEY['B'], 0);  // keys with Alt are not recorded
}

// 501 is one past the table's last index 500; both key-down and key-up are checked.
TEST(GlWndProc, KeyCodeAboveTheTableIsARunTimeError) {
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        EXPECT_RUN_ERROR(GLWNDPROC(HWND(), message, 501, 0),
                         "Runtime error: range check error (index 501 outside 0..500)");
    }
}

// The counters are static so that captureless lambdas can reach them. The hooks are cleared at the
// end because later tests share these globals.
TEST(GlWndProc, HooksRunOnlyWithTheMenuBarShown) {
    static int menus = 0;
    static int commands = 0;
    CREATEMOUSEMENU = [] { ++menus; };
    GETINPUTCOMMAND = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++commands; };
    SHOWMENUBAR = false;
    GLWNDPROC(HWND(), WM_CONTEXTMENU, 0, 0);
    // The procedure answers WM_COMMAND with 0 whatever the hook returns.
    EXPECT_EQ(GLWNDPROC(HWND(), WM_COMMAND, 1, 0), 0);
    EXPECT_EQ(menus + commands, 0);
    SHOWMENUBAR = true;
    GLWNDPROC(HWND(), WM_CONTEXTMENU, 0, 0);
    EXPECT_EQ(GLWNDPROC(HWND(), WM_COMMAND, 1, 0), 0);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(commands, 1);
    SHOWMENUBAR = false;
    CREATEMOUSEMENU = nullptr;
    GETINPUTCOMMAND = nullptr;
}

// Declared ahead because the tests above its definition use it.
HWND MakeMainWindow(DWORD visible);

TEST(GlWndProc, HooksReceiveWhatTheProcedureReceived) {
    struct Command {
        std::uint32_t window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Command&) const = default;
    };
    // Static for the same reason as the counters above: the lambda captures nothing.
    static std::vector<Command> commands;
    static int menus = 0;
    commands.clear();
    menus = 0;
    GETINPUTCOMMAND = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        commands.push_back({w.value, m, wp, lp});
        return 77;
    };
    CREATEMOUSEMENU = [] { ++menus; };
    SHOWMENUBAR = true;
    // The hook gets the procedure's own window, not the main window.
    const HWND saved = HWINDOW;
    // A main window distinct from both procedure windows shows which one the hook is given.
    HWINDOW = HWND(5);
    // The hook's 77 is not passed on as the procedure's result.
    EXPECT_EQ(GLWNDPROC(HWND(7), WM_COMMAND, 0x10002, 0x1234567), 0);
    EXPECT_EQ(GLWNDPROC(HWND(8), WM_COMMAND, 3, -9), 0);
    EXPECT_EQ(menus, 0);
    GLWNDPROC(HWND(7), WM_CONTEXTMENU, 7, MAKELPARAM(10, 20));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(commands,
              (std::vector<Command>{{7, WM_COMMAND, 0x10002, 0x1234567}, {8, WM_COMMAND, 3, -9}}));
    HWINDOW = saved;
    SHOWMENUBAR = false;
    CREATEMOUSEMENU = nullptr;
    GETINPUTCOMMAND = nullptr;
}

TEST(GlWndProc, EachChangeIsRoundedOnceFromDoublePrecision) {
    // 0.7f - (3 / 10) x 4 is -0.49999998 in double precision, whose nearest
    // float is -0.5; rounding each step to float instead gives -0.50000006.
    ResetInput();
    DEPTH = DEPTH2 = 0.7f;
    MSPEED = 4;
    Send({{WM_RBUTTONDOWN, MK_RBUTTON, 0, 300}, {WM_MOUSEMOVE, MK_RBUTTON, 0, 303}});
    EXPECT_EQ(DEPTH, -0.5f);
    EXPECT_EQ(DEPTH2, -0.5f);
    // 0.7f + (11 / 100) x 2 is nearest to 0.92f; float steps give 0.91999996.
    ResetInput();
    // The free-mouse path below needs the main window in the foreground.
    HWINDOW = MakeMainWindow(WS_VISIBLE);
    WIDTH = 800;
    HEIGHT = 600;
    ASSERT_EQ(GetForegroundWindow(), HWINDOW);
    MOUSEFREE = true;
    XROT = XROT2 = 0.7f;
    // 11 pixels right of the centre (400, 300); in free-mouse mode horizontal offset feeds XROT.
    SetCursorPos(411, 300);
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(411, 300));
    EXPECT_EQ(XROT, 0.92f);
    EXPECT_EQ(XROT2, 0.92f);
    EXPECT_EQ(YROT, 0.0f);
    DestroyWindow(HWINDOW);
    HWINDOW = HWND();
    MOUSEFREE = false;
}

// A window of GLWNDPROC's own, 800 x 600 at the screen's corner, with no
// frame: its client coordinates are screen coordinates.
HWND MakeMainWindow(DWORD visible) {
    // Registered once per process: the class stays registered, so later calls reuse it.
    static const bool registered = [] {
        WNDCLASSA wc;
        wc.lpfnWndProc = GLWNDPROC;
        wc.lpszClassName = "ProcTest";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "ProcTest", "", WS_POPUP | visible, 0, 0, 800, 600, HWND(), HMENU(),
                           HINSTANCE(), nullptr);
}

// Centre is (400, 300). An offset of (+100, -50) at MSPEED 2 gives XROT 100 / 100 × 2 = 2 and YROT
// -1.
TEST(GlWndProc, FreeMouseTurnsByTheOffsetFromTheCentre) {
    ResetInput();
    HWINDOW = MakeMainWindow(WS_VISIBLE);
    WIDTH = 800;
    HEIGHT = 600;
    ASSERT_EQ(GetForegroundWindow(), HWINDOW);
    MOUSEFREE = true;
    SetCursorPos(500, 250);
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(500, 250));
    EXPECT_FLOAT_EQ(XROT, 2);
    EXPECT_FLOAT_EQ(YROT, -1);
    EXPECT_EQ(MPOS.x, 500);
    POINT p;
    GetCursorPos(&p);
    // After each move the cursor is put back at the centre.
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 300);
    // Beyond the limit after a left drag: the next step pulls it back.
    YROT = 100;
    SetCursorPos(400, 250);
    // The step would give 99, but the result is 60: the ±60 limit wins over the step.
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, 0, 0);
    EXPECT_FLOAT_EQ(YROT, 60);
    YROT = -100;
    // The cursor is at the centre again, so this step is only the pull back to the limit.
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, 0, 0);
    EXPECT_FLOAT_EQ(YROT, -60);
    // No zoom in free-mouse mode.
    GLWNDPROC(HWINDOW, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(0, 300));
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(0, 350));
    EXPECT_EQ(DEPTH, 0);
    // Another window in the foreground: nothing happens.
    const HWND other = MakeMainWindow(WS_VISIBLE);
    // The newly created visible window takes the foreground.
    ASSERT_EQ(GetForegroundWindow(), other);
    SetCursorPos(700, 100);
    const float before = XROT;
    // The cursor is neither read nor recentred while another window is in front.
    GLWNDPROC(HWINDOW, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(XROT, before);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 700);
    DestroyWindow(other);
    DestroyWindow(HWINDOW);
    HWINDOW = HWND();
    MOUSEFREE = false;
}

// Leftover messages from earlier tests are drained first so that only the ten posted here are
// counted.
TEST(SetGlMsg, TakesOneMessagePerCallAndNeverWaits) {
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
    const HWND w = MakeMainWindow(0);
    ASSERT_TRUE(w);
    ResetInput();
    for (WPARAM k = 0x41; k < 0x41 + 10; ++k) PostMessageA(w, WM_KEYUP, k, 0);
    // Marking the ten keys as held makes each key-up's effect countable.
    for (int i = 0; i < 10; ++i) SETKEY[0x41 + i] = -1;
    for (int call = 1; call <= 10; ++call) {
        SETGLMSG();
        int released = 0;
        for (int i = 0; i < 10; ++i) released += SETKEY[0x41 + i] == 0;
        // After n calls exactly n keys are released: one message per call.
        EXPECT_EQ(released, call);
    }
    SETGLMSG();  // nothing waits: returns at once
    EXPECT_FALSE(PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE));
    DestroyWindow(w);
}

}  // namespace
