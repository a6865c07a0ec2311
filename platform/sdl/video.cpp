// SDL2 video: choosing and starting the driver, native windows, cursors,
// capture and warping, and the event pump that reports input to the core.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/input.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/x11.h"

namespace ziru::platform::backend {

struct NativeWindow {
    SDL_Window* window = nullptr;
    HWND owner;
    // A window manager frames the window with these extents (left, top,
    // right, bottom); placing it then puts the frame's corner.
    bool managed = false;
    RECT extents;
};

struct NativeCursor {
    SDL_Cursor* cursor = nullptr;
};

}  // namespace ziru::platform::backend

namespace ziru::platform::sdl {

namespace {

enum class VideoState { NotTried, Started, Failed };

VideoState& State() {
    static VideoState state = VideoState::NotTried;
    return state;
}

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        x11::KeepXErrorsNonFatal();
        x11::WatchScreen();
    }
    return true;
}

bool IsX11() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr && SDL_strcmp(name, "x11") == 0;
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

// ===== Video ===============================================================

std::size_t& LiveObjects() {
    static std::size_t live = 0;
    return live;
}

bool VideoStarted() {
    return State() == VideoState::Started;
}

// The driver started ("x11", "offscreen", ...), empty before.
std::string DriverName() {
    const char* name = VideoStarted() ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

bool EnsureVideo() {
    if (State() != VideoState::NotTried) return State() == VideoState::Started;
    const char* driver = ChooseDriver();
    // No silent fallback to offscreen rendering: a window nobody can see
    // is a failure to say, not a success.
    const bool started = driver != nullptr && StartDriver(driver);
    State() = started ? VideoState::Started : VideoState::Failed;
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

bool ScreenSize(int* width, int* height) {
    SDL_DisplayMode mode;
    if (!VideoStarted() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

// ===== Windows =============================================================

NativeWindow* CreateNativeWindow(const WindowSpec& spec) {
    if (!VideoStarted()) return nullptr;
    Uint32 flags = spec.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (!spec.decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (spec.gl != nullptr) {
        flags |= SDL_WINDOW_OPENGL;
        ApplyGlAttributes(*spec.gl);
    }
    SDL_Window* window =
        SDL_CreateWindow(spec.title.c_str(), spec.x, spec.y, spec.width, spec.height, flags);
    if (window == nullptr) return nullptr;
    auto* native = new NativeWindow{window, spec.owner, false, RECT{}};
    ++LiveObjects();
    SDL_SetWindowData(window, "ziru", native);
    SetLegacyName(window, spec.title);
    // Where a window manager runs, its full-screen state keeps panels and
    // docks below; without one the window's own size covers the screen.
    if (spec.fullscreen && x11::ManagerRuns(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return native;
}

void DestroyNativeWindow(NativeWindow* window) {
    if (window == nullptr) return;
    SDL_DestroyWindow(window->window);
    delete window;
    --LiveObjects();
}

void ShowNativeWindow(NativeWindow* window, bool show) {
    if (show) {
        SDL_ShowWindow(window->window);
    } else {
        SDL_HideWindow(window->window);
    }
}

void PlaceNativeWindow(NativeWindow* window, int x, int y, int width, int height) {
    if (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_SetWindowSize(window->window, width, height);
    if (window->managed) {
        x11::MoveFrameTo(window->window, x - window->extents.left, y - window->extents.top);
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

bool ReadPresented(NativeWindow* window, int width, int height,
                   std::vector<std::uint32_t>* pixels) {
    // Only an X server keeps the picture apart from GL's buffers.
    return window != nullptr && IsX11() &&
           x11::ReadWindowPixels(window->window, width, height, pixels);
}

bool FrameExtents(NativeWindow* window, RECT* extents) {
    if (window == nullptr || !IsX11() || !x11::ManagerRuns(window->window)) return false;
    RECT found{};
    // A window in the full-screen state has no frame.
    const bool fullscreen = (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen && !x11::FrameExtents(window->window, 1000, &found)) return false;
    window->managed = true;
    window->extents = found;
    *extents = found;
    return true;
}

SDL_Window* SdlWindow(NativeWindow* window) {
    return window ? window->window : nullptr;
}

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

}  // namespace

void PumpEvents() {
    ReportScreenChange();
    SDL_Event e;
    bool closed = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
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
    ++LiveObjects();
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
    ++LiveObjects();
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
    --LiveObjects();
}

void AddVideo(backend::Backend& table) {
    table.ensureVideo = EnsureVideo;
    table.videoStarted = VideoStarted;
    table.screenSize = ScreenSize;
    table.createNativeWindow = CreateNativeWindow;
    table.destroyNativeWindow = DestroyNativeWindow;
    table.showNativeWindow = ShowNativeWindow;
    table.placeNativeWindow = PlaceNativeWindow;
    table.setNativeTitle = SetNativeTitle;
    table.frameExtents = FrameExtents;
    table.setNativeIcon = SetNativeIcon;
    table.readPresented = ReadPresented;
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
