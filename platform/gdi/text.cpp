// Fonts and text: font objects backed by the system's font stack
// (fontconfig finds the file, FreeType renders anti-aliased glyphs), the
// text state of device contexts, measuring and drawing Windows-1252 text,
// and FillRect. Glyphs are rendered once per font and byte and kept with the
// font object, so a control that repaints draws from its cache. GL's font
// lists take one-bit glyphs and outlines from here too.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/text.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/objects.h"

namespace ziru::platform {

namespace detail {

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
    FT_Face face = nullptr;
    int ascent = 0;
    int descent = 0;
    int em = 0;
    int underlinePosition = 1;
    std::array<std::optional<Glyph>, 256> glyphs;
    ~FontFace() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

void FontFaceDeleter::operator()(FontFace* face) const {
    delete face;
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

namespace {

std::size_t LengthOf(const char* text, int count) {
    if (text == nullptr) return 0;
    return count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
}

int Width(FontFace* font, std::string_view text) {
    if (font == nullptr) return 0;
    int width = 0;
    for (unsigned char c : text) width += GlyphOf(*font, c).advance;
    return width;
}

int Height(const FontFace* font) {
    return font != nullptr ? font->ascent + font->descent : 0;
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

void Fill(const TrueColorView& view, RECT area, COLORREF color) {
    area = Intersect(area, RECT{0, 0, view.width, view.height});
    if (area.left >= area.right || area.top >= area.bottom) return;
    const std::uint8_t bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (LONG y = area.top; y < area.bottom; ++y) {
        std::uint8_t* p = view.Row(y) + static_cast<std::size_t>(area.left) * view.bytesPerPixel;
        for (LONG x = area.left; x < area.right; ++x, p += view.bytesPerPixel) {
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
    }
}

// Coverage A of COLOR over the pixel at P.
void Blend(std::uint8_t* p, const std::uint8_t bgr[3], unsigned a) {
    for (int i = 0; i < 3; ++i) {
        p[i] = static_cast<std::uint8_t>((bgr[i] * a + p[i] * (255 - a) + 127) / 255);
    }
}

// Draws TEXT with its cell's top-left corner at X, Y, clipped to CLIP;
// UNDERLINE is the index of a character to underline, or npos.
void DrawLine(const TrueColorView& view, FontFace& font, const DeviceContext& dc, int x, int y,
              std::string_view text, std::size_t underline, bool underlineAll, RECT clip) {
    clip = Intersect(clip, RECT{0, 0, view.width, view.height});
    if (clip.left >= clip.right || clip.top >= clip.bottom) return;
    const int width = Width(&font, text);
    if (dc.bkMode == OPAQUE) {
        Fill(view, Intersect(clip, RECT{x, y, x + width, y + Height(&font)}), dc.bkColor);
    }
    const std::uint8_t bgr[3] = {GetBValue(dc.textColor), GetGValue(dc.textColor),
                                 GetRValue(dc.textColor)};
    const int baseline = y + font.ascent;
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = GlyphOf(font, static_cast<unsigned char>(text[i]));
        const int gx = pen + g.left;
        const int gy = baseline - g.top;
        const int top = std::max<int>(gy, clip.top);
        const int bottom = std::min<int>(gy + g.height, clip.bottom);
        const int left = std::max<int>(gx, clip.left);
        const int right = std::min<int>(gx + g.width, clip.right);
        for (int row = top; row < bottom; ++row) {
            const std::uint8_t* cover =
                g.coverage.data() + static_cast<std::size_t>(row - gy) * g.width + (left - gx);
            std::uint8_t* p = view.Row(row) + static_cast<std::size_t>(left) * view.bytesPerPixel;
            for (int col = left; col < right; ++col, ++cover, p += view.bytesPerPixel) {
                if (*cover != 0) Blend(p, bgr, *cover);
            }
        }
        if (underlineAll || i == underline) {
            const int uy = baseline + font.underlinePosition;
            Fill(view, Intersect(clip, RECT{pen, uy, pen + g.advance, uy + 1}), dc.textColor);
        }
        pen += g.advance;
    }
}

// One line of DrawTextA's text with its '&' prefixes taken out.
struct PreparedLine {
    std::string text;
    std::size_t underline = std::string::npos;
};

PreparedLine Prepare(std::string_view line, UINT format) {
    PreparedLine out;
    if (format & DT_NOPREFIX) {
        out.text = line;
        return out;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '&' && i + 1 < line.size()) {
            ++i;
            if (line[i] != '&' && !(format & DT_HIDEPREFIX)) out.underline = out.text.size();
        } else if (line[i] == '&') {
            continue;
        }
        out.text.push_back(line[i]);
    }
    return out;
}

std::vector<PreparedLine> SplitLines(std::string_view text, UINT format) {
    std::vector<PreparedLine> lines;
    if (format & DT_SINGLELINE) {
        std::string flat;
        for (char c : text) {
            if (c != '\n' && c != '\r') flat.push_back(c);
        }
        lines.push_back(Prepare(flat, format));
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(Prepare(line, format));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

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

// ===== Text state of a context =============================================

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->textColor;
    context->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->bkColor;
    context->bkColor = color & 0xFFFFFF;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = FindDC(dc);
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

// ===== Measuring ===========================================================

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    FontObject* font = SelectedFont(dc);
    if (font == nullptr || metrics == nullptr) return FALSE;
    *metrics = TEXTMETRICA{};
    FontFace* face = font->face.get();
    metrics->tmWeight = font->request.lfWeight == FW_DONTCARE ? FW_NORMAL : font->request.lfWeight;
    metrics->tmItalic = font->request.lfItalic;
    metrics->tmUnderlined = font->request.lfUnderline;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    if (face == nullptr) return TRUE;
    metrics->tmAscent = face->ascent;
    metrics->tmDescent = face->descent;
    metrics->tmHeight = face->ascent + face->descent;
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - face->em);
    metrics->tmAveCharWidth = GlyphOf(*face, 'x').advance;
    metrics->tmMaxCharWidth = static_cast<LONG>((face->face->size->metrics.max_advance + 63) >> 6);
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    FontObject* font = SelectedFont(dc);
    if (font == nullptr || size == nullptr || (text == nullptr && count != 0)) return FALSE;
    const std::string_view view(text != nullptr ? text : "", LengthOf(text, count));
    size->cx = Width(font->face.get(), view);
    size->cy = Height(font->face.get());
    return TRUE;
}

// ===== Drawing =============================================================

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
    FontObject* font = SelectedFont(dc);
    TrueColorView view;
    if (font == nullptr || (text == nullptr && count != 0) || !TrueColorTarget(dc, &view)) {
        return FALSE;
    }
    if (font->face == nullptr) return TRUE;
    const std::string_view line(text != nullptr ? text : "", LengthOf(text, count));
    DrawLine(view, *font->face, *FindDC(dc), x, y, line, std::string::npos,
             font->request.lfUnderline != 0, RECT{0, 0, view.width, view.height});
    return TRUE;
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    FontObject* font = SelectedFont(dc);
    if (font == nullptr || rect == nullptr || (text == nullptr && count != 0)) return 0;
    FontFace* face = font->face.get();
    const std::vector<PreparedLine> lines =
        SplitLines(std::string_view(text != nullptr ? text : "", LengthOf(text, count)), format);
    const int lineHeight = Height(face);
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const PreparedLine& line : lines) widest = std::max(widest, Width(face, line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    TrueColorView view;
    if (!TrueColorTarget(dc, &view)) return 0;
    if (face == nullptr) return total;
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    const RECT clip = (format & DT_NOCLIP) ? RECT{0, 0, view.width, view.height} : *rect;
    const DeviceContext& context = *FindDC(dc);
    for (const PreparedLine& line : lines) {
        const int width = Width(face, line.text);
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
        if (format & DT_RIGHT) x = rect->right - width;
        DrawLine(view, *face, context, x, y, line.text, line.underline,
                 font->request.lfUnderline != 0, clip);
        y += lineHeight;
    }
    return total;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color = 0;
    bool hollow = false;
    TrueColorView view;
    if (rect == nullptr || !BrushInfo(brush, &color, &hollow) || !TrueColorTarget(dc, &view)) {
        return 0;
    }
    if (!hollow) Fill(view, *rect, color);
    return 1;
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
