// The core's side of the seam: the installed backend and presenter, the
// table without video that stands in until a backend is installed, and the
// presenter that does nothing.
#include "platform/core/backend.h"

#include <cstdio>

#include "platform/core/internal.h"
#include "platform/core/presenter.h"

namespace ziru::platform {

namespace {

// Stands in for ensureVideo until a backend is installed. The static flag makes the message appear
// on the first call only, while every call still returns false, so the core keeps treating video
// as unavailable.
bool NoVideo() {
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "No platform backend is installed: windows cannot be shown.\n");
    }
    return false;
}

// Every operation in the fallback table refuses or does nothing: creators return null, queries and
// presents return false, and liveNativeObjects reports zero. Core code can therefore call through
// backend::Get() before Install without checking for a backend.
constexpr backend::Backend kNoBackend{
    .ensureVideo = NoVideo,
    .videoStarted = [] { return false; },
    .showsWindows = [] { return false; },
    .screenSize = [](int*, int*) { return false; },
    .createNativeWindow = [](const backend::WindowSpec&) -> backend::NativeWindow* {
        return nullptr;
    },
    .destroyNativeWindow = [](backend::NativeWindow*) {},
    .showNativeWindow = [](backend::NativeWindow*, bool) {},
    .placeNativeWindow = [](backend::NativeWindow*, int, int, int, int) {},
    .setNativeTitle = [](backend::NativeWindow*, const std::string&) {},
    .frameExtents = [](backend::NativeWindow*, RECT*) { return false; },
    .setNativeIcon = [](backend::NativeWindow*, const std::uint32_t*, int, int) {},
    .readPresented = [](backend::NativeWindow*, int, int,
                        std::vector<std::uint32_t>*) { return false; },
    .presentPixels = [](backend::NativeWindow*, const std::uint8_t*, int, int,
                        int) { return false; },
    .pumpEvents = [] {},
    .waitEvents = [](int) {},
    .captureMouse = [](bool) {},
    .warpMouse = [](int, int) { return false; },
    .globalMouse = [](int*, int*) { return false; },
    .createSystemCursor = [](std::uint32_t) -> backend::NativeCursor* { return nullptr; },
    .createColorCursor = [](const std::uint32_t*, int, int, int, int) -> backend::NativeCursor* {
        return nullptr;
    },
    .showCursorShape = [](backend::NativeCursor*) {},
    .destroyNativeCursor = [](backend::NativeCursor*) {},
    .probeGlAttributes = [](const backend::GlAttributes&) { return false; },
    .createGlContext = [](backend::NativeWindow*) -> backend::NativeContext { return nullptr; },
    .makeCurrent = [](backend::NativeWindow*, backend::NativeContext) { return false; },
    .deleteGlContext = [](backend::NativeContext) {},
    .swapWindow = [](backend::NativeWindow*) { return false; },
    .parkContexts = [](backend::NativeWindow*, const backend::GlAttributes&) {},
    .releaseParking = [] {},
    .liveNativeObjects = [] { return std::size_t{0}; },
};

// The presenter counterpart: the dying, menu-loop and surface notices are ignored, and
// menuLoopRefresh and readPicture report false.
constexpr presenter::Presenter kNoPresenter{
    .nativeWindowDying = [](HWND, backend::NativeWindow*) {},
    .menuLoopBegins = [](HWND) {},
    .menuLoopRefresh = [](HWND) { return false; },
    .menuLoopEnds = [](HWND) {},
    .surfacesChanged = [](HWND) {},
    .readPicture = [](HWND, int, int, std::vector<std::uint8_t>*) { return false; },
};

// What is installed: one backend and the presenter that goes with it.
struct Installed {
    // Both stay null until Install runs. Each Get tests its own pointer, so a null table or
    // presenter passed to Install falls back to the matching do-nothing table.
    const backend::Backend* backend = nullptr;
    const presenter::Presenter* presenter = nullptr;
};

// A function-local static, constructed on its first call and shared by Install and both Get
// functions.
Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

namespace backend {

// Replaces both pointers at once. A second Install overwrites the first pair rather than adding to
// it.
void Install(const Backend* table, const presenter::Presenter* shows) {
    Current() = Installed{table, shows};
    // GDI draws into the windows' surfaces from now on.
    detail::InstallWindowSurfaces();
}

// Returns the installed table or, while none is set, kNoBackend, so callers always get a usable
// reference.
const Backend& Get() {
    return Current().backend != nullptr ? *Current().backend : kNoBackend;
}

}  // namespace backend

namespace presenter {

// Chosen independently of the backend, from the presenter pointer alone.
const Presenter& Get() {
    return Current().presenter != nullptr ? *Current().presenter : kNoPresenter;
}

}  // namespace presenter

}  // namespace ziru::platform
