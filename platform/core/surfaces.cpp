// Windows' software pixels and shapes: each child window that paints gets a
// software surface of its own (what BitBlt onto its paint context writes),
// and its window region (SetWindowRgn) decides where it takes the mouse and
// where it is drawn. Putting child surfaces on screen is the GL part's work
// (it composites them over the GL picture at every swap). A top-level
// window without a pixel format (a message box) paints on a surface too,
// which the backend shows in its native window when painting ends.
#include <map>

#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/gdi/internal.h"

namespace ziru::platform {

namespace detail {

namespace {

// Keyed by window handle; empty while no child window has painted or been
// shaped, which keeps the swap free of any work.
std::map<std::uint32_t, ChildSurface>& Surfaces() {
    static std::map<std::uint32_t, ChildSurface> surfaces;
    return surfaces;
}

bool ProvideSurface(HWND window, WindowSurface* surface) {
    const Window* w = FindWindow(window);
    // A GL window's own pixels are GL's.
    if (w == nullptr || (!w->parent && w->pixelFormat != 0)) return false;
    const RECT client = ClientScreenRect(*w);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return false;
    ChildSurface& layer = Surfaces()[window.value];
    if (layer.width != width || layer.height != height) {
        layer.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        layer.width = width;
        layer.height = height;
    }
    layer.painted = true;
    ++layer.generation;
    surface->pixels = layer.pixels.data();
    surface->width = width;
    surface->height = height;
    surface->stride = width * 4;
    return true;
}

}  // namespace

void InstallChildSurfaces() {
    SetWindowSurfaceProvider(ProvideSurface);
}

const ChildSurface* FindChildSurface(HWND window) {
    auto found = Surfaces().find(window.value);
    return found == Surfaces().end() ? nullptr : &found->second;
}

bool AnyChildSurface() {
    return !Surfaces().empty();
}

void ForgetChildSurface(HWND window) {
    auto found = Surfaces().find(window.value);
    if (found == Surfaces().end()) return;
    if (found->second.shape) ReleaseAdoptedRegion(found->second.shape);
    Surfaces().erase(found);
}

void PresentSurface(HWND window) {
    Window* w = FindWindow(window);
    auto found = Surfaces().find(window.value);
    if (w == nullptr || w->parent || w->pixelFormat != 0 || found == Surfaces().end()) return;
    ChildSurface& layer = found->second;
    if (w->native == nullptr || !w->nativeShown || layer.presented == layer.generation) return;
    if (backend::Get().presentPixels(w->native, layer.pixels.data(), layer.width, layer.height,
                                     layer.width * 4)) {
        layer.presented = layer.generation;
    }
}

bool ShapeContains(HWND window, int x, int y) {
    const ChildSurface* surface = FindChildSurface(window);
    if (surface == nullptr || !surface->shape) return true;
    return RegionContains(surface->shape, x, y);
}

}  // namespace detail

int SetWindowRgn(HWND window, HRGN region, BOOL /*redraw*/) {
    if (detail::FindWindow(window) == nullptr) return 0;
    if (region && !detail::AdoptRegion(region)) return 0;
    auto found = detail::Surfaces().find(window.value);
    if (found == detail::Surfaces().end()) {
        if (!region) return 1;
        found = detail::Surfaces().emplace(window.value, detail::ChildSurface{}).first;
    }
    detail::ChildSurface& layer = found->second;
    if (layer.shape && layer.shape != region) detail::ReleaseAdoptedRegion(layer.shape);
    layer.shape = region;
    ++layer.generation;
    return 1;
}

}  // namespace ziru::platform
