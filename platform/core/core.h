// Window manager: classes, windows, geometry, the message queue, capture,
// activation and keyboard focus, cursor, properties, painting, message
// boxes, display modes and the clocks. Portable:
// the core keeps all state and message order itself and calls the backend
// (platform/core/backend.h) only to show things and to collect input.
#pragma once

#include "platform/base/types.h"
#include "platform/core/messagebox.h"

namespace ziru::platform {

// ===== Module and process ==================================================

// The program's module handle for a null name (a fixed non-zero value);
// 0 for any other name, as no other module is loaded.
HINSTANCE GetModuleHandleA(const char* name);
// The show command the process was started with (SW_SHOWDEFAULT).
int StartupShowCommand();
// SM_CXSCREEN and SM_CYSCREEN (the display mode's size, see below),
// SM_CXDOUBLECLK and SM_CYDOUBLECLK.
int GetSystemMetrics(int index);
// Milliseconds within which a second click is a double click.
UINT GetDoubleClickTime();

// ===== Clocks ==============================================================

// Milliseconds since the process started; wraps after 49.7 days, as the
// original's count since the system started does.
DWORD GetTickCount();
// The same milliseconds (the multimedia timer of the original platform).
DWORD timeGetTime();
// A count of a steady clock (nanoseconds since the system started) and its
// frequency (1,000,000,000 a second). FALSE for a null pointer.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Suspends the thread for MS milliseconds (0: gives up the rest of its time
// slice; INFINITE: for good).
void Sleep(DWORD ms);

// ===== Display modes =======================================================
//
// The desktop's mode is never changed. A mode no larger than the desktop,
// at 15, 16, 24 or 32 bits per pixel, is emulated for the program while in
// force: GetSystemMetrics(SM_CXSCREEN, SM_CYSCREEN) give its size, a
// caption-less window covering it is shown full screen with its picture
// scaled to fill the desktop (aspect kept, black bars where it differs) and
// the mouse scaled back into its coordinates. Every window is sent
// WM_DISPLAYCHANGE when the mode changes; no window is moved.

// Puts MODE in force (the fields dmFields names; the others stay), or with
// MODE null the desktop's mode again. CDS_TEST only answers; CDS_FULLSCREEN
// and CDS_RESET are accepted (every mode is temporary here). Answers
// DISP_CHANGE_SUCCESSFUL, DISP_CHANGE_BADMODE (larger than the desktop, an
// empty size, a palette or unknown depth), DISP_CHANGE_BADPARAM (dmSize
// short of the display fields), DISP_CHANGE_BADFLAGS (unknown flags,
// CDS_SET_PRIMARY, CDS_GLOBAL or CDS_NORESET without CDS_UPDATEREGISTRY),
// DISP_CHANGE_NOTUPDATED (CDS_UPDATEREGISTRY: nothing is kept for later
// sessions, nothing changes), DISP_CHANGE_FAILED (no display).
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
// Fills MODE (all of it) with mode MODENUMBER of DEVICE (null, empty or
// "\\.\DISPLAY1"): 0, 1, ... the usual 640 x 480, 800 x 600 and
// 1024 x 768 where smaller than the desktop, then the desktop's own, all at
// the desktop's depth; ENUM_CURRENT_SETTINGS the mode in force,
// ENUM_REGISTRY_SETTINGS the desktop's. FALSE past the last mode, for
// another device and for a null MODE.
BOOL EnumDisplaySettingsA(const char* device, DWORD modeNumber, DEVMODEA* mode);

// ===== Window classes ======================================================

ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
// Fills WC from the class named NAME; FALSE when there is no such class.
BOOL GetClassInfoExA(HINSTANCE instance, const char* name, WNDCLASSEXA* wc);
// The class NAME is forgotten and may be registered again; FALSE when there
// is no such class or a window of it still exists.
BOOL UnregisterClassA(const char* name, HINSTANCE instance);

// ===== Windows =============================================================

// WIDTH x HEIGHT is the outer size. A captioned window has a frame of 3
// pixels left, right and bottom and 19 on top; WS_BORDER alone 1 pixel each
// side. x, y of a top-level window are screen coordinates (CW_USEDEFAULT for
// a pop-up: 0, 0), of a child its parent's client coordinates. WM_CREATE is
// delivered before the call returns.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// WM_DESTROY to the children first, then to the window, inside the call.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// Sends WM_PAINT at once when the window has an invalid area.
BOOL UpdateWindow(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// Grows RECT, a client area wanted, into the outer rectangle a window of
// STYLE (with a menu bar when MENU) needs for it: exactly the inverse of
// the frame the window gets, the window manager's where one frames
// top-level windows and says how before mapping, else the layer's own.
// The extended styles add nothing: no edges are drawn beyond the frame.
// FALSE for a null RECT.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
HWND GetParent(HWND window);
int GetDlgCtrlID(HWND window);
BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* text, int size);

// The window takes REGION's shape (window coordinates): it is drawn and gets
// mouse messages only inside it. The window manager owns REGION from then on
// (deleting the shape it had) and deletes it with the window; 0 removes the
// shape. 0 for an unknown window or a region that cannot be taken over.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);

BOOL SetPropA(HWND window, const char* name, HANDLE value);
HANDLE GetPropA(HWND window, const char* name);
HANDLE RemovePropA(HWND window, const char* name);

// ===== Painting and device contexts ========================================

// GetDC(0) is the screen; a window's DC stays valid until ReleaseDC or until
// the window is destroyed.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ===== Messages ============================================================

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Collects pending input first. Order: posted messages, then WM_QUIT, then
// WM_PAINT for a window with an invalid area.
BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Waits for a message; 0 for WM_QUIT.
BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last);
// Returns once a message waits in the queue (input, a posted message,
// WM_QUIT, a window to paint), collecting input meanwhile. FALSE at once,
// with nothing waiting, where no display was started: nothing could come.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// WM_CLOSE destroys the window, Alt+F4 and SC_CLOSE close it, WM_PAINT
// validates; everything else gives 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ===== Mouse, keyboard focus and cursors ===================================

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// One top-level window is active (the foreground window) while the program
// has the desktop's keyboard; the window with the keyboard focus is it or
// one of its descendants, or none, and gets the key messages (with none,
// the active window gets them). A change of activation sends WM_ACTIVATE
// (WA_INACTIVE, then WA_ACTIVE or WA_CLICKACTIVE in the low word, the high
// word non-zero for a minimized window, the other window in lParam) to the
// window losing and then the window gaining it; a change of focus sends
// WM_KILLFOCUS and then WM_SETFOCUS. DefWindowProcA gives an activated
// window that is not minimized the focus.
HWND GetForegroundWindow();
HWND GetActiveWindow();
HWND GetFocus();
// Gives WINDOW the keyboard focus, activating its top-level window; the
// window that had it, 0 when none did or WINDOW is not a window. 0 takes
// the focus from every window.
HWND SetFocus(HWND window);
// Activates WINDOW's top-level window and asks the desktop to raise it and
// give it the keyboard; FALSE for no window.
BOOL SetForegroundWindow(HWND window);
// Whether WINDOW (a top-level window) is minimized.
BOOL IsIconic(HWND window);

BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);
// The cursor's display count, one up for TRUE, one down for FALSE: the
// cursor shows while it is 0 or more (it starts at 0). The new count.
int ShowCursor(BOOL show);

HCURSOR LoadCursorA(HINSTANCE instance, std::uint32_t id);
HICON LoadIconA(HINSTANCE instance, std::uint32_t id);
// Reads a .cur file; 0 when it cannot be read or is malformed.
HCURSOR LoadCursorFromFileA(const char* fileName);
HCURSOR SetCursor(HCURSOR cursor);
// Frees a cursor read from a file. FALSE for a standard cursor (shared, it
// stays valid), for the cursor on show (it is in use) and for an unknown
// handle.
BOOL DestroyCursor(HCURSOR cursor);

// ===== Common controls =====================================================

// A status bar: a child along the bottom of PARENT's client area, as wide as
// it and as high as the default GUI font needs, that draws its parts and
// their texts (SB_SETPARTS, SB_GETPARTS, SB_SETTEXTA, SB_GETTEXTA,
// SB_GETTEXTLENGTHA, SB_GETRECT). Until parts are set it has one part that
// shows TEXT.
HWND CreateStatusWindowA(LONG style, const char* text, HWND parent, UINT id);

// ===== Menus ===============================================================
//
// Menus are objects of their own (HMENU). A menu bar given to a top-level
// window with SetMenu lies in its non-client area, so the client area
// starts below it; it is drawn over the GL picture like the child windows.
// Clicking it, Alt or F10 (then arrows, Enter, Escape and the '&'
// mnemonics) or Alt with a mnemonic opens its menus. Pop-up menus are
// windows of their own above every child of the owner's top-level window.
// Choosing an item posts WM_COMMAND with its identifier to the owner;
// WM_INITMENUPOPUP is sent before a pop-up opens.

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, with it, the pop-up menus of its items.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// FLAGS: MF_STRING (TEXT is the item's text, '&' before its mnemonic, a
// tab before right-aligned text), MF_SEPARATOR, MF_POPUP (ITEM is the
// sub-menu's handle value, else the command identifier), MF_CHECKED,
// MF_GRAYED, MF_DISABLED.
BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t item, const char* text);
// Before the item at POSITION (MF_BYPOSITION; -1 or past the end: at the
// end) or before the item with that identifier.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t item, const char* text);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t item, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED, MF_GRAYED or
// MF_DISABLED), -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuItemID(HMENU menu, int position);
// The item's MF_ flags; 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, char* text, int size, UINT flags);
// Gives WINDOW (a top-level window) its menu bar, 0 removing it; the client
// area shrinks (or grows) by the bar's height.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// Draws the bar again after its menu changed.
BOOL DrawMenuBar(HWND window);
// Shows MENU at the screen point X, Y (TPM_ alignment flags) and returns
// when an item was chosen or the menu was cancelled (Escape, a click
// outside it), handling the messages that arrive meanwhile and keeping the
// owner's picture on screen. With TPM_RETURNCMD the chosen identifier is
// returned (0: none) and no WM_COMMAND is posted; otherwise TRUE when an
// item was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

}  // namespace ziru::platform
