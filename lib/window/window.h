/// @file
/// The OpenGL window layer: one top-level OpenGL window with its rendering
/// context, the optional status and menu bars, the window procedure that
/// turns messages into input state, the non-blocking message pump, and
/// tear-down. Module-level state, one instance per process.
/// Depends on the platform layer, the run-time checks and the image-button
/// window procedure (registered beside the main window class).
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "platform/win.h"
#include "runtime/runtime.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// The OpenGL window layer: one top-level OpenGL window with its rendering
/// context, its optional menu and status bars, the window procedure that
/// turns messages into input state, and the message pump.
namespace ziru::window {

using platform::HDC;
using platform::HGLRC;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

// ===== Cursor and icon kinds ===============================================
// The TYPECURSOR of OGLWINDOWSETTING(): the system cursor of the window
// class, or FILECURSOR for a .cur file. Where the platform has no such
// cursor (UPARROW, HELP) the arrow shows.

/// Cursor kind: the standard arrow.
inline constexpr std::int32_t ARROW = 1;
/// Cursor kind: the text I-beam.
inline constexpr std::int32_t IBEAM = 2;
/// Cursor kind: the wait (busy) cursor.
inline constexpr std::int32_t WAIT = 3;
/// Cursor kind: the crosshair.
inline constexpr std::int32_t CROSS = 4;
/// Cursor kind: the up arrow (shows the arrow).
inline constexpr std::int32_t UPARROW = 5;
/// Cursor kind: the four-way size cursor.
inline constexpr std::int32_t SIZE = 6;
/// Cursor kind: the .cur file CURFILE names.
inline constexpr std::int32_t FILECURSOR = 7;
/// Cursor kind: the north-west to south-east sizing arrow.
inline constexpr std::int32_t SIZENWSE = 8;
/// Cursor kind: the north-east to south-west sizing arrow.
inline constexpr std::int32_t SIZENESW = 9;
/// Cursor kind: the west-east sizing arrow.
inline constexpr std::int32_t SIZEWE = 10;
/// Cursor kind: the north-south sizing arrow.
inline constexpr std::int32_t SIZENS = 11;
/// Cursor kind: the four-way move cursor.
inline constexpr std::int32_t SIZEALL = 12;
/// Cursor kind: the "not allowed" cursor.
inline constexpr std::int32_t NOCURSOR = 13;
/// Cursor kind: the hand.
inline constexpr std::int32_t HAND = 14;
/// Cursor kind: the arrow with a busy sign.
inline constexpr std::int32_t APPSTARTING = 15;
/// Cursor kind: the help arrow (shows the arrow).
inline constexpr std::int32_t HELP = 16;

/// Icon kind: the standard application icon.
inline constexpr std::int32_t GENERIC = 1;
/// Icon kind: the picture of the .cur file ICOFILE names.
inline constexpr std::int32_t FILEICON = 2;

/// The image buttons' window class, registered by CREATEOGLWINDOW().
inline constexpr char SZHOVERCLASS[] = "IMAGEBUTTON";

// ===== Window-layer variables ==============================================

/// The OpenGL window; 0 before CREATEOGLWINDOW().
extern HWND HWINDOW;
/// The window's device context: the frame loop calls
/// platform::SwapBuffers(DCWINDOW).
extern HDC DCWINDOW;
/// The window's OpenGL context, current from CREATEOGLWINDOW() to
/// DELETEOGLWINDOW().
extern HGLRC RCWINDOW;
/// The window's outer width in pixels as created (the frame included); the
/// screen's width in full screen, following the screen when its size
/// changes (WM_DISPLAYCHANGE); the client area's width while a window
/// manager gives the window another size than it asked for (a tiling
/// manager's tile, WM_SIZE). The projections use it.
extern std::int32_t WIDTH;
/// The window's outer height in pixels as created; the screen's height in
/// full screen, following the screen.
extern std::int32_t HEIGHT;
/// The bits per pixel asked for (CREATEOGLWINDOW()'s APPBITS).
extern std::int32_t BITS;
/// True for a caption-less window covering the screen.
extern bool FULLSCREEN;
/// True while the window exists (from WM_CREATE to WM_DESTROY): the frame
/// loop runs while it is true.
extern bool ACTIVE;
/// The cursor kind OGLWINDOWSETTING() recorded.
extern std::int32_t SETTYPECURSOR;
/// The icon kind OGLWINDOWSETTING() recorded.
extern std::int32_t SETTYPEICON;
/// The cursor file OGLWINDOWSETTING() recorded. Held by reference: the
/// caller's text is not copied and must outlive the window's creation.
extern const char* CURSORFILE;
/// The icon file OGLWINDOWSETTING() recorded, held by reference as well.
extern const char* ICONFILE;
/// Pixel-format flags (PFD_) added to the library's own when the context is
/// made; 0 at start. Must not be negative.
extern std::int32_t PIXEL_FORMAT_FLAGS;
/// True (set before CREATEOGLWINDOW()) for a host with menus: CREATEMENUBAR
/// is then called, and GETINPUTCOMMAND and CREATEMOUSEMENU are handed their
/// messages. False at start.
extern bool SHOWMENUBAR;
/// True (set before CREATEOGLWINDOW()) for a status bar along the bottom of
/// the client area, with STATUSITEM's parts. False at start.
extern bool SHOWSTATUSBAR;
/// The host's hook that makes the menu bar (platform::SetMenu() on HWINDOW),
/// called once the window exists; null when unset.
extern void (*CREATEMENUBAR)();
/// The host's hook for WM_CONTEXTMENU (a right-button release): typically
/// opens a pop-up menu with platform::TrackPopupMenu(); null when unset.
extern void (*CREATEMOUSEMENU)();
/// The host's window procedure for WM_COMMAND (menu items, image buttons);
/// null when unset.
extern platform::WNDPROC GETINPUTCOMMAND;
/// The status bar, 0 without one. Texts are set with
/// platform::SendMessageA(HSTATUS, SB_SETTEXTA, part, text).
extern HWND HSTATUS;
/// The status bar CREATESTATUSBAR() made last.
extern HWND AWND;
/// The status bar's text until parts are set ("Percorso file").
extern runtime::BoundedArray<char, 0, 260> FILENAME;
/// The status bar's part edges as sent (SB_SETPARTS), copied from
/// STATUSITEM.
extern runtime::BoundedArray<std::int32_t, 1, 20> EDGES;
/// The status bar's parts: the right edge of each, in client pixels; -1
/// runs to the end. A host sets 1..MAXSTATUSITEM before CREATEOGLWINDOW().
extern runtime::BoundedArray<std::int32_t, 1, 20> STATUSITEM;
/// The number of status-bar parts, 0 to 20.
extern std::int32_t MAXSTATUSITEM;
/// The tick count (milliseconds) when OGLWINDOWSETTING() ran in free-mouse
/// mode.
extern std::uint32_t START;
/// An empty display list OGLWINDOWSETTING() makes (0 without a context).
extern GLuint OBJNULL;
/// Set true by OGLWINDOWSETTING(); nothing reads it.
extern bool FOGONOFF;
/// The class record of the image buttons' class (SZHOVERCLASS).
extern platform::WNDCLASSEXA WINDOWCLASSEX;

// ===== Input state =========================================================
// Written by the window procedure GLWNDPROC() as it handles the messages
// SETGLMSG() takes. Coordinates are client pixels.

/// The keys held: SETKEY[vk] is -1 while the key with the virtual-key code
/// vk is down, 0 after it is released. Escape is never recorded (it ends
/// the program).
extern runtime::BoundedArray<std::int32_t, 0, 500> SETKEY;
/// True while the left button is held.
extern bool LEFTMOUSEDOWN;
/// The twin of LEFTMOUSEDOWN, for a second reader.
extern bool LEFTMOUSEDOWN2;
/// True while the right button is held.
extern bool RIGHTMOUSEDOWN;
/// The twin of RIGHTMOUSEDOWN.
extern bool RIGHTMOUSEDOWN2;
/// True for free-mouse mode: the cursor is held at the window's centre and
/// its offset turns the view; any key release ends it. False at start.
extern bool MOUSEFREE;
/// The left drag's anchor x, moved with each move; 0 while no drag.
extern std::int32_t XCOORD;
/// The left drag's anchor y.
extern std::int32_t YCOORD;
/// The right drag's anchor y.
extern std::int32_t ZCOORD;
/// Where the left button went down, x; 0 after it is released.
extern std::int32_t SETMX;
/// Where the left button went down, y.
extern std::int32_t SETMY;
/// The mouse's last position, x.
extern std::int32_t SETOMX;
/// The mouse's last position, y.
extern std::int32_t SETOMY;
/// The rotation about x, in degrees: a left drag adds half the vertical
/// movement times MSPEED (free mouse: a hundredth of the horizontal offset).
extern float XROT;
/// The rotation about y, in degrees: a left drag adds half the horizontal
/// movement times MSPEED (free mouse: a hundredth of the vertical offset,
/// kept within -60..60).
extern float YROT;
/// The twin of XROT, for a second reader.
extern float XROT2;
/// The twin of YROT.
extern float YROT2;
/// The distance, in scene units: a right drag adds a tenth of the upward
/// movement times MSPEED.
extern float DEPTH;
/// The twin of DEPTH.
extern float DEPTH2;
/// The cursor's screen position read in free-mouse mode.
extern platform::POINT MPOS;
/// The mouse sensitivity (render::SETGLMOUSEMOVE() sets it); 0 at start,
/// so drags change nothing until it is set.
extern std::int32_t MSPEED;
/// The last message SETGLMSG() took.
extern platform::MSG MSG_;

// ===== Set-up and tear-down ================================================

/// Records the cursor and icon of the window class, before
/// CREATEOGLWINDOW().
/// @param TYPECURSOR  a cursor kind, ARROW to HELP (FILECURSOR: from
///                    @p CURFILE); another value gives no class cursor.
/// @param CURFILE     the .cur file for FILECURSOR (Windows-1252); held by
///                    reference until the window is created.
/// @param TYPEICON    GENERIC or FILEICON (the picture of the .cur file
///                    @p ICOFILE); another value gives no class icon.
/// @param ICOFILE     the .cur file for FILEICON, held by reference too.
/// @errors None here: a file that cannot be read gives the class no cursor
///         or icon when the window is made (with ZIRU_DIAGNOSTICS set, the
///         reason is written to standard error).
/// @gl With a current context, makes an empty display list (OBJNULL);
///     without one (as before CREATEOGLWINDOW()) nothing.
void OGLWINDOWSETTING(std::int32_t TYPECURSOR, const char* CURFILE, std::int32_t TYPEICON,
                      const char* ICOFILE);

/// Opens the OpenGL window, with its context current.
///
/// Registers the classes "GLWindow" (GLWNDPROC()) and "IMAGEBUTTON"
/// (buttons::HOVERBUTTONHANDLER()), creates and shows the window at the top
/// left of the screen, calls CREATEMENUBAR (with SHOWMENUBAR), adds the
/// status bar (with SHOWSTATUSBAR), chooses and sets the pixel format and
/// creates the context. The size is the outer size: a captioned window's
/// client area is what its frame leaves (794 x 578 of 800 x 600 without a
/// window manager's frame). ACTIVE is true afterwards.
/// @param APPNAME        the window's title (Windows-1252).
/// @param APPWIDTH       the outer width in pixels (ignored in full screen).
/// @param APPHEIGHT      the outer height in pixels (ignored in full
///                       screen).
/// @param APPBITS        the bits per pixel asked of the pixel format for
///                       colour, alpha, depth, stencil and accumulation
///                       (0 to 255; the best format the driver has is
///                       taken).
/// @param APPFULLSCREEN  true for a caption-less window covering the screen
///                       (WIDTH and HEIGHT become the screen's size); the
///                       display mode is never changed.
/// @return true; every failure ends the program inside the call.
/// @errors Each failure shows its message in a box captioned "Error" (on
///         standard error without a display) and ends the program with exit
///         code 1: "Errore di registro per la rispettiva applicazione!"
///         (the class cannot be registered), "Impossibile creare la
///         finestra per la rispettiva applicazione!" (no window: no display),
///         "la rispettiva applicazione non è stata inizilizata!" (no pixel
///         format or context). APPBITS outside 0..255 or a negative
///         PIXEL_FORMAT_FLAGS is a run-time error (exit code 217).
/// @gl Creates the context and makes it current on the calling thread;
///     GL's state is the context's initial one.
bool CREATEOGLWINDOW(const char* APPNAME, std::int32_t APPWIDTH, std::int32_t APPHEIGHT,
                     std::int32_t APPBITS, bool APPFULLSCREEN);

/// Tears the window down: the context is released and deleted, the device
/// context released and the window destroyed (if the close box has not
/// destroyed it already).
/// @gl No context is current afterwards; later GL calls do nothing.
void DELETEOGLWINDOW();

/// Registers the window classes, part of CREATEOGLWINDOW().
/// @return true when "GLWindow" was registered now (false when it was
///         already, or cannot be).
/// @errors "IMAGEBUTTON" is registered when it is not yet; a cursor or icon
///         file that cannot be read leaves the class without one.
bool WINDOWREGISTER();

/// Creates and shows the main window, part of CREATEOGLWINDOW(), at
/// (0, 0) with WIDTH x HEIGHT (the screen's size in full screen).
/// @param PCAPPLICATIONNAME  the title (Windows-1252).
/// @return the window, or 0 when it cannot be made (no display).
HWND WINDOWCREATE(const char* PCAPPLICATIONNAME);

/// Sets the pixel format and creates the context, part of
/// CREATEOGLWINDOW(): double-buffered RGBA with BITS for every buffer's
/// depth and PIXEL_FORMAT_FLAGS added; the driver's best match is taken.
/// @param HPARENT  the window.
/// @return true when a format was chosen and the context made current.
/// @errors BITS outside 0..255 or a negative PIXEL_FORMAT_FLAGS is a
///         run-time error (exit code 217).
/// @gl Makes the new context current.
bool WINDOWINIT(HWND HPARENT);

/// Makes the status bar, part of CREATEOGLWINDOW(): a child along the
/// bottom of @p PARENT's client area showing FILENAME, with MAXSTATUSITEM
/// parts whose right edges are STATUSITEM[1..].
/// @param PARENT  the main window.
/// @return the bar (also in AWND), or 0 when it cannot be made.
/// @errors MAXSTATUSITEM above 20 is a run-time error (exit code 217).
HWND CREATESTATUSBAR(HWND PARENT);

/// Shows a fatal message and ends the program.
///
/// The message goes in a box captioned "Error" (also to standard error);
/// then the program ends with exit code 1: a failure is not reported as
/// success.
/// @param PCERRORMESSAGE  the message (Windows-1252).
/// @errors Does not return.
[[noreturn]] void THROWERROR(const char* PCERRORMESSAGE);

// ===== Window procedure and message pump ===================================

/// The main window's procedure (class "GLWindow").
///
/// - WM_CREATE sets ACTIVE; WM_DESTROY clears it and posts WM_QUIT.
/// - WM_KEYDOWN sets SETKEY[vk] to -1, except Escape, which sends WM_DESTROY
///   to the window (ACTIVE turns false, ending the frame loop; the window
///   itself stays until DELETEOGLWINDOW()); WM_KEYUP sets SETKEY[vk] to 0
///   and ends free-mouse mode.
/// - Left and right button presses capture the mouse and start a drag;
///   mouse moves turn the view (XROT, YROT) or move it (DEPTH), scaled by
///   MSPEED; releases end the drag.
/// - WM_COMMAND goes to GETINPUTCOMMAND and WM_CONTEXTMENU to
///   CREATEMOUSEMENU, while SHOWMENUBAR is true.
/// - WM_DISPLAYCHANGE in full screen makes WIDTH and HEIGHT the screen's
///   new size.
/// - WM_PAINT repaints the status bar; the rest goes to
///   platform::DefWindowProcA() (the close box destroys the window).
/// @param WINDOW    the window.
/// @param AMESSAGE  the message.
/// @param WPARAM_   its first parameter.
/// @param LPARAM_   its second parameter.
/// @return 0 for the messages it handles, else DefWindowProcA's result.
/// @errors A virtual-key code above 500 is a run-time error (exit code 217).
LRESULT GLWNDPROC(HWND WINDOW, UINT AMESSAGE, WPARAM WPARAM_, LPARAM LPARAM_);

/// Handles at most one waiting message, and never waits: the frame loop
/// calls it once a frame, so input is taken at the frame rate.
/// @gl None; the window procedure runs inside, and with it the host's
///     hooks.
void SETGLMSG();

}  // namespace ziru::window

#pragma GCC visibility pop
