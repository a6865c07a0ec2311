// The null backend's presenter: it composes a top-level window's picture in
// software, as the GL compositor does over a GL picture: on black (there is
// no GL picture to keep here, under a menu or not) or on the client area a
// window without GL painted itself, the window's own non-client surface,
// then its shown children's surfaces, cut to their shapes. The picture
// becomes the native window's "presented" one whenever a surface changes,
// a menu loop refreshes or a window drawn in software ends its painting.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/window_records.h"
#include "platform/gdi/internal.h"
#include "platform/null/internal.h"

namespace ziru::platform::null {

namespace {

struct Canvas {
    std::vector<std::uint32_t>& pixels;
    int width;
    int height;
    POINT origin;  // the native area's corner on the screen
};

// SURFACE of WINDOW at AT (screen), only where it lies on the canvas and
// inside the window's shape (window coordinates: FRAME's left and top off).
void DrawSurface(Canvas& canvas, const detail::Surface& surface, const RECT& at,
                 const RECT& frame) {
    for (int y = 0; y < surface.height; ++y) {
        const int cy = at.top - canvas.origin.y + y;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int x = 0; x < surface.width; ++x) {
            const int cx = at.left - canvas.origin.x + x;
            if (cx < 0 || cx >= canvas.width) continue;
            if (surface.shape &&
                !detail::RegionContains(surface.shape, x + frame.left, y + frame.top)) {
                continue;
            }
            const std::uint8_t* p =
                &surface.pixels[(static_cast<std::size_t>(y) * surface.width + x) * 4];
            canvas.pixels[static_cast<std::size_t>(cy) * canvas.width + cx] =
                0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    }
}

// WINDOW's own surface, then its shown children's in creation order; under
// them all, the client area of a top-level window drawn in software.
void DrawWindow(Canvas& canvas, const detail::Window& window) {
    const detail::Surface* client = detail::FindSoftwareClient(window.handle);
    if (client != nullptr && client->painted) {
        DrawSurface(canvas, *client, detail::ClientScreenRect(window), RECT{});
    }
    const detail::Surface* surface = detail::FindSurface(window.handle);
    if (surface != nullptr && surface->painted) {
        const RECT frame = window.parent ? detail::FrameOf(window.style) : RECT{};
        DrawSurface(canvas, *surface, detail::SurfaceScreenRect(window), frame);
    }
    for (HWND handle : window.children) {
        const detail::Window* child = detail::FindWindow(handle);
        if (child != nullptr && child->visible) DrawWindow(canvas, *child);
    }
}

bool MenuLoopRefresh(HWND top) {
    if (NativeOf(top) == nullptr) return false;
    PresentNow(top);
    presenter::FrameEnded(top);
    return true;
}

bool ReadPicture(HWND top, int width, int height, std::vector<std::uint8_t>* rgb) {
    const Window* native = NativeOf(top);
    if (native == nullptr || native->presentedWidth != width || native->presentedHeight != height) {
        return false;
    }
    rgb->clear();
    for (std::uint32_t p : native->presented) {
        rgb->insert(rgb->end(), {static_cast<std::uint8_t>(p >> 16),
                                 static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
    }
    return true;
}

const presenter::Presenter kSoftwarePresenter{
    .nativeWindowDying = [](HWND, backend::NativeWindow*) {},
    .menuLoopBegins = [](HWND) {},
    .menuLoopRefresh = MenuLoopRefresh,
    .menuLoopEnds = [](HWND) {},
    .surfacesChanged = PresentNow,
    .readPicture = ReadPicture,
};

}  // namespace

void PresentNow(HWND top) {
    Window* native = NativeOf(top);
    const detail::Window* w = detail::FindWindow(top);
    if (native == nullptr || w == nullptr) return;
    const RECT area = detail::NativeScreenRect(*w);
    const int width = std::max(0, static_cast<int>(detail::Width(area)));
    const int height = std::max(0, static_cast<int>(detail::Height(area)));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u);
    Canvas canvas{pixels, width, height, POINT{area.left, area.top}};
    if (w->visible) DrawWindow(canvas, *w);
    native->presented = std::move(pixels);
    native->presentedWidth = width;
    native->presentedHeight = height;
}

const presenter::Presenter& SoftwarePresenter() {
    return kSoftwarePresenter;
}

}  // namespace ziru::platform::null
