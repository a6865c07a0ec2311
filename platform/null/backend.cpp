// The null backend's table: every native window and cursor is a record in
// memory, counted, positioned and shown as asked; focus moves to a window
// when it is shown and the core hears of it at the next pump, as from a
// real desktop without a window manager. No video driver and no GL; a
// message box shows only to a test that answers it.
#include "platform/null/null.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/core/input.h"
#include "platform/core/window_records.h"
#include "platform/null/internal.h"
#include "platform/null/testing.h"

namespace ziru::platform::null {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The windows and cursors made and not freed, the window with the keyboard
// focus, the focus changes the core has yet to hear of, and the pumps.
struct NullState {
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<Cursor>> cursors;
    Window* focus = nullptr;
    std::deque<std::pair<HWND, bool>> focusReports;
    std::size_t pumps = 0;
};

NullState& State() {
    static NullState state;
    return state;
}

backend::NativeWindow* CreateNativeWindow(const backend::WindowSpec& spec) {
    auto window = std::make_unique<Window>();
    window->owner = spec.owner;
    window->title = spec.title;
    window->x = spec.x;
    window->y = spec.y;
    window->width = spec.width;
    window->height = spec.height;
    window->decorated = spec.decorated;
    window->fullscreen = spec.fullscreen;
    // A GL window cannot be made: there is no GL here.
    if (spec.gl != nullptr) return nullptr;
    Window* made = window.get();
    State().windows.push_back(std::move(window));
    if (spec.visible) {
        made->visible = true;
        State().focus = made;
        State().focusReports.emplace_back(made->owner, true);
    }
    return reinterpret_cast<backend::NativeWindow*>(made);
}

void DestroyNativeWindow(backend::NativeWindow* native) {
    Window* window = AsWindow(native);
    if (State().focus == window) State().focus = nullptr;
    std::erase_if(State().windows, [&](const auto& w) { return w.get() == window; });
}

void ShowNativeWindow(backend::NativeWindow* native, bool show) {
    Window* window = AsWindow(native);
    window->visible = show;
    NullState& s = State();
    if (show && s.focus != window) {
        if (s.focus != nullptr) s.focusReports.emplace_back(s.focus->owner, false);
        s.focus = window;
        s.focusReports.emplace_back(window->owner, true);
    } else if (!show && s.focus == window) {
        s.focus = nullptr;
        s.focusReports.emplace_back(window->owner, false);
    }
}

void PlaceNativeWindow(backend::NativeWindow* native, int x, int y, int width, int height) {
    Window* window = AsWindow(native);
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
}

bool ReadPresented(backend::NativeWindow* native, int width, int height,
                   std::vector<std::uint32_t>* pixels) {
    const Window* window = AsWindow(native);
    if (window->presented.empty() || window->presentedWidth != width ||
        window->presentedHeight != height) {
        return false;
    }
    *pixels = window->presented;
    return true;
}

void PumpEvents() {
    NullState& s = State();
    ++s.pumps;
    while (!s.focusReports.empty()) {
        const auto [owner, gained] = s.focusReports.front();
        s.focusReports.pop_front();
        input::FocusChanged(owner, gained);
    }
}

backend::NativeCursor* MakeCursor(std::uint32_t id) {
    State().cursors.push_back(std::make_unique<Cursor>(Cursor{id}));
    return reinterpret_cast<backend::NativeCursor*>(State().cursors.back().get());
}

void DestroyNativeCursor(backend::NativeCursor* native) {
    const Cursor* cursor = reinterpret_cast<Cursor*>(native);
    std::erase_if(State().cursors, [&](const auto& c) { return c.get() == cursor; });
}

// A window drawn in software (a message box) keeps the picture its
// surfaces make, composed as every other picture here.
bool PresentPixels(backend::NativeWindow* native, const std::uint8_t*, int, int, int) {
    PresentNow(AsWindow(native)->owner);
    return true;
}

const backend::Backend kNullBackend{
    .ensureVideo = [] { return true; },
    .videoStarted = [] { return true; },
    // Nobody sees these windows: a message box is not shown (it answers 0)
    // unless a test answers it through the box's loop hook.
    .showsWindows = [] { return false; },
    .screenSize =
        [](int* width, int* height) {
            *width = kScreenWidth;
            *height = kScreenHeight;
            return true;
        },
    .createNativeWindow = CreateNativeWindow,
    .destroyNativeWindow = DestroyNativeWindow,
    .showNativeWindow = ShowNativeWindow,
    .placeNativeWindow = PlaceNativeWindow,
    .setNativeTitle = [](backend::NativeWindow* native,
                         const std::string& title) { AsWindow(native)->title = title; },
    // No window manager frames these windows: the core's frame model stands.
    .frameExtents = [](backend::NativeWindow*, RECT*) { return false; },
    .setNativeIcon = [](backend::NativeWindow*, const std::uint32_t*, int, int) {},
    .readPresented = ReadPresented,
    .presentPixels = PresentPixels,
    .pumpEvents = PumpEvents,
    .waitEvents = [](int) {},
    .captureMouse = [](bool) {},
    // No pointer to move or to ask: the core's own position counts.
    .warpMouse = [](int, int) { return false; },
    .globalMouse = [](int*, int*) { return false; },
    .createSystemCursor = MakeCursor,
    .createColorCursor = [](const std::uint32_t*, int, int, int, int) { return MakeCursor(0); },
    .showCursorShape = [](backend::NativeCursor*) {},
    .destroyNativeCursor = DestroyNativeCursor,
    .probeGlAttributes = [](const backend::GlAttributes&) { return false; },
    .createGlContext = [](backend::NativeWindow*) -> backend::NativeContext { return nullptr; },
    .makeCurrent = [](backend::NativeWindow*, backend::NativeContext) { return false; },
    .deleteGlContext = [](backend::NativeContext) {},
    .swapWindow = [](backend::NativeWindow*) { return false; },
    .parkContexts = [](backend::NativeWindow*, const backend::GlAttributes&) {},
    .releaseParking = [] {},
    .liveNativeObjects = [] { return State().windows.size() + State().cursors.size(); },
};

}  // namespace

Window* NativeOf(HWND top) {
    const detail::Window* w = detail::FindWindow(top);
    return w != nullptr && w->native != nullptr ? AsWindow(w->native) : nullptr;
}

void Install() {
    backend::Install(&kNullBackend, &SoftwarePresenter());
}

NativeState StateOf(HWND window) {
    NativeState state;
    const Window* native = NativeOf(window);
    if (native == nullptr) return state;
    state.ok = true;
    state.x = native->x;
    state.y = native->y;
    state.width = native->width;
    state.height = native->height;
    state.visible = native->visible;
    state.focused = State().focus == native;
    state.decorated = native->decorated;
    state.fullscreen = native->fullscreen;
    state.title = native->title;
    state.presented = native->presented;
    return state;
}

std::size_t PumpCount() {
    return State().pumps;
}

}  // namespace ziru::platform::null
