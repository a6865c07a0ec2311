/// @file
/// Message boxes: modal, owner-less or owned, Windows-1252 texts.
#pragma once

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

/// Shows a modal message box and waits for its answer.
///
/// The box is a window of the platform's own: its text and buttons drawn
/// with GDI, the button labels in the user's language (LC_ALL, else
/// LC_MESSAGES, else LANG: Italian, German, French, Spanish, English
/// otherwise).
/// @param owner    the owner window, or 0.
/// @param text     the message (Windows-1252).
/// @param caption  the title (Windows-1252).
/// @param type     MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, ... with an
///                 MB_ICON and an MB_DEFBUTTON flag.
/// @return the button pressed: IDOK, IDCANCEL, IDYES, IDNO, ...
/// @errors Where no box can be shown (no display, or the offscreen driver),
///         the caption and text go to standard error and the result is 0,
///         as a failing box returns on the original platform.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace ziru::platform

#pragma GCC visibility pop
