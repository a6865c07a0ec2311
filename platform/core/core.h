// Window manager: classes, windows, geometry, the message queue, capture,
// cursor, properties, painting, message boxes and the tick count. Portable:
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
// Milliseconds since the process started.
DWORD GetTickCount();
// SM_CXSCREEN and SM_CYSCREEN, SM_CXDOUBLECLK and SM_CYDOUBLECLK.
int GetSystemMetrics(int index);
// Milliseconds within which a second click is a double click.
UINT GetDoubleClickTime();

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
// a pop-up: 0, 0), of a child its parent's client coordinates. MENU is a
// top-level window's menu bar (0: none; not a menu: the window is not made)
// and a child's identifier. WM_CREATE is delivered before the call returns,
// the menu bar already in place. 0 when the window cannot be made.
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
// Gives WINDOW a new outer rectangle (screen coordinates for a top-level
// window, the parent's client coordinates for a child); the window hears
// its new client size (WM_SIZE) when that changed. FALSE for an unknown
// window.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
HWND GetParent(HWND window);
int GetDlgCtrlID(HWND window);
/// Replaces one of a window's long values.
///
/// A program subclasses a window whose procedure it did not write by giving
/// it a procedure of its own (GWLP_WNDPROC) that hands what it does not
/// handle to the one it replaced, through CallWindowProcA(); messages sent
/// and dispatched from then on go to the new procedure.
/// @param window  the window.
/// @param index   GWLP_WNDPROC (the procedure, a WNDPROC cast to LONG_PTR)
///                or GWLP_USERDATA (a value of the program's own).
/// @param value   the new value; a null procedure is refused.
/// @return the value it replaced; 0 for an unknown window or index or a
///         null procedure, which change nothing.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
/// One of a window's long values.
/// @param window  the window.
/// @param index   GWLP_WNDPROC or GWLP_USERDATA.
/// @return the value; 0 for an unknown window or index.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
/// Calls a window procedure: how a subclassing procedure passes a message
/// on to the procedure it replaced.
/// @param proc     the procedure; null gives 0.
/// @param window   the window the message is for.
/// @param message  the message.
/// @param wParam   its first parameter.
/// @param lParam   its second parameter.
/// @return what @p proc answered.
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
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
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// WM_CLOSE destroys the window, Alt+F4 and SC_CLOSE close it, WM_PAINT
// validates; everything else gives 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ===== Mouse, keyboard focus and cursors ===================================

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetForegroundWindow();
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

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
// WM_INITMENUPOPUP is sent before a pop-up opens. While a menu is open the
// owner gets WM_MENUSELECT each time the highlight moves to another item:
// the item's identifier (its position, for an item with a sub-menu) in the
// low word of wParam, its MF_ flags with MF_HILITE (and MF_MOUSESELECT when
// the mouse moved it) in the high word, the menu holding it in lParam; and
// once more with 0xFFFF in the high word and no menu when the menus close.

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, with it, the pop-up menus of its items.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// FLAGS: MF_STRING (TEXT is the item's text, '&' before its mnemonic, a
// tab before right-aligned text), MF_SEPARATOR, MF_POPUP (ITEM is the
// sub-menu's handle value, else the command identifier), MF_CHECKED,
// MF_GRAYED, MF_DISABLED. FALSE for an unknown menu or sub-menu, and for a
// sub-menu that holds MENU itself at any depth (a menu never contains
// itself; InsertMenuA, InsertMenuItemA and ModifyMenuA refuse it alike).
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
// The item's MF_ flags; for an item that opens a sub-menu, its flags in the
// low byte and the sub-menu's item count (at most 255) in the next.
// 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, char* text, int size, UINT flags);
// Gives WINDOW (a top-level window) its menu bar, 0 removing it; the client
// area shrinks (or grows) by the bar's height, and the window hears its new
// client size (WM_SIZE) when it changed. FALSE for an unknown or child
// window or an unknown menu.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// Draws the bar again after its menu changed.
BOOL DrawMenuBar(HWND window);
// Shows MENU at the screen point X, Y (TPM_ alignment flags) and returns
// when an item was chosen or the menu was cancelled (Escape, a click
// outside it), handling the messages that arrive meanwhile and keeping the
// owner's picture on screen. With TPM_RETURNCMD the chosen identifier is
// returned (0: none) and no WM_COMMAND is posted; otherwise TRUE when an
// item was chosen. TPM_NONOTIFY: no WM_INITMENUPOPUP and no WM_MENUSELECT.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

}  // namespace ziru::platform
