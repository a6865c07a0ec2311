// What the SDL backend's files share: each file fills its part of the
// core's seam table (platform/core/backend.h, where the operations'
// contracts are), the records behind the seam's opaque pointers, the
// backend's state, and a few helpers that cross between the files.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/backend.h"

namespace ziru::platform::backend {

struct NativeWindow {
    SDL_Window* window = nullptr;
    HWND owner;
    // A window manager frames the window with these extents (left, top,
    // right, bottom); placing it then puts the frame's corner.
    bool managed = false;
    RECT extents;
    // Full screen past a manager that would frame it: the keyboard and the
    // pointer are taken while the window has the focus.
    bool overrideRedirect = false;
    // The area last asked for (screen coordinates) and the serial of the
    // request that asked: a configuration the manager makes after it with
    // another size overrides the request (a tiling manager's tile). Once
    // one did, the manager places the window, and each new place of it is
    // the window's.
    RECT asked;
    unsigned long askedSerial = 0;
    bool managerPlaces = false;
};

struct NativeCursor {
    SDL_Cursor* cursor = nullptr;
};

}  // namespace ziru::platform::backend

namespace ziru::platform::sdl {

using backend::GlAttributes;
using backend::NativeContext;
using backend::NativeCursor;
using backend::NativeWindow;
using backend::WindowSpec;

// Each fills the entries of TABLE that its file implements.
void AddVideo(backend::Backend& table);  // video.cpp: the driver, windows, full screen, frames
void AddInput(backend::Backend& table);  // input.cpp: the event pump, pointer, cursors
void AddGl(backend::Backend& table);     // gl.cpp: pixel formats, contexts, swap

// ===== State ===============================================================

enum class VideoState { NotTried, Started, Failed };

// What the backend keeps between calls, in one place that the test reset
// (platform/sdl/testing.h) brings back to its start: whether the video
// driver started, every SDL window made for the core (to find the one an X
// event is about), the native objects made and not freed yet (windows,
// cursors, contexts, the parking window), the hidden window that holds the
// current context while its own window goes, and whether the GL driver is
// held loaded.
struct BackendState {
    VideoState video = VideoState::NotTried;
    std::vector<SDL_Window*> windows;
    std::size_t live = 0;
    SDL_Window* parking = nullptr;
    bool glDriverTried = false;
    bool glDriverHeld = false;
};
BackendState& State();

// ===== Helpers =============================================================

// Starts the video driver once (the seam's ensureVideo).
bool EnsureVideo();
bool VideoStarted();
// The driver started ("x11", "offscreen", ...), empty before.
std::string DriverName();
bool IsX11();
// The SDL window behind a native window (null for null).
SDL_Window* SdlWindow(NativeWindow* window);
// Sets every SDL GL attribute for the next window made (the GL driver
// loaded and held from the first call on).
void ApplyGlAttributes(const GlAttributes& gl);
// Lets go of the parking window and of the GL driver held (gl.cpp).
void ReleaseParking();
void ReleaseGlDriver();
// The virtual-key code of an SDL keycode and scancode; 0 for keys without
// one.
UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode = 0);

}  // namespace ziru::platform::sdl
