// A font's face as GDI's text files share it (fonts.cpp opens faces and
// renders glyphs, text.cpp measures and draws with them): the FreeType face
// at the font's size, or the built-in bitmap font, and its glyphs rendered
// once per byte. Private to platform/gdi.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/objects.h"

namespace ziru::platform::detail {

// One rendered glyph: coverage rows (0..255) and where they go relative to
// the pen on the baseline.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

struct FontFace {
    // Null for the built-in font, which draws its glyphs SCALE times their
    // size.
    FT_Face face = nullptr;
    int scale = 1;
    int ascent = 0;
    int descent = 0;
    int em = 0;
    int maxAdvance = 0;
    int underlinePosition = 1;
    std::array<std::optional<Glyph>, 256> glyphs;
    ~FontFace() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

// The glyph of a Windows-1252 byte, rendered on first use and kept with the
// face.
const Glyph& GlyphOf(FontFace& font, unsigned char byte);

}  // namespace ziru::platform::detail
