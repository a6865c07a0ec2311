// The X11 desktop facts SDL does not give (platform/sdl/x11.cpp). Every
// call does nothing, or answers false, for a window of another driver.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::sdl::x11 {

// X protocol errors are reported on standard error and survived.
void KeepXErrorsNonFatal();
// Whether a window manager runs on WINDOW's display.
bool ManagerRuns(SDL_Window* window);
// The window manager's frame around WINDOW (left, top, right, bottom),
// asked for first when WINDOW is not mapped yet; waits up to WAITMS for the
// answer. False when none comes.
bool FrameExtents(SDL_Window* window, int waitMs, RECT* extents);
// Puts the outer corner of WINDOW's frame at X, Y (screen coordinates).
void MoveFrameTo(SDL_Window* window, int x, int y);
// WM_NAME as a Latin-1 STRING, for tools that read only the legacy name.
void SetLegacyName(SDL_Window* window, const std::string& latin1);
// What the X server shows in WINDOW's top-left WIDTH x HEIGHT: ARGB, top
// row first. False for a window that is not viewable or whose visual is
// not made of colour masks (GL visuals may be DirectColor: read as if its
// colour maps were the identity, which they are unless someone set a gamma
// ramp).
bool ReadWindowPixels(SDL_Window* window, int width, int height,
                      std::vector<std::uint32_t>* pixels);

// The screen's size, which SDL 2.26 reads once at start-up and never again:
// a connection of the layer's own listens to the root window, which the
// server resizes with the screen (RandR). WatchScreen opens it (false where
// it cannot); ScreenResized takes what the server said since, without
// waiting, and gives the newest size when it differs from the last.
bool WatchScreen();
bool ScreenResized(int* width, int* height);

}  // namespace ziru::platform::sdl::x11
