// What GDI offers the window manager: the screen context, the surfaces
// that window contexts draw on, brushes and the regions that shape windows.
// Private to the platform layer.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// GetDC(0) and ReleaseDC(0, dc): a fresh screen context each time.
HDC GetScreenDC();
int ReleaseScreenDC(HDC dc);

// A window's client-area pixels, 32 bits (blue, green, red, unused), rows
// top-down, for BitBlt onto window and paint contexts.
struct WindowSurface {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};
using WindowSurfaceProvider = std::function<bool(HWND window, WindowSurface* surface)>;
void SetWindowSurfaceProvider(WindowSurfaceProvider provider);

// Brushes for the window manager's GetStockObject and GetSysColorBrush: a
// stock brush is never deleted and is not counted as a live object.
HBRUSH CreateBrushObject(COLORREF color, bool hollow, bool stock);
// False for an unknown handle.
bool BrushInfo(HBRUSH brush, COLORREF* color, bool* hollow);

// SetWindowRgn: the window manager takes the region over. DeleteObject then
// refuses it; ReleaseAdoptedRegion deletes it.
bool AdoptRegion(HRGN region);
bool ReleaseAdoptedRegion(HRGN region);
bool RegionContains(HRGN region, int x, int y);
// The region's rectangles, banded top to bottom, left to right.
std::vector<RECT> RegionRects(HRGN region);

}  // namespace ziru::platform::detail
