// The SDL backend's table for the core's seam.
#include "platform/sdl/sdl.h"

#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

// Designated, so that an operation added to the seam is added here by name.
constexpr backend::Backend kTable{
    .ensureVideo = EnsureVideo,
    .videoStarted = VideoStarted,
    .driverName = DriverName,
    .screenSize = ScreenSize,
    .createNativeWindow = CreateNativeWindow,
    .destroyNativeWindow = DestroyNativeWindow,
    .showNativeWindow = ShowNativeWindow,
    .placeNativeWindow = PlaceNativeWindow,
    .setNativeTitle = SetNativeTitle,
    .frameExtents = FrameExtents,
    .setNativeIcon = SetNativeIcon,
    .pumpEvents = PumpEvents,
    .waitEvents = WaitEvents,
    .captureMouse = CaptureMouse,
    .warpMouse = WarpMouse,
    .globalMouse = GlobalMouse,
    .createSystemCursor = CreateSystemCursor,
    .createColorCursor = CreateColorCursor,
    .showCursorShape = ShowCursorShape,
    .probeGlAttributes = ProbeGlAttributes,
    .createGlContext = CreateGlContext,
    .makeCurrent = MakeCurrent,
    .deleteGlContext = DeleteGlContext,
    .swapWindow = SwapWindow,
    .parkContexts = ParkContexts,
    .releaseParking = ReleaseParking,
    .showMessageBox = ShowMessageBox,
};

}  // namespace

bool InstallBackend() {
    if (backend::Installed() == nullptr) backend::Install(&kTable);
    return true;
}

}  // namespace ziru::platform::sdl
