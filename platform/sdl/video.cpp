// SDL2 video: choosing and starting the driver, native windows, full
// screen under every kind of window manager, and the frame a manager draws.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/input.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/x11.h"

namespace ziru::platform::sdl {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The driver to ask for: the one named, else the display present; null
// when there is none. X11 wins where both displays are set: Debian 12's
// SDL 2.26 itself crashes starting on some Wayland compositors, and
// XWayland serves the same desktop.
const char* ChooseDriver() {
    if (Set("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    if (Set("DISPLAY")) return "x11";
    if (Set("WAYLAND_DISPLAY")) return "wayland";
    return nullptr;
}

bool StartDriver(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // The click that activates a window reaches it, as on the original
    // platform; a window covering the screen stays when focus goes.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Software pixels go straight to the window (XPutImage, shared memory):
    // SDL would otherwise try a GL renderer for them, remaking the native
    // window once or twice on the way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        x11::KeepXErrorsNonFatal();
        // The X events behind frame changes (a property, a reparenting, a
        // move) reach the pump too.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        x11::WatchScreen();
    }
    return true;
}

// WM_NAME for tools that read only the legacy name: UTF-8 down to
// Latin-1, anything beyond it as '?'.
void SetLegacyName(SDL_Window* window, const std::string& utf8) {
    if (!IsX11()) return;
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        int length = 1;
        if (c >= 0xF0) {
            length = 4;
        } else if (c >= 0xE0) {
            length = 3;
        } else if (c >= 0xC0) {
            length = 2;
            code = ((c & 0x1Fu) << 6) | (i + 1 < utf8.size() ? utf8[i + 1] & 0x3F : 0);
        }
        latin1.push_back(length <= 2 && code <= 0xFF ? static_cast<char>(code) : '?');
        i += static_cast<std::size_t>(length);
    }
    x11::SetLegacyName(window, latin1);
}

}  // namespace

// ===== Video ===============================================================

bool VideoStarted() {
    return State().video == VideoState::Started;
}

bool IsX11() {
    return DriverName() == "x11";
}

std::string DriverName() {
    const char* name = VideoStarted() ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

bool EnsureVideo() {
    if (State().video != VideoState::NotTried) return VideoStarted();
    const char* driver = ChooseDriver();
    // No silent fallback to offscreen rendering: a window nobody can see
    // is a failure to say, not a success.
    const bool started = driver != nullptr && StartDriver(driver);
    State().video = started ? VideoState::Started : VideoState::Failed;
    if (driver == nullptr) {
        std::fprintf(stderr,
                     "ziru: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "SDL_VIDEODRIVER=offscreen draws without one\n");
    } else if (!started) {
        std::fprintf(stderr, "ziru: cannot use the %s display (%s)\n", driver, SDL_GetError());
    } else if (DriverName() == "offscreen") {
        std::fprintf(stderr, "ziru: offscreen rendering: windows are invisible\n");
    }
    return started;
}

bool ShowsWindows() {
    return VideoStarted() && DriverName() != "offscreen";
}

bool ScreenSize(int* width, int* height) {
    SDL_DisplayMode mode;
    if (!VideoStarted() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

// ===== Full screen =========================================================
// The window is made borderless at 0, 0 with the screen's size; what else
// it takes depends on the manager (the display mode is never changed):
// - none: nothing more, its own size covers the screen;
// - one that lists _NET_WM_STATE_FULLSCREEN: that state, which keeps
//   panels and docks below it;
// - one without it that honours Motif hints: the borderless (Motif) hint,
//   the position and size, raised when shown;
// - one that honours neither (twm): an override-redirect window, which no
//   manager frames or moves, with the keyboard and pointer taken while it
//   has the focus.

namespace {

void EnterFullScreen(NativeWindow* native) {
    SDL_Window* window = native->window;
    if (!IsX11()) return;
    const x11::Manager manager = x11::ManagerOf(window);
    if (manager == x11::Manager::Bare) return;
    if (x11::ManagerSupports(window, "_NET_WM_STATE_FULLSCREEN")) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    if (manager == x11::Manager::Classic && !x11::HonoursMotifHints(window)) {
        x11::SetOverrideRedirect(window);
        native->overrideRedirect = true;
    }
}

// After mapping: an override-redirect window gets no focus from a manager.
void TakeInput(NativeWindow* native) {
    if (!native->overrideRedirect) return;
    SDL_RaiseWindow(native->window);
    SDL_SetWindowInputFocus(native->window);
    SDL_SetWindowKeyboardGrab(native->window, SDL_TRUE);
    SDL_SetWindowMouseGrab(native->window, SDL_TRUE);
}

}  // namespace

// ===== Windows =============================================================

NativeWindow* CreateNativeWindow(const WindowSpec& spec) {
    if (!VideoStarted()) return nullptr;
    Uint32 flags = spec.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (!spec.decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (spec.gl != nullptr) {
        flags |= SDL_WINDOW_OPENGL;
        ApplyGlAttributes(*spec.gl);
    }
    // A dialog: above the others, no taskbar entry, typed so that managers
    // float it (tiling ones too).
    if (spec.dialog) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    }
    SDL_Window* window =
        SDL_CreateWindow(spec.title.c_str(), spec.x, spec.y, spec.width, spec.height, flags);
    if (spec.dialog) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
    if (window == nullptr) return nullptr;
    if (spec.transientFor != nullptr) SDL_SetWindowModalFor(window, spec.transientFor->window);
    auto* native = new NativeWindow;
    native->window = window;
    native->owner = spec.owner;
    native->asked = RECT{spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
    native->askedSerial = x11::NextRequestSerial(window);
    ++State().live;
    SDL_SetWindowData(window, "ziru", native);
    State().windows.push_back(window);
    SetLegacyName(window, spec.title);
    if (spec.fullscreen) EnterFullScreen(native);
    return native;
}

void DestroyNativeWindow(NativeWindow* window) {
    if (window == nullptr) return;
    std::erase(State().windows, window->window);
    SDL_DestroyWindow(window->window);
    delete window;
    --State().live;
}

void ShowNativeWindow(NativeWindow* window, bool show) {
    if (show) {
        SDL_ShowWindow(window->window);
        TakeInput(window);
    } else {
        SDL_HideWindow(window->window);
    }
}

// Puts the frame's outer corner at CORNER: the client window is asked to
// go there, and once a manager has framed the window the frame's real
// corner is read back; where it is elsewhere (a manager that reads the
// request with a gravity of its own), the request is corrected by the
// difference, a few times at most, waiting a moment each time for the
// manager to act.
void PlaceFrameCorner(NativeWindow* window, POINT corner) {
    POINT requested = corner;
    x11::MoveClientTo(window->window, requested.x, requested.y);
    POINT before;
    if (!x11::FrameCorner(window->window, &before)) return;
    for (int attempt = 0; attempt < 3; ++attempt) {
        POINT at = before;
        for (int wait = 0; wait < 20; ++wait) {
            if (!x11::FrameCorner(window->window, &at)) return;
            if ((at.x == corner.x && at.y == corner.y) || at.x != before.x || at.y != before.y) {
                break;
            }
            SDL_Delay(10);
        }
        if (at.x == corner.x && at.y == corner.y) return;
        before = at;
        requested.x += corner.x - at.x;
        requested.y += corner.y - at.y;
        x11::MoveClientTo(window->window, requested.x, requested.y);
    }
}

void PlaceNativeWindow(NativeWindow* window, int x, int y, int width, int height) {
    if (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) return;
    window->asked = RECT{x, y, x + width, y + height};
    window->askedSerial = x11::NextRequestSerial(window->window);
    SDL_SetWindowSize(window->window, width, height);
    if (window->managed) {
        PlaceFrameCorner(window, POINT{x - window->extents.left, y - window->extents.top});
    } else {
        SDL_SetWindowPosition(window->window, x, y);
    }
}

void SetNativeTitle(NativeWindow* window, const std::string& title) {
    SDL_SetWindowTitle(window->window, title.c_str());
    SetLegacyName(window->window, title);
}

void SetNativeIcon(NativeWindow* window, const std::uint32_t* pixels, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window->window, surface);
    SDL_FreeSurface(surface);
}

bool PresentPixels(NativeWindow* window, const std::uint8_t* pixels, int width, int height,
                   int stride) {
    SDL_Surface* target = window != nullptr ? SDL_GetWindowSurface(window->window) : nullptr;
    if (target == nullptr) return false;
    // Blue, green, red, unused in memory: SDL's RGB888 on a little-endian
    // machine.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels), width, height, 32, stride, SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) return false;
    const bool blitted = SDL_BlitSurface(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(source);
    return blitted && SDL_UpdateWindowSurface(window->window) == 0;
}

bool ReadPresented(NativeWindow* window, int width, int height,
                   std::vector<std::uint32_t>* pixels) {
    // Only an X server keeps the picture apart from GL's buffers.
    return window != nullptr && IsX11() &&
           x11::ReadWindowPixels(window->window, width, height, pixels);
}

bool FrameExtents(NativeWindow* window, RECT* extents) {
    if (window == nullptr || !IsX11() || x11::ManagerOf(window->window) == x11::Manager::Bare) {
        return false;
    }
    RECT found{};
    // A window in the full-screen state, and one no manager frames, has no
    // frame.
    const bool fullscreen = (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) != 0 ||
                            window->overrideRedirect;
    if (!fullscreen && !x11::FrameExtents(window->window, 1000, &found)) return false;
    window->managed = true;
    window->extents = found;
    *extents = found;
    return true;
}

SDL_Window* SdlWindow(NativeWindow* window) {
    return window ? window->window : nullptr;
}

void AddVideo(backend::Backend& table) {
    table.ensureVideo = EnsureVideo;
    table.videoStarted = VideoStarted;
    table.showsWindows = ShowsWindows;
    table.screenSize = ScreenSize;
    table.createNativeWindow = CreateNativeWindow;
    table.destroyNativeWindow = DestroyNativeWindow;
    table.showNativeWindow = ShowNativeWindow;
    table.placeNativeWindow = PlaceNativeWindow;
    table.setNativeTitle = SetNativeTitle;
    table.frameExtents = FrameExtents;
    table.setNativeIcon = SetNativeIcon;
    table.readPresented = ReadPresented;
    table.presentPixels = PresentPixels;
}

}  // namespace ziru::platform::sdl
