// Rendering contexts on SDL: formats chosen by trying the ladder on the
// window's own native window (or, for a window shown already, on probes and
// then remaking it), contexts in a handle table of
// their own so that a dead handle is refused, and the swap with its
// compositing step.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/gdi/dc.h"
#include "platform/gl/gl.h"
#include "platform/gl/internal.h"

namespace ziru::platform {

namespace {

struct Context {
    backend::NativeContext native = nullptr;
    HWND window;
};

struct Current {
    HDC dc;
    HGLRC context;
};

std::vector<backend::GlAttributes>& Formats() {
    static std::vector<backend::GlAttributes> formats;
    return formats;
}

detail::HandleTable<Context>& Contexts() {
    static detail::HandleTable<Context> table;
    return table;
}

Current& CurrentState() {
    static Current current;
    return current;
}

// The live window a window DC draws on.
detail::Window* WindowOf(HDC dc) {
    detail::DeviceContext* found = detail::FindDC(dc);
    if (found == nullptr || found->kind != detail::DcKind::Window) return nullptr;
    return detail::FindWindow(found->window);
}

const backend::GlAttributes* FormatAttributes(int format) {
    if (format < 1 || static_cast<std::size_t>(format) > Formats().size()) return nullptr;
    return &Formats()[static_cast<std::size_t>(format) - 1];
}

// A GL window about to lose its native window hands its current context to
// the hidden parking window first.
void InstallDestroyHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    detail::SetNativeDestroyHook([](detail::Window& w) {
        const backend::GlAttributes* format = FormatAttributes(w.pixelFormat);
        if (format != nullptr && Contexts().size() > 0)
            backend::Get().parkContexts(w.native, *format);
    });
    // A menu loop holds up the program's frame loop: the menus are
    // composited over the last picture and swapped here instead.
    detail::SetMenuLoopHook([](HWND top, detail::MenuLoopPhase phase) {
        const Current& current = CurrentState();
        detail::Window* w = WindowOf(current.dc);
        if (!current.context || w == nullptr || w->handle != top || w->native == nullptr) return;
        detail::KeepPictureDuringMenu(top, current.context, phase);
        if (phase == detail::MenuLoopPhase::Refresh) backend::Get().swapWindow(w->native);
    });
}

int AddFormat(const backend::GlAttributes& attributes) {
    auto& formats = Formats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] == attributes) return static_cast<int>(i) + 1;
    }
    formats.push_back(attributes);
    return static_cast<int>(formats.size());
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
    detail::Window* w = WindowOf(dc);
    if (pfd == nullptr || w == nullptr) return 0;
    const auto ladder = detail::FormatLadder(*pfd);
    // A top-level window not yet shown has no native window: it is made
    // here with the first format the driver accepts, so the window the
    // program draws in is made once, with its final visual, and no probe
    // window is needed. SetPixelFormat with that format keeps it.
    if (w->native == nullptr && !w->parent) {
        for (const backend::GlAttributes& rung : ladder) {
            if (detail::MakeNativeWindow(*w, &rung)) return AddFormat(rung);
        }
        return 0;
    }
    for (const backend::GlAttributes& rung : ladder) {
        if (backend::Get().probeGlAttributes(rung)) return AddFormat(rung);
    }
    return 0;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* /*pfd*/) {
    detail::Window* w = WindowOf(dc);
    const backend::GlAttributes* attributes = FormatAttributes(format);
    if (w == nullptr || attributes == nullptr || w->pixelFormat != 0) return FALSE;
    InstallDestroyHook();
    if (!detail::RecreateNativeForGl(*w, *attributes)) return FALSE;
    w->pixelFormat = format;
    // The native window is final now: a shown window may appear.
    detail::ShowDueNativeWindows();
    return TRUE;
}

int GetPixelFormat(HDC dc) {
    detail::Window* w = WindowOf(dc);
    return w != nullptr ? w->pixelFormat : 0;
}

int DescribePixelFormat(HDC /*dc*/, int format, UINT size, PIXELFORMATDESCRIPTOR* pfd) {
    const backend::GlAttributes* a = FormatAttributes(format);
    if (a == nullptr) return 0;
    if (pfd != nullptr && size >= sizeof(PIXELFORMATDESCRIPTOR)) {
        *pfd = PIXELFORMATDESCRIPTOR{};
        pfd->nSize = sizeof(PIXELFORMATDESCRIPTOR);
        pfd->nVersion = 1;
        pfd->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL |
                       (a->doubleBuffer ? PFD_DOUBLEBUFFER : 0) | (a->stereo ? PFD_STEREO : 0);
        pfd->iPixelType = PFD_TYPE_RGBA;
        pfd->cRedBits = static_cast<BYTE>(a->red);
        pfd->cGreenBits = static_cast<BYTE>(a->green);
        pfd->cBlueBits = static_cast<BYTE>(a->blue);
        pfd->cColorBits = static_cast<BYTE>(a->red + a->green + a->blue);
        pfd->cAlphaBits = static_cast<BYTE>(a->alpha);
        pfd->cAccumRedBits = static_cast<BYTE>(a->accumRed);
        pfd->cAccumGreenBits = static_cast<BYTE>(a->accumGreen);
        pfd->cAccumBlueBits = static_cast<BYTE>(a->accumBlue);
        pfd->cAccumAlphaBits = static_cast<BYTE>(a->accumAlpha);
        pfd->cAccumBits =
            static_cast<BYTE>(a->accumRed + a->accumGreen + a->accumBlue + a->accumAlpha);
        pfd->cDepthBits = static_cast<BYTE>(a->depth);
        pfd->cStencilBits = static_cast<BYTE>(a->stencil);
    }
    return static_cast<int>(Formats().size());
}

HGLRC wglCreateContext(HDC dc) {
    detail::Window* w = WindowOf(dc);
    if (w == nullptr || w->pixelFormat == 0 || w->native == nullptr) return HGLRC();
    const backend::NativeContext native = backend::Get().createGlContext(w->native);
    if (native == nullptr) return HGLRC();
    return HGLRC(Contexts().Add(Context{native, w->handle}));
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    Current& current = CurrentState();
    if (!context) {
        backend::Get().makeCurrent(nullptr, nullptr);
        current = Current{};
        return TRUE;
    }
    Context* found = Contexts().Find(context.value);
    detail::Window* w = WindowOf(dc);
    if (found == nullptr || w == nullptr || w->native == nullptr) return FALSE;
    if (!backend::Get().makeCurrent(w->native, found->native)) return FALSE;
    current = Current{dc, context};
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
    Context* found = Contexts().Find(context.value);
    if (found == nullptr) return FALSE;
    if (CurrentState().context == context) wglMakeCurrent(HDC(), HGLRC());
    backend::Get().deleteGlContext(found->native);
    Contexts().Remove(context.value);
    detail::ForgetContextTextures(context);
    if (Contexts().size() == 0) backend::Get().releaseParking();
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return CurrentState().context;
}

HDC wglGetCurrentDC() {
    return CurrentState().dc;
}

// ===== Frame dump ============================================================
// For tests of whole programs: ZIRU_FRAME_DUMP="N:FILE" writes the picture
// of the N-th buffer swap (counting from 1, children composited) to FILE as
// a binary PPM, the client area top row first. Unreadable values are ignored.

namespace {

void DumpFrame(HWND window) {
    static const char* setting = std::getenv("ZIRU_FRAME_DUMP");
    static long swaps = 0;
    if (setting == nullptr) return;
    char* colon = nullptr;
    const long frame = std::strtol(setting, &colon, 10);
    if (colon == nullptr || *colon != ':' || colon[1] == '\0' || ++swaps != frame) return;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    FILE* file = std::fopen(colon + 1, "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // GL reads rows bottom-up; the picture file stores them top-down.
    for (int y = height - 1; y >= 0; --y)
        std::fwrite(&rgb[static_cast<std::size_t>(y) * width * 3], 1,
                    static_cast<std::size_t>(width) * 3, file);
    std::fclose(file);
}

}  // namespace

BOOL SwapBuffers(HDC dc) {
    detail::Window* w = WindowOf(dc);
    if (w == nullptr || w->native == nullptr || w->pixelFormat == 0) return FALSE;
    detail::CompositeChildren(w->handle, CurrentState().context);
    DumpFrame(w->handle);
    return backend::Get().swapWindow(w->native) ? TRUE : FALSE;
}

}  // namespace ziru::platform
