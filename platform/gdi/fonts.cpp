// Fonts: font objects backed by the system's font stack (fontconfig finds
// the file, FreeType renders anti-aliased glyphs), the stock fonts, and the
// glyphs of a context's font as GL's font lists take them (one-bit bitmaps
// and outlines). Glyphs are rendered once per font and byte and kept with
// the font object, so a control that repaints draws from its cache.
//
// A font's cell is its ascent and descent: a negative height asks for the
// em, and the cell is what the face's ascender and descender take at it; a
// positive height is the cell itself (TEXTMETRIC's tmHeight equals it), and
// the em is the largest whose ascender and descender fit it. Every glyph's
// ink lies inside the cell (glyphs.cpp renders them so).
//
// Text never disappears: where the system has no font (or none with Latin
// letters), a font draws the bitmap font compiled into the library
// (builtin_font.h), scaled by a whole factor to the size asked for, and
// says so once on standard error. It reports the cell the default family
// would have at that size, so that menus, status bars and message boxes
// keep their usual sizes.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/text.h"
#include "platform/gdi/builtin_font.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/testing.h"

namespace ziru::platform {

namespace detail {

void FontFaceDeleter::operator()(FontFace* face) const {
    delete face;
}

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

FcPattern* NewFontRequest(const std::string& family, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

namespace {

constexpr int kDefaultEm = 12;
constexpr char kDefaultFamily[] = "DejaVu Sans";

// The file and face index fontconfig picks for a family, weight and slant.
// Matching reads the font configuration, so each request is matched once.

std::optional<FontFile> MatchFont(const std::string& family, int weight, bool italic) {
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::optional<FontFile>> matched;
    const Key key{family, weight, italic};
    if (auto it = matched.find(key); it != matched.end()) return it->second;
    std::optional<FontFile> result;
    if (FcInit()) {
        FcPattern* pattern = NewFontRequest(family, weight, italic);
        FcResult outcome = FcResultNoMatch;
        FcPattern* font = FcFontMatch(nullptr, pattern, &outcome);
        FcChar8* file = nullptr;
        int index = 0;
        if (font != nullptr && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            result = FontFile{reinterpret_cast<const char*>(file), index};
        }
        if (font != nullptr) FcPatternDestroy(font);
        FcPatternDestroy(pattern);
    }
    matched.emplace(key, result);
    return result;
}

// A font's cell at a size: the em in 64ths of a pixel and the rows above
// and below the baseline.
struct Cell {
    long em64 = 0;
    int ascent = 0;
    int descent = 0;
};

// The cell of a request for a font whose ROWS(EM64) gives its ascent and
// descent at an em of EM64: for a negative height the em itself; for a
// positive one the largest em whose rows fit the height (rows only grow
// with the em), the ascent taking up what is left so that the cell is the
// height exactly.
template <typename Rows>
Cell CellOf(const LOGFONTA& request, Rows rows) {
    const long height = std::clamp<long>(request.lfHeight, -2048, 2048);
    Cell cell;
    cell.em64 = 64L * (height < 0 ? -height : kDefaultEm);
    if (height <= 0) {
        std::tie(cell.ascent, cell.descent) = rows(cell.em64);
        return cell;
    }
    const auto fits = [&](long em64) {
        const auto [ascent, descent] = rows(em64);
        return ascent + descent <= height;
    };
    long low = 1;  // the smallest em FreeType takes
    long high = 64 * height;
    while (low < high) {
        const long middle = (low + high + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    cell.em64 = std::max(64L, low);
    const int descent = rows(cell.em64).second;
    // A cell too small for any em keeps one row above the baseline.
    cell.descent = std::min<int>(descent, std::max<long>(0, height - 1));
    cell.ascent = static_cast<int>(height) - cell.descent;
    return cell;
}

// The rows ASCENT and DESCENT units of an em of UNITS take at EM64, each
// rounded up, as FreeType rounds a scaled face's ascender and descender.
std::pair<int, int> ScaledRows(long ascent, long descent, long units, long em64) {
    const FT_Fixed scale = FT_DivFix(em64, units);
    return {static_cast<int>((FT_MulFix(ascent, scale) + 63) >> 6),
            static_cast<int>((FT_MulFix(descent, scale) + 63) >> 6)};
}

// Whether FACE can write Latin text: a font with none of its letters (a
// symbol or an emoji font, all a system may have) draws boxes.
bool HasLatinLetters(FT_Face face) {
    for (char32_t c : {U'A', U'a', U'0'}) {
        if (FT_Get_Char_Index(face, c) == 0) return false;
    }
    return true;
}

// The face fontconfig and FreeType give for a request; null when the
// system has no font (or none that can write Latin letters).
FontFace* OpenSystemFace(const LOGFONTA& request) {
    if (FreeTypeLibrary() == nullptr) return nullptr;
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, request.lfFaceName, LF_FACESIZE);
    const std::string family = name[0] != '\0' ? Cp1252ToUtf8(name) : kDefaultFamily;
    const int weight = request.lfWeight == FW_DONTCARE ? FW_NORMAL : request.lfWeight;
    const std::optional<FontFile> file = MatchFont(family, weight, request.lfItalic != 0);
    if (!file) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(FreeTypeLibrary(), file->path.c_str(), file->index, &face) != 0) return nullptr;
    if (!HasLatinLetters(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto* made = new FontFace;
    made->face = face;
    made->file = file->path;
    made->family = family;
    made->weight = weight;
    made->italic = request.lfItalic != 0;
    // The face's own rounding of its ascender and descender at each size.
    const Cell cell = CellOf(request, [face](long em64) {
        FT_Set_Char_Size(face, 0, em64, 72, 72);
        const FT_Size_Metrics& m = face->size->metrics;
        return std::pair<int, int>(static_cast<int>((m.ascender + 63) >> 6),
                                   static_cast<int>((-m.descender + 63) >> 6));
    });
    FT_Set_Char_Size(face, 0, cell.em64, 72, 72);
    const FT_Size_Metrics& m = face->size->metrics;
    made->ascent = cell.ascent;
    made->descent = cell.descent;
    made->em64 = cell.em64;
    made->em = static_cast<int>((cell.em64 + 32) / 64);
    made->maxAdvance = static_cast<int>((m.max_advance + 63) >> 6);
    const long underline = FT_MulFix(-face->underline_position, m.y_scale);
    made->underlinePosition = std::max(1, static_cast<int>((underline + 32) >> 6));
    return made;
}

// The default family's vertical metrics (DejaVu Sans: ascent and descent
// in units of a 2048-unit em), which the built-in font reports as its own.
constexpr long kDefaultAscent = 1901;
constexpr long kDefaultDescent = 483;
constexpr long kDefaultUnits = 2048;

// The built-in font at a request's size: the cell the default family would
// have, the glyphs scaled by the largest whole factor whose ascent still
// fits the cell's, at least 1.
FontFace* BuiltinFace(const LOGFONTA& request) {
    auto* made = new FontFace;
    const Cell cell = CellOf(request, [](long em64) {
        return ScaledRows(kDefaultAscent, kDefaultDescent, kDefaultUnits, em64);
    });
    made->ascent = cell.ascent;
    made->descent = cell.descent;
    made->em64 = cell.em64;
    made->em = static_cast<int>((cell.em64 + 32) / 64);
    made->scale = std::max(1, made->ascent / BuiltinFont::kAscent);
    made->maxAdvance = BuiltinFont::kWidth * made->scale;
    made->underlinePosition = made->scale;
    return made;
}

// Said once a process, the first time a font finds no system font.
void SayBuiltinFontUsed() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "ziru: no system font found (fontconfig offers none with Latin letters); "
                 "text is drawn in the built-in bitmap font\n");
}

// Opens the face a request names at its size: the system's, else the
// built-in font.
FontFace* OpenFace(const LOGFONTA& request) {
    if (FontFace* face = OpenSystemFace(request)) return face;
    SayBuiltinFontUsed();
    return BuiltinFace(request);
}

FontObject MakeFont(const LOGFONTA& request) {
    FontObject font;
    font.request = request;
    font.face.reset(OpenFace(request));
    return font;
}

LOGFONTA Request(LONG height, LONG weight, const char* family) {
    LOGFONTA request;
    request.lfHeight = height;
    request.lfWeight = weight;
    std::strncpy(request.lfFaceName, family, LF_FACESIZE - 1);
    return request;
}

}  // namespace

HFONT StockFont(int index) {
    static std::map<int, HFONT> fonts;
    if (auto it = fonts.find(index); it != fonts.end()) return it->second;
    LOGFONTA request;
    switch (index) {
        case DEFAULT_GUI_FONT:
        case ANSI_VAR_FONT:
            request = Request(-kDefaultEm, FW_NORMAL, kDefaultFamily);
            break;
        case SYSTEM_FONT:
            request = Request(-13, FW_BOLD, kDefaultFamily);
            break;
        case ANSI_FIXED_FONT:
        case OEM_FIXED_FONT:
            request = Request(-kDefaultEm, FW_NORMAL, "DejaVu Sans Mono");
            break;
        default:
            return HFONT();
    }
    const HFONT font(AddObject(MakeFont(request), true));
    fonts[index] = font;
    return font;
}

std::string FontFileOf(HFONT font) {
    const FontObject* found = FindObject<FontObject>(font.value);
    return found != nullptr && found->face != nullptr ? found->face->file : std::string();
}

FontObject* SelectedFont(HDC dc) {
    DeviceContext* context = FindDC(dc);
    if (!context) return nullptr;
    if (FontObject* font = FindObject<FontObject>(context->font.value)) return font;
    return FindObject<FontObject>(StockFont(SYSTEM_FONT).value);
}

}  // namespace detail

using namespace detail;

// ===== Fonts ===============================================================

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) return HFONT();
    return HFONT(AddObject(MakeFont(*font)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONTA request;
    request.lfHeight = height;
    request.lfWidth = width;
    request.lfEscapement = escapement;
    request.lfOrientation = orientation;
    request.lfWeight = weight;
    request.lfItalic = static_cast<BYTE>(italic != 0);
    request.lfUnderline = static_cast<BYTE>(underline != 0);
    request.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    request.lfCharSet = static_cast<BYTE>(charSet);
    request.lfOutPrecision = static_cast<BYTE>(outPrecision);
    request.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    request.lfQuality = static_cast<BYTE>(quality);
    request.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) std::strncpy(request.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&request);
}

// ===== Glyphs of a context's font ==========================================

namespace detail {

namespace {

FontFace* SelectedFace(HDC dc) {
    FontObject* font = SelectedFont(dc);
    return font != nullptr ? font->face.get() : nullptr;
}

// 0 when the font has no glyph for the byte's character.
FT_UInt GlyphIndex(const FontFace& font, unsigned char byte) {
    return FT_Get_Char_Index(font.face, Cp1252ToCodePoint(byte));
}

// FT_Outline_Decompose's callbacks, collecting contours in font units.
struct OutlineCollector {
    std::vector<OutlineContour> contours;
    double scale = 1;
    OutlinePoint Point(const FT_Vector* v) const {
        return OutlinePoint{static_cast<double>(v->x) * scale, static_cast<double>(v->y) * scale};
    }
    void Add(int order, const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to) {
        OutlineSegment segment;
        segment.order = order;
        if (c1 != nullptr) segment.control[0] = Point(c1);
        if (c2 != nullptr) segment.control[1] = Point(c2);
        segment.to = Point(to);
        contours.back().segments.push_back(segment);
    }
};

int MoveTo(const FT_Vector* to, void* user) {
    auto* collector = static_cast<OutlineCollector*>(user);
    collector->contours.push_back(OutlineContour{collector->Point(to), {}});
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    static_cast<OutlineCollector*>(user)->Add(1, nullptr, nullptr, to);
    return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<OutlineCollector*>(user)->Add(2, control, nullptr, to);
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<OutlineCollector*>(user)->Add(3, c1, c2, to);
    return 0;
}

// A glyph of the built-in font as one bit a pixel, at the font's scale.
// The control bytes have none, as a font lacks them.
void BuiltinGlyphBitmap(FontFace& font, unsigned char byte, GlyphBitmap* glyph) {
    if (byte < 0x20 || byte == 0x7F) return;
    const Glyph& g = GlyphOf(font, byte);
    glyph->defined = true;
    glyph->advance = g.advance;
    glyph->left = g.left;
    glyph->top = g.top;
    glyph->width = g.width;
    glyph->height = g.height;
    const std::size_t rowBytes = (static_cast<std::size_t>(g.width) + 7) / 8;
    glyph->rows.assign(rowBytes * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (g.coverage[static_cast<std::size_t>(y) * g.width + x] != 0)
                glyph->rows[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
}

}  // namespace

bool SelectedGlyphBitmap(HDC dc, unsigned char byte, GlyphBitmap* glyph) {
    FontFace* font = SelectedFace(dc);
    if (font == nullptr || glyph == nullptr) return false;
    *glyph = GlyphBitmap{};
    if (font->face == nullptr) {
        BuiltinGlyphBitmap(*font, byte, glyph);
        return true;
    }
    const FT_UInt index = GlyphIndex(*font, byte);
    if (index == 0) return true;
    // Before the face's glyph slot is loaded here: GlyphOf may load it too.
    const int advance = GlyphOf(*font, byte).advance;
    // Hinted as GDI's text is, so that the glyph fits the advance GDI
    // measures, then drawn with one bit a pixel.
    if (FT_Load_Glyph(font->face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(font->face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return true;
    }
    const FT_GlyphSlot slot = font->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->defined = true;
    glyph->advance = advance;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return true;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    const std::size_t rowBytes = (static_cast<std::size_t>(glyph->width) + 7) / 8;
    glyph->rows.resize(rowBytes * glyph->height);
    for (int y = 0; y < glyph->height; ++y) {
        std::memcpy(glyph->rows.data() + y * rowBytes,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, rowBytes);
    }
    return true;
}

bool SelectedGlyphOutline(HDC dc, unsigned char byte, GlyphOutline* glyph) {
    FontFace* font = SelectedFace(dc);
    // The built-in font is a bitmap font: it has no outlines.
    if (font == nullptr || glyph == nullptr || font->face == nullptr || !FT_IS_SCALABLE(font->face))
        return false;
    *glyph = GlyphOutline{};
    const FT_UInt index = GlyphIndex(*font, byte);
    // Unscaled: the outline in the font's design units, whatever size the
    // font was made at.
    if (index == 0 || FT_Load_Glyph(font->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        font->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return true;
    }
    const FT_GlyphSlot slot = font->face->glyph;
    const double unit = 1.0 / font->face->units_per_EM;
    OutlineCollector collector;
    collector.scale = unit;
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    if (FT_Outline_Decompose(&slot->outline, &funcs, &collector) != 0) return true;
    glyph->defined = true;
    glyph->advance = static_cast<double>(slot->advance.x) * unit;
    glyph->designUnit = unit;
    glyph->contours = std::move(collector.contours);
    FT_BBox box{};
    if (slot->outline.n_points > 0 && FT_Outline_Get_BBox(&slot->outline, &box) == 0) {
        glyph->left = static_cast<double>(box.xMin) * unit;
        glyph->bottom = static_cast<double>(box.yMin) * unit;
        glyph->right = static_cast<double>(box.xMax) * unit;
        glyph->top = static_cast<double>(box.yMax) * unit;
    }
    return true;
}

}  // namespace detail

}  // namespace ziru::platform
