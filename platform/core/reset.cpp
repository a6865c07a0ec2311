// A test's way back to the start: every subsystem of the core lets go of
// what it holds and returns to its first state, windows first (destroying
// them sends their messages and frees their native windows), the classes
// and the queue last. The handle counter goes on counting, so a handle kept
// from before stays unknown.
#include "platform/core/internal.h"
#include "platform/core/testing.h"

namespace ziru::platform::detail {

void ResetCoreForTest() {
    DestroyAllWindows();
    ResetMenus();
    ResetStatusBars();
    ResetSurfaces();
    ResetCursors();
    ResetInput();
    ResetMessageBoxes();
    ResetClasses();
    ResetQueue();
    ResetScripts();
    ResetDisplay();
}

}  // namespace ziru::platform::detail
