// The cost of a display mode emulated at the swap: the same 640 x 480
// program picture presented as it is (a window of that size) and scaled
// over the whole desktop (the mode set, the window covering it), in
// milliseconds a frame, each frame finished (glFinish) before the next.
// Run on the driver at hand: SDL_VIDEODRIVER=offscreen (1024 x 768) or an
// X display (its desktop's size).
//   modes_bench [FRAMES]
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/win.h"

namespace {

using namespace ziru::platform;

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Milliseconds a frame of FRAMES frames drawn and swapped in a 640 x 480
// caption-less window at (0, 0); -1 when the window or its context fails.
double TimeFrames(int frames) {
    const HWND window = CreateWindowExA(0, "ModesBench", "modes", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                        480, HWND(), HMENU(), HINSTANCE(), nullptr);
    const HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 32;
    if (!window || !SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd)) return -1;
    const HGLRC rc = wglCreateContext(dc);
    if (!rc || !wglMakeCurrent(dc, rc)) return -1;
    MSG msg;
    const auto frame = [&](int i) {
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        glClearColor(static_cast<float>(i % 2), 0.5f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
        glFinish();
    };
    for (int i = 0; i < 20; ++i) frame(i);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame(i);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    wglMakeCurrent(HDC(), HGLRC());
    wglDeleteContext(rc);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (frames <= 0) return 2;
    WNDCLASSA wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ModesBench";
    if (!RegisterClassA(&wc)) return 1;
    const double plain = TimeFrames(frames);
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return 1;
    int width = 0;
    int height = 0;
    {
        DEVMODEA desktop{};
        EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &desktop);
        width = static_cast<int>(desktop.dmPelsWidth);
        height = static_cast<int>(desktop.dmPelsHeight);
    }
    const double scaled = TimeFrames(frames);
    ChangeDisplaySettingsA(nullptr, 0);
    if (plain < 0 || scaled < 0) return 1;
    std::printf("640 x 480 as it is:                 %.3f ms a frame\n", plain);
    std::printf("640 x 480 scaled over %d x %d: %.3f ms a frame (+%.3f ms)\n", width, height,
                scaled, scaled - plain);
    return 0;
}
