// GDI's hooks for the project's own tests and fuzzers: object counts for
// leak checks, forced failures, region checks and the loader's in-memory
// entry. Not installed with the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// Live bitmaps, palettes, regions and brushes (stock objects excluded) plus
// memory and screen device contexts.
std::size_t GdiObjectCount();
std::size_t GlobalBlockCount();

// Makes the calls of one kind fail after AFTER more successful calls
// (-1: never). Tests use it to drive the failure paths of their callers.
enum class GdiFault {
    GlobalAlloc,
    GlobalReAlloc,
    GlobalLock,
    ExtCreateRegion,
    CombineRgn,
    CreateDIBSection,
    CreateCompatibleDC,
    Count
};
void FailAfter(GdiFault fault, int after);
void ClearFaults();

// Brings GDI back to its start: every object a program made (bitmaps,
// palettes, regions, brushes, fonts), every context and global block freed,
// no fault set, no observer; the stock objects stay.
void ResetGdiForTest();

// The file of the font face FONT draws with; empty for the built-in font
// or an unknown handle.
std::string FontFileOf(HFONT font);

// True when the region's pixman form passes pixman's own consistency check.
bool RegionIsValid(HRGN region);

// Sees every ExtCreateRegion call's buffer size and data before it is used.
using RegionDataObserver = std::function<void(DWORD count, const RGNDATA* data)>;
void SetRegionDataObserver(RegionDataObserver observer);

// The loader's second half, for the fuzzer and tests: a DIB section from BMP
// bytes in memory.
HBITMAP LoadBitmapFromMemory(const std::uint8_t* data, std::size_t size);

}  // namespace ziru::platform::detail
