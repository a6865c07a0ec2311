// The SDL backend's table for the core's seam.
#include "platform/sdl/sdl.h"

#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

constexpr backend::Backend kTable{
    EnsureVideo,        VideoStarted,        DriverName,        ScreenSize,
    CreateNativeWindow, DestroyNativeWindow, ShowNativeWindow,  PlaceNativeWindow,
    SetNativeTitle,     FrameExtents,        PumpEvents,        WaitEvents,
    CaptureMouse,       WarpMouse,           GlobalMouse,       CreateSystemCursor,
    CreateColorCursor,  ShowCursorShape,     ProbeGlAttributes, CreateGlContext,
    MakeCurrent,        DeleteGlContext,     SwapWindow,        ParkContexts,
    ReleaseParking,     ShowMessageBox,
};

}  // namespace

bool InstallBackend() {
    if (backend::Installed() == nullptr) backend::Install(&kTable);
    return true;
}

}  // namespace ziru::platform::sdl
