// The screen as the core knows it, and what a change of it does to the
// windows. Two sizes: the desktop's (the backend's, or the last a backend
// reported when the screen was resized), and the program's, which is the
// display mode the program set (ChangeDisplaySettingsA, emulated in
// display_modes.cpp) while it is in force, else the desktop's. A resize of
// the desktop keeps a window that covered the screen covering it; a mode
// set by the program moves no window, as on the original platform. Either
// way every window hears of it (WM_DISPLAYCHANGE, sent to top-level
// windows and posted to the others).
#include <vector>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

// The last desktop size a backend reported (unknown until the first report,
// when the backend's own answer stands), and the display mode in force.
struct Screen {
    bool reported = false;
    int width = 0;
    int height = 0;
    detail::DisplayMode mode;
};

Screen& Current() {
    static Screen screen;
    return screen;
}

// Tells every window that the program's screen now measures WIDTH x HEIGHT
// at BITSPERPIXEL.
void TellEveryWindow(int width, int height, int bitsPerPixel) {
    const LPARAM size = MAKELPARAM(width, height);
    // A procedure may make or destroy windows while it hears of it.
    const std::vector<HWND> order = detail::WindowOrder();
    for (HWND handle : order) {
        detail::Window* w = detail::FindWindow(handle);
        if (w == nullptr) continue;
        if (w->parent) {
            PostMessageA(handle, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel), size);
        } else {
            SendMessageA(handle, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel), size);
        }
    }
}

}  // namespace

namespace detail {

bool DesktopSize(int* width, int* height) {
    const Screen& screen = Current();
    if (!screen.reported) return backend::Get().screenSize(width, height);
    *width = screen.width;
    *height = screen.height;
    return true;
}

bool ScreenSize(int* width, int* height) {
    const DisplayMode& mode = Current().mode;
    if (!mode.emulated) return DesktopSize(width, height);
    *width = mode.width;
    *height = mode.height;
    return true;
}

const DisplayMode& ModeInForce() {
    return Current().mode;
}

void SetModeInForce(const DisplayMode& mode) {
    Current().mode = mode;
    // Whether a window covers the screen may have changed with it: its
    // native window follows (shown full screen, or not).
    ForEachTopLevel([](Window& w) { PlaceNativeAgain(w); });
    int width = 0;
    int height = 0;
    ScreenSize(&width, &height);
    TellEveryWindow(width, height, mode.emulated ? mode.bitsPerPixel : DesktopBitsPerPixel());
}

void ResetDisplay() {
    Current() = Screen{};
}

}  // namespace detail

namespace input {

void DisplayChanged(int width, int height, int bitsPerPixel) {
    Screen& screen = Current();
    // The program's own mode stays while it still fits the desktop: the
    // program sees no change, and only its picture's place on the desktop
    // moves.
    if (screen.mode.emulated && screen.mode.width <= width && screen.mode.height <= height) {
        screen.reported = true;
        screen.width = width;
        screen.height = height;
        detail::ForEachTopLevel([](detail::Window& w) { detail::PlaceNativeAgain(w); });
        return;
    }
    // Which windows cover the screen is a question of the old screen.
    std::vector<HWND> covering;
    detail::ForEachTopLevel([&](detail::Window& w) {
        if (detail::CoversScreen(w)) covering.push_back(w.handle);
    });
    screen = Screen{true, width, height, detail::DisplayMode{}};
    for (HWND handle : covering) {
        if (detail::Window* w = detail::FindWindow(handle))
            detail::ResizeTopLevel(*w, RECT{0, 0, width, height});
    }
    TellEveryWindow(width, height, bitsPerPixel);
}

}  // namespace input

}  // namespace ziru::platform
