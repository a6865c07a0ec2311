// The cells (ascent and descent) of the default family, DejaVu Sans, at
// the sizes the library's controls and the tests ask for, as FreeType
// gives them here. The built-in bitmap font reports the same cells, so
// that controls keep their sizes on a system without fonts; the tests of
// both check these figures.
#pragma once

#include "platform/win.h"

namespace ziru::test {

struct FontCell {
    int height;  // the request's lfHeight; 0 for the default GUI font
    int ascent;
    int descent;
};

inline constexpr FontCell kDefaultFamilyCells[] = {
    {0, 12, 3},   {-8, 8, 2},   {-12, 12, 3}, {-13, 13, 4}, {-16, 15, 4},
    {-20, 19, 5}, {-26, 25, 7}, {20, 16, 4},  {30, 24, 6},
};

// The font of a cell's request: the default GUI font, or DejaVu Sans at
// the request's height.
inline platform::HGDIOBJ FontOf(const FontCell& cell) {
    if (cell.height == 0) return platform::GetStockObject(platform::DEFAULT_GUI_FONT);
    return platform::AsObject(platform::CreateFontA(cell.height, 0, 0, 0, platform::FW_NORMAL, 0, 0,
                                                    0, 0, 0, 0, 0, 0, "DejaVu Sans"));
}

// The cell of FONT, selected into a memory context.
inline FontCell CellOf(int height, platform::HGDIOBJ font) {
    const platform::HDC dc = platform::CreateCompatibleDC(platform::HDC());
    platform::SelectObject(dc, font);
    platform::TEXTMETRICA tm{};
    platform::GetTextMetricsA(dc, &tm);
    platform::DeleteDC(dc);
    return FontCell{height, static_cast<int>(tm.tmAscent), static_cast<int>(tm.tmDescent)};
}

}  // namespace ziru::test
