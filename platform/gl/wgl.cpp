// Rendering contexts on SDL: formats chosen by trying the ladder on the
// window's own native window (or, for a window shown already, on probes and
// then remaking it), contexts in a handle table of
// their own so that a dead handle is refused, and the swap with its
// compositing step.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/core/core.h"
#include "platform/core/presenter.h"
#include "platform/core/window_records.h"
#include "platform/gdi/dc.h"
#include "platform/gl/gl.h"
#include "platform/gl/internal.h"
#include "platform/gl/testing.h"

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

// The pixel formats chosen so far (format N is entry N - 1), the live
// contexts, which one is current on which DC, and the native window each
// top-level window last presented a picture on (by window handle).
struct WglState {
    std::vector<backend::GlAttributes> formats;
    detail::HandleTable<Context> contexts;
    Current current;
    std::map<std::uint32_t, backend::NativeWindow*> presented;
};

WglState& State() {
    static WglState state;
    return state;
}

std::vector<backend::GlAttributes>& Formats() {
    return State().formats;
}

detail::HandleTable<Context>& Contexts() {
    return State().contexts;
}

Current& CurrentState() {
    return State().current;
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

namespace detail {

void ParkContextsOf(HWND window, backend::NativeWindow* native) {
    State().presented.erase(window.value);
    const Window* w = FindWindow(window);
    const backend::GlAttributes* format = w != nullptr ? FormatAttributes(w->pixelFormat) : nullptr;
    if (format != nullptr && Contexts().size() > 0) backend::Get().parkContexts(native, *format);
}

HGLRC ContextShowing(HWND top) {
    const Current& current = CurrentState();
    const Window* w = WindowOf(current.dc);
    if (!current.context || w == nullptr || w->handle != top || w->native == nullptr)
        return HGLRC();
    return current.context;
}

bool ReadPresented(HWND top, std::vector<std::uint32_t>* pixels) {
    const Window* w = FindWindow(top);
    auto found = State().presented.find(top.value);
    if (w == nullptr || found == State().presented.end() || found->second != w->native) {
        return false;
    }
    const RECT native = NativeScreenRect(*w);
    return backend::Get().readPresented(w->native, native.right - native.left,
                                        native.bottom - native.top, pixels);
}

bool ReadPicture(HWND top, int width, int height, std::vector<std::uint8_t>* rgb) {
    if (!ContextShowing(top)) return false;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    // GL reads rows bottom-up; the picture goes top row first.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    rgb->resize(rows.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(&rows[static_cast<std::size_t>(height - 1 - y) * stride], stride,
                    &(*rgb)[static_cast<std::size_t>(y) * stride]);
    }
    return true;
}

bool PresentAgain(HWND top) {
    const Window* w = FindWindow(top);
    return w != nullptr && w->native != nullptr && backend::Get().swapWindow(w->native);
}

}  // namespace detail

void detail::ResetGlForTest() {
    wglMakeCurrent(HDC(), HGLRC());
    std::vector<HGLRC> live;
    Contexts().ForEach([&](std::uint32_t handle, Context&) { live.push_back(HGLRC(handle)); });
    for (HGLRC context : live) wglDeleteContext(context);
    backend::Get().releaseParking();
    ResetCompositor();
    State() = WglState{};
}

HGLRC wglGetCurrentContext() {
    return CurrentState().context;
}

HDC wglGetCurrentDC() {
    return CurrentState().dc;
}

BOOL SwapBuffers(HDC dc) {
    detail::Window* w = WindowOf(dc);
    if (w == nullptr || w->native == nullptr || w->pixelFormat == 0) return FALSE;
    detail::DrawSurfaces(w->handle, CurrentState().context);
    presenter::FrameEnded(w->handle);
    State().presented[w->handle.value] = w->native;
    return backend::Get().swapWindow(w->native) ? TRUE : FALSE;
}

}  // namespace ziru::platform
