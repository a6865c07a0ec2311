// Arithmetic on the platform's RECT, which is half-open: right and bottom
// lie just outside. The one set every layer uses, so that "inside" means the
// same thing in hit testing, painting and compositing.
#pragma once

#include "platform/base/types.h"

namespace ziru::platform::detail {

constexpr LONG Width(const RECT& r) {
    return r.right - r.left;
}
constexpr LONG Height(const RECT& r) {
    return r.bottom - r.top;
}
constexpr bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
constexpr bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Whether the point lies inside: left and top edges included, right and
// bottom excluded.
constexpr bool Contains(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
constexpr RECT Offset(const RECT& r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
// The smallest rectangle holding both.
constexpr RECT Bounds(const RECT& a, const RECT& b) {
    return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}
// R with every edge moved inwards by the matching edge of INSET (left,
// top, right, bottom), never turned inside out.
constexpr RECT Inset(const RECT& r, const RECT& inset) {
    RECT in{r.left + inset.left, r.top + inset.top, r.right - inset.right, r.bottom - inset.bottom};
    if (in.right < in.left) in.right = in.left;
    if (in.bottom < in.top) in.bottom = in.top;
    return in;
}

namespace rect_detail {
// Wide enough for the products of any two sides and coordinates.
__extension__ typedef __int128 Wide;

// Rounds towards minus infinity, for points left of or above a rectangle.
constexpr Wide FloorDiv(Wide a, Wide b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr LONG Clamped(Wide v) {
    constexpr Wide kLeast = -2147483647 - 1;
    constexpr Wide kMost = 2147483647;
    return static_cast<LONG>(v < kLeast ? kLeast : v > kMost ? kMost : v);
}
}  // namespace rect_detail

// A WIDTH x HEIGHT picture scaled to fill AREA with its aspect kept, and
// centred: what AREA has left over lies in two equal bars at opposite sides
// (the odd pixel at the right or bottom). Empty for an empty picture.
constexpr RECT FitKeepingAspect(LONG width, LONG height, const RECT& area) {
    using rect_detail::Wide;
    const Wide aw = Wide{area.right} - area.left;
    const Wide ah = Wide{area.bottom} - area.top;
    if (width <= 0 || height <= 0 || aw <= 0 || ah <= 0)
        return RECT{area.left, area.top, area.left, area.top};
    Wide w = aw;
    Wide h = ah;
    // Rounded to the nearest pixel along the side that does not fill.
    if (aw * height <= ah * width) {
        h = (2 * aw * height + width) / (2 * Wide{width});
    } else {
        w = (2 * ah * width + height) / (2 * Wide{height});
    }
    const Wide left = area.left + (aw - w) / 2;
    const Wide top = area.top + (ah - h) / 2;
    return RECT{rect_detail::Clamped(left), rect_detail::Clamped(top),
                rect_detail::Clamped(left + w), rect_detail::Clamped(top + h)};
}

// The pixel of TO at the place the pixel P has in FROM (pixel centres
// scaled from one rectangle to the other; outside FROM maps outside TO).
// P itself for an empty rectangle.
constexpr POINT MapPoint(POINT p, const RECT& from, const RECT& to) {
    using rect_detail::Wide;
    const Wide fw = Wide{from.right} - from.left;
    const Wide fh = Wide{from.bottom} - from.top;
    if (fw <= 0 || fh <= 0) return p;
    const Wide x = rect_detail::FloorDiv(
        (2 * (Wide{p.x} - from.left) + 1) * (Wide{to.right} - to.left), 2 * fw);
    const Wide y = rect_detail::FloorDiv(
        (2 * (Wide{p.y} - from.top) + 1) * (Wide{to.bottom} - to.top), 2 * fh);
    return POINT{rect_detail::Clamped(to.left + x), rect_detail::Clamped(to.top + y)};
}

}  // namespace ziru::platform::detail
