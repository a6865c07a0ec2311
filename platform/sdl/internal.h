// What the SDL backend's files share: each file fills its part of the
// core's seam table (platform/core/backend.h, where the operations'
// contracts are), and a few helpers cross between them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/backend.h"

namespace ziru::platform::sdl {

using backend::GlAttributes;
using backend::NativeContext;
using backend::NativeCursor;
using backend::NativeWindow;
using backend::WindowSpec;

// Each fills the entries of TABLE that its file implements.
void AddVideo(backend::Backend& table);         // video.cpp: video, windows, input, cursors
void AddGl(backend::Backend& table);            // gl.cpp: pixel formats, contexts, swap
void AddMessageBoxes(backend::Backend& table);  // messagebox.cpp

// Starts the video driver once (the seam's ensureVideo).
bool EnsureVideo();
// Native windows, cursors, contexts and the parking window made and not
// freed yet.
std::size_t& LiveObjects();
// The SDL window behind a native window (null for null).
SDL_Window* SdlWindow(NativeWindow* window);
// Sets every SDL GL attribute for the next window made.
void ApplyGlAttributes(const GlAttributes& gl);
// A message box's button labels in one language (UTF-8).
struct ButtonLabels {
    const char* language;  // the first two letters of a locale name
    const char* yes;
    const char* no;
    const char* ok;
    const char* cancel;
};
// The labels for a locale name ("it_IT.UTF-8"); English for null and for
// languages without labels of their own.
const ButtonLabels& LabelsForLocale(const char* name);
// The virtual-key code of an SDL keycode and scancode; 0 for keys without
// one.
UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode = 0);

}  // namespace ziru::platform::sdl
