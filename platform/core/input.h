// What happens at the keyboard and mouse, reported to the core. The backend
// calls these for real input; tests call the same functions to inject input
// without a display. The core turns each report into the matching messages.
#pragma once

#include "platform/base/types.h"

namespace ziru::platform::input {

enum class Button { Left, Right, Middle };

// Positions are relative to the top-left corner of TOP's native window
// (the client area of a framed window, with its menu bar above it; the
// outer corner of a caption-less one nobody frames), outside it, negative
// included, while a button is held.
void MouseMoved(HWND top, int x, int y);
void MouseButton(HWND top, Button button, bool down, int x, int y);
// VK is a virtual-key code; Alt held makes the message a system key.
// CHARACTER is the Windows-1252 character the key gives where the backend
// knows it from the keyboard layout (0: the core's own table decides).
void Key(HWND top, UINT vk, bool down, UINT character = 0);
// The close box (or the window manager's close) of TOP.
void CloseRequested(HWND top);
// The session asks the program to end (SDL_QUIT): every top-level window
// is asked to close.
void QuitRequested();
void FocusChanged(HWND top, bool gained);
// TOP's contents were lost and must be painted again.
void Exposed(HWND top);
// The window manager may have changed TOP's frame (published its extents,
// reparented or moved the window).
void FrameChanged(HWND top);
// The window manager put TOP's native window at AREA (screen coordinates)
// instead of where the core asked (a tiling manager's tile): the window's
// outer rectangle becomes what AREA and the frame make, and it hears its
// new client size (WM_SIZE).
void NativeAreaChanged(HWND top, const RECT& area);
// The screen now measures WIDTH x HEIGHT at BITSPERPIXEL (a RandR change,
// a monitor replaced). Every top-level window that covered the old screen
// is made to cover the new one (WM_SIZE), then each top-level window is
// sent WM_DISPLAYCHANGE and each child window has it posted.
void DisplayChanged(int width, int height, int bitsPerPixel);

// The top-level window that receives injected input: the one with the
// keyboard focus, else the first visible one; 0 when there is none.
HWND DefaultTarget();

}  // namespace ziru::platform::input
