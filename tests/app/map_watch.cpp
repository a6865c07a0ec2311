// Watches an X display and prints one line "MAP <window>" each time a
// top-level client window named TITLE (in _NET_WM_NAME or WM_NAME) is
// mapped, and one line "CREATE <window>" for every top-level window made
// (whatever its name, override-redirect ones included), until it is killed. Under a window manager
// client windows are reparented into frames, so each new top-level window is watched itself.
//   map_watch TITLE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

std::string NameOf(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    for (const auto& [property, type] :
         {std::pair{netName, utf8}, std::pair{XA_WM_NAME, XA_STRING}}) {
        Atom actual = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 256, False, type, &actual, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            std::string name(reinterpret_cast<char*>(data), items);
            XFree(data);
            if (!name.empty()) return name;
        }
    }
    return "";
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    std::printf("READY\n");
    std::fflush(stdout);
    std::set<Window> watched;
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            std::printf("CREATE 0x%lx\n", e.xcreatewindow.window);
            std::fflush(stdout);
        }
        if (e.type == CreateNotify && e.xcreatewindow.parent == root &&
            !e.xcreatewindow.override_redirect) {
            const Window w = e.xcreatewindow.window;
            watched.insert(w);
            XSelectInput(display, w, StructureNotifyMask | PropertyChangeMask);
            // Mapped before it could be watched.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, w, &attributes) &&
                attributes.map_state != IsUnmapped && NameOf(display, w) == argv[1]) {
                std::printf("MAP 0x%lx\n", w);
                std::fflush(stdout);
            }
        } else if (e.type == MapNotify && watched.count(e.xmap.window) != 0 &&
                   e.xmap.event == e.xmap.window) {
            if (NameOf(display, e.xmap.window) == argv[1]) {
                std::printf("MAP 0x%lx\n", e.xmap.window);
                std::fflush(stdout);
            }
        }
    }
}
