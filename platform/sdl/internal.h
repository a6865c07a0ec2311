// What the SDL backend's files share: each file fills its part of the
// core's seam table (platform/core/backend.h, where the operations'
// contracts are), and a few helpers cross between them.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/core/backend.h"

namespace ziru::platform::sdl {

using backend::GlAttributes;
using backend::NativeContext;
using backend::NativeCursor;
using backend::NativeWindow;
using backend::WindowSpec;

// Each fills the entries of TABLE that its file implements.
void AddVideo(backend::Backend& table);  // video.cpp: video, windows, input, cursors
void AddGl(backend::Backend& table);     // gl.cpp: pixel formats, contexts, swap

// Starts the video driver once (the seam's ensureVideo).
bool EnsureVideo();
// The SDL window behind a native window (null for null).
SDL_Window* SdlWindow(NativeWindow* window);
// Sets every SDL GL attribute for the next window made (the GL driver
// loaded and held from the first call on).
void ApplyGlAttributes(const GlAttributes& gl);
// The virtual-key code of an SDL keycode and scancode; 0 for keys without
// one.
UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode = 0);

}  // namespace ziru::platform::sdl
