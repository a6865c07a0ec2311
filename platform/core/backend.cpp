// The core's side of the seam: each operation forwards to the installed
// backend's table. Without one there is no video, said once.
#include "platform/core/backend.h"

#include <cstdio>

namespace ziru::platform::backend {

namespace {

const Backend*& Table() {
    static const Backend* table = nullptr;
    return table;
}

// The installed table; reports its absence once.
const Backend* Active() {
    const Backend* table = Table();
    static bool told = false;
    if (table == nullptr && !told) {
        told = true;
        std::fprintf(stderr, "No platform backend is installed: windows cannot be shown.\n");
    }
    return table;
}

}  // namespace

void Install(const Backend* table) {
    Table() = table;
}

const Backend* Installed() {
    return Table();
}

bool EnsureVideo() {
    const Backend* b = Active();
    return b != nullptr && b->ensureVideo();
}
bool VideoStarted() {
    const Backend* b = Table();
    return b != nullptr && b->videoStarted();
}
std::string DriverName() {
    const Backend* b = Table();
    return b != nullptr ? b->driverName() : std::string();
}
bool ScreenSize(int* width, int* height) {
    const Backend* b = Table();
    return b != nullptr && b->screenSize(width, height);
}

NativeWindow* CreateNativeWindow(const WindowSpec& spec) {
    const Backend* b = Table();
    return b != nullptr ? b->createNativeWindow(spec) : nullptr;
}
void DestroyNativeWindow(NativeWindow* window) {
    if (const Backend* b = Table()) b->destroyNativeWindow(window);
}
void ShowNativeWindow(NativeWindow* window, bool show) {
    if (const Backend* b = Table()) b->showNativeWindow(window, show);
}
void PlaceNativeWindow(NativeWindow* window, int x, int y, int width, int height) {
    if (const Backend* b = Table()) b->placeNativeWindow(window, x, y, width, height);
}
void SetNativeTitle(NativeWindow* window, const std::string& title) {
    if (const Backend* b = Table()) b->setNativeTitle(window, title);
}
bool FrameExtents(NativeWindow* window, RECT* extents) {
    const Backend* b = Table();
    return b != nullptr && b->frameExtents(window, extents);
}

void SetNativeIcon(NativeWindow* window, const std::uint32_t* pixels, int width, int height) {
    if (const Backend* b = Table()) b->setNativeIcon(window, pixels, width, height);
}

void PumpEvents() {
    if (const Backend* b = Table()) b->pumpEvents();
}
void WaitEvents(int ms) {
    if (const Backend* b = Table()) b->waitEvents(ms);
}
void CaptureMouse(bool on) {
    if (const Backend* b = Table()) b->captureMouse(on);
}
bool WarpMouse(int x, int y) {
    const Backend* b = Table();
    return b != nullptr && b->warpMouse(x, y);
}
bool GlobalMouse(int* x, int* y) {
    const Backend* b = Table();
    return b != nullptr && b->globalMouse(x, y);
}

NativeCursor* CreateSystemCursor(std::uint32_t id) {
    const Backend* b = Table();
    return b != nullptr ? b->createSystemCursor(id) : nullptr;
}
NativeCursor* CreateColorCursor(const std::uint32_t* pixels, int width, int height, int hotX,
                                int hotY) {
    const Backend* b = Table();
    return b != nullptr ? b->createColorCursor(pixels, width, height, hotX, hotY) : nullptr;
}
void ShowCursorShape(NativeCursor* cursor) {
    if (const Backend* b = Table()) b->showCursorShape(cursor);
}

bool ProbeGlAttributes(const GlAttributes& attributes) {
    const Backend* b = Table();
    return b != nullptr && b->probeGlAttributes(attributes);
}
NativeContext CreateGlContext(NativeWindow* window) {
    const Backend* b = Table();
    return b != nullptr ? b->createGlContext(window) : nullptr;
}
bool MakeCurrent(NativeWindow* window, NativeContext context) {
    const Backend* b = Table();
    return b != nullptr && b->makeCurrent(window, context);
}
void DeleteGlContext(NativeContext context) {
    if (const Backend* b = Table()) b->deleteGlContext(context);
}
bool SwapWindow(NativeWindow* window) {
    const Backend* b = Table();
    return b != nullptr && b->swapWindow(window);
}
void ParkContexts(NativeWindow* window, const GlAttributes& attributes) {
    if (const Backend* b = Table()) b->parkContexts(window, attributes);
}
void ReleaseParking() {
    if (const Backend* b = Table()) b->releaseParking();
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    const Backend* b = Active();
    return b != nullptr ? b->showMessageBox(owner, text, caption, type) : 0;
}

}  // namespace ziru::platform::backend
