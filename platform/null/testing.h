// What the null backend keeps, for the project's own tests. Not installed
// with the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::null {

// WINDOW's native window as the backend keeps it; nullopt-like: ok is
// false when the window has none.
struct NativeState {
    bool ok = false;
    int x = 0, y = 0, width = 0, height = 0;  // the native area on the screen
    bool visible = false;
    bool focused = false;
    bool decorated = false;
    bool fullscreen = false;
    std::string title;  // UTF-8
    // The last picture presented: width x height ARGB values, top row
    // first; empty before the first.
    std::vector<std::uint32_t> presented;
};
NativeState StateOf(HWND window);

// How many times the core pumped the backend's events.
std::size_t PumpCount();

}  // namespace ziru::platform::null
