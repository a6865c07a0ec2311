/// @file
/// The SDL2 backend: windows, input, cursors, message boxes and OpenGL
/// contexts through SDL, on a display or (SDL_VIDEODRIVER=offscreen) without
/// one.
#pragma once

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// The SDL2 backend of the platform layer.
namespace ziru::platform::sdl {

/// Installs SDL as the window manager's backend, unless one is installed
/// already. Including this header (through platform/win.h) calls it before
/// main.
/// @return true.
bool InstallBackend();

/// Every program that includes the platform's headers gets SDL as its
/// backend before main, without a call of its own.
inline const bool kBackendInstalled = InstallBackend();

}  // namespace ziru::platform::sdl

#pragma GCC visibility pop
