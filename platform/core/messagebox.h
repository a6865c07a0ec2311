// Message boxes: modal, owner-less or owned, Windows-1252 texts.
#pragma once

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// Shows a modal box and returns the button pressed (IDOK, IDYES, IDNO, ...).
// Texts are Windows-1252 and shown as UTF-8. Where no box can be shown (no
// display), the caption and text go to standard error and the result is 0,
// as a failing box returns on the original platform.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace ziru::platform

#pragma GCC visibility pop
