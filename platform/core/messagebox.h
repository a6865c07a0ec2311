// Message boxes: modal, owner-less or owned, Windows-1252 texts.
#pragma once

#include "platform/base/types.h"

namespace ziru::platform {

// Shows a modal box, a window of the platform's own (its text and buttons
// drawn with GDI, the button labels in the user's language), and returns
// the button pressed (IDOK, IDYES, IDNO, ...). Texts are Windows-1252. Where
// no box can be shown (no display, or the offscreen driver), the caption
// and text go to standard error and the result is 0, as a failing box
// returns on the original platform.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace ziru::platform
