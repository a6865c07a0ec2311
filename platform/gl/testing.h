// A hook of the GL part for the project's own tests. Not installed with the
// library.
#pragma once

#include <functional>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// Called at every SwapBuffers, after the child windows were composited and
// before the swap, with the context current: the hook sees the picture the
// swap will show.
using CompositeHook = std::function<void(HWND top)>;
void SetCompositeHook(CompositeHook hook);

}  // namespace ziru::platform::detail
