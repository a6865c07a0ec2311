/// @file
/// The hover image button: the window procedure of the class "IMAGEBUTTON".
/// A button is a child window drawn from three pictures (normal, hover,
/// pressed) read from BMP files when it is created; it takes the outline of
/// its normal picture (magenta cut away), lights up under the mouse, and
/// posts WM_COMMAND with its control id to its parent after a left click.
/// Everything a button keeps between messages lives in its window properties.
/// Depends on LOADBMPFROMFILE, BITMAPTOREGION and the platform.
#pragma once

#include <string>

#include "platform/win.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::buttons {

/// The prefix of the picture file names, read when each button is created:
/// BMPTYPE + "N.BMP", "H.BMP", "P.BMP". Empty at start. Set it just before
/// creating a button to give that button its own pictures.
extern std::string BMPTYPE;

/// Property name: the device context of the normal picture.
inline constexpr char NORMALBMP[] = "NORMALBITMAP";
/// Property name: the device context of the hover picture.
inline constexpr char HOVERBMP[] = "HOVERBITMAP";
/// Property name: the device context of the pressed picture.
inline constexpr char PRESSBMP[] = "PRESSBITMAP";
/// Property name: the button's state (STATE_NORMAL, STATE_HOVER,
/// STATE_PRESSED).
inline constexpr char HOVERMODE[] = "HOVERMODEBYTE";
/// Property name: the region the button hit-tests the mouse against.
inline constexpr char BUTTONRGN[] = "HOVERBUTTONREGION";

/// HOVERMODE: the mouse is elsewhere.
inline constexpr platform::HANDLE STATE_NORMAL = 1;
/// HOVERMODE: the mouse is over the button.
inline constexpr platform::HANDLE STATE_HOVER = 2;
/// HOVERMODE: the button is held down.
inline constexpr platform::HANDLE STATE_PRESSED = 3;

/// The window procedure of the class "IMAGEBUTTON" (registered by
/// window::CREATEOGLWINDOW()).
///
/// A button is a child window drawn from three pictures read when it is
/// created, BMPTYPE + "N.BMP" (normal), "H.BMP" (hover) and "P.BMP"
/// (pressed). It takes the size of the normal picture, placed at the
/// position given to its creation, and the outline of the normal picture
/// with its magenta (0xFF00FF) pixels cut away: it is drawn and takes the
/// mouse only there. It lights up under the mouse (capturing it while
/// there), shows the pressed picture while the left button is held, and
/// after a left click posts WM_COMMAND with its control id (the child
/// window's id) to its parent. Everything a button keeps between messages
/// lives in its window properties.
/// @param WND       the button.
/// @param IMSG      the message: WM_CREATE, WM_DESTROY, WM_PAINT,
///                  WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP are the
///                  button's; others go to platform::DefWindowProcA().
/// @param WPARAM_   the message's first parameter.
/// @param LPARAM_   the message's second parameter.
/// @return 0 for the button's messages, else what DefWindowProcA returns.
/// @errors A missing picture is not drawn: the button still completes its
///         paint requests; a missing normal picture gives it a size of 0 x 0
///         and no shape. With ZIRU_DIAGNOSTICS set each missing picture is
///         named on standard error.
platform::LRESULT HOVERBUTTONHANDLER(platform::HWND WND, platform::UINT IMSG,
                                     platform::WPARAM WPARAM_, platform::LPARAM LPARAM_);

}  // namespace ziru::buttons

#pragma GCC visibility pop
