// The flame demo's start-up written on bare SDL, for startup_bench: the
// same question (SDL's own box), the same window (800 x 600 framed, its
// 794 x 578 client area at 3, 19, or borderless over the screen), the same
// pixel format (the demo's request relaxed by the same ladder, each rung
// tried on the window itself) and the same scene, drawn until the window
// closes. Nothing of the platform layer is used for the window, the
// context or the question.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>

#include "platform/gl/internal.h"
#include "scene.h"
#include "window/window.h"

namespace {

using namespace ziru;

int Ask() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 6, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 7, "No"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 nullptr,
                                 "Video!",
                                 "Settare lo schermo intero?  ",
                                 2,
                                 buttons,
                                 nullptr};
    int pressed = -1;
    return SDL_ShowMessageBox(&box, &pressed) == 0 ? pressed : 0;
}

void Apply(const platform::backend::GlAttributes& gl) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (gl.defaults) return;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, gl.accumRed);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, gl.accumGreen);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, gl.accumBlue);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, gl.accumAlpha);
    SDL_GL_SetAttribute(SDL_GL_STEREO, gl.stereo ? 1 : 0);
}

// The demo's request: 32 bits of everything, stereo, double buffer.
platform::PIXELFORMATDESCRIPTOR DemoRequest() {
    platform::PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = 0x1067;
    pfd.cColorBits = pfd.cAlphaBits = pfd.cAccumBits = pfd.cDepthBits = 32;
    pfd.cStencilBits = pfd.cAuxBuffers = 32;
    return pfd;
}

}  // namespace

int main() {
    const bool fullscreen = Ask() != 7;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    int x = 3, y = 19, w = 794, h = 578;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (fullscreen) {
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
        flags |= SDL_WINDOW_BORDERLESS;
    }
    // GL stays loaded while rungs fail.
    SDL_GL_LoadLibrary(nullptr);
    SDL_Window* window = nullptr;
    for (const auto& rung : platform::detail::FormatLadder(DemoRequest())) {
        Apply(rung);
        window = SDL_CreateWindow("Esempio di fiamme con ZirUzodo", x, y, w, h, flags);
        if (window != nullptr) break;
    }
    if (window == nullptr) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return 1;
    window::WIDTH = fullscreen ? desktop.w : 800;
    window::HEIGHT = fullscreen ? desktop.h : 600;
    app::SceneSetup();
    for (bool running = true; running;) {
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_Event e;
        if (SDL_PollEvent(&e) && (e.type == SDL_QUIT || e.type == SDL_KEYDOWN)) running = false;
        app::OPENGL_DRAW();
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
