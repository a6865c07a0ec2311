// What SDL 2.26 does not say of an X11 desktop, asked of Xlib on SDL's own
// connection: whether a window manager runs, the frame it draws around a
// window (asked before mapping, so the window can be placed right the first
// time), placing the frame's corner, the legacy Latin-1 window name, the
// picture a window shows (the one presented last, which GL's front buffer
// does not give back on every driver), and an error handler that reports X
// protocol errors instead of ending the process (Xlib's default handler
// exits, before the program's own message about a missing GL could
// appear). On a connection of its own: the screen's size as it changes.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/sdl/x11.h"

namespace ziru::platform::sdl::x11 {

namespace {

struct Handles {
    Display* display = nullptr;
    ::Window window = 0;
};

Handles HandlesOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return Handles{};
    }
    return Handles{info.info.x11.display, info.info.x11.window};
}

// The first 32-bit items of a property, COUNT of them; false when it is
// missing or shorter.
bool ReadLongs(Display* display, ::Window window, const char* name, Atom type, long* out,
               unsigned long count) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return false;
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, static_cast<long>(count),
                                          False, type, &actualType, &format, &items, &after, &data);
    const bool ok = status == Success && actualType == type && format == 32 && items >= count;
    if (ok) {
        const long* values = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) out[i] = values[i];
    }
    if (data != nullptr) XFree(data);
    return ok;
}

// Whether the window manager lists ATOM among what it supports
// (_NET_SUPPORTED on the root window).
bool ManagerSupports(Display* display, const char* atom) {
    const Atom wanted = XInternAtom(display, atom, True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (wanted == None || supported == None) return false;
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &actualType, &format, &items, &after, &data) == Success &&
        actualType == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items && !found; ++i) found = atoms[i] == wanted;
    }
    if (data != nullptr) XFree(data);
    return found;
}

int ReportError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "ziru: X error: %s (request %d.%d)\n", text, error->request_code,
                 error->minor_code);
    return 0;
}

}  // namespace

void KeepXErrorsNonFatal() {
    XSetErrorHandler(ReportError);
}

bool ManagerRuns(SDL_Window* window) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return false;
    // A compliant window manager names a window of its own on the root and
    // on that window itself (EWMH _NET_SUPPORTING_WM_CHECK).
    long check = 0;
    long self = 0;
    if (!ReadLongs(h.display, DefaultRootWindow(h.display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                   &check, 1)) {
        return false;
    }
    return ReadLongs(h.display, static_cast<::Window>(check), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                     &self, 1) &&
           self == check;
}

bool FrameExtents(SDL_Window* window, int waitMs, RECT* extents) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(h.display, h.window, &attributes)) return false;
    if (attributes.map_state == IsUnmapped) {
        // A manager that cannot estimate is asked again once the window is
        // shown.
        if (!ManagerSupports(h.display, "_NET_REQUEST_FRAME_EXTENTS")) return false;
        // Asks the manager for its estimate before the window is shown.
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = h.window;
        request.xclient.message_type = XInternAtom(h.display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(h.display, DefaultRootWindow(h.display), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &request);
    }
    XSync(h.display, False);
    long values[4] = {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!ReadLongs(h.display, h.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, values, 4)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The property lists left, right, top, bottom.
    *extents = RECT{static_cast<int>(values[0]), static_cast<int>(values[2]),
                    static_cast<int>(values[1]), static_cast<int>(values[3])};
    return true;
}

void MoveFrameTo(SDL_Window* window, int x, int y) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return;
    // With the north-west gravity SDL gives its windows, a window manager
    // puts the frame's outer corner where the window is asked to go.
    XMoveWindow(h.display, h.window, x, y);
    XSync(h.display, False);
}

void SetLegacyName(SDL_Window* window, const std::string& latin1) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return;
    XChangeProperty(h.display, h.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XFlush(h.display);
}

// ===== The screen's size ===================================================

namespace {

// SDL's connection cannot be listened to: SDL takes its events and drops
// those of windows it does not know, the root among them.
struct ScreenWatch {
    Display* display = nullptr;
    int width = 0;
    int height = 0;
};

ScreenWatch& Watch() {
    static ScreenWatch watch;
    return watch;
}

}  // namespace

bool WatchScreen() {
    ScreenWatch& watch = Watch();
    if (watch.display != nullptr) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) {
        XCloseDisplay(display);
        return false;
    }
    // The root's ConfigureNotify carries each new size of the screen.
    XSelectInput(display, root, StructureNotifyMask);
    XFlush(display);
    watch = ScreenWatch{display, attributes.width, attributes.height};
    return true;
}

bool ScreenResized(int* width, int* height) {
    ScreenWatch& watch = Watch();
    if (watch.display == nullptr) return false;
    bool resized = false;
    // XPending reads what has arrived and never waits.
    while (XPending(watch.display) > 0) {
        XEvent event;
        XNextEvent(watch.display, &event);
        if (event.type != ConfigureNotify ||
            event.xconfigure.window != DefaultRootWindow(watch.display))
            continue;
        if (event.xconfigure.width == watch.width && event.xconfigure.height == watch.height)
            continue;
        watch.width = event.xconfigure.width;
        watch.height = event.xconfigure.height;
        resized = true;
    }
    if (resized) {
        *width = watch.width;
        *height = watch.height;
    }
    return resized;
}

}  // namespace ziru::platform::sdl::x11

namespace ziru::platform::sdl::x11 {

namespace {

// The position and width of a colour mask: 0x00FF0000 is 16 and 8.
struct Channel {
    int shift = 0;
    int bits = 0;
};

Channel ChannelOf(unsigned long mask) {
    Channel c;
    if (mask == 0) return c;
    while (!(mask & 1)) {
        mask >>= 1;
        ++c.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++c.bits;
    }
    return c;
}

std::uint32_t Component(unsigned long pixel, Channel c) {
    if (c.bits == 0) return 0;
    const unsigned long value = (pixel >> c.shift) & ((1ul << c.bits) - 1);
    return c.bits >= 8 ? static_cast<std::uint32_t>(value >> (c.bits - 8))
                       : static_cast<std::uint32_t>(value * 255 / ((1ul << c.bits) - 1));
}

}  // namespace

bool ReadWindowPixels(SDL_Window* window, int width, int height,
                      std::vector<std::uint32_t>* pixels) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr || width <= 0 || height <= 0) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(h.display, h.window, &attributes) ||
        attributes.map_state != IsViewable ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) ||
        attributes.width < width || attributes.height < height) {
        return false;
    }
    XImage* image = XGetImage(h.display, h.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const Channel red = ChannelOf(image->red_mask);
    const Channel green = ChannelOf(image->green_mask);
    const Channel blue = ChannelOf(image->blue_mask);
    pixels->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            (*pixels)[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | (Component(p, red) << 16) | (Component(p, green) << 8) |
                Component(p, blue);
        }
    }
    XDestroyImage(image);
    return true;
}

}  // namespace ziru::platform::sdl::x11
