// Display modes without touching the display: ChangeDisplaySettingsA never
// changes the desktop's mode. A mode that fits on the screen is emulated
// for the program instead: its size is the screen's size as the program
// sees it (GetSystemMetrics), a window covering it is shown full screen
// with its picture scaled up to the desktop, and the mouse is scaled back
// (see window.cpp, input.cpp and GL's swap). Nothing of it outlives the
// process, so no crash can leave the desktop in a program's mode; for the
// same reason nothing is written for later sessions (CDS_UPDATEREGISTRY).
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

// The usual modes offered below the desktop's own, where they fit.
constexpr SIZE kUsualModes[] = {{640, 480}, {800, 600}, {1024, 768}};
// A depth that changes how the program's pixels are stored, not what GL
// draws: accepted, the picture keeps the desktop's depth. Palette modes
// (8 bits and less) are refused: GL here draws no colour indexes.
constexpr DWORD kDepths[] = {15, 16, 24, 32};
// Where dmSize must reach: the display fields through dmDisplayFrequency.
constexpr std::size_t kDisplayFieldsEnd = offsetof(DEVMODEA, dmICMMethod);
constexpr DWORD kKnownFlags = CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN | CDS_GLOBAL |
                              CDS_SET_PRIMARY | CDS_NORESET | CDS_RESET;
constexpr const char* kDeviceName = "\\\\.\\DISPLAY1";

struct Mode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;
};

Mode Desktop() {
    Mode mode;
    detail::DesktopSize(&mode.width, &mode.height);
    backend::Get().screenFormat(&mode.bitsPerPixel, &mode.frequency);
    return mode;
}

// The desktop's usual smaller modes, then its own, all at its depth.
std::vector<Mode> ModeList() {
    const Mode desktop = Desktop();
    std::vector<Mode> modes;
    for (const SIZE& size : kUsualModes) {
        if (size.cx > desktop.width || size.cy > desktop.height) continue;
        if (size.cx == desktop.width && size.cy == desktop.height) continue;
        modes.push_back(Mode{size.cx, size.cy, desktop.bitsPerPixel, desktop.frequency});
    }
    modes.push_back(desktop);
    return modes;
}

void Describe(const Mode& mode, DEVMODEA* out) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->dmDeviceName, kDeviceName, std::strlen(kDeviceName));
    out->dmSpecVersion = DM_SPECVERSION;
    out->dmSize = sizeof(DEVMODEA);
    out->dmFields =
        DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
    out->dmBitsPerPel = static_cast<DWORD>(mode.bitsPerPixel);
    out->dmPelsWidth = static_cast<DWORD>(mode.width);
    out->dmPelsHeight = static_cast<DWORD>(mode.height);
    out->dmDisplayFrequency = static_cast<DWORD>(mode.frequency);
}

bool KnownDevice(const char* device) {
    return device == nullptr || device[0] == '\0' || std::strcmp(device, kDeviceName) == 0;
}

// What FLAGS ask for that cannot be done, DISP_CHANGE_SUCCESSFUL when
// nothing.
LONG CheckFlags(DWORD flags) {
    if ((flags & ~kKnownFlags) != 0) return DISP_CHANGE_BADFLAGS;
    // Only with a registry update, and one is never made.
    if ((flags & (CDS_GLOBAL | CDS_NORESET)) && !(flags & CDS_UPDATEREGISTRY))
        return DISP_CHANGE_BADFLAGS;
    if (flags & CDS_SET_PRIMARY) return DISP_CHANGE_BADFLAGS;
    if (flags & CDS_UPDATEREGISTRY) return DISP_CHANGE_NOTUPDATED;
    return DISP_CHANGE_SUCCESSFUL;
}

// The mode MODE asks for, each field it leaves out taken from the mode in
// force; BADMODE or BADPARAM when it cannot be had.
LONG Requested(const DEVMODEA& mode, detail::DisplayMode* out) {
    if (mode.dmSize < kDisplayFieldsEnd) return DISP_CHANGE_BADPARAM;
    int width = 0;
    int height = 0;
    detail::ScreenSize(&width, &height);
    const Mode desktop = Desktop();
    const detail::DisplayMode& current = detail::ModeInForce();
    DWORD bits = current.emulated ? static_cast<DWORD>(current.bitsPerPixel)
                                  : static_cast<DWORD>(desktop.bitsPerPixel);
    if (mode.dmFields & DM_PELSWIDTH) width = static_cast<int>(mode.dmPelsWidth);
    if (mode.dmFields & DM_PELSHEIGHT) height = static_cast<int>(mode.dmPelsHeight);
    if (mode.dmFields & DM_BITSPERPEL) bits = mode.dmBitsPerPel;
    // A size beyond what an int holds comes out negative: refused too.
    const bool fits = width > 0 && height > 0 && width <= desktop.width && height <= desktop.height;
    bool depth = false;
    for (DWORD d : kDepths) depth |= d == bits;
    if (!fits || !depth) return DISP_CHANGE_BADMODE;
    const bool isDesktop = width == desktop.width && height == desktop.height &&
                           bits == static_cast<DWORD>(desktop.bitsPerPixel);
    *out = isDesktop ? detail::DisplayMode{}
                     : detail::DisplayMode{true, width, height, static_cast<int>(bits)};
    return DISP_CHANGE_SUCCESSFUL;
}

bool SameMode(const detail::DisplayMode& a, const detail::DisplayMode& b) {
    return a.emulated == b.emulated && a.width == b.width && a.height == b.height &&
           a.bitsPerPixel == b.bitsPerPixel;
}

}  // namespace

namespace detail {

int DesktopBitsPerPixel() {
    return Desktop().bitsPerPixel;
}

bool ShownScaled(const Window& window, RECT* picture) {
    if (!ModeInForce().emulated || window.parent || !CoversScreen(window)) return false;
    int width = 0;
    int height = 0;
    if (!DesktopSize(&width, &height)) return false;
    const RECT native = NativeScreenRect(window);
    *picture = FitKeepingAspect(Width(native), Height(native), RECT{0, 0, width, height});
    return true;
}

namespace {

// The shown window that is shown scaled, its native area and its picture
// on the desktop; null when none is.
const Window* ScaledWindow(RECT* native, RECT* picture) {
    const Window* found = nullptr;
    ForEachTopLevel([&](const Window& w) {
        if (found == nullptr && IsShown(w) && ShownScaled(w, picture)) found = &w;
    });
    if (found != nullptr) *native = NativeScreenRect(*found);
    return found;
}

}  // namespace

POINT DesktopToScreen(POINT desktop) {
    RECT native;
    RECT picture;
    if (ScaledWindow(&native, &picture) == nullptr) return desktop;
    return MapPoint(desktop, picture, native);
}

POINT ScreenToDesktop(POINT screen) {
    RECT native;
    RECT picture;
    if (ScaledWindow(&native, &picture) == nullptr) return screen;
    return MapPoint(screen, native, picture);
}

}  // namespace detail

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    if (!backend::Get().ensureVideo()) return DISP_CHANGE_FAILED;
    if (const LONG refused = CheckFlags(flags); refused != DISP_CHANGE_SUCCESSFUL) return refused;
    // No mode: back to the desktop's.
    detail::DisplayMode wanted;
    if (mode != nullptr) {
        if (const LONG refused = Requested(*mode, &wanted); refused != DISP_CHANGE_SUCCESSFUL)
            return refused;
    }
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    if (!SameMode(wanted, detail::ModeInForce()) || (flags & CDS_RESET)) {
        detail::SetModeInForce(wanted);
    }
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL EnumDisplaySettingsA(const char* device, DWORD modeNumber, DEVMODEA* mode) {
    if (mode == nullptr || !KnownDevice(device) || !backend::Get().ensureVideo()) return FALSE;
    if (modeNumber == ENUM_REGISTRY_SETTINGS) {
        Describe(Desktop(), mode);
        return TRUE;
    }
    if (modeNumber == ENUM_CURRENT_SETTINGS) {
        const detail::DisplayMode& current = detail::ModeInForce();
        Mode inForce = Desktop();
        if (current.emulated) {
            inForce.width = current.width;
            inForce.height = current.height;
            inForce.bitsPerPixel = current.bitsPerPixel;
        }
        Describe(inForce, mode);
        return TRUE;
    }
    const std::vector<Mode> modes = ModeList();
    if (modeNumber >= modes.size()) return FALSE;
    Describe(modes[modeNumber], mode);
    return TRUE;
}

}  // namespace ziru::platform
