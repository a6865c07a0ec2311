// Projection set-up, lights, render-state switches and the vertex pair, on
// an offscreen context: matrices and state read back from OpenGL.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "render/render.h"
#include "support/gl_context.h"
#include "support/run_error.h"
#include "window/window.h"

namespace ziru::render {
namespace {

using test::GetMatrix;

// Wraps glGetIntegerv for queries that return a single value. The value starts at 0, so an enum
// that OpenGL rejects (it then writes nothing) reads back as 0.
GLint GetInt(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// COUNT sizes the buffer, so it must cover every float OpenGL writes for WHAT: 4 for GL_VIEWPORT
// or GL_CURRENT_COLOR, 1 for GL_DEPTH_CLEAR_VALUE or GL_POINT_SIZE.
std::vector<float> GetFloats(GLenum what, int count) {
    std::vector<float> values(count);
    glGetFloatv(what, values.data());
    return values;
}

// The 4x4 identity in OpenGL's column-major order. It is compared element by element against
// matrices read back with GetMatrix.
const std::vector<float> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Each test gets a fresh fixture, so each one constructs its own GlContext member at the 800x600
// size that the window globals are set to.
class GlState : public testing::Test {
  protected:
    // window::WIDTH and HEIGHT are globals read by the set-up calls. The viewport and aspect
    // checks expect them to match the 800x600 context.
    void SetUp() override {
        window::WIDTH = 800;
        window::HEIGHT = 600;
    }
    // Something other than identity in both matrices, to see them reset.
    void Scramble() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glRotatef(33, 1, 2, 3);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(4, 5, 6);
        // Texture mode is left current so the tests can see that the set-up calls switch back to
        // GL_MODELVIEW themselves.
        glMatrixMode(GL_TEXTURE);
    }
    test::GlContext context{800, 600};
};

// ===== Projection set-up ===================================================

TEST_F(GlState, InitSetsTheFourThirdsPerspective) {
    Scramble();
    OPENGL_INIT(100, 0, 0, 0, 0);
    const std::vector<float> p = GetMatrix(GL_PROJECTION_MATRIX);
    // f is the cotangent of half a 45-degree field of view. p[0] divides it by the 800/600 aspect,
    // giving f * 3/4.
    const double f = 1.0 / std::tan(22.5 * std::numbers::pi / 180.0);
    EXPECT_NEAR(p[0], f * 3.0 / 4.0, 1e-5);
    EXPECT_NEAR(p[5], f, 1e-5);
    // The near plane is 0.1 and the far plane is the first argument. For 100, p[10] = 100.1 /
    // -99.9 ≈ -1.002 and p[14] = 20 / -99.9 ≈ -0.2002.
    EXPECT_NEAR(p[10], (100 + 0.1) / (0.1 - 100), 1e-5);
    EXPECT_NEAR(p[14], 2 * 100 * 0.1 / (0.1 - 100), 1e-5);
    // The -1 in p[11] is what makes this a perspective projection rather than an orthographic one.
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), IDENTITY);
    const std::vector<float> viewport = GetFloats(GL_VIEWPORT, 4);
    // The viewport spans the whole window as given by the globals.
    EXPECT_EQ(viewport, (std::vector<float>{0, 0, 800, 600}));
}

TEST_F(GlState, InitSetsTheDefaultRenderState) {
    // The depth test is turned off and blending is left off. The checks can then show that
    // OPENGL_INIT turns depth testing back on, sets a blend function, and still leaves blending
    // disabled.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_BLEND);
    OPENGL_INIT(100, 0, 0, 0, 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
    // The current colour is white at half alpha.
    EXPECT_EQ(GetFloats(GL_CURRENT_COLOR, 4), (std::vector<float>{1, 1, 1, 0.5f}));
    EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_LOCAL_VIEWER), 1);
    EXPECT_EQ(GetInt(GL_LINE_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(GetInt(GL_POLYGON_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(GetInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_TRUE(glIsEnabled(GL_AUTO_NORMAL));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
}

TEST_F(GlState, ClearColourTakesAlphaFirst) {
    // The arguments after the depth are alpha, red, green, blue. So 1, 0.2, 0.4, 0.6 becomes the
    // clear colour (0.2, 0.4, 0.6, 1).
    OPENGL_INIT(100, 1, 0.2, 0.4, 0.6);
    EXPECT_EQ(GetFloats(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0.2f, 0.4f, 0.6f, 1}));
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<std::uint8_t> pixels = context.ReadPixels();
    // Read back as bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153, and alpha is 255.
    EXPECT_EQ(pixels[0], 51);
    EXPECT_EQ(pixels[1], 102);
    EXPECT_EQ(pixels[2], 153);
    EXPECT_EQ(pixels[3], 255);
    // OPENGL_I2D takes the same alpha-first order, without a depth argument.
    OPENGL_I2D(0.8, 0.1, 0.3, 0.5);
    EXPECT_EQ(GetFloats(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0.1f, 0.3f, 0.5f, 0.8f}));
}

TEST_F(GlState, ClearDepthIsTheFarPlaneClamped) {
    // The clear depth is the far-plane argument held to at most 1, while the projection uses it
    // unclamped. For depth 0.5, p[14] = 0.1 / (0.1 - 0.5) = -0.25.
    const struct { double depth, cleared; } cases[] = {{100, 1}, {1, 1}, {0.5, 0.5}};
    for (const auto& c : cases) {
        OPENGL_INIT(c.depth, 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(GetFloats(GL_DEPTH_CLEAR_VALUE, 1)[0], c.cleared) << c.depth;
        const std::vector<float> p = GetMatrix(GL_PROJECTION_MATRIX);
        EXPECT_NEAR(p[14], 2 * c.depth * 0.1 / (0.1 - c.depth), 1e-5) << c.depth;
    }
}

// For 800x600 the orthographic box is 4 wide, 3 tall and 4 deep. That gives p[0] = 2/4, p[5] = 2/3
// and p[10] = -2/4.
TEST_F(GlState, TwoDimensionalSetUpKeepsTheAspect) {
    Scramble();
    OPENGL_I2D(0, 0, 0, 0);
    const std::vector<float> p = GetMatrix(GL_PROJECTION_MATRIX);
    // x from -2 to 2, y from -1.5 to 1.5, z from -2 to 2.
    EXPECT_FLOAT_EQ(p[0], 2.0f / 4.0f);
    EXPECT_FLOAT_EQ(p[5], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(p[10], -2.0f / 4.0f);
    // The box is centred on the origin, so the translation column sums to zero.
    EXPECT_FLOAT_EQ(p[12] + p[13] + p[14], 0.0f);
    EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), IDENTITY);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
}

// This test has no fixture and sets the globals itself. EXPECT_RUN_ERROR expects the set-up to
// stop with the run-time report instead of returning.
TEST(GlStateDeath, TwoDimensionalSetUpStopsOnAnOverflowingHeight) {
    window::WIDTH = 800;
    // 0x40000000 is 2^30 = 1073741824. The report's operands name the product that overflowed.
    window::HEIGHT = 0x40000000;
    // -2 x HEIGHT still fits in 32 bits; 2 x HEIGHT does not.
    EXPECT_RUN_ERROR(OPENGL_I2D(0, 0, 0, 0), "Runtime error: arithmetic overflow (2 * 1073741824)");
}

// ===== Switches ============================================================

struct SwitchCase {
    const char* name;
    // Puts the watched state opposite to what the switch should give, so a switch that does
    // nothing fails its check.
    std::function<void()> before;
    // The switch under test, called once between before and check.
    std::function<void()> operation;
    std::function<void()> check;
};

// GL_BLEND_SRC and GL_BLEND_DST come back as GLint, so the enums are cast to match before
// comparing.
void ExpectBlendFunc(GLenum src, GLenum dst) {
    EXPECT_EQ(GetInt(GL_BLEND_SRC), static_cast<GLint>(src));
    EXPECT_EQ(GetInt(GL_BLEND_DST), static_cast<GLint>(dst));
}

// Both switch tests below iterate over this table. Each name is also the key into the second
// test's map of allowed state, so the names must match exactly.
const SwitchCase SWITCH_CASES[] = {
    {"SETGLREFRACTIVE",
     [] {
         // All four settings start away from what SETGLREFRACTIVE is expected to give.
         glDisable(GL_CULL_FACE);
         glCullFace(GL_FRONT);
         glFrontFace(GL_CW);
         glShadeModel(GL_FLAT);
     },
     SETGLREFRACTIVE,
     [] {
         EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
         EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_BACK);
         EXPECT_EQ(GetInt(GL_FRONT_FACE), GL_CCW);
         EXPECT_EQ(GetInt(GL_SHADE_MODEL), GL_SMOOTH);
     }},
    {"TWOSIDEON", [] { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0); }, TWOSIDEON,
     [] { EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), 1); }},
    {"TWOSIDEOFF", [] { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1); }, TWOSIDEOFF,
     [] { EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), 0); }},
    {"TRANSPARENTON", [] { glDisable(GL_BLEND); }, TRANSPARENTON,
     [] { EXPECT_TRUE(glIsEnabled(GL_BLEND)); }},
    {"TRANSPARENTOFF", [] { glEnable(GL_BLEND); }, TRANSPARENTOFF,
     [] { EXPECT_FALSE(glIsEnabled(GL_BLEND)); }},
    {"TEXTUREON", [] { glDisable(GL_TEXTURE_2D); }, TEXTUREON,
     [] { EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)); }},
    {"TEXTUREOFF", [] { glEnable(GL_TEXTURE_2D); }, TEXTUREOFF,
     [] { EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)); }},
    {"SETGLSPRITE(true)",
     [] {
         // An unusual blend function is set first. The true case then shows it is replaced by
         // additive ONE, ONE; the false case shows it is kept.
         glBlendFunc(GL_DST_COLOR, GL_ZERO);
         glDisable(GL_BLEND);
         glDepthMask(GL_TRUE);
     },
     [] { SETGLSPRITE(true); },
     [] {
         ExpectBlendFunc(GL_ONE, GL_ONE);
         EXPECT_TRUE(glIsEnabled(GL_BLEND));
         EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), GL_FALSE);
     }},
    {"SETGLSPRITE(false)",
     [] {
         glBlendFunc(GL_DST_COLOR, GL_ZERO);
         glDisable(GL_BLEND);
         glDepthMask(GL_TRUE);
     },
     [] { SETGLSPRITE(false); },
     [] {
         // With false, the earlier blend function stays, but blending is still enabled and depth
         // writes are still stopped.
         ExpectBlendFunc(GL_DST_COLOR, GL_ZERO);
         EXPECT_TRUE(glIsEnabled(GL_BLEND));
         EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), GL_FALSE);
     }},
    {"SETGLSPRITEOFF",
     [] {
         // All three start in the sprite state that SETGLSPRITEOFF should undo.
         glDepthMask(GL_FALSE);
         glEnable(GL_BLEND);
         glEnable(GL_ALPHA_TEST);
     },
     SETGLSPRITEOFF,
     [] {
         EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), GL_TRUE);
         EXPECT_FALSE(glIsEnabled(GL_BLEND));
         EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
     }},
};

// The cases run in sequence on one context, so each before must set everything its own check
// reads.
TEST_F(GlState, SwitchesSetTheirState) {
    for (const SwitchCase& c : SWITCH_CASES) {
        SCOPED_TRACE(c.name);
        c.before();
        c.operation();
        c.check();
        // A switch that passes an enum the driver rejects shows up here even if its check passes.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A switch sets its own state and nothing else: every other piece of the
// watched state stays as it was.
TEST_F(GlState, SwitchesTouchOnlyTheirOwnState) {
    // Capabilities are read with glIsEnabled and stored in the snapshot as 0 or 1.
    const std::vector<std::pair<const char*, GLenum>> flags = {
        {"cull", GL_CULL_FACE},        {"blend", GL_BLEND},
        {"alpha test", GL_ALPHA_TEST}, {"2d", GL_TEXTURE_2D},
        {"lighting", GL_LIGHTING},     {"depth test", GL_DEPTH_TEST},
        {"light1", GL_LIGHT1},         {"color material", GL_COLOR_MATERIAL}};
    const std::vector<std::pair<const char*, GLenum>> values = {
        {"cull mode", GL_CULL_FACE_MODE},  {"front face", GL_FRONT_FACE},
        {"shade model", GL_SHADE_MODEL},   {"two side", GL_LIGHT_MODEL_TWO_SIDE},
        {"blend src", GL_BLEND_SRC},       {"blend dst", GL_BLEND_DST},
        {"depth mask", GL_DEPTH_WRITEMASK}};
    // Maps each watched name to its current value, so the state before and after a switch can be
    // compared name by name.
    const auto snapshot = [&] {
        std::map<std::string, GLint> state;
        for (const auto& [name, cap] : flags) state[name] = glIsEnabled(cap);
        for (const auto& [name, what] : values) state[name] = GetInt(what);
        return state;
    };
    // Lists the names each switch may change. own.at throws std::out_of_range if a case in
    // SWITCH_CASES has no entry here.
    const std::map<std::string, std::set<std::string>> own = {
        {"SETGLREFRACTIVE", {"cull", "cull mode", "front face", "shade model"}},
        {"TWOSIDEON", {"two side"}},
        {"TWOSIDEOFF", {"two side"}},
        {"TRANSPARENTON", {"blend"}},
        {"TRANSPARENTOFF", {"blend"}},
        {"TEXTUREON", {"2d"}},
        {"TEXTUREOFF", {"2d"}},
        {"SETGLSPRITE(true)", {"blend", "blend src", "blend dst", "depth mask"}},
        {"SETGLSPRITE(false)", {"blend", "depth mask"}},
        {"SETGLSPRITEOFF", {"blend", "alpha test", "depth mask"}},
    };
    for (const SwitchCase& c : SWITCH_CASES) {
        SCOPED_TRACE(c.name);
        c.before();
        // The snapshot is taken after before() runs, so only the switch's own changes count.
        const auto before = snapshot();
        c.operation();
        const auto after = snapshot();
        const std::set<std::string>& allowed = own.at(c.name);
        for (const auto& [name, value] : before) {
            if (allowed.contains(name)) continue;
            EXPECT_EQ(after.at(name), value) << name;
        }
    }
}

// ===== Lights ==============================================================

TEST_F(GlState, LightTakesTheColoursAsTheyStand) {
    // AMBIENTLIGHT is a global array. It is changed only for this call and restored straight
    // after, and the expected ambient (0.5, 0.25, 0.5, 1) shows the value current at call time was
    // used.
    const auto saved = AMBIENTLIGHT;
    AMBIENTLIGHT[1] = 0.25f;
    // With an identity modelview, the stored light position equals the position passed in.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SETGLLIGHT(GL_LIGHT1, 0, 0, 0, 0.1f);
    AMBIENTLIGHT = saved;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    std::vector<float> value(4);
    glGetLightfv(GL_LIGHT1, GL_AMBIENT, value.data());
    EXPECT_EQ(value, (std::vector<float>{0.5f, 0.25f, 0.5f, 1}));
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, value.data());
    EXPECT_EQ(value, (std::vector<float>{1, 1, 1, 1}));
    glGetLightfv(GL_LIGHT1, GL_SPECULAR, value.data());
    EXPECT_EQ(value, (std::vector<float>{1, 1, 1, 1}));
    glGetLightfv(GL_LIGHT1, GL_POSITION, value.data());
    // The fourth value, w = 0.1, is stored exactly as given.
    EXPECT_EQ(value, (std::vector<float>{0, 0, 0, 0.1f}));
    // LIGHTPOSITION holds the same four values that OpenGL reports.
    EXPECT_EQ(std::vector<float>(LIGHTPOSITION.begin(), LIGHTPOSITION.end()), value);
}

// Size 0 draws nothing and leaves the point size at 3. Size 4 draws a 4x4 square of 16 pixels and
// sets the point size to 4.
TEST_F(GlState, PointLightMarksItselfOnlyWithASize) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Shifts x by 0.5, so the position read back shows the modelview was applied to it.
    glTranslatef(0.5f, 0, 0);
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
    SETGLLIGHT(GL_LIGHT0, 0, 0, 0, 1);
    // Lighting is turned off so the marker is drawn plain white against the black clear.
    glDisable(GL_LIGHTING);
    glPointSize(3);
    const struct {
        float size;
        int lit;
        float point_size;
    } cases[] = {{0, 0, 3}, {4, 16, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        glClear(GL_COLOR_BUFFER_BIT);
        PUTGLPOINTLIGHT(GL_LIGHT0, c.size, 0, 0, 0, 1);
        // The position goes through the modelview matrix, as OpenGL does.
        std::vector<float> position(4);
        glGetLightfv(GL_LIGHT0, GL_POSITION, position.data());
        EXPECT_EQ(position, (std::vector<float>{0.5f, 0, 0, 1}));
        EXPECT_EQ(LIGHTPOSITION[3], 1.0f);
        EXPECT_EQ(GetFloats(GL_POINT_SIZE, 1)[0], c.point_size);
        EXPECT_EQ(GetFloats(GL_CURRENT_NORMAL, 3), (std::vector<float>{0, 0, 1}));
        // A square point centred at x = 0.5, y = 0 in normalised coordinates.
        const std::vector<std::uint8_t> pixels = context.ReadPixels();
        int lit = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Only the red byte is tested, since anything drawn is white and the background is
                // black.
                if (pixels[(y * 800 + x) * 4] == 0) continue;
                ++lit;
                // x = 0.5 maps to pixel (0.5 + 1) / 2 * 800 = 600 and y = 0 to pixel 300. A
                // 4-pixel point then covers columns 598..601 and rows 298..301.
                EXPECT_TRUE(x >= 598 && x < 602 && y >= 298 && y < 302) << x << "," << y;
            }
        }
        EXPECT_EQ(lit, c.lit);
    }
}

// ===== Vertex pair =========================================================

// Captures the vertices of one GL_LINES primitive through feedback mode.
std::vector<float> FeedbackOfLine(bool texture) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With this projection and the 800x600 viewport, the window coordinates in feedback equal the
    // vertex coordinates passed in.
    glOrtho(0, 800, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Each GL_3D_COLOR_TEXTURE vertex takes 3 + 4 + 4 = 11 floats, so one line needs 23 of the 64.
    std::vector<float> buffer(64);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    // Sets texture coordinate 7, 7 in advance. With texture false, LINEFREE leaves it untouched
    // and both vertices report 7.
    glTexCoord2f(7, 7);
    glBegin(GL_LINES);
    LINEFREE(0.25f, 0.5f, 0.75f, 1, 10, 20, 0, 30, 40, 0, texture);
    glEnd();
    // glRenderMode returns how many values were written, which trims the buffer to exactly that
    // many.
    buffer.resize(glRenderMode(GL_RENDER));
    return buffer;
}

TEST_F(GlState, LineFreeEmitsTwoVertices) {
    // One line token, then two vertices of x, y, z, r, g, b, a, s, t, r, q.
    for (bool texture : {false, true}) {
        SCOPED_TRACE(texture);
        const std::vector<float> fb = FeedbackOfLine(texture);
        ASSERT_EQ(fb.size(), 1u + 2 * 11);
        // OpenGL may report the first line of a primitive as a reset token.
        EXPECT_TRUE(fb[0] == GL_LINE_TOKEN || fb[0] == GL_LINE_RESET_TOKEN) << fb[0];
        EXPECT_NEAR(fb[1], 10, 1e-3);
        EXPECT_NEAR(fb[2], 20, 1e-3);
        // Vertex 2 starts 11 floats after vertex 1, so its x and y sit at 12 and 13.
        EXPECT_NEAR(fb[12], 30, 1e-3);
        EXPECT_NEAR(fb[13], 40, 1e-3);
        const float s1 = texture ? 0.25f : 7, t1 = texture ? 0.5f : 7;
        const float s2 = texture ? 0.75f : 7, t2 = texture ? 1 : 7;
        // s and t come after x, y, z and r, g, b, a: index 8 for vertex 1 and 19 for vertex 2.
        EXPECT_EQ(fb[8], s1);
        EXPECT_EQ(fb[9], t1);
        EXPECT_EQ(fb[19], s2);
        EXPECT_EQ(fb[20], t2);
    }
}

}  // namespace
}  // namespace ziru::render
