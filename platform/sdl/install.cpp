// The SDL backend's table for the core's seam, gathered from its files, its
// installation with the GL presenter, and its state with the test reset.
#include "platform/sdl/sdl.h"

#include "platform/gl/presenter.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/testing.h"
#include "platform/sdl/x11.h"

namespace ziru::platform::sdl {

namespace {

backend::Backend MakeTable() {
    backend::Backend table{};
    AddVideo(table);
    AddInput(table);
    AddGl(table);
    table.liveNativeObjects = [] { return State().live; };
    return table;
}

}  // namespace

BackendState& State() {
    static BackendState state;
    return state;
}

void ResetForTest() {
    ReleaseParking();
    ReleaseGlDriver();
    x11::Reset();
    if (VideoStarted()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    State() = BackendState{};
}

void Install() {
    static const backend::Backend table = MakeTable();
    backend::Install(&table, &gl::Presenter());
}

}  // namespace ziru::platform::sdl
