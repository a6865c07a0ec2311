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

// ===== The window manager ==================================================

enum class Manager {
    Bare,     // a bare server: nobody frames or places windows
    Ewmh,     // a manager that names itself (_NET_SUPPORTING_WM_CHECK)
    Classic,  // a manager that says nothing of itself (twm): found by the
              // root window's substructure redirection it holds
};
// The manager on WINDOW's display.
Manager ManagerOf(SDL_Window* window);
// Whether the manager lists ATOM in _NET_SUPPORTED.
bool ManagerSupports(SDL_Window* window, const char* atom);

// ===== Full screen =========================================================

// Whether the manager says it honours Motif decoration hints (mwm and its
// kin name themselves with _MOTIF_WM_INFO on the root window).
bool HonoursMotifHints(SDL_Window* window);
// Makes the unmapped WINDOW one that no manager frames or places.
void SetOverrideRedirect(SDL_Window* window);

// ===== Frames ==============================================================

// The window manager's frame around WINDOW (left, top, right, bottom):
// _NET_FRAME_EXTENTS where the manager publishes it; before mapping, asked
// for with _NET_REQUEST_FRAME_EXTENTS (waiting up to WAITMS where the
// manager lists the request); once mapped and still unpublished, measured
// from the X tree (the manager's frame window around WINDOW). False when
// nothing can be known yet.
bool FrameExtents(SDL_Window* window, int waitMs, RECT* extents);
// The outer corner of WINDOW's frame as the X tree has it (the top-level
// ancestor's outer corner, its border included); false before mapping.
bool FrameCorner(SDL_Window* window, POINT* corner);
// Asks for WINDOW itself (the client window) at X, Y (screen coordinates);
// with the north-west gravity SDL gives its windows a manager puts the
// frame's outer corner there.
void MoveClientTo(SDL_Window* window, int x, int y);
// Whether the X event is one after which WINDOW's frame may have changed:
// its _NET_FRAME_EXTENTS property, a reparenting, a move or resize.
bool ChangesFrame(SDL_Window* window, const SDL_SysWMmsg& msg);

// ===== Where the manager puts a window ====================================

// The serial of the next request on WINDOW's connection: the events that
// come of a request made after this call carry it or a later one.
unsigned long NextRequestSerial(SDL_Window* window);
// Whether the X event is a ConfigureNotify about WINDOW itself sent after
// the request of serial SINCE: the manager (or the server) has placed the
// window since, in answer to that request or on its own.
bool ConfiguredSince(SDL_Window* window, const SDL_SysWMmsg& msg, unsigned long since);
// Where WINDOW's client area is now, in screen coordinates (asked of the
// server, so it is up to date with every request it has carried out).
bool ClientArea(SDL_Window* window, RECT* area);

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

// Forgets what was learnt of the display (the manager's kind) and closes
// the screen watch's connection: the backend's reset.
void Reset();

}  // namespace ziru::platform::sdl::x11
