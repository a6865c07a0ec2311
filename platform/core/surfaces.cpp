// Windows' pixels and shapes, in one table: each child window that paints
// gets a software surface of its own (what BitBlt onto its paint context
// writes), and its window region (SetWindowRgn) decides where it takes the
// mouse and where it is drawn; a top-level window's surface is its
// non-client area the layer draws itself (the menu bar). Putting the
// surfaces on screen is the presenter's work (GL composites them over the
// picture at every swap); this file only keeps them and counts their
// changes. A top-level window without a pixel format (a message box) has
// no GL picture: its client area is painted in software too, on a surface
// the backend shows in the native window when painting ends.
#include <map>

#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/presenter.h"
#include "platform/core/testing.h"
#include "platform/gdi/internal.h"

namespace ziru::platform {

namespace detail {

namespace {

// The surfaces keyed by window handle, empty while no child window has
// painted or been shaped (which keeps the swap free of any work); the
// client areas of top-level windows drawn in software, with the generation
// each native window last showed; and the test's replacement of the shape
// test.
struct SoftwareClient {
    Surface surface;
    std::uint64_t shown = 0;
};

struct SurfaceTable {
    std::map<std::uint32_t, Surface> surfaces;
    std::map<std::uint32_t, SoftwareClient> softwareClients;
    HitTestHook shapeTest;
};

SurfaceTable& Table() {
    static SurfaceTable table;
    return table;
}

std::map<std::uint32_t, Surface>& Surfaces() {
    return Table().surfaces;
}

// The surface GDI draws on for WINDOW's client area: a child's own, or a
// top-level window's drawn in software; null for a GL window, whose client
// area is GL's.
Surface* ClientSurfaceFor(const Window& w) {
    if (w.parent) return &Surfaces()[w.handle.value];
    if (w.pixelFormat != 0) return nullptr;
    return &Table().softwareClients[w.handle.value].surface;
}

bool ProvideSurface(HWND window, WindowSurface* surface) {
    const Window* w = FindWindow(window);
    if (w == nullptr) return false;
    const RECT client = ClientScreenRect(*w);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return false;
    Surface* found = ClientSurfaceFor(*w);
    if (found == nullptr) return false;
    Surface& layer = *found;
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

void InstallWindowSurfaces() {
    SetWindowSurfaceProvider(ProvideSurface);
}

const Surface* FindSurface(HWND window) {
    auto found = Surfaces().find(window.value);
    return found == Surfaces().end() ? nullptr : &found->second;
}

bool AnySurface() {
    return !Surfaces().empty();
}

const Surface* FindSoftwareClient(HWND top) {
    auto found = Table().softwareClients.find(top.value);
    return found == Table().softwareClients.end() ? nullptr : &found->second.surface;
}

void ResetSurfaces() {
    for (auto& [window, surface] : Surfaces()) {
        if (surface.shape) ReleaseAdoptedRegion(surface.shape);
    }
    Table() = SurfaceTable{};
}

void ForgetSurface(HWND window) {
    Table().softwareClients.erase(window.value);
    auto found = Surfaces().find(window.value);
    if (found == Surfaces().end()) return;
    if (found->second.shape) ReleaseAdoptedRegion(found->second.shape);
    Surfaces().erase(found);
    SurfacesChanged(window);
}

void SetNonClientPixels(HWND top, std::vector<std::uint8_t> pixels, int width, int height) {
    Surface& surface = Surfaces()[top.value];
    surface.pixels = std::move(pixels);
    surface.width = width;
    surface.height = height;
    surface.painted = true;
    ++surface.generation;
    SurfacesChanged(top);
}

RECT SurfaceScreenRect(const Window& window) {
    return window.parent ? ClientScreenRect(window) : MenuBarScreenRect(window);
}

void SurfacesChanged(HWND window) {
    if (const Window* top = TopLevelOf(window)) presenter::Get().surfacesChanged(top->handle);
}

void PaintingEnded(HWND window) {
    const Window* w = FindWindow(window);
    if (w == nullptr) return;
    if (w->parent) {
        if (FindSurface(window) != nullptr) SurfacesChanged(window);
        return;
    }
    PresentSoftwareClient(window);
}

void PresentSoftwareClient(HWND top) {
    const Window* w = FindWindow(top);
    auto found = Table().softwareClients.find(top.value);
    if (w == nullptr || w->pixelFormat != 0 || found == Table().softwareClients.end()) return;
    SoftwareClient& client = found->second;
    const Surface& s = client.surface;
    if (w->native == nullptr || !w->nativeShown || client.shown == s.generation) return;
    if (backend::Get().presentPixels(w->native, s.pixels.data(), s.width, s.height, s.width * 4)) {
        client.shown = s.generation;
    }
}

void SetHitTestHook(HitTestHook hook) {
    Table().shapeTest = std::move(hook);
}

bool InWindowShape(HWND window, int x, int y) {
    if (Table().shapeTest) return Table().shapeTest(window, x, y);
    const Surface* surface = FindSurface(window);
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
        found = detail::Surfaces().emplace(window.value, detail::Surface{}).first;
    }
    detail::Surface& layer = found->second;
    if (layer.shape && layer.shape != region) detail::ReleaseAdoptedRegion(layer.shape);
    layer.shape = region;
    ++layer.generation;
    detail::SurfacesChanged(window);
    return 1;
}

}  // namespace ziru::platform
