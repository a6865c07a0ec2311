// Child windows on screen: at every buffer swap the shown children's
// surfaces (kept by the window manager) are drawn over the GL picture, cut
// to their window regions. Each surface becomes a GL texture, uploaded again
// only after it changed, with the region in its alpha channel.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/internal.h"
#include "platform/gdi/internal.h"
#include "platform/gl/gl.h"
#include "platform/gl/internal.h"
#include "platform/gl/testing.h"

namespace ziru::platform::detail {

namespace {

// A child surface's texture in the context it was made in.
struct SurfaceTexture {
    GLuint name = 0;
    HGLRC context;
    // The surface's generation when it was last uploaded.
    std::uint64_t generation = 0;
    bool uploaded = false;
};

// Keyed by window handle.
std::map<std::uint32_t, SurfaceTexture>& Textures() {
    static std::map<std::uint32_t, SurfaceTexture> textures;
    return textures;
}

CompositeHook& Hook() {
    static CompositeHook hook;
    return hook;
}

// The surface as red, green, blue, alpha rows, alpha 255 inside the shape
// (client pixel X, Y is window pixel X + frame left, Y + frame top).
std::vector<std::uint8_t> MaskedPixels(const ChildSurface& layer, const RECT& frame) {
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = layer.pixels[i * 4 + 2];
        rgba[i * 4 + 1] = layer.pixels[i * 4 + 1];
        rgba[i * 4 + 2] = layer.pixels[i * 4 + 0];
        rgba[i * 4 + 3] = layer.shape ? 0 : 255;
    }
    if (!layer.shape) return rgba;
    for (const RECT& r : RegionRects(layer.shape)) {
        const int top = std::max(0, r.top - frame.top);
        const int bottom = std::min(layer.height, r.bottom - frame.top);
        const int left = std::max(0, r.left - frame.left);
        const int right = std::min(layer.width, r.right - frame.left);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                rgba[(static_cast<std::size_t>(y) * layer.width + x) * 4 + 3] = 255;
            }
        }
    }
    return rgba;
}

// Textures of windows that are gone are deleted once their context is
// current again (a texture name means something only in its own context).
void DeleteTexturesOfDeadWindows(HGLRC context) {
    for (auto it = Textures().begin(); it != Textures().end();) {
        if (it->second.context == context && FindWindow(HWND(it->first)) == nullptr) {
            glDeleteTextures(1, &it->second.name);
            it = Textures().erase(it);
        } else {
            ++it;
        }
    }
}

// Brings the texture up to date in the current context.
void Upload(const ChildSurface& layer, const Window& w, HGLRC context) {
    SurfaceTexture& texture = Textures()[w.handle.value];
    if (texture.name != 0 && texture.context != context) {
        // Made in another context: that name means nothing here.
        texture = SurfaceTexture{};
    }
    if (texture.name == 0) {
        glGenTextures(1, &texture.name);
        texture.context = context;
        texture.uploaded = false;
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    if (texture.uploaded && texture.generation == layer.generation) return;
    const std::vector<std::uint8_t> rgba = MaskedPixels(layer, FrameOf(w.style));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, layer.width, layer.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    texture.generation = layer.generation;
    texture.uploaded = true;
}

// Draws WINDOW's shown children, in creation order (later ones on top),
// each followed by its own children. ORIGIN is the screen position of the
// top-level window's GL surface.
void DrawChildren(const Window& window, const POINT& origin, HGLRC context) {
    for (HWND handle : window.children) {
        const Window* child = FindWindow(handle);
        if (child == nullptr || !child->visible) continue;
        const ChildSurface* surface = FindChildSurface(handle);
        if (surface != nullptr && surface->painted) {
            const ChildSurface& layer = *surface;
            const RECT client = ClientScreenRect(*child);
            // The surface keeps its size until the child paints again.
            const float x0 = static_cast<float>(client.left - origin.x);
            const float y0 = static_cast<float>(client.top - origin.y);
            const float x1 = x0 + static_cast<float>(layer.width);
            const float y1 = y0 + static_cast<float>(layer.height);
            Upload(layer, *child, context);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(x0, y0);
            glTexCoord2f(0, 1);
            glVertex2f(x0, y1);
            glTexCoord2f(1, 1);
            glVertex2f(x1, y1);
            glTexCoord2f(1, 0);
            glVertex2f(x1, y0);
            glEnd();
        }
        DrawChildren(*child, origin, context);
    }
}

void CompositeLayers(HWND top, HGLRC context) {
    if (!Textures().empty()) DeleteTexturesOfDeadWindows(context);
    if (!AnyChildSurface()) return;
    const Window* w = FindWindow(top);
    if (w == nullptr || w->children.empty() || !IsShown(*w)) return;
    // The GL surface is the native window: the client area, or the whole
    // outer rectangle of a caption-less window nobody frames.
    const RECT surface = NativeScreenRect(*w);
    const int width = surface.right - surface.left;
    const int height = surface.bottom - surface.top;
    if (width <= 0 || height <= 0) return;

    // Everything touched here is put back, so the program's next frame
    // starts from the state it left.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    GLint activeTexture = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glViewport(0, 0, width, height);
    for (GLenum cap : {GL_LIGHTING,      GL_DEPTH_TEST,    GL_CULL_FACE,        GL_BLEND,
                       GL_FOG,           GL_SCISSOR_TEST,  GL_STENCIL_TEST,     GL_COLOR_MATERIAL,
                       GL_TEXTURE_1D,    GL_TEXTURE_3D,    GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S,
                       GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q,    GL_CLIP_PLANE0,
                       GL_CLIP_PLANE1,   GL_CLIP_PLANE2,   GL_CLIP_PLANE3,      GL_CLIP_PLANE4,
                       GL_CLIP_PLANE5}) {
        glDisable(cap);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The shape is the alpha channel: pixels outside it are not drawn.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glColor4f(1, 1, 1, 1);

    DrawChildren(*w, POINT{surface.left, surface.top}, context);

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace

void CompositeChildren(HWND top, HGLRC context) {
    if (context) CompositeLayers(top, context);
    if (Hook()) Hook()(top);
}

void ForgetContextTextures(HGLRC context) {
    std::erase_if(Textures(), [&](const auto& entry) { return entry.second.context == context; });
}

void SetCompositeHook(CompositeHook hook) {
    Hook() = std::move(hook);
}

}  // namespace ziru::platform::detail
