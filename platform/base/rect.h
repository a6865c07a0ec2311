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

}  // namespace ziru::platform::detail
