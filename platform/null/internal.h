// What the null backend's two files share: the records it keeps for native
// windows and cursors, and its presenter. They stand behind the seam's
// opaque pointers without defining the seam's types (the SDL backend
// defines those), so both backends may live in one program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/presenter.h"

namespace ziru::platform::null {

struct Window {
    HWND owner;
    std::string title;
    int x = 0, y = 0, width = 1, height = 1;
    bool decorated = false;
    bool visible = false;
    bool fullscreen = false;
    // The last picture presented, ARGB, top row first, width x height.
    std::vector<std::uint32_t> presented;
    int presentedWidth = 0;
    int presentedHeight = 0;
};

struct Cursor {
    std::uint32_t id = 0;  // a system cursor's identifier, 0 for a picture
};

inline Window* AsWindow(backend::NativeWindow* native) {
    return reinterpret_cast<Window*>(native);
}

// The record of TOP's native window, null without one.
Window* NativeOf(HWND top);

const presenter::Presenter& SoftwarePresenter();
// Composes TOP's picture now (every surface over black) into its native
// window's presented picture.
void PresentNow(HWND top);

}  // namespace ziru::platform::null
