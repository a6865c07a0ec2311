// The window manager's private parts, shared by the core's files only:
// classes, the window order, frames, the surfaces' and menus' inner calls,
// queue and input internals, and each subsystem's reset. What the layers
// above need of the window records is in platform/core/window_records.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/core/backend.h"
#include "platform/core/window_records.h"

namespace ziru::platform::detail {

struct WindowClass {
    WNDCLASSEXA info;
    ATOM atom = 0;
    std::string name;
    std::string menuName;
};

// The double-click time and box of the original platform's defaults
// (GetDoubleClickTime, SM_CXDOUBLECLK and SM_CYDOUBLECLK).
inline constexpr DWORD kDoubleClickTime = 500;
inline constexpr int kDoubleClickBox = 4;

// The class named NAME (letter case ignored) or, for a name in the low
// word, with that atom; null when there is none.
const WindowClass* FindClass(const char* name);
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

// The frame of WINDOW: the window manager's real one where it reported
// one, else the layer's own.
RECT FrameOfWindow(const Window& window);
// The frame a window of STYLE will have once made (AdjustWindowRectEx).
RECT FrameOfNewWindow(DWORD style);
// What the frame leaves inside the outer rectangle: the client area with
// the menu bar, screen coordinates for a top-level window.
RECT FramedClientRect(const Window& window);
// Where the screen point lies in WINDOW, as WM_NCHITTEST answers: HTCLIENT
// in the client area, HTMENU on the menu bar, HTCAPTION on the caption,
// HTBORDER on the rest of the frame, HTNOWHERE outside.
LRESULT NonClientHitTest(const Window& window, POINT screen);
// A caption-less top-level window whose outer rectangle is the screen.
bool CoversScreen(const Window& window);
// The screen's size as the program sees it: the display mode it set while
// that is in force, else the desktop's.
bool ScreenSize(int* width, int* height);
// A display mode set by the program, emulated: the desktop's own is never
// changed.
struct DisplayMode {
    bool emulated = false;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
const DisplayMode& ModeInForce();
// Puts MODE in force (no mode: the desktop's again); the native windows
// follow and every window hears of it (WM_DISPLAYCHANGE).
void SetModeInForce(const DisplayMode& mode);
// The desktop's depth, as the original counts it (32 for 24-bit colour in
// 4 bytes).
int DesktopBitsPerPixel();
// Gives a top-level window a new outer rectangle, the native window
// following, and tells its procedure the new client size (WM_SIZE) when
// it changed.
void ResizeTopLevel(Window& window, const RECT& rect);
// WINDOW's client area was BEFORE (screen coordinates) until its outer
// rectangle, its frame or its menu bar changed: the menu bar follows the
// new width and, where the size changed, the procedure hears of it
// (WM_SIZE, as on the original platform; a procedure with a status bar
// forwards it there, which keeps the bar at the bottom edge).
void ClientAreaChanged(Window& window, const RECT& before);
// The window manager reports that TOP's frame may have changed: the frame
// is read again and the window put back where the program asked.
void FrameChanged(HWND top);
// The window manager gave TOP's native window the area NATIVE (screen
// coordinates) instead of the one asked for (a tiling manager's tile):
// the outer rectangle becomes what that area and the frame make, and the
// native window is left where the manager put it.
void NativeAreaChanged(HWND top, const RECT& native);
// The native window of a top-level window is placed again (after the
// screen changed under it).
void PlaceNativeAgain(Window& window);

// ===== Child-window surfaces (surfaces.cpp) ================================

// Gives GDI the child windows' surfaces (BitBlt onto their paint contexts).
void InstallWindowSurfaces();
// The window is being destroyed: its surface and region go.
void ForgetSurface(HWND window);
// Tells the presenter that a surface of WINDOW's top-level window changed.
void SurfacesChanged(HWND window);
// A paint context of WINDOW was released: a child's surface may be shown
// (by the presenter), a software window's client area is shown (below).
void PaintingEnded(HWND window);
// Shows TOP's client area drawn in software in its native window, when it
// changed since it was last shown there (GL windows show their own).
void PresentSoftwareClient(HWND top);
// TOP's non-client surface takes PIXELS (WIDTH x HEIGHT, 32 bits a pixel,
// rows top-down).
void SetNonClientPixels(HWND top, std::vector<std::uint8_t> pixels, int width, int height);
// Whether the point (window coordinates) lies inside the window's shape:
// the window region SetWindowRgn gave it, else the whole rectangle (tests
// may replace the check, see platform/core/testing.h).
bool InWindowShape(HWND window, int x, int y);

// ===== Menus (menu_model.cpp, menu_draw.cpp, menu_loop.cpp) ================

// The height of WINDOW's menu bar, 0 without one. The client area starts
// this far below the frame's top.
int MenuBarHeight(const Window& window);
// The height of a menu bar of one line, as every menu bar here is.
int MenuBarLineHeight();
int MenuBarHeightOf(HWND window);
// The menu bar's rectangle in screen coordinates (empty without a bar):
// just above the client area, as wide as it.
RECT MenuBarScreenRect(const Window& window);
// WINDOW's size or frame changed: its bar is drawn again to its new width.
void UpdateMenuBar(HWND window);
// The default processing of menu bars (a press on the bar, Alt, F10, Alt
// with a mnemonic); false when MESSAGE is not about the menu bar.
bool MenuDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// WINDOW's bar shows MENU (a known menu), drawn at once; nothing else is
// told (CreateWindowExA gives a window the menu it was made with so).
void GiveMenuBar(HWND window, HMENU menu);
// The window is being destroyed: its menu bar goes with it.
void ForgetMenuBar(HWND window);

// ===== Queue internals =====================================================

// Posts a message at the front of the queue (TranslateMessage's characters
// follow their key message at once).
void PostFront(const MSG& msg);
// A move not yet taken gives way to a newer one, as on the original
// platform: when the last input message queued is a MOVE (WM_MOUSEMOVE or
// WM_NCMOUSEMOVE) for WINDOW, it takes the new parameters in its place
// (keys and clicks stay in the order they came). False when there is none
// to merge with.
bool MergeMouseMove(HWND window, UINT move, WPARAM wParam, LPARAM lParam);
// Drops every queued message for WINDOW (it is being destroyed).
void DropMessagesFor(HWND window);
// Input state forgets WINDOW (capture).
void ForgetInputWindow(HWND window);

// ===== Activation and focus (activation.cpp) ===============================

// Activates WINDOW's top-level window (HOW: WA_ACTIVE or WA_CLICKACTIVE),
// deactivating the one active before.
void Activate(HWND window, WORD how);
// TOP loses activation to another program (or to nobody).
void ActivationLost(HWND top);
// TOP was minimized or restored: WM_SIZE, and activation follows.
void MinimizedChanged(HWND top, bool minimized);
// WINDOW is about to be destroyed: it is deactivated and loses the focus,
// as are its descendants.
void WindowLosingFocus(HWND window);
// The window the keys of TOP's native window go to: the focus window, else
// the active window, else TOP.
HWND KeyTarget(HWND top);

// ===== The screen saver (idle.cpp) =========================================

// The user pressed a key or moved or clicked the mouse.
void InputSeen();
// At every pump: once the user was idle for the desktop's screen-saver
// time, the active window is asked (WM_SYSCOMMAND) whether the saver may
// start.
void CheckIdle();
// DefWindowProcA got SC_SCREENSAVE or SC_MONITORPOWER.
void SaverCommandDefaulted();
// Milliseconds of the clock input is timed by (a test's, else
// GetTickCount).
DWORD InputNow();
void ForgetDCs(Window& window);
// What PeekMessageA does without pumping: the first matching message, taken
// with PM_REMOVE (scripting.cpp's pump and the menu loop's own).
BOOL PeekQueued(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// The character the keyboard layout gave key VK when last pressed, 0 when
// the backend did not say.
UINT LayoutCharacter(WPARAM vk);
// Whether Shift is held now (key reports).
bool ShiftIsDown();
// The keys as the program has taken their messages so far, as the original
// platform keeps them for each thread: a key message taken from the queue
// (MSG) updates them. What TranslateMessage reads, so that keys typed
// faster than the program takes them keep their Shift.
void KeyMessageTaken(const MSG& msg);
bool ShiftTakenDown();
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

// ===== Scripted runs (scripting.cpp) =======================================

// Reports the scripted input due in this frame and earlier ones
// (ZIRU_TEST_EVENTS); called at every pump.
void ReportDueEvents();
// Whether a picture of this frame is to be written (ZIRU_FRAME_DUMP): the
// menu loop then shows one even when nothing changed.
bool DumpDue();
// The frame under way, counting from 1.
long CurrentFrame();

// ===== Back to the start (reset.cpp) =======================================

// Each subsystem's part of ResetCoreForTest (platform/core/testing.h).
void DestroyAllWindows();
void ResetMenus();
void ResetStatusBars();
void ResetSurfaces();
void ResetCursors();
void ResetInput();
void ResetFocus();
void ResetIdle();
void ResetMessageBoxes();
void ResetClasses();
void ResetQueue();
void ResetScripts();
void ResetDisplay();

}  // namespace ziru::platform::detail
