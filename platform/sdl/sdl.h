/// @file
/// The SDL2 backend: windows, input, cursors, software pixels and OpenGL
/// contexts through SDL, on a display or (SDL_VIDEODRIVER=offscreen) without
/// one.
#pragma once

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// The SDL2 backend of the platform layer.
namespace ziru::platform::sdl {

/// Installs SDL as the platform's backend, with the GL presenter to show
/// its windows. A program linking the library (or the umbrella target
/// ziru::platform built with the SDL backend, the default) has it installed
/// before main; one that links the platform's layers itself calls this
/// before its first window.
void Install();

}  // namespace ziru::platform::sdl

#pragma GCC visibility pop
