// The screen saver, as a program on the original platform meets it: when
// the user has left keyboard and mouse alone for the desktop's screen-saver
// time, the active window is sent WM_SYSCOMMAND with SC_SCREENSAVE and then
// SC_MONITORPOWER (lParam 2: the display would go off). A program that
// swallows either (a game, a film) keeps the screen on; where both reach
// DefWindowProcA, or no window of the program is active, the desktop's
// saver may start. The next input keeps it off again and starts a new
// count.
#include "platform/core/core.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

// When the user last did something, whether the program was asked in this
// idle spell, how many of the two commands reached the default processing,
// and whether the saver was let go.
struct IdleState {
    DWORD lastInput = 0;
    bool started = false;
    bool asked = false;
    int defaulted = 0;
    bool allowed = false;
};

IdleState& State() {
    static IdleState state;
    return state;
}

constexpr LPARAM kDisplayOff = 2;

}  // namespace

namespace detail {

void InputSeen() {
    IdleState& s = State();
    s.lastInput = InputNow();
    s.started = true;
    if (!s.asked) return;
    s.asked = false;
    if (s.allowed) {
        s.allowed = false;
        backend::Get().allowScreenSaver(false);
    }
}

void CheckIdle() {
    IdleState& s = State();
    if (s.asked) return;
    const DWORD now = InputNow();
    if (!s.started) {
        // The idle spell starts with the first look.
        s.lastInput = now;
        s.started = true;
        return;
    }
    const int timeout = backend::Get().screenSaverTimeout();
    if (timeout <= 0 || now - s.lastInput < static_cast<DWORD>(timeout) * 1000u) return;
    s.asked = true;
    s.defaulted = 0;
    const HWND active = GetActiveWindow();
    if (active) {
        SendMessageA(active, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
        if (IsWindow(active)) SendMessageA(active, WM_SYSCOMMAND, SC_MONITORPOWER, kDisplayOff);
    }
    s.allowed = !active || s.defaulted == 2;
    if (s.allowed) backend::Get().allowScreenSaver(true);
}

void SaverCommandDefaulted() {
    if (State().asked) ++State().defaulted;
}

void ResetIdle() {
    if (State().allowed) backend::Get().allowScreenSaver(false);
    State() = IdleState{};
}

}  // namespace detail

}  // namespace ziru::platform
