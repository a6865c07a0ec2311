// The SDL2 backend: windows, input, cursors, message boxes and OpenGL
// contexts through SDL, on a display or (SDL_VIDEODRIVER=offscreen) without
// one.
#pragma once

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform::sdl {

// Installs SDL as the core's backend unless one is installed already;
// always true.
bool InstallBackend();

// Every program that includes the platform's headers gets SDL as its backend
// before main, without a call of its own.
inline const bool kBackendInstalled = InstallBackend();

}  // namespace ziru::platform::sdl

#pragma GCC visibility pop
