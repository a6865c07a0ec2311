// SDL2 input: the event pump that reports SDL's events (and the X events
// behind frame changes and a resized screen) to the core, capture, warping
// and the pointer, and cursors.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/input.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/x11.h"

namespace ziru::platform::sdl {

namespace {

HWND OwnerOf(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return HWND();
    auto* native = static_cast<NativeWindow*>(SDL_GetWindowData(window, "ziru"));
    return native != nullptr ? native->owner : HWND();
}

void ReportWindowEvent(const SDL_WindowEvent& e, bool* closed) {
    const HWND owner = OwnerOf(e.windowID);
    if (!owner) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            *closed = true;
            input::CloseRequested(owner);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input::FocusChanged(owner, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input::FocusChanged(owner, false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            input::Exposed(owner);
            break;
        default:
            break;
    }
}

void ReportButton(const SDL_MouseButtonEvent& e) {
    const HWND owner = OwnerOf(e.windowID);
    if (!owner) return;
    input::Button button = input::Button::Left;
    if (e.button == SDL_BUTTON_RIGHT) button = input::Button::Right;
    if (e.button == SDL_BUTTON_MIDDLE) button = input::Button::Middle;
    if (e.button > SDL_BUTTON_RIGHT) return;
    input::MouseButton(owner, button, e.type == SDL_MOUSEBUTTONDOWN, e.x, e.y);
}

void ReportKey(const SDL_KeyboardEvent& e) {
    const HWND owner = OwnerOf(e.windowID);
    const UINT vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
    // A Latin-1 keycode is the letter the key gives, the same byte in
    // Windows-1252.
    const UINT character =
        e.keysym.sym >= 0xA0 && e.keysym.sym <= 0xFF ? static_cast<UINT>(e.keysym.sym) : 0;
    if (owner && vk != 0) input::Key(owner, vk, e.type == SDL_KEYDOWN, character);
}

}  // namespace

// ===== Input ===============================================================

namespace {

// The image depth of the screen in bits per pixel, as the original
// platform counts it: 32 for the usual 24-bit colour in 4 bytes.
int ScreenBitsPerPixel() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    return 8 * SDL_BYTESPERPIXEL(mode.format);
}

// A new size of the screen, which SDL itself does not notice, reported to
// the core.
void ReportScreenChange() {
    int width = 0;
    int height = 0;
    if (x11::ScreenResized(&width, &height))
        input::DisplayChanged(width, height, ScreenBitsPerPixel());
}

// The manager put NATIVE's window elsewhere than asked, with another size
// (a tiling manager's tile), or anywhere at all once it did so: the window
// takes that place. A window that covers the screen by its own means is
// left out (its area is the screen's).
void ReportManagerPlace(NativeWindow* native, const SDL_SysWMmsg& msg) {
    SDL_Window* window = native->window;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) || native->overrideRedirect ||
        !x11::ConfiguredSince(window, msg, native->askedSerial)) {
        return;
    }
    RECT area;
    if (!x11::ClientArea(window, &area)) return;
    const RECT& asked = native->asked;
    const bool resized = detail::Width(area) != detail::Width(asked) ||
                         detail::Height(area) != detail::Height(asked);
    const bool moved = area.left != asked.left || area.top != asked.top;
    if (!resized && !(native->managerPlaces && moved)) return;
    native->managerPlaces = true;
    native->asked = area;
    input::NativeAreaChanged(native->owner, area);
}

bool Alive(SDL_Window* window) {
    const std::vector<SDL_Window*>& all = State().windows;
    return std::find(all.begin(), all.end(), window) != all.end();
}

// A place or frame that may have changed: first where the manager put the
// window, then the core reads the frame again and places the window anew
// where it changed. A procedure that hears of its window's new size may
// destroy windows meanwhile.
void ReportFrameEvent(const SDL_SysWMmsg& msg) {
    const std::vector<SDL_Window*> windows = State().windows;
    for (SDL_Window* window : windows) {
        if (!Alive(window)) continue;
        auto* native = static_cast<NativeWindow*>(SDL_GetWindowData(window, "ziru"));
        if (native == nullptr) continue;
        const HWND owner = native->owner;
        ReportManagerPlace(native, msg);
        if (Alive(window) && x11::ChangesFrame(window, msg)) input::FrameChanged(owner);
    }
}

}  // namespace

void PumpEvents() {
    ReportScreenChange();
    SDL_Event e;
    bool closed = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_SYSWMEVENT:
                if (e.syswm.msg != nullptr) ReportFrameEvent(*e.syswm.msg);
                break;
            case SDL_QUIT:
                // The last window's close box also ends in SDL_QUIT: asked once.
                if (!closed) input::QuitRequested();
                break;
            case SDL_WINDOWEVENT:
                ReportWindowEvent(e.window, &closed);
                break;
            case SDL_MOUSEMOTION:
                if (HWND owner = OwnerOf(e.motion.windowID)) {
                    input::MouseMoved(owner, e.motion.x, e.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ReportButton(e.button);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ReportKey(e.key);
                break;
            default:
                break;
        }
    }
}

void WaitEvents(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

void CaptureMouse(bool on) {
    if (VideoStarted()) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

bool WarpMouse(int x, int y) {
    return VideoStarted() && SDL_WarpMouseGlobal(x, y) == 0;
}

bool GlobalMouse(int* x, int* y) {
    // The offscreen driver has no pointer: the core's own position counts.
    if (!VideoStarted() || DriverName() == "offscreen") return false;
    SDL_GetGlobalMouseState(x, y);
    return true;
}

// ===== Cursors =============================================================

NativeCursor* CreateSystemCursor(std::uint32_t id) {
    SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
    switch (id) {
        case IDC_IBEAM:
            shape = SDL_SYSTEM_CURSOR_IBEAM;
            break;
        case IDC_WAIT:
            shape = SDL_SYSTEM_CURSOR_WAIT;
            break;
        case IDC_CROSS:
            shape = SDL_SYSTEM_CURSOR_CROSSHAIR;
            break;
        case IDC_SIZE:
        case IDC_SIZEALL:
            shape = SDL_SYSTEM_CURSOR_SIZEALL;
            break;
        case IDC_SIZENWSE:
            shape = SDL_SYSTEM_CURSOR_SIZENWSE;
            break;
        case IDC_SIZENESW:
            shape = SDL_SYSTEM_CURSOR_SIZENESW;
            break;
        case IDC_SIZEWE:
            shape = SDL_SYSTEM_CURSOR_SIZEWE;
            break;
        case IDC_SIZENS:
            shape = SDL_SYSTEM_CURSOR_SIZENS;
            break;
        case IDC_NO:
            shape = SDL_SYSTEM_CURSOR_NO;
            break;
        case IDC_HAND:
            shape = SDL_SYSTEM_CURSOR_HAND;
            break;
        case IDC_APPSTARTING:
            shape = SDL_SYSTEM_CURSOR_WAITARROW;
            break;
        // No up-arrow or help shape in SDL: the arrow is closest.
        default:
            shape = SDL_SYSTEM_CURSOR_ARROW;
            break;
    }
    SDL_Cursor* cursor = SDL_CreateSystemCursor(shape);
    if (cursor == nullptr) return nullptr;
    ++State().live;
    return new NativeCursor{cursor};
}

NativeCursor* CreateColorCursor(const std::uint32_t* pixels, int width, int height, int hotX,
                                int hotY) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (cursor == nullptr) return nullptr;
    ++State().live;
    return new NativeCursor{cursor};
}

void ShowCursorShape(NativeCursor* cursor) {
    if (cursor != nullptr) SDL_SetCursor(cursor->cursor);
}

void DestroyNativeCursor(NativeCursor* cursor) {
    if (cursor == nullptr) return;
    // SDL shows its default cursor when the one it frees was on show.
    SDL_FreeCursor(cursor->cursor);
    delete cursor;
    --State().live;
}

void AddInput(backend::Backend& table) {
    table.pumpEvents = PumpEvents;
    table.waitEvents = WaitEvents;
    table.captureMouse = CaptureMouse;
    table.warpMouse = WarpMouse;
    table.globalMouse = GlobalMouse;
    table.createSystemCursor = CreateSystemCursor;
    table.createColorCursor = CreateColorCursor;
    table.showCursorShape = ShowCursorShape;
    table.destroyNativeCursor = DestroyNativeCursor;
}

}  // namespace ziru::platform::sdl
