// A font's face as GDI's text files share it (fonts.cpp opens faces,
// glyphs.cpp renders their glyphs, text.cpp measures and draws with
// them): the FreeType face at the font's size, or the built-in bitmap
// font, and its glyphs rendered once per byte. Private to platform/gdi.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        for (FT_Face other : fallbacks) FT_Done_Face(other);
        if (face != nullptr) FT_Done_Face(face);
    }

    // Null for the built-in font, which draws its glyphs SCALE times their
    // size.
    FT_Face face = nullptr;
    int scale = 1;
    // The cell: rows above the baseline (its own row included) and below.
    // Every glyph's ink lies inside it.
    int ascent = 0;
    int descent = 0;
    int em = 0;
    // The em in 64ths of a pixel, as FreeType takes sizes.
    long em64 = 0;
    int maxAdvance = 0;
    int underlinePosition = 1;
    // The face's file; empty for the built-in font.
    std::string file;
    // What the face was chosen for, to choose fonts for the characters it
    // lacks: family (UTF-8), weight, slant.
    std::string family;
    int weight = 0;
    bool italic = false;
    // Other installed fonts opened at the same size for characters the face
    // lacks (glyphs.cpp).
    std::vector<FT_Face> fallbacks;
    std::array<std::optional<Glyph>, 256> glyphs;
};

// The glyph of a Windows-1252 byte, rendered on first use and kept with the
// face: from the face, else from another installed font that has the
// character, else the face's own missing-character box.
const Glyph& GlyphOf(FontFace& font, unsigned char byte);

// A font file and the index of the face in it, as fontconfig names them.
struct FontFile {
    std::string path;
    int index = 0;
};

// A fontconfig request for a scalable face of FAMILY (UTF-8), WEIGHT (as
// fonts count it, 100 to 900) and slant, with the configuration's
// substitutions done, ready to match or sort; the caller destroys it
// (FcPatternDestroy). Fontconfig must have been started (FcInit).
FcPattern* NewFontRequest(const std::string& family, int weight, bool italic);

// The FreeType library every face is opened with; null when FreeType could
// not start.
FT_Library FreeTypeLibrary();
// An installed font that has CHARACTER, the closest to FONT's family,
// weight and slant fontconfig finds, opened at FONT's size and kept with
// it; null when no installed font has the character.
FT_Face FallbackFace(FontFace& font, char32_t character);

}  // namespace ziru::platform::detail
