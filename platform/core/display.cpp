// The screen as the core knows it, and what a change of it does to the
// windows: a window that covered the old screen keeps covering the screen,
// and every window hears of the change as on the original platform
// (WM_DISPLAYCHANGE, sent to top-level windows and posted to the others).
#include <vector>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

// The last size a backend reported; unknown until the first report, when
// the backend's own answer stands.
struct Screen {
    bool reported = false;
    int width = 0;
    int height = 0;
};

Screen& Current() {
    static Screen screen;
    return screen;
}

}  // namespace

namespace detail {

bool ScreenSize(int* width, int* height) {
    const Screen& screen = Current();
    if (!screen.reported) return backend::Get().screenSize(width, height);
    *width = screen.width;
    *height = screen.height;
    return true;
}

void ResetDisplay() {
    Current() = Screen{};
}

}  // namespace detail

namespace input {

void DisplayChanged(int width, int height, int bitsPerPixel) {
    // Which windows cover the screen is a question of the old screen.
    std::vector<HWND> covering;
    detail::ForEachTopLevel([&](detail::Window& w) {
        if (detail::CoversScreen(w)) covering.push_back(w.handle);
    });
    Current() = Screen{true, width, height};
    for (HWND handle : covering) {
        if (detail::Window* w = detail::FindWindow(handle))
            detail::ResizeTopLevel(*w, RECT{0, 0, width, height});
    }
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

}  // namespace input

}  // namespace ziru::platform
