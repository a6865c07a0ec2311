// Stock brushes: the system colours of the classic scheme and the stock
// brushes and palette, each made once and never deleted.
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/objects.h"

namespace ziru::platform {

namespace {

// A stock brush per (system colour or stock index), made once in GDI.
HBRUSH StockBrush(int key, COLORREF color, bool hollow) {
    static std::map<int, HBRUSH> brushes;
    auto it = brushes.find(key);
    if (it != brushes.end()) return it->second;
    const HBRUSH brush = detail::CreateBrushObject(color, hollow, true);
    brushes[key] = brush;
    return brush;
}

// The classic scheme: button faces grey, windows white, text black.
constexpr COLORREF kSysColors[31] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
    0xE1FFFF, 0x000000, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xC56A31, 0xC8D0D4};

}  // namespace

COLORREF GetSysColor(int index) {
    return index < 0 || index > 30 ? 0 : kSysColors[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index > 30) return HBRUSH();
    return StockBrush(100 + index, kSysColors[index], false);
}

HGDIOBJ GetStockObject(int index) {
    static constexpr COLORREF kBrushes[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    if (index >= WHITE_BRUSH && index <= BLACK_BRUSH) {
        return AsObject(StockBrush(index, kBrushes[index], false));
    }
    if (index == NULL_BRUSH) return AsObject(StockBrush(index, 0, true));
    if (index == DEFAULT_PALETTE) return AsObject(detail::StockPalette());
    return AsObject(detail::StockFont(index));
}

}  // namespace ziru::platform
