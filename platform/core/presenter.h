// What the layer that puts pictures on screen (GL, or the core's own
// software presenter where there is no GL) offers the core: one table of
// operations, installed at start-up together with the backend
// (platform/core/backend.h). The core calls them where the event happens:
// a native window about to go, a menu loop starting, refreshing and ending
// over a top-level window, a window's surfaces changed. Nothing is asked at
// swap time, so a frame in which none of this happens costs the presenter
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::backend {
struct NativeWindow;
}  // namespace ziru::platform::backend

namespace ziru::platform::presenter {

struct Presenter {
    // WINDOW's native window NATIVE is about to be destroyed (the window
    // goes, or gets a new native window): whatever the presenter keeps on
    // it must move away first.
    void (*nativeWindowDying)(HWND window, backend::NativeWindow* native);

    // A menu loop begins over TOP and holds up the program's own loop: the
    // picture TOP last presented is kept, to be shown under the menus.
    void (*menuLoopBegins)(HWND top);
    // Shows TOP again: the kept picture with every surface (the menu bar,
    // the child windows, the open menus) drawn over it, ending the frame
    // with it (FrameEnded below) before it goes on screen. False when it
    // showed nothing (the frame is then ended by the caller).
    bool (*menuLoopRefresh)(HWND top);
    // The menu loop over TOP has ended: the kept picture goes.
    void (*menuLoopEnds)(HWND top);

    // A surface of TOP (its non-client surface or a descendant's) was
    // painted, shaped, moved, shown, hidden or destroyed.
    void (*surfacesChanged)(HWND top);

    // The picture about to be shown for TOP, WIDTH x HEIGHT (its native
    // area): red, green, blue, top row first. False when there is none.
    bool (*readPicture)(HWND top, int width, int height, std::vector<std::uint8_t>* rgb);
};

// The installed presenter; one that does nothing before one is installed.
const Presenter& Get();

// A presenter is about to put TOP's picture on screen: the frame ends with
// it (a scripted run's picture of the frame is read now, with readPicture).
// See platform/core/scripting.cpp for what a frame is.
void FrameEnded(HWND top);

}  // namespace ziru::platform::presenter
