/// @file
/// Bitmap loading with palette: a BMP file as a DIB section plus a logical
/// palette to draw it with (its own colour table for 8 bits or fewer, the
/// half-tone palette otherwise). Used by the region builder and the hover
/// image button. Depends on the platform's GDI.
#pragma once

#include <string>

#include "platform/win.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// Shaped image buttons: picture loading with a palette
/// (buttons/loadbmp.h), picture to region (buttons/bitmapregion.h) and the
/// button's window procedure (buttons/hoverbutton.h).
namespace ziru::buttons {

using platform::HBITMAP;
using platform::HPALETTE;

/// Loads a BMP file as a DIB section, with a logical palette to draw it
/// with.
/// @param FILENAME  the file's name (Windows-1252), resolved against the
///                  working directory; any BMP the platform's loader reads
///                  (platform::LoadImageA()).
/// @param PAL       receives a new 256-entry palette: the picture's colour
///                  table for 8 bits or fewer (entries past a shorter table
///                  black), the half-tone palette otherwise. Owned by the
///                  caller (DeleteObject()).
/// @return the bitmap, owned by the caller (DeleteObject()); 0 when the file
///         cannot be loaded, and then @p PAL is untouched.
/// @errors A missing, unreadable or malformed file gives 0; with
///         ZIRU_DIAGNOSTICS set the reason goes to standard error.
HBITMAP LOADBMPFROMFILE(const std::string& FILENAME, HPALETTE& PAL);

}  // namespace ziru::buttons

#pragma GCC visibility pop
