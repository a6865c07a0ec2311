/// @file
/// Window manager: classes, windows, geometry, the message queue, capture,
/// activation and keyboard focus, cursor, properties, painting, message
/// boxes, display modes and the clocks. Portable: the core keeps all state
/// and message order itself and calls the backend (platform/core/backend.h)
/// only to show things and to collect input.
#pragma once

#include "platform/base/types.h"
#include "platform/core/messagebox.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// ===== Module and process ==================================================

/// The program's module handle.
/// @param name  null for the program itself.
/// @return a fixed non-zero handle for a null name; 0 for any other name, as
///         no other module is loaded.
HINSTANCE GetModuleHandleA(const char* name);
/// The show command the process was started with.
/// @return SW_SHOWDEFAULT.
int StartupShowCommand();
/// A system measure.
///
/// Asking for the screen starts the display (the backend's video) if it has
/// not started yet.
/// @param index  SM_CXSCREEN or SM_CYSCREEN (the screen's size, in pixels:
///               the display mode's while the program's own is in force,
///               see ChangeDisplaySettingsA()), SM_CXDOUBLECLK or
///               SM_CYDOUBLECLK (the box a second click must land in to
///               make a double click, in pixels).
/// @return the measure; 0 for another index, and for the screen when there
///         is no display.
int GetSystemMetrics(int index);
/// The double-click time.
/// @return the milliseconds within which a second click is a double click
///         (500).
UINT GetDoubleClickTime();

// ===== Clocks ==============================================================

/// The time since the process started.
/// @return milliseconds, wrapping after 2^32 (about 49.7 days), as the
///         original's count since the system started does.
DWORD GetTickCount();
/// The multimedia timer of the original platform: the same milliseconds as
/// GetTickCount().
/// @return milliseconds since the process started.
DWORD timeGetTime();
/// A steady clock's count.
/// @param count  receives nanoseconds since the system started.
/// @return TRUE; FALSE for a null @p count.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
/// The steady clock's frequency.
/// @param frequency  receives 1,000,000,000 (counts a second).
/// @return TRUE; FALSE for a null @p frequency.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
/// Suspends the thread.
/// @param ms  milliseconds; 0 gives up the rest of its time slice,
///            INFINITE waits for good.
void Sleep(DWORD ms);

// ===== Display modes =======================================================

/// Puts a display mode in force for the program, never changing the
/// desktop's.
///
/// A mode no larger than the desktop, at 15, 16, 24 or 32 bits per pixel,
/// is emulated while in force: GetSystemMetrics(SM_CXSCREEN, SM_CYSCREEN)
/// give its size, a caption-less window covering it is shown full screen
/// with its picture scaled to fill the desktop at each SwapBuffers() (aspect
/// kept, black bars where it differs), and the mouse is scaled back into its
/// coordinates. Every window is sent WM_DISPLAYCHANGE when the mode
/// changes; no window is moved. Nothing of it outlives the process.
/// @param mode   the fields its dmFields names (the others stay as they
///               are); null: the desktop's mode again.
/// @param flags  CDS_TEST only answers; CDS_FULLSCREEN and CDS_RESET are
///               accepted (every mode is temporary here).
/// @return DISP_CHANGE_SUCCESSFUL; DISP_CHANGE_BADMODE (larger than the
///         desktop, an empty size, a palette or unknown depth),
///         DISP_CHANGE_BADPARAM (dmSize short of the display fields),
///         DISP_CHANGE_BADFLAGS (unknown flags, CDS_SET_PRIMARY, CDS_GLOBAL
///         or CDS_NORESET without CDS_UPDATEREGISTRY),
///         DISP_CHANGE_NOTUPDATED (CDS_UPDATEREGISTRY: nothing is kept for
///         later sessions, nothing changes), DISP_CHANGE_FAILED (no
///         display).
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
/// Describes a display mode.
/// @param device      null, empty or "\\.\DISPLAY1".
/// @param modeNumber  0, 1, ...: the usual 640 x 480, 800 x 600 and
///                    1024 x 768 where smaller than the desktop, then the
///                    desktop's own, all at the desktop's depth;
///                    ENUM_CURRENT_SETTINGS the mode in force,
///                    ENUM_REGISTRY_SETTINGS the desktop's.
/// @param mode        filled, all of it.
/// @return TRUE; FALSE past the last mode, for another device and for a
///         null @p mode.
BOOL EnumDisplaySettingsA(const char* device, DWORD modeNumber, DEVMODEA* mode);

// ===== Window classes ======================================================

/// Registers a window class.
/// @param wc  the class: its name (lpszClassName, Windows-1252, not empty),
///            window procedure (not null), style (CS_DBLCLKS gives double
///            clicks), cursor, icon and background brush. Copied.
/// @return the class's atom (non-zero); 0 when @p wc is null, has no name or
///         procedure, or a class of that name exists.
ATOM RegisterClassA(const WNDCLASSA* wc);
/// Registers a window class, as RegisterClassA() does.
/// @param wc  the class record (cbSize is not checked); copied.
/// @return the class's atom; 0 on the failures RegisterClassA() names.
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
/// Reads a class's record.
/// @param instance  not used (every class belongs to the program).
/// @param name      the class's name.
/// @param wc        filled with the record; its name pointers stay valid
///                  while the class exists.
/// @return TRUE; FALSE when there is no such class or @p wc is null.
BOOL GetClassInfoExA(HINSTANCE instance, const char* name, WNDCLASSEXA* wc);
/// Forgets a window class; its name may be registered again (its atom too).
/// @param name      the class's name.
/// @param instance  not used (every class belongs to the program).
/// @return TRUE; FALSE when there is no such class or a window of it still
///         exists.
BOOL UnregisterClassA(const char* name, HINSTANCE instance);

// ===== Windows =============================================================

/// Creates a window.
///
/// The size is the outer size, frame included, and the position the outer
/// corner: a captioned window has a frame of 3 pixels left, right and bottom
/// and 19 on top, WS_BORDER alone 1 pixel each side, unless a window manager
/// draws its own frame, which then is the frame. A top-level window's native
/// window appears when the program first takes messages or sets its pixel
/// format. WM_CREATE is sent before the call returns, a top-level window's
/// menu bar already in place; WS_VISIBLE shows the window.
/// @param exStyle    extended styles; kept, not interpreted.
/// @param className  a registered class's name.
/// @param title      the title (Windows-1252), shown in the frame.
/// @param style      WS_ styles: WS_CHILD for a child window, WS_CAPTION,
///                   WS_BORDER, WS_POPUP, WS_VISIBLE, ...
/// @param x          the outer left edge: screen pixels for a top-level
///                   window, the parent's client pixels for a child;
///                   CW_USEDEFAULT is 0.
/// @param y          the outer top edge, likewise.
/// @param width      the outer width in pixels (CW_USEDEFAULT or less than
///                   0: 0).
/// @param height     the outer height in pixels.
/// @param parent     the parent of a child window; ignored otherwise.
/// @param menu       a top-level window's menu bar (0: none), which the
///                   window takes as SetMenu() gives it, without WM_SIZE; a
///                   child's control id (its handle value).
/// @param instance   not used.
/// @param param      not used.
/// @return the window; 0 for an unknown class, a child without a valid
///         parent, a top-level window whose @p menu is no menu or that has
///         no display to show it on, or a
///         window whose WM_CREATE answered -1 (it is destroyed again).
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
/// Destroys a window and its children.
///
/// Inside the call, each child first, then the window, receives WM_DESTROY
/// and WM_NCDESTROY; its device contexts, properties, queued messages,
/// menu bar and native window go with it.
/// @param window  the window.
/// @return TRUE; FALSE for an unknown window or one being destroyed already.
/// @gl A window whose GL context is current leaves later GL calls and
///     swaps harmless: they do nothing.
BOOL DestroyWindow(HWND window);
/// Whether a window exists.
/// @param window  any handle.
/// @return TRUE for an existing window.
BOOL IsWindow(HWND window);
/// Shows or hides a window.
///
/// A shown top-level window becomes the foreground window; the window (or,
/// for a child, its parent) is invalidated.
/// @param window   the window.
/// @param command  SW_HIDE hides; any other command shows.
/// @return TRUE when the window was visible before; FALSE when it was not,
///         or does not exist.
BOOL ShowWindow(HWND window, int command);
/// Whether a window is shown.
/// @param window  the window.
/// @return TRUE when it and all its parents are shown.
BOOL IsWindowVisible(HWND window);
/// Paints a window now: sends WM_PAINT at once when it is shown and has an
/// invalid area.
/// @param window  the window.
/// @return TRUE; FALSE for an unknown window.
BOOL UpdateWindow(HWND window);
/// Adds an area to a window's invalid area; WM_PAINT follows when the queue
/// is empty.
/// @param window  the window; 0 does nothing.
/// @param rect    the area in client pixels; null for the whole client area.
/// @param erase   not used.
/// @return TRUE; FALSE for an unknown window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
/// Empties a window's invalid area.
/// @param window  the window.
/// @param rect    not used: the whole area is validated.
/// @return TRUE; FALSE for an unknown window.
BOOL ValidateRect(HWND window, const RECT* rect);
/// Moves and sizes a window.
/// @param window  the window.
/// @param x       the new outer left edge, in screen pixels (a child: its
///                parent's client pixels).
/// @param y       the new outer top edge.
/// @param width   the new outer width in pixels (less than 0: 0).
/// @param height  the new outer height in pixels.
/// @param repaint TRUE invalidates the window and its parent.
/// @return TRUE; FALSE for an unknown window. The window hears its new
///         client size (WM_SIZE) when it changed.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
/// A window's outer rectangle, frame included.
/// @param window  the window.
/// @param rect    receives the rectangle in screen pixels (right and bottom
///                excluded).
/// @return TRUE; FALSE for an unknown window or a null @p rect.
BOOL GetWindowRect(HWND window, RECT* rect);
/// A window's client area.
/// @param window  the window.
/// @param rect    receives (0, 0, width, height) of the client area, in
///                pixels.
/// @return TRUE; FALSE for an unknown window or a null @p rect.
BOOL GetClientRect(HWND window, RECT* rect);
/// Grows a client area wanted into the outer rectangle a window needs for
/// it: exactly the inverse of the frame the window gets, the window
/// manager's where one frames top-level windows and says how before
/// mapping, else the layer's own. The extended styles add nothing: no edges
/// are drawn beyond the frame.
/// @param rect     the client area, screen pixels; grown in place.
/// @param style    the window's style.
/// @param menu     whether the window has a menu bar (a child has none).
/// @param exStyle  the window's extended style.
/// @return TRUE; FALSE for a null @p rect.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
/// AdjustWindowRectEx() without an extended style.
/// @param rect   the client area, screen pixels; grown in place.
/// @param style  the window's style.
/// @param menu   whether the window has a menu bar.
/// @return TRUE; FALSE for a null @p rect.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
/// Client pixels to screen pixels.
/// @param window  the window whose client area the point is in.
/// @param point   converted in place.
/// @return TRUE; FALSE for an unknown window or a null @p point.
BOOL ClientToScreen(HWND window, POINT* point);
/// Screen pixels to client pixels.
/// @param window  the window whose client area the point is to be in.
/// @param point   converted in place.
/// @return TRUE; FALSE for an unknown window or a null @p point.
BOOL ScreenToClient(HWND window, POINT* point);
/// A window's parent.
/// @param window  the window.
/// @return the parent of a child window; 0 for a top-level or unknown one.
HWND GetParent(HWND window);
/// A child window's control id.
/// @param window  the window.
/// @return the id given to its creation; 0 for a top-level or unknown one.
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
/// Sets a window's title.
/// @param window  the window.
/// @param text    the title (Windows-1252); null is "".
/// @return TRUE; FALSE for an unknown window.
BOOL SetWindowTextA(HWND window, const char* text);
/// Reads a window's title.
/// @param window  the window.
/// @param text    receives the title, cut to @p size - 1 characters, and a
///                terminating zero.
/// @param size    the room at @p text, in bytes.
/// @return the characters copied; 0 for an unknown window, a null @p text
///         or a @p size of 0 or less.
int GetWindowTextA(HWND window, char* text, int size);

/// Gives a window a shape: it is drawn and gets mouse messages only inside
/// the region.
/// @param window  the window.
/// @param region  the shape in window coordinates (the outer top-left
///                corner at 0, 0); the window manager owns it from then on
///                (deleting the shape it had) and deletes it with the
///                window; 0 removes the shape.
/// @param redraw  not used.
/// @return non-zero on success; 0 for an unknown window or a region that
///         cannot be taken over (then the caller still owns it).
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);

/// Sets a window property.
/// @param window  the window.
/// @param name    the property's name (copied).
/// @param value   its value; replaces an earlier one.
/// @return TRUE; FALSE for an unknown window or a null @p name.
BOOL SetPropA(HWND window, const char* name, HANDLE value);
/// Reads a window property.
/// @param window  the window.
/// @param name    the property's name.
/// @return its value; 0 when it is not set, or for an unknown window.
HANDLE GetPropA(HWND window, const char* name);
/// Removes a window property.
/// @param window  the window.
/// @param name    the property's name.
/// @return the value it had; 0 when it was not set.
HANDLE RemovePropA(HWND window, const char* name);

// ===== Painting and device contexts ========================================

/// A device context for drawing on a window's surface.
/// @param window  the window; 0 for the screen.
/// @return the context, valid until ReleaseDC() or until the window is
///         destroyed; 0 for an unknown window.
HDC GetDC(HWND window);
/// Releases a context GetDC() gave.
/// @param window  the window it was got for (0: the screen).
/// @param dc      the context.
/// @return 1; 0 when @p dc is not a context of @p window.
int ReleaseDC(HWND window, HDC dc);
/// Starts painting a window (in its WM_PAINT): validates its invalid area.
/// @param window  the window.
/// @param paint   receives the context to draw with and the area that was
///                invalid (rcPaint).
/// @return the context; 0 for an unknown window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
/// Ends BeginPaint(): releases its context.
/// @param window  the window.
/// @param paint   what BeginPaint() filled.
/// @return TRUE; FALSE for a null @p paint.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ===== Messages ============================================================

/// Puts a message in the queue.
/// @param window   the window it is for; 0 for the thread itself.
/// @param message  the message number.
/// @param wParam   its first parameter.
/// @param lParam   its second parameter.
/// @return TRUE; FALSE for an unknown (non-zero) window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Calls a window's procedure with a message, at once.
/// @param window   the window.
/// @param message  the message number.
/// @param wParam   its first parameter.
/// @param lParam   its second parameter.
/// @return the procedure's result; 0 for an unknown window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Asks the message loop to end: WM_QUIT comes once the posted messages
/// are taken.
/// @param exitCode  WM_QUIT's wParam.
void PostQuitMessage(int exitCode);
/// Looks for a message, without waiting.
///
/// Collects pending input first (and scripted test input). Order: queued
/// messages, then WM_QUIT, then WM_PAINT for a window with an invalid area
/// (WM_PAINT stays until the window validates its area).
/// @param msg     receives the message (may be null).
/// @param window  only messages for this window and its children; 0 for
///                all.
/// @param first   the lowest message number wanted; 0 with @p last 0 for
///                all.
/// @param last    the highest message number wanted.
/// @param remove  PM_REMOVE takes the message out of the queue; PM_NOREMOVE
///                leaves it.
/// @return TRUE when a message was found.
BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
/// Takes a message, waiting for one.
/// @param msg     receives the message (may be null).
/// @param window  only messages for this window and its children; 0 for
///                all.
/// @param first   the lowest message number wanted (0 with @p last 0: all).
/// @param last    the highest message number wanted.
/// @return FALSE for WM_QUIT, TRUE for any other message.
BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last);
/// Waits until a message waits in the queue (input, a posted message,
/// WM_QUIT, a window to paint), collecting input meanwhile.
/// @return TRUE once one waits; FALSE at once, with nothing waiting, where
///         no display was started: nothing could come.
BOOL WaitMessage();
/// Puts the character of a key press at the front of the queue: WM_CHAR
/// for WM_KEYDOWN, WM_SYSCHAR for WM_SYSKEYDOWN (the character the keyboard
/// layout gave the key in Windows-1252, else the US layout's: letters,
/// digits and punctuation as Shift makes them, Space, Return, Tab,
/// Backspace, Escape). Shift counts as the key messages taken so far tell
/// it, not as it is now.
/// @param msg  a message GetMessageA() or PeekMessageA() took.
/// @return TRUE for a key press; FALSE otherwise.
BOOL TranslateMessage(const MSG* msg);
/// Hands a message to its window's procedure.
/// @param msg  a message; one for no window is dropped.
/// @return the procedure's result; 0 without a window.
LRESULT DispatchMessageA(const MSG* msg);
/// The default handling of a message.
///
/// WM_CLOSE destroys the window; Alt+F4 (WM_SYSKEYDOWN) and SC_CLOSE
/// (WM_SYSCOMMAND) close it; WM_PAINT validates; a right-button release
/// sends WM_CONTEXTMENU (screen coordinates), which a child passes to its
/// parent; Alt, F10 and mnemonics open the menu bar; everything else gives
/// 0.
/// @param window   the window.
/// @param message  the message number.
/// @param wParam   its first parameter.
/// @param lParam   its second parameter.
/// @return 0, or the parent's answer to a passed-on WM_CONTEXTMENU.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ===== Mouse, keyboard focus and cursors ===================================

/// Sends every mouse message to a window, wherever the pointer is, until
/// ReleaseCapture().
/// @param window  the window; an unknown one changes nothing.
/// @return the window that had the capture before (0: none). It gets
///         WM_CAPTURECHANGED.
HWND SetCapture(HWND window);
/// Ends the capture; its window gets WM_CAPTURECHANGED.
/// @return TRUE.
BOOL ReleaseCapture();
/// @return the window that has the capture; 0 for none.
HWND GetCapture();

/// @name Activation and keyboard focus
/// One top-level window is active (the foreground window) while the program
/// has the desktop's keyboard; the window with the keyboard focus is it or
/// one of its descendants, or none, and gets the key messages (with none,
/// the active window gets them). A change of activation sends WM_ACTIVATE
/// (WA_INACTIVE, then WA_ACTIVE or WA_CLICKACTIVE in the low word, the high
/// word non-zero for a minimized window, the other window in lParam) to the
/// window losing and then the window gaining it; a change of focus sends
/// WM_KILLFOCUS and then WM_SETFOCUS. DefWindowProcA() gives an activated
/// window that is not minimized the focus.
/// @{

/// @return the active top-level window while the program has the
///         desktop's keyboard; 0 for none.
HWND GetForegroundWindow();
/// @return the active top-level window; 0 for none.
HWND GetActiveWindow();
/// @return the window with the keyboard focus; 0 for none.
HWND GetFocus();
/// Gives a window the keyboard focus, activating its top-level window.
/// @param window  the window; 0 takes the focus from every window.
/// @return the window that had it; 0 when none did or @p window is not a
///         window.
HWND SetFocus(HWND window);
/// Activates a window's top-level window and asks the desktop to raise it
/// and give it the keyboard.
/// @param window  the window.
/// @return TRUE; FALSE for no window.
BOOL SetForegroundWindow(HWND window);
/// Whether a top-level window is minimized.
/// @param window  the window.
/// @return TRUE when the desktop minimized it.
BOOL IsIconic(HWND window);
/// @}

/// Moves the pointer, and reports the move to the window under it.
/// @param x  the screen x, in pixels.
/// @param y  the screen y, in pixels.
/// @return TRUE (without a display the position is only recorded).
BOOL SetCursorPos(int x, int y);
/// The pointer's position.
/// @param point  receives the screen position, in pixels (the last one
///               known without a display).
/// @return TRUE; FALSE for a null @p point.
BOOL GetCursorPos(POINT* point);
/// Counts the cursor's display count one up or down: the cursor shows
/// while it is 0 or more (it starts at 0).
/// @param show  TRUE one up, FALSE one down.
/// @return the new count.
int ShowCursor(BOOL show);

/// A system cursor.
/// @param instance  0 (no module has cursors of its own).
/// @param id        IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW,
///                  IDC_SIZE, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
///                  IDC_SIZENS, IDC_SIZEALL, IDC_NO, IDC_HAND,
///                  IDC_APPSTARTING or IDC_HELP.
/// @return the cursor, the same handle for every call with @p id; 0 for a
///         non-zero @p instance or another id. Where there is no such
///         system cursor (up-arrow, help) or no display, the handle shows
///         the arrow or nothing.
HCURSOR LoadCursorA(HINSTANCE instance, std::uint32_t id);
/// A system icon.
/// @param instance  0.
/// @param id        IDI_APPLICATION to IDI_APPLICATION + 7.
/// @return the icon; 0 otherwise. Every one shows the standard application
///         icon, a small window picture.
HICON LoadIconA(HINSTANCE instance, std::uint32_t id);
/// Reads a cursor file.
/// @param fileName  a .cur file's name (Windows-1252; letter case resolved
///                  as the original platform does).
/// @return the cursor (also usable as an icon, its picture); 0 when the
///         file cannot be read or is malformed.
HCURSOR LoadCursorFromFileA(const char* fileName);
/// Shows a cursor.
/// @param cursor  the cursor; an unknown one changes nothing.
/// @return the cursor shown before (0 at first).
HCURSOR SetCursor(HCURSOR cursor);
/// Frees a cursor read from a file (LoadCursorFromFileA()), and its native
/// cursor.
/// @param cursor  the cursor.
/// @return TRUE; FALSE for a standard cursor (shared, it stays valid), for
///         the cursor on show (it is in use) and for an unknown handle.
BOOL DestroyCursor(HCURSOR cursor);

// ===== Common controls =====================================================

/// Creates a status bar: a child along the bottom of PARENT's client area,
/// as wide as it and as high as the default GUI font needs, that draws its
/// parts and their texts. Until parts are set it has one part that shows
/// TEXT. Messages: SB_SETPARTS (wParam parts, lParam the address of their
/// right edges, -1 to the end), SB_GETPARTS, SB_SETTEXTA (wParam the part,
/// lParam the text), SB_GETTEXTA, SB_GETTEXTLENGTHA, SB_GETRECT.
/// @param style   window styles (WS_CHILD | WS_VISIBLE).
/// @param text    the first part's text (Windows-1252).
/// @param parent  the window it belongs to.
/// @param id      its control id.
/// @return the bar; 0 for an unknown parent.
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
// An item is named by position (MF_BYPOSITION, from 0) or by command
// identifier (MF_BYCOMMAND, the default, found in sub-menus too).

/// @return a new, empty menu for a menu bar.
HMENU CreateMenu();
/// @return a new, empty pop-up menu.
HMENU CreatePopupMenu();
/// Destroys a menu and, with it, the pop-up menus of its items; a bar
/// showing it shows nothing.
/// @param menu  the menu.
/// @return TRUE; FALSE for an unknown menu.
BOOL DestroyMenu(HMENU menu);
/// @param menu  any handle.
/// @return TRUE for an existing menu.
BOOL IsMenu(HMENU menu);
/// Adds an item at the end of a menu.
/// @param menu   the menu.
/// @param flags  MF_STRING (@p text is the item's text, '&' before its
///               mnemonic, a tab before right-aligned text), MF_SEPARATOR,
///               MF_POPUP (@p item is the sub-menu's handle value),
///               MF_CHECKED, MF_GRAYED, MF_DISABLED.
/// @param item   the command identifier, or the sub-menu's handle value.
/// @param text   the text (Windows-1252), copied.
/// @return TRUE; FALSE for an unknown menu or sub-menu, and for a sub-menu
///         that holds @p menu itself at any depth (a menu never contains
///         itself; InsertMenuA(), InsertMenuItemA() and ModifyMenuA() refuse
///         it alike).
BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t item, const char* text);
/// Inserts an item.
/// @param menu      the menu.
/// @param position  with MF_BYPOSITION, the item before which it goes (-1
///                  or past the end: at the end); else the identifier of
///                  that item.
/// @param flags     as AppendMenuA(), with MF_BYPOSITION or MF_BYCOMMAND.
/// @param item      the command identifier, or the sub-menu's handle value.
/// @param text      the text (Windows-1252).
/// @return TRUE; FALSE for an unknown menu or item.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t item, const char* text);
/// Inserts an item described by a record.
/// @param menu        the menu.
/// @param item        the position or identifier before which it goes (an
///                    identifier not found: at the end).
/// @param byPosition  TRUE when @p item is a position.
/// @param info        the item: fMask selects fType (MF_SEPARATOR),
///                    fState, wID, hSubMenu and dwTypeData.
/// @return TRUE; FALSE for a null @p info or an unknown menu.
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
/// Replaces an item; a sub-menu it replaces is destroyed.
/// @param menu      the menu.
/// @param position  the item, by position or identifier (@p flags).
/// @param flags     as AppendMenuA(), with MF_BYPOSITION or MF_BYCOMMAND.
/// @param item      the new command identifier, or sub-menu handle value.
/// @param text      the new text (Windows-1252).
/// @return TRUE; FALSE for an unknown menu or item.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t item, const char* text);
/// Deletes an item; its sub-menu is destroyed.
/// @param menu      the menu.
/// @param position  the item, by position or identifier.
/// @param flags     MF_BYPOSITION or MF_BYCOMMAND.
/// @return TRUE; FALSE for an unknown menu or item.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
/// Checks or unchecks an item.
/// @param menu   the menu.
/// @param item   the item, by position or identifier.
/// @param flags  MF_CHECKED or MF_UNCHECKED, with MF_BYPOSITION or
///               MF_BYCOMMAND.
/// @return the previous state (MF_CHECKED or MF_UNCHECKED); -1 when there is
///         no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
/// Enables, greys or disables an item.
/// @param menu   the menu.
/// @param item   the item, by position or identifier.
/// @param flags  MF_ENABLED, MF_GRAYED or MF_DISABLED, with MF_BYPOSITION or
///               MF_BYCOMMAND.
/// @return the previous state (MF_ENABLED, MF_GRAYED or MF_DISABLED); -1
///         when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
/// @param menu  the menu.
/// @return its number of items; -1 for an unknown menu.
int GetMenuItemCount(HMENU menu);
/// @param menu      the menu.
/// @param position  the item's position.
/// @return the pop-up menu of the item; 0 when it has none or does not
///         exist.
HMENU GetSubMenu(HMENU menu, int position);
/// @param menu      the menu.
/// @param position  the item's position.
/// @return the item's command identifier; 0xFFFFFFFF for an item with a
///         sub-menu or no such item.
UINT GetMenuItemID(HMENU menu, int position);
/// @param menu   the menu.
/// @param item   the item, by position or identifier.
/// @param flags  MF_BYPOSITION or MF_BYCOMMAND.
/// @return the item's MF_ flags; for an item that opens a sub-menu, its
///         flags in the low byte and the sub-menu's item count (at most 255)
///         in the next; 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
/// Reads an item's text, '&' marks included.
/// @param menu   the menu.
/// @param item   the item, by position or identifier.
/// @param text   receives the text, cut to @p size - 1 characters, and a
///               terminating zero; null to ask for the length.
/// @param size   the room at @p text, in bytes.
/// @param flags  MF_BYPOSITION or MF_BYCOMMAND.
/// @return the characters copied (with a null @p text or a @p size of 0 or
///         less, the text's length); 0 when there is no such item.
int GetMenuStringA(HMENU menu, UINT item, char* text, int size, UINT flags);
/// Gives a top-level window its menu bar; the client area shrinks (or
/// grows) by the bar's height, the window is redrawn and, when its client
/// size changed, hears the new one (WM_SIZE).
/// @param window  a top-level window.
/// @param menu    the menu (CreateMenu()), or 0 to remove the bar.
/// @return TRUE; FALSE for an unknown or child window or an unknown menu.
BOOL SetMenu(HWND window, HMENU menu);
/// @param window  the window.
/// @return its menu bar's menu; 0 for none.
HMENU GetMenu(HWND window);
/// Draws a window's bar again after its menu changed.
/// @param window  the window.
/// @return TRUE; FALSE when it has no menu bar.
BOOL DrawMenuBar(HWND window);
/// Shows a pop-up menu and returns when an item was chosen or the menu was
/// cancelled (Escape, a click outside it), handling the messages that
/// arrive meanwhile and keeping the owner's picture on screen.
/// @param menu      the pop-up menu.
/// @param flags     TPM_ alignment flags (where the menu lies against the
///                  point); TPM_RETURNCMD returns the chosen identifier
///                  instead of posting WM_COMMAND; TPM_NONOTIFY sends no
///                  WM_INITMENUPOPUP and no WM_MENUSELECT.
/// @param x         the screen x, in pixels.
/// @param y         the screen y, in pixels.
/// @param reserved  not used.
/// @param owner     the window that gets WM_COMMAND, WM_ENTERMENULOOP,
///                  WM_MENUSELECT and WM_EXITMENULOOP.
/// @param rect      not used.
/// @return with TPM_RETURNCMD the chosen identifier (0: none); otherwise
///         TRUE when an item was chosen. FALSE for an unknown menu or owner,
///         or while another menu is tracked.
/// @gl While the menu is open, each frame's picture is the owner's last
///     one with the menu composited over it; the program's own GL state is
///     left as it was.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

}  // namespace ziru::platform

#pragma GCC visibility pop
