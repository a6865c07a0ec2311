// The flame scene's promised OpenGL call sequences, recorded: QUAD's vertex
// order, FLARE's four texture-environment settings around its square, and a
// whole frame of OPENGL_DRAW with live particles (the light placed after the
// mouse transform, the flames at TIME, TIME + 5 and TIME + 15).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/flame/flame.h"
#include "render/render.h"
#include "runtime/runtime.h"
#include "scene.h"
#include "support/gl_context.h"
#include "support/gl_recorder.h"
#include "texture/bmp_texture.h"
#include "texture/tga_texture.h"
#include "window/window.h"

namespace ziru::app {
namespace {

using Calls = std::vector<std::string>;
using test::GlCall;

Calls Record(const std::function<void()>& draw) {
    test::GlCallLog log;
    draw();
    return log.calls();
}

void Append(Calls& calls, const Calls& more) {
    calls.insert(calls.end(), more.begin(), more.end());
}

struct Point {
    float x, y, z;
};

// QUAD's calls for corners P1..P4 lying in a plane y = const with the normal
// (0, 1, 0): two-sided, unculled, vertices P2, P1, P3, P4 with texture
// corners (1, 1), (0, 1), (0, 0), (1, 0).
Calls QuadCalls(Point p1, Point p2, Point p3, Point p4) {
    return {
        GlCall("glLightModeli", GL_LIGHT_MODEL_TWO_SIDE, 1),
        GlCall("glDisable", GL_CULL_FACE),
        GlCall("glBegin", GL_QUADS),
        GlCall("glNormal3f", 0, 1, 0),
        GlCall("glTexCoord2f", 1, 1),
        GlCall("glVertex3f", p2.x, p2.y, p2.z),
        GlCall("glTexCoord2f", 0, 1),
        GlCall("glVertex3f", p1.x, p1.y, p1.z),
        GlCall("glTexCoord2f", 0, 0),
        GlCall("glVertex3f", p3.x, p3.y, p3.z),
        GlCall("glTexCoord2f", 1, 0),
        GlCall("glVertex3f", p4.x, p4.y, p4.z),
        GlCall("glEnd"),
        GlCall("glEnable", GL_CULL_FACE),
        GlCall("glLightModeli", GL_LIGHT_MODEL_TWO_SIDE, 0),
    };
}

Calls FlareCalls(Point pos, float size) {
    Calls calls = {
        GlCall("glBlendFunc", GL_SRC_ALPHA, GL_ONE),
        GlCall("glTexEnvi", GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE),
        GlCall("glTexEnvi", GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE),
        GlCall("glTexEnvi", GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE),
        GlCall("glTexEnvi", GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD_SIGNED),
        GlCall("glEnable", GL_BLEND),
        GlCall("glPushMatrix"),
        GlCall("glTranslatef", pos.x, pos.y, pos.z),
    };
    Append(calls,
           QuadCalls({-size, 0, -size}, {size, 0, -size}, {-size, 0, size}, {size, 0, size}));
    Append(calls, {
                      GlCall("glPopMatrix"),
                      GlCall("glDisable", GL_BLEND),
                      GlCall("glTexEnvi", GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE),
                  });
    return calls;
}

class SceneCalls : public testing::Test {
  protected:
    void SetUp() override {
        window::WIDTH = context.width();
        window::HEIGHT = context.height();
    }
    test::GlContext context{800, 600};
};

TEST_F(SceneCalls, QuadSendsP2P1P3P4WithOneNormal) {
    EXPECT_EQ(Record([] { QUAD(-10, 0, -10, 10, 0, -10, -10, 0, 10, 10, 0, 10); }),
              QuadCalls({-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}));
}

TEST_F(SceneCalls, FlareSetsFourTextureEnvironmentsAroundItsSquare) {
    EXPECT_EQ(Record([] { FLARE(render::GLVECTOR(5, 0.02, 0), 2); }), FlareCalls({5, 0.02f, 0}, 2));
}

TEST_F(SceneCalls, AFrameDrawsInThePromisedOrder) {
    // Some mouse input, so the mouse transform's calls can be told apart.
    window::XROT = 12;
    window::YROT = -7;
    window::DEPTH = 3;
    // Fifteen frames first: the flames then have particles, whose positions
    // carry the sway of each flame's own time.
    runtime::RandSeed(3);
    for (int frame = 0; frame < 15; ++frame) OPENGL_DRAW();
    ASSERT_GT(FIRE[0].EMISSIONGEN, 1);
    const float time = TIME;
    runtime::BoundedArray<effects::TFX_EMISSION, 0, 6> fire = FIRE;

    // The frame as the scene draws it...
    runtime::RandSeed(9);
    const Calls drawn = Record(OPENGL_DRAW);

    // ...and as it is to be drawn, step by step, with copies of the emitters
    // and the same random numbers.
    runtime::RandSeed(9);
    const float next = static_cast<float>(static_cast<double>(time) + 0.05);
    const Calls expected = Record([&] {
        glClear(GL_COLOR_BUFFER_BIT + GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        render::OPENGL_I2D(0, 0, 0, 0);
        render::OPENGL_INIT(100, 0, 0, 0, 0);
        glTranslatef(0, -1, -30);
        glRotatef(30, 1, 0, 0);
        render::SETGLMOUSEMOVE(0, 2);
        render::PUTGLPOINTLIGHT(GL_LIGHT0, 0, 0, 10, 0, 0.1f);
        texture::TEXTURESELECTID(0);
        QUAD(-10, 0, -10, 10, 0, -10, -10, 0, 10, 10, 0, 10);
        texture::TEXTURETGASELECTID(0);
        const render::TGLVECTOR up = render::GLVECTOR(0, 1, 0);
        effects::ZIRUZODO(fire[0], render::GLVECTOR(-5, 1, 0), up, 2.5f, 0.25f, next);
        effects::ZIRUZODO(fire[1], render::GLVECTOR(0, 1, 0), up, 2.5f, 0.25f,
                          static_cast<float>(static_cast<double>(next) + 5));
        effects::ZIRUZODO(fire[2], render::GLVECTOR(5, 1, 0), up, 2.5f, 0.25f,
                          static_cast<float>(static_cast<double>(next) + 15));
        FLARE(render::GLVECTOR(-5, 0.02, 0), 2);
        FLARE(render::GLVECTOR(0, 0.02, 0), 2);
        FLARE(render::GLVECTOR(5, 0.02, 0), 2);
    });
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(TIME, next);
    EXPECT_EQ(std::memcmp(&FIRE, &fire, sizeof fire), 0) << "the emitters moved differently";
    EXPECT_EQ(window::MSPEED, 2);
}

}  // namespace
}  // namespace ziru::app
