// A hook of the GL part for the project's own tests. Not installed with the
// library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// Called at every SwapBuffers, after the child windows were composited and
// before the swap, with the context current: the hook sees the picture the
// swap will show.
using CompositeHook = std::function<void(HWND top)>;
void SetCompositeHook(CompositeHook hook);

// Makes the compositor cut surfaces into tiles of at most LIMIT pixels a
// side, as a driver with small textures would (0: the driver's own limit).
void SetTextureSizeLimit(int limit);
// The compositor's live texture tiles, and the tiles uploaded so far.
std::size_t CompositeTextureCount();
std::uint64_t CompositeUploadCount();

// Brings the GL part back to its start: every context deleted (none
// current), no pixel format chosen, nothing kept by the compositor, the
// hooks unset. Comes before the window manager's reset.
void ResetGlForTest();

}  // namespace ziru::platform::detail
