// What the layers above the core (GL, the backends, the presenters) read of
// the window manager's records: a window's record and its geometry, the
// surfaces child windows paint into, and the native window a GL pixel
// format needs. Everything else of the core stays in
// platform/core/internal.h, which only the core includes (the layer check
// refuses it elsewhere).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/core/backend.h"

namespace ziru::platform::detail {

struct Window {
    HWND handle;
    ATOM atom = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent;
    // The top-level window that owns a top-level one (a message box's
    // owner): the new window stays above it.
    HWND owner;
    int id = 0;
    // The program's own value (GWLP_USERDATA).
    LONG_PTR userData = 0;
    std::string title;
    // Outer rectangle: screen coordinates for a top-level window, the
    // parent's client coordinates for a child.
    RECT rect;
    bool visible = false;
    bool destroying = false;
    bool invalid = false;
    RECT invalidRect;
    // Looked up by the caller's text without making a string of it.
    std::map<std::string, HANDLE, std::less<>> properties;
    std::vector<HWND> children;  // in creation order
    std::vector<HDC> dcs;        // handed out by GetDC and BeginPaint
    backend::NativeWindow* native = nullptr;
    // The native window has been asked to show. Showing waits until the
    // program first takes messages or sets the pixel format, so that a
    // native window remade for its format is the only one ever mapped.
    bool nativeShown = false;
    // The frame a window manager really draws (its extents), once the
    // backend reported one; until then, and where none runs, the layer's
    // own frame of the style (FrameOf) counts.
    bool managedFrame = false;
    RECT managedExtents;
    int pixelFormat = 0;
    // Minimized by the user (the desktop reported it).
    bool minimized = false;
    // Told its size once (WM_SIZE when first shown).
    bool sized = false;
    // The native window was made for GL with these attributes.
    bool nativeForGl = false;
    backend::GlAttributes nativeGl;
};

Window* FindWindow(HWND handle);
// The top-level window that holds WINDOW (WINDOW itself when top-level).
Window* TopLevelOf(HWND window);
// A visible window and all its ancestors visible.
bool IsShown(const Window& window);

// ===== Geometry ============================================================

// The layer's own frame of a style around the client area: left, top,
// right, bottom.
RECT FrameOf(DWORD style);
// The client area in screen coordinates.
RECT ClientScreenRect(const Window& window);
// The part of a top-level window the native window covers, in screen
// coordinates: the client area, except for a caption-less window that
// nobody frames, whose native window takes its whole outer rectangle (its
// thin border included, so nothing of the desktop shows through). Every
// picture of the window (the compositor's, a frame dump) has this size.
RECT NativeScreenRect(const Window& window);
// The desktop's size as the core knows it: the backend's at first, the last
// size reported through input::DisplayChanged after (display.cpp). False
// while there is no video.
bool DesktopSize(int* width, int* height);
// Whether WINDOW is shown scaled: while the program's display mode is in
// force (emulated), a top-level window covering the program's screen has a
// native window as large as the desktop, and its picture (its native area,
// NativeScreenRect) is shown scaled to PICTURE, desktop coordinates: the
// desktop filled with the aspect kept, black bars where it differs.
bool ShownScaled(const Window& window, RECT* picture);
// A point on the desktop (the backend's global pointer) in the program's
// screen coordinates and back: scaled through the window shown scaled,
// unchanged while none is.
POINT DesktopToScreen(POINT desktop);
POINT ScreenToDesktop(POINT screen);

// ===== Native windows ======================================================

// Shows the native windows of shown top-level windows that wait for it.
void ShowDueNativeWindows();
// Gives the top-level window its native window now: made for GL with the
// attributes GL points to, or for software pixels (null), replacing any it
// had and keeping position, size, title and visibility. False when the
// backend refuses.
bool MakeNativeWindow(Window& window, const backend::GlAttributes* gl);
// The same for GL with ATTRIBUTES, unless the native window was made for
// exactly those already.
bool RecreateNativeForGl(Window& window, const backend::GlAttributes& attributes);

// ===== Surfaces ============================================================

// A window's pixels and shape: a child's client area, or the non-client
// area of a top-level window that the layer draws itself (the menu bar).
struct Surface {
    // 32 bits a pixel (blue, green, red, unused), rows top-down.
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    // Drawn on at least once: a child that never painted shows nothing
    // rather than an empty rectangle.
    bool painted = false;
    // Counts every change of pixels or shape, so that whoever shows the
    // surface can tell whether its copy is current.
    std::uint64_t generation = 0;
    // The window region, window coordinates; 0 for the whole rectangle.
    HRGN shape;
};

// Null for a window that has neither painted nor been shaped (nor, for a
// top-level window, drawn a menu bar).
const Surface* FindSurface(HWND window);
// False while no window has painted or been shaped.
bool AnySurface();
// The client area of a top-level window drawn in software (one without a
// pixel format: a message box); null before it first painted.
const Surface* FindSoftwareClient(HWND top);
// Where WINDOW's surface lies on the screen: a child's client area; a
// top-level window's non-client area the layer draws, its menu bar just
// above the client area, as wide as it.
RECT SurfaceScreenRect(const Window& window);

}  // namespace ziru::platform::detail
