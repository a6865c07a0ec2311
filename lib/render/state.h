/// @file
/// Fixed-function OpenGL set-up: the perspective and orthographic
/// projections with the library's default render state, a light with the
/// library's colours, the light-position update with its optional marker, the
/// one-purpose render-state switches and the quad vertex-pair helper.
/// Everything acts on the calling thread's current context; only the two
/// projection set-ups change the matrix mode, and they leave GL_MODELVIEW
/// current and reset. Reads the window size from the window layer.
#pragma once

#include <GL/gl.h>

#include "runtime/runtime.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// Rendering helpers: the vector record and face normals (render/vector.h),
/// projections, lights and render-state switches (render/state.h), the
/// mouse-driven view and the billboard lock (render/view.h).
namespace ziru::render {

// ===== Light settings ======================================================

/// The ambient colour (red, green, blue, alpha; 0 to 1) SETGLLIGHT() gives
/// its light; (0.5, 0.5, 0.5, 1) at start. A host may change it first.
extern runtime::BoundedArray<GLfloat, 0, 3> AMBIENTLIGHT;
/// The diffuse colour SETGLLIGHT() gives its light; white at start.
extern runtime::BoundedArray<GLfloat, 0, 3> DIFFUSELIGHT;
/// The specular colour SETGLLIGHT() gives its light; white at start.
extern runtime::BoundedArray<GLfloat, 0, 3> SPECULARLIGHT;
/// The light position (x, y, z, w) last sent by SETGLLIGHT() or
/// PUTGLPOINTLIGHT(); w = 0 is a directional light. (0, 0, 0, 0) at start.
extern runtime::BoundedArray<GLfloat, 0, 3> LIGHTPOSITION;

// ===== Projection set-up ===================================================

/// The 3-D projection and the library's default render state, for a frame
/// of the window.
///
/// Note the parameter order: alpha first, while the clear colour is
/// (@p R, @p G, @p B, @p A).
/// @param DEPTH  the far plane's distance, in scene units: what lies farther
///               than @p DEPTH from the eye is not drawn. Greater than 0.1.
///               Also given as the clear depth, which GL clamps to 1.
/// @param A      the clear colour's alpha, 0 to 1.
/// @param R      the clear colour's red, 0 to 1.
/// @param G      the clear colour's green, 0 to 1.
/// @param B      the clear colour's blue, 0 to 1.
/// @gl The viewport is the whole window::WIDTH x window::HEIGHT; the
///     projection matrix a 45-degree (vertical) perspective with aspect
///     WIDTH / HEIGHT, near plane 0.1 and far plane @p DEPTH. GL_MODELVIEW is
///     left current and reset to identity. Depth testing is on
///     (GL_LEQUAL), the current colour white with alpha 0.5, the blend
///     function (GL_SRC_ALPHA, GL_ONE), the local viewer on, GL_NICEST for
///     line, polygon and perspective hints, GL_AUTO_NORMAL and GL_NORMALIZE
///     on. Blending, lighting and texturing are not touched.
/// @errors None of its own; GL errors are not queried.
void OPENGL_INIT(double DEPTH, double A, double R, double G, double B);

/// The 2-D (orthographic) projection, for overlays.
/// @param A  the clear colour's alpha, 0 to 1.
/// @param R  the clear colour's red, 0 to 1.
/// @param G  the clear colour's green, 0 to 1.
/// @param B  the clear colour's blue, 0 to 1.
/// @gl The viewport is the whole window; x runs from -2 to 2 and y from
///     -2 * HEIGHT / WIDTH to 2 * HEIGHT / WIDTH (the window's aspect), z
///     from -2 to 2. GL_MODELVIEW is left current and reset to identity;
///     depth testing on (GL_LEQUAL), GL_NORMALIZE on.
/// @errors A window height whose double does not fit 32 bits is a run-time
///         error (exit code 217).
void OPENGL_I2D(double A, double R, double G, double B);

// ===== Lights ==============================================================

/// Turns lighting and one light on, with the library's colours.
/// @param NLIGHT  the GL light, GL_LIGHT0 to GL_LIGHT7.
/// @param L0      the light's x, in the current model-view frame.
/// @param L1      the light's y.
/// @param L2      the light's z.
/// @param L3      the homogeneous w: 0 for a directional light (from the
///                direction (L0, L1, L2)), 1 for a point light.
/// @gl Enables GL_LIGHTING and @p NLIGHT; gives @p NLIGHT the colours
///     AMBIENTLIGHT, DIFFUSELIGHT and SPECULARLIGHT and the position (L0,
///     L1, L2, L3), transformed by the current model-view matrix. Stores
///     the position in LIGHTPOSITION.
void SETGLLIGHT(GLenum NLIGHT, GLfloat L0, GLfloat L1, GLfloat L2, GLfloat L3);

/// Moves a light, and optionally marks it with a point. Call it each frame
/// after the camera transform, so that the light turns with the scene.
/// @param NLIGHT  the GL light, GL_LIGHT0 to GL_LIGHT7.
/// @param SIZE    the marker's size in pixels; 0 draws no marker.
/// @param LX      the light's x, in the current model-view frame.
/// @param LY      the light's y.
/// @param LZ      the light's z.
/// @param LVAL    the homogeneous w: 0 directional, 1 a point.
/// @gl Sets @p NLIGHT's GL_POSITION (stored in LIGHTPOSITION). With a
///     marker: sets the point size to @p SIZE and draws one GL_POINTS
///     vertex at (LX, LY, LZ) with the normal (0, 0, 1), in the current
///     colour and state; the normal stays current.
void PUTGLPOINTLIGHT(GLenum NLIGHT, GLfloat SIZE, GLfloat LX, GLfloat LY, GLfloat LZ, GLfloat LVAL);

// ===== Render-state switches ===============================================
// Each sets its state unconditionally and saves nothing; callers pair them.

/// Back-face culling and smooth shading.
/// @gl Enables GL_CULL_FACE, culls GL_BACK faces, takes counter-clockwise
///     faces as front (GL_CCW) and selects GL_SMOOTH shading.
void SETGLREFRACTIVE();
/// Lights both sides of polygons.
/// @gl GL_LIGHT_MODEL_TWO_SIDE 1.
void TWOSIDEON();
/// Lights front faces only (the GL default).
/// @gl GL_LIGHT_MODEL_TWO_SIDE 0.
void TWOSIDEOFF();
/// @gl Enables GL_BLEND, with whatever blend function is set.
void TRANSPARENTON();
/// @gl Disables GL_BLEND.
void TRANSPARENTOFF();
/// Blended drawing that does not write depth, for sprites and particles.
/// @param LIGHT  true for additive blending (GL_ONE, GL_ONE); false keeps
///               the blend function as it is.
/// @gl Enables GL_BLEND, turns depth writes off (glDepthMask(GL_FALSE)),
///     and with @p LIGHT sets the blend function to (GL_ONE, GL_ONE).
void SETGLSPRITE(bool LIGHT);
/// Ends SETGLSPRITE().
/// @gl Turns depth writes on, disables GL_BLEND and GL_ALPHA_TEST. The
///     blend function is not restored.
void SETGLSPRITEOFF();
/// @gl Enables GL_TEXTURE_2D.
void TEXTUREON();
/// @gl Disables GL_TEXTURE_2D.
void TEXTUREOFF();

// ===== Vertex pair =========================================================

/// Two vertices, with texture coordinates when asked, into a primitive the
/// caller has opened (glBegin); two calls make a quad's four corners.
/// @param TX1      the first vertex's texture s.
/// @param TY1      the first vertex's texture t.
/// @param TX2      the second vertex's texture s.
/// @param TY2      the second vertex's texture t.
/// @param X1       the first vertex's x, in object coordinates.
/// @param Y1       the first vertex's y.
/// @param Z1       the first vertex's z.
/// @param X2       the second vertex's x.
/// @param Y2       the second vertex's y.
/// @param Z2       the second vertex's z.
/// @param TEXTURE  true to send the texture coordinates before each vertex.
/// @gl glTexCoord2f (with @p TEXTURE) and glVertex3f twice; the last
///     texture coordinate stays current.
void LINEFREE(GLfloat TX1, GLfloat TY1, GLfloat TX2, GLfloat TY2, GLfloat X1, GLfloat Y1,
              GLfloat Z1, GLfloat X2, GLfloat Y2, GLfloat Z2, bool TEXTURE);

}  // namespace ziru::render

#pragma GCC visibility pop
