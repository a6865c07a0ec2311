// A font's glyphs: rendered once per byte, anti-aliased, inside the font's
// cell (a glyph that hinting lifts out of it is drawn unhinted, and ink
// that still lies outside is cut off), and, for characters the face has no
// glyph for, drawn from another installed font before a missing-character
// box is: fontconfig sorts the installed fonts by how close they come to
// the font asked for (family, weight, slant) and the first that has the
// character gives its glyph, at the same size. The built-in bitmap font's
// glyphs are its bitmap, scaled.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/text.h"
#include "platform/gdi/builtin_font.h"
#include "platform/gdi/font_face.h"

namespace ziru::platform::detail {

namespace {

// The first font fontconfig sorts after the request that has CHARACTER.
std::optional<FontFile> SortedFontWith(const std::string& family, int weight, bool italic,
                                       char32_t character) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = NewFontRequest(family, weight, italic);
    FcResult outcome = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &outcome);
    std::optional<FontFile> found;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* coverage = nullptr;
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch ||
            !FcCharSetHasChar(coverage, character) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // FreeType draws bitmap-only fonts at their own sizes only.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) {
            continue;
        }
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return found;
}

std::optional<FontFile> FallbackFile(const std::string& family, int weight, bool italic,
                                     char32_t character) {
    using Key = std::tuple<std::string, int, bool, char32_t>;
    static std::map<Key, std::optional<FontFile>> found;
    const Key key{family, weight, italic, character};
    if (auto it = found.find(key); it != found.end()) return it->second;
    return found.emplace(key, SortedFontWith(family, weight, italic, character)).first->second;
}

// ===== Glyphs ==============================================================

// A glyph of the built-in font, SCALE times its size: full coverage where
// the bitmap has ink.
Glyph BuiltinGlyph(unsigned char byte, int scale) {
    Glyph glyph;
    glyph.width = BuiltinFont::kWidth * scale;
    glyph.height = BuiltinFont::kHeight * scale;
    glyph.top = BuiltinFont::kAscent * scale;
    glyph.advance = glyph.width;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const std::uint8_t bits = kBuiltinFont.rows[byte][y / scale];
        for (int x = 0; x < glyph.width; ++x) {
            if ((bits << (x / scale)) & 0x80)
                glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = 255;
        }
    }
    return glyph;
}

// The glyph INDEX of FACE as FLAGS render it (anti-aliased); its advance
// even when it has no picture.
Glyph RenderGlyph(FT_Face face, FT_UInt index, FT_Int32 flags) {
    Glyph glyph;
    if (FT_Load_Glyph(face, index, flags | FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bitmap = g->bitmap;
    glyph.left = g->bitmap_left;
    glyph.top = g->bitmap_top;
    glyph.advance = static_cast<int>((g->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                    static_cast<std::size_t>(glyph.width));
    }
    return glyph;
}

bool InsideCell(const Glyph& glyph, const FontFace& font) {
    return glyph.height == 0 ||
           (glyph.top <= font.ascent && glyph.height - glyph.top <= font.descent);
}

// Drops the rows of GLYPH that lie outside FONT's cell.
void CutToCell(Glyph& glyph, const FontFace& font) {
    const int first = std::clamp(glyph.top - font.ascent, 0, glyph.height);
    const int last = std::clamp(glyph.top + font.descent, first, glyph.height);
    if (first == 0 && last == glyph.height) return;
    const auto row = [&](int y) {
        return glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width;
    };
    glyph.coverage = std::vector<std::uint8_t>(row(first), row(last));
    glyph.top -= first;
    glyph.height = last - first;
}

// The glyph of a character in FONT's face, else in another installed font
// that has it, else the face's missing-character box; inside the cell.
Glyph SystemGlyph(FontFace& font, char32_t character) {
    FT_Face face = font.face;
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) {
        if (FT_Face other = FallbackFace(font, character)) {
            face = other;
            index = FT_Get_Char_Index(other, character);
        }
    }
    Glyph glyph = RenderGlyph(face, index, FT_LOAD_TARGET_LIGHT);
    if (!InsideCell(glyph, font)) {
        // Hinting snaps edges to whole rows, which can lift an accent out
        // of the cell; the outline itself stays inside. Text keeps the
        // hinted advance.
        const int advance = glyph.advance;
        glyph = RenderGlyph(face, index, FT_LOAD_NO_HINTING);
        glyph.advance = advance;
    }
    CutToCell(glyph, font);
    return glyph;
}

}  // namespace

FT_Face FallbackFace(FontFace& font, char32_t character) {
    if (font.face == nullptr || FreeTypeLibrary() == nullptr) return nullptr;
    for (FT_Face other : font.fallbacks) {
        if (FT_Get_Char_Index(other, character) != 0) return other;
    }
    const std::optional<FontFile> file =
        FallbackFile(font.family, font.weight, font.italic, character);
    FT_Face other = nullptr;
    if (!file || FT_New_Face(FreeTypeLibrary(), file->path.c_str(), file->index, &other) != 0) {
        return nullptr;
    }
    if (FT_Get_Char_Index(other, character) == 0 ||
        FT_Set_Char_Size(other, 0, font.em64, 72, 72) != 0) {
        FT_Done_Face(other);
        return nullptr;
    }
    font.fallbacks.push_back(other);
    return other;
}

const Glyph& GlyphOf(FontFace& font, unsigned char byte) {
    std::optional<Glyph>& slot = font.glyphs[byte];
    if (!slot) {
        slot = font.face == nullptr ? BuiltinGlyph(byte, font.scale)
                                    : SystemGlyph(font, Cp1252ToCodePoint(byte));
    }
    return *slot;
}

}  // namespace ziru::platform::detail
