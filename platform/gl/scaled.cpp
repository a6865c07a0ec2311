// The picture of a window shown scaled (a display mode the program set,
// emulated on a larger desktop): the program draws into the lower-left
// corner of its desktop-sized drawable, as large as its own screen; at the
// swap that corner is copied aside into a framebuffer object of its size
// and drawn back scaled over the whole drawable, black around it. Framebuffer
// blits touch little state (the bindings, the read and draw buffers, the
// scissor test, the clear colour and colour mask), and all of it is put
// back, so the program's next frame starts from the state it left.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/base/rect.h"
#include "platform/core/window_records.h"
#include "platform/gl/internal.h"

namespace ziru::platform::detail {

namespace {

// The framebuffer object the picture is copied into, per context and size:
// made once and used frame after frame.
struct Copy {
    HGLRC context;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    int width = 0;
    int height = 0;
};

Copy& State() {
    static Copy copy;
    return copy;
}

void DeleteCopy(Copy& copy) {
    glDeleteFramebuffers(1, &copy.framebuffer);
    glDeleteRenderbuffers(1, &copy.colour);
    copy = Copy{};
}

// The copy for a picture of WIDTH x HEIGHT in CONTEXT, made when needed;
// false when the driver cannot make it.
bool PrepareCopy(HGLRC context, int width, int height) {
    Copy& copy = State();
    if (copy.framebuffer != 0 && copy.context == context && copy.width == width &&
        copy.height == height) {
        return true;
    }
    // Another context's names mean nothing here; its own are deleted.
    if (copy.framebuffer != 0 && copy.context == context) DeleteCopy(copy);
    copy = Copy{};
    glGenFramebuffers(1, &copy.framebuffer);
    glGenRenderbuffers(1, &copy.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, copy.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              copy.colour);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    copy.context = context;
    copy.width = width;
    copy.height = height;
    if (!complete) DeleteCopy(copy);
    return complete;
}

// The framebuffer and renderbuffer bindings the program left.
struct Bindings {
    GLint read = 0;
    GLint draw = 0;
    GLint renderbuffer = 0;
};

Bindings SaveBindings() {
    Bindings b;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &b.read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &b.draw);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &b.renderbuffer);
    return b;
}

void RestoreBindings(const Bindings& b) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(b.read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(b.draw));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(b.renderbuffer));
}

// The buffer of the window's drawable the program draws into (its back
// buffer, or the front one of a single-buffered format), read from too.
GLenum DrawnBuffer() {
    GLint buffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    if (buffer == GL_FRONT || buffer == GL_BACK || buffer == GL_FRONT_LEFT ||
        buffer == GL_BACK_LEFT) {
        return static_cast<GLenum>(buffer);
    }
    return GL_BACK;
}

}  // namespace

void ShowScaled(HWND top, HGLRC context) {
    const Window* w = FindWindow(top);
    RECT picture;
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (!context || w == nullptr || !ShownScaled(*w, &picture) ||
        !DesktopSize(&desktopWidth, &desktopHeight)) {
        return;
    }
    const RECT native = NativeScreenRect(*w);
    const int width = Width(native);
    const int height = Height(native);
    if (width <= 0 || height <= 0 || Width(picture) <= 0 || Height(picture) <= 0) return;

    const Bindings program = SaveBindings();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT);
    const GLenum drawn = DrawnBuffer();
    if (PrepareCopy(context, width, height)) {
        const Copy& copy = State();
        glDisable(GL_SCISSOR_TEST);
        // The program's picture aside, at its own size.
        glReadBuffer(drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Black bars, then the picture over the whole desktop (GL counts
        // rows from the bottom).
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(drawn);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer);
        glBlitFramebuffer(0, 0, width, height, picture.left, desktopHeight - picture.bottom,
                          picture.right, desktopHeight - picture.top, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Popped where pushed: the read and draw buffers are the default
    // framebuffer's.
    glPopAttrib();
    RestoreBindings(program);
}

void ForgetScaledCopy(HGLRC context) {
    if (State().context == context) State() = Copy{};
}

}  // namespace ziru::platform::detail
