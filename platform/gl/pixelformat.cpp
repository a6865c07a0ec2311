// The pixel-format ladder: a descriptor turned into SDL GL attributes and
// relaxed one step at a time, so that even an unsatisfiable request ends in
// a working double-buffered RGBA format.
#include <algorithm>

#include "platform/gl/gl.h"
#include "platform/gl/internal.h"

namespace ziru::platform::detail {

namespace {

// Explicit red, green and blue bits win over cColorBits; otherwise cColorBits picks a split: 24 or
// more gives 8-8-8, 15 gives 5-5-5, 16 to 23 give 5-6-5, 1 to 14 give 3-3-2, and 0 leaves the
// colour at the default values.
backend::GlAttributes Translate(const PIXELFORMATDESCRIPTOR& pfd) {
    backend::GlAttributes a;
    // Colour bits count red, green and blue (alpha is separate).
    const int colour = pfd.cColorBits;
    if (pfd.cRedBits || pfd.cGreenBits || pfd.cBlueBits) {
        a.red = pfd.cRedBits;
        a.green = pfd.cGreenBits;
        a.blue = pfd.cBlueBits;
    } else if (colour >= 24) {
        a.red = a.green = a.blue = 8;
    } else if (colour >= 15) {
        a.red = 5;
        a.green = colour == 15 ? 5 : 6;
        a.blue = 5;
    } else if (colour > 0) {
        a.red = a.green = 3;
        a.blue = 2;
    }
    a.red = std::min(a.red, 8);
    a.green = std::min(a.green, 8);
    a.blue = std::min(a.blue, 8);
    a.alpha = std::min<int>(pfd.cAlphaBits, 8);
    a.stencil = std::min<int>(pfd.cStencilBits, 8);
    // With stencil asked, depth is capped at 24 rather than 32: a request of 32 depth and 8
    // stencil gives 24 and 8.
    const int depthLimit = a.stencil > 0 ? 24 : 32;
    a.depth = std::min<int>(pfd.cDepthBits, depthLimit);
    if (pfd.cAccumRedBits || pfd.cAccumGreenBits || pfd.cAccumBlueBits || pfd.cAccumAlphaBits) {
        a.accumRed = pfd.cAccumRedBits;
        a.accumGreen = pfd.cAccumGreenBits;
        a.accumBlue = pfd.cAccumBlueBits;
        a.accumAlpha = pfd.cAccumAlphaBits;
    } else {
        // Without per-channel accumulation bits, cAccumBits is split evenly and any remainder is
        // dropped: 64 gives 16 each, 30 gives 7 each.
        a.accumRed = a.accumGreen = a.accumBlue = a.accumAlpha = pfd.cAccumBits / 4;
    }
    a.accumRed = std::min(a.accumRed, 16);
    a.accumGreen = std::min(a.accumGreen, 16);
    a.accumBlue = std::min(a.accumBlue, 16);
    a.accumAlpha = std::min(a.accumAlpha, 16);
    a.doubleBuffer = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0;
    a.stereo = (pfd.dwFlags & PFD_STEREO) != 0;
    return a;
}

// Equal rungs are kept once, so a request already as weak as a later step is not tried twice.
void AddIfNew(std::vector<backend::GlAttributes>& ladder, const backend::GlAttributes& a) {
    if (std::find(ladder.begin(), ladder.end(), a) == ladder.end()) ladder.push_back(a);
}

}  // namespace

std::vector<backend::GlAttributes> FormatLadder(const PIXELFORMATDESCRIPTOR& pfd) {
    std::vector<backend::GlAttributes> ladder;
    backend::GlAttributes a = Translate(pfd);
    AddIfNew(ladder, a);
    // Each step keeps the weakenings made before it, so every rung asks for no more than the one
    // above it.
    a.stereo = false;
    AddIfNew(ladder, a);
    a.accumRed = a.accumGreen = a.accumBlue = a.accumAlpha = 0;
    AddIfNew(ladder, a);
    a.stencil = 0;
    AddIfNew(ladder, a);
    a.depth = std::min(a.depth, 16);
    AddIfNew(ladder, a);
    // The last rung sets only the defaults flag and leaves every size to SDL.
    backend::GlAttributes defaults;
    defaults.defaults = true;
    AddIfNew(ladder, defaults);
    return ladder;
}

}  // namespace ziru::platform::detail
