/// @file
/// Bitmap to region: the non-transparent pixels of a picture file as a GDI
/// region, one rectangle per run of opaque pixels in a row, handed to the
/// platform in batches of at most 2000 and joined into one region. Used by
/// the hover image button for its window shape and hit tests. Depends on
/// LOADBMPFROMFILE, the platform's GDI and global memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::buttons {

using platform::HRGN;

/// The rectangle buffer's starting capacity and the step it grows by, in
/// rectangles.
inline constexpr std::int32_t ALLOC_UNIT = 100;

/// The opaque pixels of a picture file as a region.
///
/// One rectangle per run of opaque pixels in a row, handed to the platform
/// in batches of at most 2000 and joined into one region, in the picture's
/// coordinates (top-left pixel at 0, 0).
/// @param BMPNAME     the picture's file name (Windows-1252), as for
///                    LOADBMPFROMFILE().
/// @param TRANSCOLOR  the transparent colour, 0x00BBGGRR (COLORREF).
/// @param TOLERANCE   a pixel is transparent when each of its red, green
///                    and blue lies between TRANSCOLOR's and that value
///                    plus @p TOLERANCE (capped at 255).
/// @return the region, owned by the caller (DeleteObject()); 0 when the
///         picture cannot be loaded or the region cannot be built.
/// @errors A picture that cannot be loaded gives 0 (with ZIRU_DIAGNOSTICS
///         set, the reason goes to standard error). When the rectangle
///         buffer cannot grow or a batch region cannot be made or joined,
///         everything made so far is freed and the result is 0. A
///         @p TRANSCOLOR above 0x7FFFFFFF ends the program with a run-time
///         error (exit code 217) once the scan reaches a pixel.
HRGN BITMAPTOREGION(const std::string& BMPNAME, std::uint32_t TRANSCOLOR, std::uint8_t TOLERANCE);

}  // namespace ziru::buttons

#pragma GCC visibility pop
