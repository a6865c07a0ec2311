// Window surfaces on screen: at every buffer swap the surfaces the window
// manager keeps (the top-level window's non-client area, its menu bar, then
// the shown children) are drawn over the GL picture, cut to their window
// regions; while a menu loop holds the program's loop, the same over the
// picture the program last presented. Each surface becomes GL
// textures, uploaded again only after it changed, with the region in their alpha channel: only the
// part inside the window, in tiles no larger than the driver takes, so a surface of any size shows.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/window_records.h"
#include "platform/gdi/internal.h"
#include "platform/gl/gl.h"
#include "platform/gl/internal.h"
#include "platform/gl/testing.h"

namespace ziru::platform::detail {

namespace {

// One piece of a surface's texture: the part AREA (surface pixels) of it.
struct Tile {
    GLuint name = 0;
    RECT area;
};

// A surface's textures in the context they were made in: the visible part
// of the surface, cut into tiles no larger than the driver's largest
// texture.
struct SurfaceTexture {
    std::vector<Tile> tiles;
    HGLRC context;
    // The surface's generation and the part of it uploaded.
    std::uint64_t generation = 0;
    RECT visible;
    bool uploaded = false;
};

// The picture on screen when a menu loop began, drawn under the menus while
// the program's own drawing waits.
struct SavedPicture {
    GLuint name = 0;
    HGLRC context;
    HWND top;
    int width = 0;
    int height = 0;
    // Rows top first (read from the display), else bottom first (copied
    // from a GL buffer).
    bool topDown = false;
};

// The surfaces' textures, the picture kept under a menu, and the test's
// hook and texture limit with the upload count they read.
struct CompositorState {
    std::map<std::uint32_t, SurfaceTexture> textures;
    SavedPicture saved;
    CompositeHook hook;
    int textureLimit = 0;
    std::uint64_t uploads = 0;
};

CompositorState& State() {
    static CompositorState state;
    return state;
}

// Keyed by window handle.
std::map<std::uint32_t, SurfaceTexture>& Textures() {
    return State().textures;
}

CompositeHook& Hook() {
    return State().hook;
}

int& TextureLimit() {
    return State().textureLimit;
}

std::uint64_t& Uploads() {
    return State().uploads;
}

SavedPicture& Saved() {
    return State().saved;
}

void DeleteTiles(SurfaceTexture& texture) {
    for (Tile& tile : texture.tiles) glDeleteTextures(1, &tile.name);
    texture.tiles.clear();
}

// AREA of the surface as red, green, blue, alpha rows, alpha 255 inside the
// shape (client pixel X, Y is window pixel X + frame left, Y + frame top).
std::vector<std::uint8_t> MaskedPixels(const Surface& layer, const RECT& frame, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t alpha = layer.shape ? 0 : 255;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from =
            layer.pixels.data() +
            (static_cast<std::size_t>(area.top + y) * layer.width + area.left) * 4;
        std::uint8_t* to = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = alpha;
        }
    }
    if (!layer.shape) return rgba;
    for (const RECT& r : RegionRects(layer.shape)) {
        const int top = std::max<int>(area.top, r.top - frame.top);
        const int bottom = std::min<int>(area.bottom, r.bottom - frame.top);
        const int left = std::max<int>(area.left, r.left - frame.left);
        const int right = std::min<int>(area.right, r.right - frame.left);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                rgba[(static_cast<std::size_t>(y - area.top) * width + (x - area.left)) * 4 + 3] =
                    255;
            }
        }
    }
    return rgba;
}

// Textures of surfaces that are gone (their window destroyed, a menu bar
// removed) are deleted once their context is current again (a texture name
// means something only in its own context).
void DeleteTexturesOfDeadSurfaces(HGLRC context) {
    for (auto it = Textures().begin(); it != Textures().end();) {
        const bool alive = FindSurface(HWND(it->first)) != nullptr;
        if (it->second.context == context && !alive) {
            DeleteTiles(it->second);
            it = Textures().erase(it);
        } else {
            ++it;
        }
    }
}

// Brings the textures of the surface's part VISIBLE up to date in the
// current context: uploads only after the surface changed or another part
// of it came into view.
SurfaceTexture& Upload(std::uint32_t key, const Surface& layer, const RECT& frame,
                       const RECT& visible, HGLRC context, int limit) {
    SurfaceTexture& texture = Textures()[key];
    if (!texture.tiles.empty() && texture.context != context) {
        // Made in another context: those names mean nothing here.
        texture = SurfaceTexture{};
    }
    if (texture.uploaded && texture.generation == layer.generation &&
        SameRect(texture.visible, visible)) {
        return texture;
    }
    DeleteTiles(texture);
    texture.context = context;
    for (LONG top = visible.top; top < visible.bottom; top += limit) {
        for (LONG left = visible.left; left < visible.right; left += limit) {
            Tile tile;
            tile.area = RECT{left, top, std::min<LONG>(left + limit, visible.right),
                             std::min<LONG>(top + limit, visible.bottom)};
            const std::vector<std::uint8_t> rgba = MaskedPixels(layer, frame, tile.area);
            glGenTextures(1, &tile.name);
            glBindTexture(GL_TEXTURE_2D, tile.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tile.area.right - tile.area.left,
                         tile.area.bottom - tile.area.top, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.data());
            texture.tiles.push_back(tile);
            ++Uploads();
        }
    }
    texture.generation = layer.generation;
    texture.visible = visible;
    texture.uploaded = true;
    return texture;
}

// Draws LAYER with its top-left pixel at X, Y of the viewport (WIDTH x
// HEIGHT), only the part that lies inside it.
void DrawSurface(std::uint32_t key, const Surface& layer, const RECT& frame, int x, int y,
                 int width, int height, HGLRC context, int limit) {
    const RECT visible{std::max(0, -x), std::max(0, -y), std::min(layer.width, width - x),
                       std::min(layer.height, height - y)};
    if (visible.left >= visible.right || visible.top >= visible.bottom) return;
    const SurfaceTexture& texture = Upload(key, layer, frame, visible, context, limit);
    for (const Tile& tile : texture.tiles) {
        const float x0 = static_cast<float>(x + tile.area.left);
        const float y0 = static_cast<float>(y + tile.area.top);
        const float x1 = static_cast<float>(x + tile.area.right);
        const float y1 = static_cast<float>(y + tile.area.bottom);
        glBindTexture(GL_TEXTURE_2D, tile.name);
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
}

struct Viewport {
    POINT origin;  // the native area's top-left corner on the screen
    int width = 0;
    int height = 0;
    int limit = 0;  // the largest texture side
};

// Draws WINDOW's own surface, then its shown children in creation order
// (later ones on top), each followed by its own children.
void DrawWindowSurfaces(const Window& window, const Viewport& view, HGLRC context) {
    const Surface* surface = FindSurface(window.handle);
    if (surface != nullptr && surface->painted) {
        // The surface keeps its size until the window paints again.
        const RECT at = SurfaceScreenRect(window);
        const RECT frame = window.parent ? FrameOf(window.style) : RECT{};
        DrawSurface(window.handle.value, *surface, frame, at.left - view.origin.x,
                    at.top - view.origin.y, view.width, view.height, context, view.limit);
    }
    for (HWND handle : window.children) {
        const Window* child = FindWindow(handle);
        if (child != nullptr && child->visible) DrawWindowSurfaces(*child, view, context);
    }
}

void CompositeLayers(HWND top, HGLRC context, const SavedPicture* background) {
    if (!Textures().empty()) DeleteTexturesOfDeadSurfaces(context);
    if (!AnySurface() && background == nullptr) return;
    const Window* w = FindWindow(top);
    if (w == nullptr || !IsShown(*w)) return;
    if (w->children.empty() && FindSurface(top) == nullptr && background == nullptr) return;
    const RECT native = NativeScreenRect(*w);
    Viewport view;
    view.origin = POINT{native.left, native.top};
    view.width = native.right - native.left;
    view.height = native.bottom - native.top;
    if (view.width <= 0 || view.height <= 0) return;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    view.limit = std::max(64, TextureLimit() > 0 ? TextureLimit() : static_cast<int>(largest));
    const int width = view.width;
    const int height = view.height;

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

    if (background != nullptr) {
        glBindTexture(GL_TEXTURE_2D, background->name);
        const auto w1 = static_cast<float>(background->width);
        const auto h1 = static_cast<float>(background->height);
        // The texture row at the top of the window.
        const float top = background->topDown ? 0.0f : 1.0f;
        glBegin(GL_QUADS);
        glTexCoord2f(0, top);
        glVertex2f(0, 0);
        glTexCoord2f(0, 1 - top);
        glVertex2f(0, h1);
        glTexCoord2f(1, 1 - top);
        glVertex2f(w1, h1);
        glTexCoord2f(1, top);
        glVertex2f(w1, 0);
        glEnd();
    }
    DrawWindowSurfaces(*w, view, context);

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

void DrawSurfaces(HWND top, HGLRC context) {
    if (context) CompositeLayers(top, context, nullptr);
    if (Hook()) Hook()(top);
}

namespace {

// Makes the saved texture for a picture of WIDTH x HEIGHT in CONTEXT (once
// per context and size) and binds it; false when the driver cannot hold it.
bool BindSavedTexture(HWND top, HGLRC context, int width, int height) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) return false;
    SavedPicture& saved = Saved();
    if (saved.name != 0 &&
        (saved.context != context || saved.width != width || saved.height != height)) {
        if (saved.context == context) glDeleteTextures(1, &saved.name);
        saved = SavedPicture{};
    }
    if (saved.name == 0) {
        glGenTextures(1, &saved.name);
        glBindTexture(GL_TEXTURE_2D, saved.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     nullptr);
    } else {
        glBindTexture(GL_TEXTURE_2D, saved.name);
    }
    saved.context = context;
    saved.width = width;
    saved.height = height;
    saved.top = top;
    return true;
}

}  // namespace

void KeepPicture(HWND top, HGLRC context, const std::vector<std::uint32_t>* presented) {
    const Window* w = FindWindow(top);
    if (w == nullptr) return;
    const RECT native = NativeScreenRect(*w);
    const int width = native.right - native.left;
    const int height = native.bottom - native.top;
    glPushAttrib(GL_PIXEL_MODE_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    if (BindSavedTexture(top, context, width, height)) {
        SavedPicture& saved = Saved();
        if (presented != nullptr && presented->size() == static_cast<std::size_t>(width) *
                                                             static_cast<std::size_t>(height)) {
            // What the display shows, top row first, 0xAARRGGBB: in memory
            // blue, green, red, alpha.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                            presented->data());
            saved.topDown = true;
        } else {
            // Nothing presented apart from the drawing buffer: what it holds.
            glReadBuffer(GL_BACK);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
            saved.topDown = false;
        }
    }
    glPopClientAttrib();
    glPopAttrib();
}

void ShowKeptPicture(HWND top, HGLRC context) {
    const SavedPicture& saved = Saved();
    const bool usable = saved.name != 0 && saved.context == context && saved.top == top;
    CompositeLayers(top, context, usable ? &saved : nullptr);
    if (Hook()) Hook()(top);
}

void DropKeptPicture(HGLRC context) {
    SavedPicture& saved = Saved();
    if (saved.name == 0) return;
    if (saved.context == context) glDeleteTextures(1, &saved.name);
    saved = SavedPicture{};
}

void ResetCompositor() {
    // The textures went with their contexts.
    State() = CompositorState{};
}

void ForgetContextTextures(HGLRC context) {
    std::erase_if(Textures(), [&](const auto& entry) { return entry.second.context == context; });
}

void SetTextureSizeLimit(int limit) {
    TextureLimit() = limit;
}

std::size_t CompositeTextureCount() {
    std::size_t count = 0;
    for (const auto& entry : Textures()) count += entry.second.tiles.size();
    return count;
}

std::uint64_t CompositeUploadCount() {
    return Uploads();
}

void SetCompositeHook(CompositeHook hook) {
    Hook() = std::move(hook);
}

}  // namespace ziru::platform::detail
