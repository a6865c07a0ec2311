// The SDL backend's table for the core's seam, gathered from its files.
#include "platform/sdl/sdl.h"

#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

backend::Backend MakeTable() {
    backend::Backend table{};
    AddVideo(table);
    AddGl(table);
    return table;
}

}  // namespace

bool InstallBackend() {
    static const backend::Backend table = MakeTable();
    backend::Install(&table);
    return true;
}

}  // namespace ziru::platform::sdl
