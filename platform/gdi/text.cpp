// Text: the text state of device contexts, measuring and drawing
// Windows-1252 text with the selected font's glyphs (platform/gdi/fonts.cpp
// makes the fonts and renders the glyphs, the built-in bitmap font where
// the system has none), and FillRect.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/objects.h"

namespace ziru::platform {

using namespace detail;

namespace {

// A negative count means the text runs to its NUL. For example, ("abc", -1) gives 3, ("abc", 2)
// gives 2, and a null text gives 0 whatever the count.
std::size_t LengthOf(const char* text, int count) {
    if (text == nullptr) return 0;
    return count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
}

// The width is the plain sum of each byte's glyph advance, with no kerning; a null face measures
// 0.
int Width(FontFace* font, std::string_view text) {
    if (font == nullptr) return 0;
    int width = 0;
    for (unsigned char c : text) width += GlyphOf(*font, c).advance;
    return width;
}

// The line height is ascent plus descent, the same cell height that DrawLine fills and DrawTextA
// steps by.
int Height(const FontFace* font) {
    return font != nullptr ? font->ascent + font->descent : 0;
}

// The result may be empty or inverted (left >= right or top >= bottom); callers check that before
// using it.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The area is clipped to the surface first. Only the three colour bytes are written, so a 32-bit
// pixel's fourth byte is kept. COLORREF holds red in its low byte, hence the reordering into the
// memory order blue, green, red.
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
        // This is rounded integer blending. With a = 255 the result is exactly the colour, with a
        // = 0 the old pixel. For example, colour 255 over 0 at a = 128 gives (32640 + 127) / 255 =
        // 128.
        p[i] = static_cast<std::uint8_t>((bgr[i] * a + p[i] * (255 - a) + 127) / 255);
    }
}

// Draws TEXT with its cell's top-left corner at X, Y, clipped to CLIP;
// UNDERLINE is the index of a character to underline, or npos.
void DrawLine(const TrueColorView& view, FontFace& font, const DeviceContext& dc, int x, int y,
              std::string_view text, std::size_t underline, bool underlineAll, RECT clip) {
    // Clipping to the surface first keeps every row and column written below inside the pixel
    // buffer.
    clip = Intersect(clip, RECT{0, 0, view.width, view.height});
    if (clip.left >= clip.right || clip.top >= clip.bottom) return;
    const int width = Width(&font, text);
    // In opaque mode, the whole cell (the sum of the advances wide, ascent plus descent high) is
    // filled before any glyph is blended over it.
    if (dc.bkMode == OPAQUE) {
        Fill(view, Intersect(clip, RECT{x, y, x + width, y + Height(&font)}), dc.bkColor);
    }
    const std::uint8_t bgr[3] = {GetBValue(dc.textColor), GetGValue(dc.textColor),
                                 GetRValue(dc.textColor)};
    // y is the top of the cell; the ascent moves down to the baseline, and each glyph's top is
    // measured upward from there.
    const int baseline = y + font.ascent;
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = GlyphOf(font, static_cast<unsigned char>(text[i]));
        const int gx = pen + g.left;
        const int gy = baseline - g.top;
        // The glyph's box is clipped to CLIP; a glyph wholly outside gives an empty range, and
        // both loops then do nothing.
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
        // An underline is one pixel high, at baseline + underlinePosition, and spans the glyph's
        // advance; a whole-font underline marks every character.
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

// "&&" gives a literal '&'. "&x" gives x and marks it for underlining, unless DT_HIDEPREFIX, which
// drops the '&' without marking. A lone '&' at the end is dropped. A later prefix overwrites an
// earlier one. For example, "Save &As" gives "Save As" with underline 5.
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
    // In single-line mode, CR and LF are removed, which joins the pieces into one line.
    if (format & DT_SINGLELINE) {
        std::string flat;
        for (char c : text) {
            if (c != '\n' && c != '\r') flat.push_back(c);
        }
        lines.push_back(Prepare(flat, format));
        return lines;
    }
    // Lines split at each '\n', with a '\r' before it dropped. Empty text gives one empty line.
    // For example, "a\r\nb\n" gives "a", "b" and "".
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

// ===== Text state of a context =============================================

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->textColor;
    // Only the red, green and blue bytes are kept; anything in the top byte is dropped.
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
    // An unknown mode is refused with 0, and the context keeps its mode.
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
    // The internal leading is the cell height above the em, floored at 0. For example, ascent 12,
    // descent 4 and em 13 give height 16 and leading 3.
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - face->em);
    metrics->tmAveCharWidth = GlyphOf(*face, 'x').advance;
    metrics->tmMaxCharWidth = face->maxAdvance;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    FontObject* font = SelectedFont(dc);
    // A null text is accepted only with a count of 0; it is then measured as empty.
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
    // A font without a face draws nothing but still reports success.
    if (font->face == nullptr) return TRUE;
    const std::string_view line(text != nullptr ? text : "", LengthOf(text, count));
    // TextOutA does no '&' processing; it draws with the cell's top-left at x, y, clipped only to
    // the surface.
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
    // DT_CALCRECT only moves the right and bottom edges to fit the widest line and all lines; it
    // draws nothing and needs no true-colour target.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const PreparedLine& line : lines) widest = std::max(widest, Width(face, line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    TrueColorView view;
    if (!TrueColorTarget(dc, &view)) return 0;
    // Without a face nothing is drawn, but the caller still gets the height of the lines.
    if (face == nullptr) return total;
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    const RECT clip = (format & DT_NOCLIP) ? RECT{0, 0, view.width, view.height} : *rect;
    const DeviceContext& context = *FindDC(dc);
    // Text centred or put at the bottom answers where it ends, measured
    // from the rectangle's top; other text its height.
    const int answer = y - rect->top + total;
    for (const PreparedLine& line : lines) {
        const int width = Width(face, line.text);
        int x = rect->left;
        // DT_RIGHT wins over DT_CENTER. A line wider than the rect gets a left edge before
        // rect->left, and the clip cuts it.
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
        if (format & DT_RIGHT) x = rect->right - width;
        DrawLine(view, *face, context, x, y, line.text, line.underline,
                 font->request.lfUnderline != 0, clip);
        y += lineHeight;
    }
    return answer;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color = 0;
    bool hollow = false;
    TrueColorView view;
    if (rect == nullptr || !BrushInfo(brush, &color, &hollow) || !TrueColorTarget(dc, &view)) {
        return 0;
    }
    // A hollow brush paints nothing and still reports success; the rect is clipped only to the
    // surface.
    if (!hollow) Fill(view, *rect, color);
    return 1;
}

}  // namespace ziru::platform
