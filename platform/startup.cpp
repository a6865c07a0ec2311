// The platform as a program gets it from the umbrella target
// ziru::platform: the backend the build chose (the CMake option
// ZIRU_PLATFORM_BACKEND) is installed before main, with the presenter that
// goes with it. The target's link options name ziru_platform_start as
// undefined, so this file is linked into every program that links the
// umbrella, static libraries included.
#if defined(ZIRU_BACKEND_NULL)
#include "platform/null/null.h"
#else
#include "platform/sdl/sdl.h"
#endif

// Exported from the shared library: asking for it is what keeps the
// library, with this start-up, in a program linked --as-needed.
extern "C" __attribute__((visibility("default"))) void ziru_platform_start() {
#if defined(ZIRU_BACKEND_NULL)
    ziru::platform::null::Install();
#else
    ziru::platform::sdl::Install();
#endif
}

namespace {

const bool kStarted = (ziru_platform_start(), true);

}  // namespace
