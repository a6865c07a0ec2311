// The window manager's inner records, shared by the core's files and the
// layers above it (GL and the backend): the window table, frames, child
// surfaces, and the hook through which GL hears of dying native windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/core/backend.h"

namespace ziru::platform::detail {

struct WindowClass {
    WNDCLASSEXA info;
    std::string name;
    std::string menuName;
};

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
    // The native window was made for GL with these attributes.
    bool nativeForGl = false;
    backend::GlAttributes nativeGl;
};

// The double-click time and box of the original platform's defaults
// (GetDoubleClickTime, SM_CXDOUBLECLK and SM_CYDOUBLECLK).
inline constexpr DWORD kDoubleClickTime = 500;
inline constexpr int kDoubleClickBox = 4;

Window* FindWindow(HWND handle);
const WindowClass* FindClassOf(const Window& window);
// Every window, top-level and children, in creation order.
const std::vector<HWND>& WindowOrder();
// Calls VISIT for every live window in creation order. By index, reading the
// size afresh, so a visit may create windows; walks run for every message
// taken and every warp, so they copy nothing and allocate nothing.
template <typename Visit>
void ForEachWindow(Visit&& visit) {
    const std::vector<HWND>& order = WindowOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (Window* w = FindWindow(order[i])) visit(*w);
    }
}
// The same for the top-level windows only.
template <typename Visit>
void ForEachTopLevel(Visit&& visit) {
    ForEachWindow([&](Window& w) {
        if (!w.parent) visit(w);
    });
}
std::vector<HWND> TopLevelWindows();

// The layer's own frame of a style around the client area: left, top,
// right, bottom.
RECT FrameOf(DWORD style);
// The frame of WINDOW: the window manager's real one where it reported
// one, else the layer's own.
RECT FrameOfWindow(const Window& window);
// The client area in screen coordinates.
RECT ClientScreenRect(const Window& window);
// The part of a top-level window the native window covers, in screen
// coordinates: the client area, except for a caption-less window that
// nobody frames, whose native window takes its whole outer rectangle (its
// thin border included, so nothing of the desktop shows through).
RECT NativeScreenRect(const Window& window);
// A caption-less top-level window whose outer rectangle is the screen.
bool CoversScreen(const Window& window);
// The screen's size as the core knows it: the backend's at first, the last
// size reported through input::DisplayChanged after (display.cpp). False
// while there is no video.
bool ScreenSize(int* width, int* height);
// Gives a top-level window a new outer rectangle, the native window
// following, and tells its procedure the new client size (WM_SIZE) when
// it changed.
void ResizeTopLevel(Window& window, const RECT& rect);
// Shows the native windows of shown top-level windows that wait for it.
void ShowDueNativeWindows();
// The top-level window that holds WINDOW (WINDOW itself when top-level).
Window* TopLevelOf(HWND window);
// A visible window and all its ancestors visible.
bool IsShown(const Window& window);

// Gives the top-level window its native window now: made for GL with the
// attributes GL points to, or for software pixels (null), replacing any it
// had and keeping position, size, title and visibility. False when the
// backend refuses.
bool MakeNativeWindow(Window& window, const backend::GlAttributes* gl);
// The same for GL with ATTRIBUTES, unless the native window was made for
// exactly those already.
bool RecreateNativeForGl(Window& window, const backend::GlAttributes& attributes);
// The window manager reports that TOP's frame may have changed: the frame
// is read again and the window put back where the program asked.
void FrameChanged(HWND top);
// Keeps PARENT's status bars along the bottom of its client area after it
// changed size.
void KeepStatusBarsAtBottom(HWND parent);

// ===== Hooks ===============================================================

// Whether the point (window coordinates) lies inside the window's shape:
// the window region SetWindowRgn gave it, else the whole rectangle (tests
// may replace the check, see platform/core/testing.h).
bool HitsShape(HWND window, int x, int y);

// Called with a top-level window whose native window is about to be
// destroyed (GL moves its contexts away).
using NativeDestroyHook = std::function<void(Window&)>;
void SetNativeDestroyHook(NativeDestroyHook hook);

// ===== Child-window surfaces (surfaces.cpp) ================================

// A child window's client-area pixels and shape.
struct ChildSurface {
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
    // The generation a top-level window's native window last showed.
    std::uint64_t presented = 0;
    // The window region, window coordinates; 0 for the whole rectangle.
    HRGN shape;
};

// Gives GDI the child windows' surfaces (BitBlt onto their paint contexts).
void InstallChildSurfaces();
// Null for a window that has neither painted nor been shaped.
const ChildSurface* FindChildSurface(HWND window);
// False while no child window has painted or been shaped.
bool AnyChildSurface();
// The window is being destroyed: its surface and region go.
void ForgetChildSurface(HWND window);
// Whether the point (window coordinates) lies inside the window region.
bool ShapeContains(HWND window, int x, int y);
// Shows a top-level window's software surface in its native window when it
// changed since last shown (GL windows show their own pixels).
void PresentSurface(HWND window);

// ===== Menu bars and menu loops (menu.cpp) =================================

// The height of WINDOW's menu bar, 0 without one. The client area starts
// this far below the frame's top.
int MenuBarHeight(const Window& window);
int MenuBarHeightOf(HWND window);
// The menu bar's rectangle in screen coordinates (empty without a bar):
// just above the client area, as wide as it.
RECT MenuBarScreenRect(const Window& window);
// The bar's pixels (as wide as the native window), null without a bar.
const ChildSurface* FindMenuBarSurface(HWND window);
// A button press at the screen point outside TOP's client area: when it
// hits the menu bar, posts the non-client press that opens the bar's menu.
bool PostMenuBarPress(HWND top, POINT screen);
// The default processing of menu bars (non-client presses, Alt, F10, Alt
// with a mnemonic); false when MESSAGE is not about the menu bar.
bool MenuDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// The window is being destroyed: its menu bar goes with it.
void ForgetMenuBar(HWND window);

// Whether a menu may open over TOP before the next frame is drawn: a
// waiting message that opens one (a right button release, a press on the
// menu bar, Alt or F10 released), the right button held, Alt or F10 down,
// or the pointer over the menu bar.
bool MenuMayOpen(HWND top);

// While a menu is open the program's own loop waits: the menu loop asks
// whoever shows TOP (GL) to keep its picture on screen with the menus over
// it. Begin comes before the first refresh, End after the last.
enum class MenuLoopPhase { Begin, Refresh, End };
using MenuLoopHook = std::function<void(HWND top, MenuLoopPhase phase)>;
void SetMenuLoopHook(MenuLoopHook hook);

// ===== Queue internals =====================================================

// Posts a message at the front of the queue (TranslateMessage's characters
// follow their key message at once).
void PostFront(const MSG& msg);
// Whether any queued message passes TEST.
bool AnyQueued(bool (*test)(const MSG& msg));
// A move not yet taken gives way to a newer one, as on the original
// platform: when the last input message queued is a WM_MOUSEMOVE for
// WINDOW, it takes the new key state and position in its place (keys and
// clicks stay in the order they came). False when there is none to merge
// with.
bool MergeMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
// Drops every queued message for WINDOW (it is being destroyed).
void DropMessagesFor(HWND window);
// Input state forgets WINDOW (capture, focus).
void ForgetInputWindow(HWND window);
void ForgetDCs(Window& window);
// Applies injected test events due at this pump (ZIRU_TEST_EVENTS).
void RunTestEvents();
// The character the keyboard layout gave key VK when last pressed, 0 when
// the backend did not say.
UINT LayoutCharacter(WPARAM vk);
// Whether Shift is held now (key reports).
bool ShiftIsDown();
// Whether the right mouse button is held now (a context menu may follow).
bool RightButtonIsDown();
// The current cursor position kept by the core (screen coordinates).
POINT CursorPosition();
// An icon's picture: ARGB pixels, top row first.
struct IconPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};
// The picture of a class icon (the standard ones, or a file loaded with
// LoadCursorFromFileA); null when it has none.
const IconPicture* FindIconPicture(HICON icon);
// Shows the class cursor of the window under the pointer.
void ShowClassCursor(const Window& window);

}  // namespace ziru::platform::detail
