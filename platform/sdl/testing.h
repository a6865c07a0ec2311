// The SDL backend's reset, for the project's own tests. Not installed with
// the library.
#pragma once

namespace ziru::platform::sdl {

// Brings the backend back to its start: the parking window and the GL
// driver let go, the video driver stopped (the next window starts it
// again), the window manager asked afresh, the screen no longer watched.
// Comes after the GL part's and the window manager's resets, which free
// every context, cursor and window first.
void ResetForTest();

}  // namespace ziru::platform::sdl
