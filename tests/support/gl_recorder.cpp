// The GL call recorder: one definition per entry point the library uses,
// each noting the call and forwarding it to the next definition in the
// lookup order (libGL's) found with dlsym(RTLD_NEXT).
//
// Built with ZIRU_GL_RECORDER_PRELOAD as a module for LD_PRELOAD, it
// records a whole program: ZIRU_GL_LOG names the file that receives one
// call per line, and ZIRU_GL_LOG_CALLS, when set, lists the names to note
// (separated by commas); the file is complete when the program exits.
#include "support/gl_recorder.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace ziru::test {

namespace {

bool recording = false;
// Depth of GLU calls under way: what they call is theirs, not the caller's.
int inside_glu = 0;

#ifdef ZIRU_GL_RECORDER_PRELOAD
std::FILE* log_file = nullptr;

// The names to note, between commas; empty: every call. Made on first use:
// the constructor below runs before the module's own static objects are.
std::string& Wanted() {
    static std::string wanted;
    return wanted;
}

void Sink(const char* name, const std::string& call) {
    const std::string& wanted = Wanted();
    if (!wanted.empty() && wanted.find("," + std::string(name) + ",") == std::string::npos) return;
    std::fputs(call.c_str(), log_file);
    std::fputc('\n', log_file);
}

__attribute__((constructor)) void StartFromEnvironment() {
    const char* path = std::getenv("ZIRU_GL_LOG");
    if (path == nullptr) return;
    log_file = std::fopen(path, "w");
    if (log_file == nullptr) return;
    const char* names = std::getenv("ZIRU_GL_LOG_CALLS");
    if (names != nullptr && names[0] != '\0') Wanted() = "," + std::string(names) + ",";
    recording = true;
}

__attribute__((destructor)) void FinishLog() {
    recording = false;
    if (log_file != nullptr) std::fclose(log_file);
    log_file = nullptr;
}
#else
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

void Sink(const char*, const std::string& call) {
    Log().push_back(call);
}
#endif

template <typename... Args>
void Note(const char* name, const Args&... args) {
    if (!recording || inside_glu > 0) return;
    Sink(name, GlCall(name, args...));
}

void* Next(const char* name) {
    void* real = dlsym(RTLD_NEXT, name);
    // A program whose every GLU call the recorder takes may have been linked
    // without libGLU: load it then.
    if (real == nullptr) {
        if (void* glu = dlopen("libGLU.so.1", RTLD_LAZY | RTLD_LOCAL)) real = dlsym(glu, name);
    }
    if (real == nullptr) {
        std::fprintf(stderr, "GL call recorder: no %s after the recorder\n", name);
        std::abort();
    }
    return real;
}

std::vector<float> Floats(const GLfloat* values, int count) {
    return values == nullptr ? std::vector<float>() : std::vector<float>(values, values + count);
}

// How many floats glLightfv reads for PNAME.
int LightValues(GLenum pname) {
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION:
            return 4;
        case GL_SPOT_DIRECTION:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

std::string FormatGlArg(const std::vector<float>& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += FormatGlArg(values[i]);
    }
    return text + "}";
}

#ifndef ZIRU_GL_RECORDER_PRELOAD
GlCallLog::GlCallLog() {
    Log().clear();
    recording = true;
}
GlCallLog::~GlCallLog() {
    recording = false;
    Log().clear();
}
const std::vector<std::string>& GlCallLog::calls() const {
    return Log();
}
void GlCallLog::Clear() {
    Log().clear();
}
void GlCallLog::Pause() {
    recording = false;
}
void GlCallLog::Resume() {
    recording = true;
}
#endif

}  // namespace ziru::test

using ziru::test::Floats;
using ziru::test::Note;

// The next definition of NAME, looked up once.
#define ZIRU_NEXT(name)                                                                        \
    ([] {                                                                                      \
        static const auto next = reinterpret_cast<decltype(&::name)>(ziru::test::Next(#name)); \
        return next;                                                                           \
    }())

// An entry point that notes its arguments as they are and forwards them.
#define ZIRU_WRAP(ret, name, params, args) \
    ret APIENTRY name params {             \
        Note(#name, ZIRU_UNPAREN args);    \
        return ZIRU_NEXT(name) args;       \
    }
#define ZIRU_UNPAREN(...) __VA_ARGS__
// The same for an entry point without parameters.
#define ZIRU_WRAP0(ret, name)     \
    ret APIENTRY name() {         \
        Note(#name);              \
        return ZIRU_NEXT(name)(); \
    }

// ===== State ===============================================================

ZIRU_WRAP(void, glEnable, (GLenum cap), (cap))
ZIRU_WRAP(void, glDisable, (GLenum cap), (cap))
ZIRU_WRAP(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
ZIRU_WRAP(void, glDepthMask, (GLboolean flag), (flag))
ZIRU_WRAP(void, glDepthFunc, (GLenum func), (func))
ZIRU_WRAP(void, glCullFace, (GLenum mode), (mode))
ZIRU_WRAP(void, glFrontFace, (GLenum mode), (mode))
ZIRU_WRAP(void, glShadeModel, (GLenum mode), (mode))
ZIRU_WRAP(void, glHint, (GLenum target, GLenum mode), (target, mode))
ZIRU_WRAP(void, glLightModeli, (GLenum pname, GLint param), (pname, param))
ZIRU_WRAP(void, glPointSize, (GLfloat size), (size))
ZIRU_WRAP(void, glClear, (GLbitfield mask), (mask))
ZIRU_WRAP(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
          (red, green, blue, alpha))
ZIRU_WRAP(void, glClearDepth, (GLclampd depth), (depth))
ZIRU_WRAP(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height),
          (x, y, width, height))
ZIRU_WRAP(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
          (red, green, blue, alpha))
ZIRU_WRAP(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZIRU_WRAP(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))

void APIENTRY glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    Note("glLightfv", light, pname, Floats(params, ziru::test::LightValues(pname)));
    ZIRU_NEXT(glLightfv)(light, pname, params);
}

void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
    Note("glGetFloatv", pname);
    ZIRU_NEXT(glGetFloatv)(pname, params);
}

void APIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    Note("glGetIntegerv", pname);
    ZIRU_NEXT(glGetIntegerv)(pname, params);
}

// ===== Matrices ============================================================

ZIRU_WRAP(void, glMatrixMode, (GLenum mode), (mode))
ZIRU_WRAP0(void, glLoadIdentity)
ZIRU_WRAP0(void, glPushMatrix)
ZIRU_WRAP0(void, glPopMatrix)
ZIRU_WRAP(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ZIRU_WRAP(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
ZIRU_WRAP(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ZIRU_WRAP(void, glOrtho,
          (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val,
           GLdouble far_val),
          (left, right, bottom, top, near_val, far_val))

void APIENTRY glLoadMatrixf(const GLfloat* m) {
    Note("glLoadMatrixf", Floats(m, 16));
    ZIRU_NEXT(glLoadMatrixf)(m);
}

// ===== Primitives ==========================================================

ZIRU_WRAP(void, glBegin, (GLenum mode), (mode))
ZIRU_WRAP0(void, glEnd)
ZIRU_WRAP(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))
ZIRU_WRAP(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ZIRU_WRAP(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
ZIRU_WRAP(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz))

// ===== Textures and lists ==================================================

ZIRU_WRAP(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
ZIRU_WRAP(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZIRU_WRAP(GLuint, glGenLists, (GLsizei range), (range))
ZIRU_WRAP(void, glNewList, (GLuint list, GLenum mode), (list, mode))
ZIRU_WRAP0(void, glEndList)

void APIENTRY glGenTextures(GLsizei n, GLuint* textures) {
    Note("glGenTextures", n);
    ZIRU_NEXT(glGenTextures)(n, textures);
}

void APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    Note("glDeleteTextures", n);
    ZIRU_NEXT(glDeleteTextures)(n, textures);
}

void APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                           GLsizei height, GLint border, GLenum format, GLenum type,
                           const GLvoid* pixels) {
    Note("glTexImage2D", target, level, internalFormat, width, height, border, format, type);
    ZIRU_NEXT(glTexImage2D)
    (target, level, internalFormat, width, height, border, format, type, pixels);
}

void APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                              GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    Note("glTexSubImage2D", target, level, x, y, width, height, format, type);
    ZIRU_NEXT(glTexSubImage2D)(target, level, x, y, width, height, format, type, pixels);
}

ZIRU_WRAP(void, glCopyTexImage2D,
          (GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width,
           GLsizei height, GLint border),
          (target, level, internalFormat, x, y, width, height, border))
ZIRU_WRAP(void, glCopyTexSubImage2D,
          (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
           GLsizei width, GLsizei height),
          (target, level, xoffset, yoffset, x, y, width, height))

// ===== Pictures and the pipeline ===========================================
// What the platform's compositor, presenter and frame dump call: a program
// frame that shows none of these but its own has no platform work in it.

ZIRU_WRAP(void, glReadBuffer, (GLenum mode), (mode))
ZIRU_WRAP(void, glPushAttrib, (GLbitfield mask), (mask))
ZIRU_WRAP0(void, glPopAttrib)
ZIRU_WRAP(void, glPushClientAttrib, (GLbitfield mask), (mask))
ZIRU_WRAP0(void, glPopClientAttrib)
ZIRU_WRAP0(void, glFlush)
ZIRU_WRAP0(void, glFinish)

void APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                           GLenum type, GLvoid* pixels) {
    Note("glReadPixels", x, y, width, height, format, type);
    ZIRU_NEXT(glReadPixels)(x, y, width, height, format, type, pixels);
}

// ===== GLU =================================================================

void APIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Note("gluPerspective", fovy, aspect, zNear, zFar);
    ++ziru::test::inside_glu;
    ZIRU_NEXT(gluPerspective)(fovy, aspect, zNear, zFar);
    --ziru::test::inside_glu;
}

GLint APIENTRY gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                                 GLenum format, GLenum type, const void* data) {
    Note("gluBuild2DMipmaps", target, internalFormat, width, height, format, type);
    ++ziru::test::inside_glu;
    const GLint result =
        ZIRU_NEXT(gluBuild2DMipmaps)(target, internalFormat, width, height, format, type, data);
    --ziru::test::inside_glu;
    return result;
}
