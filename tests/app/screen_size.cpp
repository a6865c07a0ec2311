// Changes the size of an X screen as a user's display settings do, through
// RandR: the output is switched off, the screen resized, and the output
// switched on again in a mode of the new size (made when the server has
// none, as Xvfb has only its start-up size). The mode stays after this
// program ends (RetainPermanent): a server drops a client's modes with the
// client, and the screen with them.
//   screen_size WIDTH HEIGHT     exit 0: done; 1: the server refused
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A mode of WIDTH x HEIGHT the output can show.
RRMode ModeOf(Display* display, Window root, XRRScreenResources* resources, RROutput output,
              int width, int height) {
    for (int i = 0; i < resources->nmode; ++i) {
        const XRRModeInfo& mode = resources->modes[i];
        if (static_cast<int>(mode.width) == width && static_cast<int>(mode.height) == height)
            return mode.id;
    }
    std::string name = std::to_string(width) + "x" + std::to_string(height);
    XRRModeInfo info{};
    info.width = static_cast<unsigned>(width);
    info.height = static_cast<unsigned>(height);
    info.hTotal = info.width;
    info.vTotal = info.height;
    info.dotClock = 60ul * info.hTotal * info.vTotal;
    info.name = name.data();
    info.nameLength = static_cast<unsigned>(name.size());
    const RRMode mode = XRRCreateMode(display, root, &info);
    XRRAddOutputMode(display, output, mode);
    return mode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_size WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr || resources->noutput < 1 || resources->ncrtc < 1) return 1;
    const RROutput output = resources->outputs[0];
    const RRCrtc crtc = resources->crtcs[0];
    const RRMode mode = ModeOf(display, root, resources, output, width, height);
    XSync(display, False);
    // Each step with the server's latest configuration time.
    XRRScreenResources* now = XRRGetScreenResources(display, root);
    Status off =
        XRRSetCrtcConfig(display, now, crtc, now->timestamp, 0, 0, None, RR_Rotate_0, nullptr, 0);
    // 96 dots per inch for the physical size.
    XRRSetScreenSize(display, root, width, height, width * 254 / 960, height * 254 / 960);
    XSync(display, False);
    now = XRRGetScreenResources(display, root);
    RROutput outputs[] = {output};
    Status on =
        XRRSetCrtcConfig(display, now, crtc, now->timestamp, 0, 0, mode, RR_Rotate_0, outputs, 1);
    XSetCloseDownMode(display, RetainPermanent);
    XCloseDisplay(display);
    if (off != RRSetConfigSuccess || on != RRSetConfigSuccess) {
        std::fprintf(stderr, "screen_size: the server refused %dx%d\n", width, height);
        return 1;
    }
    return 0;
}
