// The SDL backend's own functions, one for each operation of the core's
// seam (platform/core/backend.h, where their contracts are), shared by the
// backend's files and gathered into its table in install.cpp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/backend.h"

namespace ziru::platform::sdl {

using backend::GlAttributes;
using backend::NativeContext;
using backend::NativeCursor;
using backend::NativeWindow;
using backend::WindowSpec;

// ===== Video, windows, input, cursors (video.cpp) ==========================

bool EnsureVideo();
bool VideoStarted();
std::string DriverName();
bool ScreenSize(int* width, int* height);
NativeWindow* CreateNativeWindow(const WindowSpec& spec);
void DestroyNativeWindow(NativeWindow* window);
void ShowNativeWindow(NativeWindow* window, bool show);
void PlaceNativeWindow(NativeWindow* window, int x, int y, int width, int height);
void SetNativeTitle(NativeWindow* window, const std::string& title);
bool FrameExtents(NativeWindow* window, RECT* extents);
void SetNativeIcon(NativeWindow* window, const std::uint32_t* pixels, int width, int height);
void PumpEvents();
void WaitEvents(int ms);
void CaptureMouse(bool on);
bool WarpMouse(int x, int y);
bool GlobalMouse(int* x, int* y);
NativeCursor* CreateSystemCursor(std::uint32_t id);
NativeCursor* CreateColorCursor(const std::uint32_t* pixels, int width, int height, int hotX,
                                int hotY);
void ShowCursorShape(NativeCursor* cursor);
// The SDL window behind a native window (null for null).
SDL_Window* SdlWindow(NativeWindow* window);

// ===== OpenGL (gl.cpp) =====================================================

// Sets every SDL GL attribute for the next window made.
void ApplyGlAttributes(const GlAttributes& gl);
bool ProbeGlAttributes(const GlAttributes& attributes);
NativeContext CreateGlContext(NativeWindow* window);
bool MakeCurrent(NativeWindow* window, NativeContext context);
void DeleteGlContext(NativeContext context);
bool SwapWindow(NativeWindow* window);
void ParkContexts(NativeWindow* window, const GlAttributes& attributes);
void ReleaseParking();

// ===== Message boxes (messagebox.cpp) and keys (keys.cpp) ==================

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
// The virtual-key code of an SDL keycode and scancode; 0 for keys without
// one.
UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode = 0);

}  // namespace ziru::platform::sdl
