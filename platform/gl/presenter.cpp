// The GL presenter's table: each operation finds the context current on the
// window concerned and hands over to the compositor. A window without a
// current context (no GL yet, or another window's context current) is left
// to itself, as nothing of it is drawn by GL.
#include "platform/gl/presenter.h"

#include <cstdint>
#include <vector>

#include "platform/gl/internal.h"

namespace ziru::platform::gl {

namespace {

void MenuLoopBegins(HWND top) {
    const HGLRC context = detail::ContextShowing(top);
    if (!context) return;
    std::vector<std::uint32_t> presented;
    const bool shown = detail::ReadPresented(top, &presented);
    detail::KeepPicture(top, context, shown ? &presented : nullptr);
}

bool MenuLoopRefresh(HWND top) {
    const HGLRC context = detail::ContextShowing(top);
    if (!context) return false;
    detail::ShowKeptPicture(top, context);
    presenter::FrameEnded(top);
    detail::PresentAgain(top);
    return true;
}

void MenuLoopEnds(HWND top) {
    const HGLRC context = detail::ContextShowing(top);
    if (context) detail::DropKeptPicture(context);
}

// The compositor looks at every surface's generation when it draws: a
// change needs no word of its own.
void SurfacesChanged(HWND) {}

constexpr presenter::Presenter kGlPresenter{
    .nativeWindowDying = detail::ParkContextsOf,
    .menuLoopBegins = MenuLoopBegins,
    .menuLoopRefresh = MenuLoopRefresh,
    .menuLoopEnds = MenuLoopEnds,
    .surfacesChanged = SurfacesChanged,
    .readPicture = detail::ReadPicture,
};

}  // namespace

const presenter::Presenter& Presenter() {
    return kGlPresenter;
}

}  // namespace ziru::platform::gl
