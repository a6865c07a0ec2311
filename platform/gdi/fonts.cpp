// Fonts: font objects backed by the system's font stack (fontconfig finds
// the file, FreeType renders anti-aliased glyphs), the stock fonts, and the
// glyphs of a context's font as GL's font lists take them (one-bit bitmaps
// and outlines). Glyphs are rendered once per font and byte and kept with
// the font object, so a control that repaints draws from its cache.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/text.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/objects.h"

namespace ziru::platform {

namespace detail {

void FontFaceDeleter::operator()(FontFace* face) const {
    delete face;
}

const Glyph& GlyphOf(FontFace& font, unsigned char byte) {
    std::optional<Glyph>& slot = font.glyphs[byte];
    if (slot) return *slot;
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(font.face, Cp1252ToCodePoint(byte));
    if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot g = font.face->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        glyph.left = g->bitmap_left;
        glyph.top = g->bitmap_top;
        glyph.advance = static_cast<int>((g->advance.x + 32) >> 6);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y) {
                std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                            bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                            static_cast<std::size_t>(glyph.width));
            }
        }
    }
    slot = std::move(glyph);
    return *slot;
}

namespace {

constexpr int kDefaultEm = 12;
constexpr char kDefaultFamily[] = "DejaVu Sans";

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// The file and face index fontconfig picks for a family, weight and slant.
// Matching reads the font configuration, so each request is matched once.
struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> MatchFont(const std::string& family, int weight, bool italic) {
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::optional<FontFile>> matched;
    const Key key{family, weight, italic};
    if (auto it = matched.find(key); it != matched.end()) return it->second;
    std::optional<FontFile> result;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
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

// Opens the face a request names at its size; null when there is no font
// at all (text then measures and draws as nothing).
FontFace* OpenFace(const LOGFONTA& request) {
    if (Library() == nullptr) return nullptr;
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, request.lfFaceName, LF_FACESIZE);
    const std::string family = name[0] != '\0' ? Cp1252ToUtf8(name) : kDefaultFamily;
    const int weight = request.lfWeight == FW_DONTCARE ? FW_NORMAL : request.lfWeight;
    const std::optional<FontFile> file = MatchFont(family, weight, request.lfItalic != 0);
    if (!file) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file->path.c_str(), file->index, &face) != 0) return nullptr;
    auto* made = new FontFace;
    made->face = face;
    // A positive height is the cell (ascent plus descent); scale the em so
    // that the cell comes out at that height.
    double em = kDefaultEm;
    if (request.lfHeight < 0) em = -static_cast<double>(request.lfHeight);
    if (request.lfHeight > 0) {
        const double cell = static_cast<double>(face->ascender) - face->descender;
        em = cell > 0 ? request.lfHeight * face->units_per_EM / cell : request.lfHeight;
    }
    em = std::clamp(em, 1.0, 2048.0);
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    const FT_Size_Metrics& m = face->size->metrics;
    made->ascent = static_cast<int>((m.ascender + 63) >> 6);
    made->descent = static_cast<int>((-m.descender + 63) >> 6);
    made->em = static_cast<int>(std::lround(em));
    const long underline = FT_MulFix(-face->underline_position, m.y_scale);
    made->underlinePosition = std::max(1, static_cast<int>((underline + 32) >> 6));
    return made;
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

}  // namespace

bool SelectedGlyphBitmap(HDC dc, unsigned char byte, GlyphBitmap* glyph) {
    FontFace* font = SelectedFace(dc);
    if (font == nullptr || glyph == nullptr) return false;
    *glyph = GlyphBitmap{};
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
    if (font == nullptr || glyph == nullptr || !FT_IS_SCALABLE(font->face)) return false;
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
