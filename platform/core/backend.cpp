// The core's side of the seam: the installed table, and the table without
// video that stands in until one is installed.
#include "platform/core/backend.h"

#include <cstdio>

namespace ziru::platform::backend {

namespace {

bool NoVideo() {
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "No platform backend is installed: windows cannot be shown.\n");
    }
    return false;
}

constexpr Backend kNoBackend{
    .ensureVideo = NoVideo,
    .videoStarted = [] { return false; },
    .showsWindows = [] { return false; },
    .driverName = [] { return std::string(); },
    .screenSize = [](int*, int*) { return false; },
    .createNativeWindow = [](const WindowSpec&) -> NativeWindow* { return nullptr; },
    .destroyNativeWindow = [](NativeWindow*) {},
    .showNativeWindow = [](NativeWindow*, bool) {},
    .placeNativeWindow = [](NativeWindow*, int, int, int, int) {},
    .setNativeTitle = [](NativeWindow*, const std::string&) {},
    .frameExtents = [](NativeWindow*, RECT*) { return false; },
    .setNativeIcon = [](NativeWindow*, const std::uint32_t*, int, int) {},
    .presentPixels = [](NativeWindow*, const std::uint8_t*, int, int, int) { return false; },
    .pumpEvents = [] {},
    .waitEvents = [](int) {},
    .captureMouse = [](bool) {},
    .warpMouse = [](int, int) { return false; },
    .globalMouse = [](int*, int*) { return false; },
    .createSystemCursor = [](std::uint32_t) -> NativeCursor* { return nullptr; },
    .createColorCursor = [](const std::uint32_t*, int, int, int, int) -> NativeCursor* {
        return nullptr;
    },
    .showCursorShape = [](NativeCursor*) {},
    .probeGlAttributes = [](const GlAttributes&) { return false; },
    .createGlContext = [](NativeWindow*) -> NativeContext { return nullptr; },
    .makeCurrent = [](NativeWindow*, NativeContext) { return false; },
    .deleteGlContext = [](NativeContext) {},
    .swapWindow = [](NativeWindow*) { return false; },
    .parkContexts = [](NativeWindow*, const GlAttributes&) {},
    .releaseParking = [] {},
};

const Backend*& Table() {
    static const Backend* table = nullptr;
    return table;
}

}  // namespace

void Install(const Backend* table) {
    if (Table() == nullptr) Table() = table;
}

const Backend* Installed() {
    return Table();
}

const Backend& Get() {
    return Table() != nullptr ? *Table() : kNoBackend;
}

}  // namespace ziru::platform::backend
