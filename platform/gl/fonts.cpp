// Display lists of a GDI font's glyphs (wglUseFontBitmapsA and
// wglUseFontOutlinesA). GDI hands over one-bit glyph bitmaps and outlines in
// em units; here the bitmaps become glBitmap calls, and the outlines are cut
// into straight pieces, filled with GLU's tessellator and extruded. A call
// reads and shapes all of its glyphs before it makes any list, so a call
// that fails leaves the lists as they were.
#define GL_GLEXT_PROTOTYPES  // glBindBuffer
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/internal.h"
#include "platform/gl/gl.h"
#include "platform/gl/internal.h"

namespace ziru::platform {

namespace detail {

namespace {

// More pieces than this for one curve would not show at any size.
constexpr double kMaxPieces = 1024;

// How many straight pieces keep a Bezier curve within TOLERANCE of itself,
// given the largest length of its second derivative: over a parameter step
// h, a chord strays at most h * h / 8 times that length.
int Pieces(double secondDerivative, double tolerance) {
    const double pieces = std::ceil(std::sqrt(secondDerivative / (8 * tolerance)));
    return static_cast<int>(std::clamp(pieces, 1.0, kMaxPieces));
}

void AddPoint(Polyline& line, OutlinePoint point) {
    if (line.empty() || line.back().x != point.x || line.back().y != point.y) line.push_back(point);
}

void AddQuadratic(Polyline& line, OutlinePoint from, const OutlineSegment& s, double tolerance) {
    const OutlinePoint c = s.control[0], to = s.to;
    const double bend = std::hypot(from.x - 2 * c.x + to.x, from.y - 2 * c.y + to.y);
    const int n = Pieces(2 * bend, tolerance);
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        AddPoint(line, {u * u * from.x + 2 * u * t * c.x + t * t * to.x,
                        u * u * from.y + 2 * u * t * c.y + t * t * to.y});
    }
}

void AddCubic(Polyline& line, OutlinePoint from, const OutlineSegment& s, double tolerance) {
    const OutlinePoint c1 = s.control[0], c2 = s.control[1], to = s.to;
    const double bend = std::max(std::hypot(from.x - 2 * c1.x + c2.x, from.y - 2 * c1.y + c2.y),
                                 std::hypot(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y));
    const int n = Pieces(6 * bend, tolerance);
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        AddPoint(line, {a * from.x + b * c1.x + c * c2.x + d * to.x,
                        a * from.y + b * c1.y + c * c2.y + d * to.y});
    }
}

// Twice the area a polyline encloses: positive when it runs
// counter-clockwise.
double DoubleArea(const Polyline& line) {
    double sum = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const OutlinePoint& a = line[i];
        const OutlinePoint& b = line[(i + 1) % line.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

std::vector<Polyline> FlattenOutline(const GlyphOutline& outline, double tolerance) {
    std::vector<Polyline> lines;
    for (const OutlineContour& contour : outline.contours) {
        Polyline line{contour.start};
        OutlinePoint from = contour.start;
        for (const OutlineSegment& segment : contour.segments) {
            if (segment.order == 2) AddQuadratic(line, from, segment, tolerance);
            if (segment.order == 3) AddCubic(line, from, segment, tolerance);
            AddPoint(line, segment.to);
            from = segment.to;
        }
        const OutlinePoint& start = line.front();
        if (line.size() > 1 && line.back().x == start.x && line.back().y == start.y)
            line.pop_back();
        if (line.size() >= 3) lines.push_back(std::move(line));
    }
    // Fonts run their outer contours one way round and their holes the other;
    // counter-clockwise outsides put the glyph on the left of every edge.
    double area = 0;
    for (const Polyline& line : lines) area += DoubleArea(line);
    if (area < 0) {
        for (Polyline& line : lines) std::reverse(line.begin(), line.end());
    }
    return lines;
}

}  // namespace detail

namespace {

using detail::GlyphBitmap;
using detail::GlyphOutline;
using detail::OutlinePoint;
using detail::Polyline;

// ===== Checks both calls make ==============================================

// COUNT bytes from FIRST within one byte's range, and as many list names
// from LISTBASE, none of them 0.
bool ValidRun(DWORD first, DWORD count, DWORD listBase) {
    return count > 0 && first <= 255 && count <= 256 - first && listBase != 0 &&
           count - 1 <= std::numeric_limits<DWORD>::max() - listBase;
}

// A context is current and no list is being compiled in it.
bool CanCompileLists() {
    if (!wglGetCurrentContext()) return false;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    return compiling == 0;
}

// ===== Bitmaps =============================================================

// While it lives, glBitmap reads tightly packed rows, most significant bit
// first, from client memory; the program's unpack state comes back after.
class TightUnpack {
  public:
    TightUnpack() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            glGetIntegerv(kNames[i], &saved_[i]);
            glPixelStorei(kNames[i], kTight[i]);
        }
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &buffer_);
        if (buffer_ != 0) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    ~TightUnpack() {
        for (std::size_t i = 0; i < kNames.size(); ++i) glPixelStorei(kNames[i], saved_[i]);
        if (buffer_ != 0) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(buffer_));
    }
    TightUnpack(const TightUnpack&) = delete;
    TightUnpack& operator=(const TightUnpack&) = delete;

  private:
    static constexpr std::array<GLenum, 6> kNames = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH,
                                                     GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                                                     GL_UNPACK_LSB_FIRST, GL_UNPACK_SWAP_BYTES};
    static constexpr std::array<GLint, 6> kTight = {1, 0, 0, 0, GL_FALSE, GL_FALSE};
    std::array<GLint, 6> saved_{};
    GLint buffer_ = 0;
};

// glBitmap takes the bottom row first.
std::vector<GLubyte> BottomUp(const GlyphBitmap& glyph) {
    const std::size_t rowBytes = (static_cast<std::size_t>(glyph.width) + 7) / 8;
    std::vector<GLubyte> rows(glyph.rows.size());
    for (int y = 0; y < glyph.height; ++y) {
        std::memcpy(rows.data() + y * rowBytes,
                    glyph.rows.data() + (glyph.height - 1 - y) * rowBytes, rowBytes);
    }
    return rows;
}

void CompileBitmap(GLuint list, const GlyphBitmap& glyph) {
    glNewList(list, GL_COMPILE);
    if (glyph.defined) {
        // Mesa takes a null bitmap, even one of 0 x 0 pixels (a glyph
        // without ink may be), for a failed allocation and drops the
        // advance: hand it a byte at least.
        std::vector<GLubyte> rows = BottomUp(glyph);
        if (rows.empty()) rows.push_back(0);
        // The bitmap's origin is the pen: LEFT columns right of it, its
        // bottom row HEIGHT - TOP rows below the baseline.
        glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(-glyph.left),
                 static_cast<GLfloat>(glyph.height - glyph.top),
                 static_cast<GLfloat>(glyph.advance), 0, rows.data());
    }
    glEndList();
}

// ===== Outlines ============================================================

struct Triangle {
    OutlinePoint a, b, c;  // counter-clockwise
};

// What GLU's tessellator reports while it fills one glyph.
struct Tessellation {
    // Every vertex handed to GLU or made by it, at a fixed address.
    std::deque<std::array<GLdouble, 3>> vertices;
    std::vector<OutlinePoint> corners;  // three a triangle
    bool failed = false;
};

void GLAPIENTRY OnBegin(GLenum /*type*/, void* /*data*/) {}
// Having an edge-flag callback makes GLU report separate triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}
void GLAPIENTRY OnVertex(void* vertex, void* data) {
    const auto* v = static_cast<const GLdouble*>(vertex);
    static_cast<Tessellation*>(data)->corners.push_back(OutlinePoint{v[0], v[1]});
}
void GLAPIENTRY OnEnd(void* /*data*/) {}
// Where contours cross GLU needs a new vertex.
void GLAPIENTRY OnCombine(const GLdouble coords[3], void* /*neighbours*/[4],
                          const GLfloat /*weights*/[4], void** out, void* data) {
    auto* tessellation = static_cast<Tessellation*>(data);
    tessellation->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = tessellation->vertices.back().data();
}
void GLAPIENTRY OnError(GLenum /*error*/, void* data) {
    static_cast<Tessellation*>(data)->failed = true;
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

template <typename F>
void SetCallback(GLUtesselator* tess, GLenum which, F* callback) {
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

// The glyph's inside as triangles (nonzero winding, as fonts fill); none
// when GLU fails.
std::optional<std::vector<Triangle>> Fill(const std::vector<Polyline>& contours) {
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) return std::nullopt;
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);
    SetCallback(tess.get(), GLU_TESS_BEGIN_DATA, OnBegin);
    SetCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, OnEdgeFlag);
    SetCallback(tess.get(), GLU_TESS_VERTEX_DATA, OnVertex);
    SetCallback(tess.get(), GLU_TESS_END_DATA, OnEnd);
    SetCallback(tess.get(), GLU_TESS_COMBINE_DATA, OnCombine);
    SetCallback(tess.get(), GLU_TESS_ERROR_DATA, OnError);
    Tessellation tessellation;
    gluTessBeginPolygon(tess.get(), &tessellation);
    for (const Polyline& contour : contours) {
        gluTessBeginContour(tess.get());
        for (const OutlinePoint& p : contour) {
            GLdouble* vertex = tessellation.vertices.emplace_back(std::array{p.x, p.y, 0.0}).data();
            gluTessVertex(tess.get(), vertex, vertex);
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    if (tessellation.failed || tessellation.corners.size() % 3 != 0) return std::nullopt;
    // GLU turns them counter-clockwise about the normal it was given.
    std::vector<Triangle> triangles;
    const std::vector<OutlinePoint>& corners = tessellation.corners;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        triangles.push_back(Triangle{corners[i], corners[i + 1], corners[i + 2]});
    }
    return triangles;
}

// A glyph read and shaped, ready to be compiled.
struct OutlineGlyph {
    GlyphOutline outline;
    std::vector<Polyline> contours;
    std::vector<Triangle> triangles;
};

bool Shape(HDC dc, unsigned char byte, double deviation, bool filled, OutlineGlyph* glyph) {
    if (!detail::SelectedGlyphOutline(dc, byte, &glyph->outline)) return false;
    if (!glyph->outline.defined) return true;
    const double tolerance = deviation > 0 ? deviation : glyph->outline.designUnit;
    glyph->contours = detail::FlattenOutline(glyph->outline, tolerance);
    if (!filled || glyph->contours.empty()) return true;
    std::optional<std::vector<Triangle>> triangles = Fill(glyph->contours);
    if (!triangles) return false;
    glyph->triangles = std::move(*triangles);
    return true;
}

void Vertex(const OutlinePoint& p, double z) {
    glVertex3d(p.x, p.y, z);
}

// The front face at z = 0 facing +z, and the back face at DEPTH below it
// facing -z (its triangles turned round, so that they run
// counter-clockwise seen from behind).
void EmitFaces(const std::vector<Triangle>& triangles, double depth) {
    glBegin(GL_TRIANGLES);
    glNormal3d(0, 0, 1);
    for (const Triangle& t : triangles) {
        Vertex(t.a, 0);
        Vertex(t.b, 0);
        Vertex(t.c, 0);
    }
    if (depth > 0) {
        glNormal3d(0, 0, -1);
        for (const Triangle& t : triangles) {
            Vertex(t.a, -depth);
            Vertex(t.c, -depth);
            Vertex(t.b, -depth);
        }
    }
    glEnd();
}

// One quad an edge between the faces. The glyph lies left of each edge, so
// the outward normal points to the right of it, and the quad runs
// counter-clockwise seen from outside.
void EmitWalls(const std::vector<Polyline>& contours, double depth) {
    glBegin(GL_QUADS);
    for (const Polyline& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const OutlinePoint& a = contour[i];
            const OutlinePoint& b = contour[(i + 1) % contour.size()];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            glNormal3d((b.y - a.y) / length, (a.x - b.x) / length, 0);
            Vertex(a, 0);
            Vertex(a, -depth);
            Vertex(b, -depth);
            Vertex(b, 0);
        }
    }
    glEnd();
}

void EmitLoops(const std::vector<Polyline>& contours, double z, double normalZ) {
    glNormal3d(0, 0, normalZ);
    for (const Polyline& contour : contours) {
        glBegin(GL_LINE_LOOP);
        for (const OutlinePoint& p : contour) Vertex(p, z);
        glEnd();
    }
}

void CompileOutline(GLuint list, const OutlineGlyph& glyph, double depth, bool filled) {
    glNewList(list, GL_COMPILE);
    if (glyph.outline.defined) {
        if (filled) {
            EmitFaces(glyph.triangles, depth);
            if (depth > 0) EmitWalls(glyph.contours, depth);
        } else {
            EmitLoops(glyph.contours, 0, 1);
            if (depth > 0) EmitLoops(glyph.contours, -depth, -1);
        }
        glTranslated(glyph.outline.advance, 0, 0);
    }
    glEndList();
}

GLYPHMETRICSFLOAT MetricsOf(const GlyphOutline& outline) {
    GLYPHMETRICSFLOAT metrics;
    metrics.gmfBlackBoxX = static_cast<FLOAT>(outline.right - outline.left);
    metrics.gmfBlackBoxY = static_cast<FLOAT>(outline.top - outline.bottom);
    metrics.gmfptGlyphOrigin =
        POINTFLOAT{static_cast<FLOAT>(outline.left), static_cast<FLOAT>(outline.top)};
    metrics.gmfCellIncX = static_cast<FLOAT>(outline.advance);
    return metrics;
}

}  // namespace

// ===== The calls ===========================================================

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (!ValidRun(first, count, listBase) || !CanCompileLists()) return FALSE;
    std::vector<GlyphBitmap> glyphs(count);
    for (DWORD i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(first + i);
        if (!detail::SelectedGlyphBitmap(dc, byte, &glyphs[i])) return FALSE;
    }
    // Bitmaps are unpacked as the list is compiled.
    const TightUnpack unpack;
    for (DWORD i = 0; i < count; ++i) CompileBitmap(listBase + i, glyphs[i]);
    return TRUE;
}

BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics) {
    const bool filled = format == WGL_FONT_POLYGONS;
    // Not a number fails the comparisons too; an endless deviation is fine
    // (every curve becomes its chord), an endless extrusion is not.
    if (!ValidRun(first, count, listBase) || !(deviation >= 0) || !(extrusion >= 0) ||
        !std::isfinite(extrusion) || (format != WGL_FONT_LINES && !filled) || !CanCompileLists()) {
        return FALSE;
    }
    std::vector<OutlineGlyph> glyphs(count);
    for (DWORD i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(first + i);
        if (!Shape(dc, byte, deviation, filled, &glyphs[i])) return FALSE;
    }
    for (DWORD i = 0; i < count; ++i) CompileOutline(listBase + i, glyphs[i], extrusion, filled);
    if (metrics != nullptr) {
        for (DWORD i = 0; i < count; ++i) metrics[i] = MetricsOf(glyphs[i].outline);
    }
    return TRUE;
}

}  // namespace ziru::platform
