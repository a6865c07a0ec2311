// The SDL2 backend: windows, input, cursors, software pixels and OpenGL
// contexts through SDL, on a display or (SDL_VIDEODRIVER=offscreen) without
// one.
#pragma once

namespace ziru::platform::sdl {

// Installs SDL as the core's backend unless one is installed already;
// always true.
bool InstallBackend();

// Every program that includes the platform's headers gets SDL as its backend
// before main, without a call of its own.
inline const bool kBackendInstalled = InstallBackend();

}  // namespace ziru::platform::sdl
