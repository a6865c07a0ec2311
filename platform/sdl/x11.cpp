// What SDL 2.26 does not say of an X11 desktop, asked of Xlib on SDL's own
// connection: whether a window manager runs and of which kind, the frame it
// draws around a window (asked before mapping, so the window can be placed
// right the first time; measured in the X tree where the manager publishes
// nothing), placing the frame's corner, the legacy Latin-1 window name, the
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

// What this file keeps, with the backend's reset: the connection of the
// layer's own that watches the screen (SDL's cannot be listened to: SDL
// takes its events and drops those of windows it does not know, the root
// among them) and the last size it saw; the note the redirection probe's
// error handler makes; the classic manager's presence, once probed.
struct X11State {
    Display* watch = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    bool redirectRefused = false;
    bool managerProbed = false;
    bool classic = false;
};

X11State& State() {
    static X11State state;
    return state;
}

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
bool Supports(Display* display, const char* atom) {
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

bool NamesItself(Display* display) {
    // A compliant window manager names a window of its own on the root and
    // on that window itself (EWMH _NET_SUPPORTING_WM_CHECK).
    long check = 0;
    long self = 0;
    if (!ReadLongs(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                   &check, 1)) {
        return false;
    }
    return ReadLongs(display, static_cast<::Window>(check), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                     &self, 1) &&
           self == check;
}

int NoteRedirectRefused(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) State().redirectRefused = true;
    return 0;
}

// Only one client may redirect the root's substructure, and every window
// manager does: asking for it is refused (BadAccess) exactly when one runs.
// The server is grabbed meanwhile, so no other client's request can reach
// us in the instant we would hold it.
bool RedirectHeld(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return false;
    XGrabServer(display);
    XSync(display, False);
    auto* previous = XSetErrorHandler(NoteRedirectRefused);
    State().redirectRefused = false;
    XSelectInput(display, root, attributes.your_event_mask | SubstructureRedirectMask);
    XSync(display, False);
    XSelectInput(display, root, attributes.your_event_mask);
    XSync(display, False);
    XSetErrorHandler(previous);
    XUngrabServer(display);
    XSync(display, False);
    return State().redirectRefused;
}

// The top-level ancestor of WINDOW: the manager's frame window, or WINDOW
// itself where nobody reparented it.
::Window TopLevelAncestor(Display* display, ::Window window) {
    ::Window current = window;
    for (int depth = 0; depth < 16; ++depth) {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count)) return current;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == 0) return current;
        current = parent;
    }
    return current;
}

// The outer rectangle of WINDOW's frame and of the client area itself, in
// screen coordinates.
bool Measure(Display* display, ::Window window, RECT* outer, RECT* client) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state == IsUnmapped) {
        return false;
    }
    const ::Window frame = TopLevelAncestor(display, window);
    ::Window root = 0;
    int fx = 0, fy = 0;
    unsigned int fw = 0, fh = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, frame, &root, &fx, &fy, &fw, &fh, &border, &depth)) return false;
    int cx = 0, cy = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &cx, &cy, &child);
    *outer = RECT{fx, fy, fx + static_cast<int>(fw + 2 * border),
                  fy + static_cast<int>(fh + 2 * border)};
    *client = RECT{cx, cy, cx + attributes.width, cy + attributes.height};
    return true;
}

bool PublishedExtents(Display* display, ::Window window, RECT* extents) {
    long values[4] = {};
    if (!ReadLongs(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, values, 4)) return false;
    // The property lists left, right, top, bottom.
    *extents = RECT{static_cast<int>(values[0]), static_cast<int>(values[2]),
                    static_cast<int>(values[1]), static_cast<int>(values[3])};
    return true;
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

Manager ManagerOf(SDL_Window* window) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return Manager::Bare;
    if (NamesItself(h.display)) return Manager::Ewmh;
    // The probe grabs the server: asked once (a manager that starts later
    // is not seen).
    X11State& state = State();
    if (!state.managerProbed) {
        state.classic = RedirectHeld(h.display);
        state.managerProbed = true;
    }
    return state.classic ? Manager::Classic : Manager::Bare;
}

bool ManagerSupports(SDL_Window* window, const char* atom) {
    const Handles h = HandlesOf(window);
    return h.display != nullptr && NamesItself(h.display) && Supports(h.display, atom);
}

bool HonoursMotifHints(SDL_Window* window) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return false;
    const Atom info = XInternAtom(h.display, "_MOTIF_WM_INFO", True);
    if (info == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool present =
        XGetWindowProperty(h.display, DefaultRootWindow(h.display), info, 0, 2, False,
                           AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
        type != None;
    if (data != nullptr) XFree(data);
    return present;
}

void SetOverrideRedirect(SDL_Window* window) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(h.display, h.window, CWOverrideRedirect, &attributes);
    XFlush(h.display);
}

bool FrameExtents(SDL_Window* window, int waitMs, RECT* extents) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return false;
    if (PublishedExtents(h.display, h.window, extents)) return true;
    RECT outer, client;
    if (Measure(h.display, h.window, &outer, &client)) {
        // Mapped and still unpublished: the frame the manager really drew.
        *extents = RECT{client.left - outer.left, client.top - outer.top,
                        outer.right - client.right, outer.bottom - client.bottom};
        return true;
    }
    // Not mapped yet: a manager that can estimate its frame is asked to.
    if (!NamesItself(h.display)) return false;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = h.window;
    request.xclient.message_type = XInternAtom(h.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(h.display, DefaultRootWindow(h.display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XSync(h.display, False);
    // Waiting is worth it only where the manager says it answers.
    if (!Supports(h.display, "_NET_REQUEST_FRAME_EXTENTS")) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!PublishedExtents(h.display, h.window, extents)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool FrameCorner(SDL_Window* window, POINT* corner) {
    const Handles h = HandlesOf(window);
    RECT outer, client;
    if (h.display == nullptr || !Measure(h.display, h.window, &outer, &client)) return false;
    *corner = POINT{outer.left, outer.top};
    return true;
}

void MoveClientTo(SDL_Window* window, int x, int y) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr) return;
    XMoveWindow(h.display, h.window, x, y);
    XSync(h.display, False);
}

bool ChangesFrame(SDL_Window* window, const SDL_SysWMmsg& msg) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr || msg.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& e = msg.msg.x11.event;
    switch (e.type) {
        case PropertyNotify:
            return e.xproperty.window == h.window &&
                   e.xproperty.atom == XInternAtom(h.display, "_NET_FRAME_EXTENTS", True);
        case ReparentNotify:
            return e.xreparent.window == h.window;
        case ConfigureNotify:
            return e.xconfigure.window == h.window;
        default:
            return false;
    }
}

unsigned long NextRequestSerial(SDL_Window* window) {
    const Handles h = HandlesOf(window);
    return h.display != nullptr ? NextRequest(h.display) : 0;
}

bool ConfiguredSince(SDL_Window* window, const SDL_SysWMmsg& msg, unsigned long since) {
    const Handles h = HandlesOf(window);
    if (h.display == nullptr || msg.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& e = msg.msg.x11.event;
    // Serials count on: an event whose serial is below SINCE came before
    // that request was made.
    return e.type == ConfigureNotify && e.xconfigure.window == h.window &&
           static_cast<long>(e.xconfigure.serial - since) >= 0;
}

bool ClientArea(SDL_Window* window, RECT* area) {
    const Handles h = HandlesOf(window);
    XWindowAttributes attributes;
    if (h.display == nullptr || !XGetWindowAttributes(h.display, h.window, &attributes)) {
        return false;
    }
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(h.display, h.window, DefaultRootWindow(h.display), 0, 0, &x, &y, &child);
    *area = RECT{x, y, x + attributes.width, y + attributes.height};
    return true;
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

bool WatchScreen() {
    X11State& state = State();
    if (state.watch != nullptr) return true;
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
    state.watch = display;
    state.screenWidth = attributes.width;
    state.screenHeight = attributes.height;
    return true;
}

bool ScreenResized(int* width, int* height) {
    X11State& state = State();
    if (state.watch == nullptr) return false;
    bool resized = false;
    // XPending reads what has arrived and never waits.
    while (XPending(state.watch) > 0) {
        XEvent event;
        XNextEvent(state.watch, &event);
        if (event.type != ConfigureNotify ||
            event.xconfigure.window != DefaultRootWindow(state.watch))
            continue;
        if (event.xconfigure.width == state.screenWidth &&
            event.xconfigure.height == state.screenHeight)
            continue;
        state.screenWidth = event.xconfigure.width;
        state.screenHeight = event.xconfigure.height;
        resized = true;
    }
    if (resized) {
        *width = state.screenWidth;
        *height = state.screenHeight;
    }
    return resized;
}

void Reset() {
    X11State& state = State();
    if (state.watch != nullptr) XCloseDisplay(state.watch);
    state = X11State{};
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
