// The SDL backend's table for the core's seam, gathered from its files, and
// its installation with the GL presenter.
#include "platform/sdl/sdl.h"

#include "platform/gl/presenter.h"
#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

backend::Backend MakeTable() {
    backend::Backend table{};
    AddVideo(table);
    AddGl(table);
    AddMessageBoxes(table);
    table.liveNativeObjects = [] { return LiveObjects(); };
    return table;
}

}  // namespace

void Install() {
    static const backend::Backend table = MakeTable();
    backend::Install(&table, &gl::Presenter());
}

}  // namespace ziru::platform::sdl
