// The seam between the portable core and a backend (SDL2 for displays, the
// null backend for the core's own tests). The core declares what it needs
// as a table of operations; a backend fills the table with its own
// functions and is installed, explicitly, with the presenter that goes
// with it (platform/core/presenter.h). A backend only translates: it shows
// what the core asks for and reports input back through
// platform/core/input.h, never posting messages itself, so the order of
// messages is decided in the core alone. The GL part calls the OpenGL half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <vector>

#include "platform/base/types.h"
#include "platform/core/presenter.h"

namespace ziru::platform::backend {

// A native window, a cursor and a GL context, opaque to the core.
struct NativeWindow;
struct NativeCursor;
using NativeContext = void*;

// The GL attributes of one pixel format; 0 leaves an attribute to the
// backend.
struct GlAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0;
    int depth = 0, stencil = 0;
    int accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
    bool doubleBuffer = true;
    bool stereo = false;
    // Every attribute at the backend's default (the last rung of the ladder).
    bool defaults = false;
    friend bool operator==(const GlAttributes&, const GlAttributes&) = default;
};

struct WindowSpec {
    HWND owner;                               // reported back with every input event
    std::string title;                        // UTF-8
    int x = 0, y = 0, width = 1, height = 1;  // the client area on the screen
    bool decorated = false;
    bool visible = false;
    // Covers the screen: in the window manager's full-screen state where
    // one runs (above panels and docks), the display mode unchanged.
    bool fullscreen = false;
    const GlAttributes* gl = nullptr;  // an OpenGL window with these attributes
    // A dialog kept above other windows and above TRANSIENTFOR (a message
    // box): the window manager floats it, gives it no taskbar entry and
    // keeps it over its owner.
    bool dialog = false;
    NativeWindow* transientFor = nullptr;
};

// What a backend does for the core.
struct Backend {
    // ===== Video ===========================================================

    // Starts the video driver once: the one SDL_VIDEODRIVER names, else x11
    // with a DISPLAY (also where a WAYLAND_DISPLAY is set too: it runs on
    // XWayland), else wayland with a WAYLAND_DISPLAY. False, said on
    // standard error, when none starts: without a display windows cannot be
    // made unless the offscreen driver is named explicitly.
    bool (*ensureVideo)();
    bool (*videoStarted)();
    // Whether the windows made reach a screen a user sees (false offscreen:
    // a message box there would wait for an answer nobody can give).
    bool (*showsWindows)();
    bool (*screenSize)(int* width, int* height);

    // ===== Windows =========================================================

    // Null when the backend refuses (for a GL window: the attributes cannot
    // be met).
    NativeWindow* (*createNativeWindow)(const WindowSpec& spec);
    void (*destroyNativeWindow)(NativeWindow* window);
    void (*showNativeWindow)(NativeWindow* window, bool show);
    void (*placeNativeWindow)(NativeWindow* window, int x, int y, int width, int height);
    void (*setNativeTitle)(NativeWindow* window, const std::string& title);
    // The frame a window manager draws around WINDOW (left, top, right,
    // bottom: its frame extents), asked for before mapping where the
    // manager can tell and read back after. False where no window manager
    // frames windows (a bare X server, offscreen): the core's own frame
    // model then stands.
    bool (*frameExtents)(NativeWindow* window, RECT* extents);
    // The window's icon, as the desktop shows it; PIXELS: WIDTH x HEIGHT
    // ARGB values, top row first.
    void (*setNativeIcon)(NativeWindow* window, const std::uint32_t* pixels, int width, int height);
    // What WINDOW shows now, as the display keeps it (the picture last
    // presented there): WIDTH x HEIGHT ARGB values, top row first. False
    // where the display keeps no picture apart from the drawing buffer.
    bool (*readPresented)(NativeWindow* window, int width, int height,
                          std::vector<std::uint32_t>* pixels);
    // Puts software-drawn pixels on a window made without GL: WIDTH x HEIGHT
    // pixels of 32 bits (blue, green, red, unused), rows top-down, STRIDE
    // bytes apart, from the window's top-left corner; the rest of the window
    // keeps what it had. False where the window cannot show pixels.
    bool (*presentPixels)(NativeWindow* window, const std::uint8_t* pixels, int width, int height,
                          int stride);

    // ===== Input ===========================================================

    // Reports every pending event to the core.
    void (*pumpEvents)();
    // Waits up to MS milliseconds for an event (without taking it).
    void (*waitEvents)(int ms);
    void (*captureMouse)(bool on);
    bool (*warpMouse)(int x, int y);
    // The pointer in screen coordinates, where the driver knows it.
    bool (*globalMouse)(int* x, int* y);

    // ===== Cursors =========================================================

    // Null where the driver has no cursors (offscreen).
    NativeCursor* (*createSystemCursor)(std::uint32_t id);
    // PIXELS: WIDTH x HEIGHT ARGB values, top row first.
    NativeCursor* (*createColorCursor)(const std::uint32_t* pixels, int width, int height, int hotX,
                                       int hotY);
    void (*showCursorShape)(NativeCursor* cursor);
    // Frees a cursor made by either create call; the backend shows its own
    // default when it was the one on show.
    void (*destroyNativeCursor)(NativeCursor* cursor);

    // ===== OpenGL ==========================================================

    // Whether a window with these attributes can be made (a hidden 1 x 1
    // probe).
    bool (*probeGlAttributes)(const GlAttributes& attributes);
    NativeContext (*createGlContext)(NativeWindow* window);
    bool (*makeCurrent)(NativeWindow* window, NativeContext context);
    void (*deleteGlContext)(NativeContext context);
    bool (*swapWindow)(NativeWindow* window);
    // Before WINDOW goes away while contexts live: the current context moves
    // to a hidden 1 x 1 window with ATTRIBUTES (or is unbound), so later GL
    // calls stay harmless and GL stays loaded until the contexts are
    // deleted.
    void (*parkContexts)(NativeWindow* window, const GlAttributes& attributes);
    // After the last context is deleted: the hidden window goes too.
    void (*releaseParking)();

    // ===== Bookkeeping =====================================================

    // Native objects made and not freed yet (windows, cursors, GL contexts,
    // the parking window), for leak checks.
    std::size_t (*liveNativeObjects)();
};

// Installs TABLE and the PRESENTER that shows its windows (both kept by
// address: they must live as long as the process), before the first window
// is made. The umbrella target ziru::platform installs the backend its
// build chose at start-up; a program or test linking the layers itself
// calls sdl::Install or null::Install.
void Install(const Backend* table, const presenter::Presenter* presenter);
// The installed table; before one is installed, a table with no video (it
// says so once on standard error when asked to start) that makes nothing
// and shows nothing.
const Backend& Get();

}  // namespace ziru::platform::backend
