// A small program in the classic style of the original platform, for the
// display-mode and frame tests on an X display:
//   modes_program fullscreen  sets 640 x 480 (emulated), covers it with a
//                             caption-less GL window and draws its left half
//                             red, its right half blue
//   modes_program framed      a WS_OVERLAPPEDWINDOW GL window made from the
//                             rectangle AdjustWindowRectEx gave for 640 x 480
// Both print "ready" once their picture is on screen, "click X Y" for each
// left button press (client coordinates), "key VK", "up VK" and "char C"
// (hexadecimal) for each key pressed, released and typed (TranslateMessage),
// and end on Escape, printing what
// they saw ("mode W H", "client W H", "screen W H") and returning WM_QUIT's
// wParam. Exit code 2 when a call fails.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "platform/win.h"

namespace {

using namespace ziru::platform;

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            std::printf("click %d %d\n", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            std::fflush(stdout);
            return 0;
        case WM_KEYDOWN:
            std::printf("key %02x\n", static_cast<unsigned>(wParam));
            std::fflush(stdout);
            if (wParam == VK_ESCAPE) PostQuitMessage(0);
            return 0;
        case WM_KEYUP:
            std::printf("up %02x\n", static_cast<unsigned>(wParam));
            std::fflush(stdout);
            return 0;
        case WM_CHAR:
            std::printf("char %02x\n", static_cast<unsigned>(wParam));
            std::fflush(stdout);
            return 0;
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

int Fail(const char* what) {
    std::printf("failed: %s\n", what);
    return 2;
}

void Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width / 2, height);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width / 2, 0, width - width / 2, height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

int main(int argc, char** argv) {
    const bool fullscreen = argc > 1 && std::strcmp(argv[1], "fullscreen") == 0;
    WNDCLASSA wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = "ModesProgram";
    if (!RegisterClassA(&wc)) return Fail("RegisterClassA");

    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    RECT rect{0, 0, 640, 480};
    if (fullscreen) {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = 640;
        mode.dmPelsHeight = 480;
        mode.dmBitsPerPel = 32;
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            return Fail("ChangeDisplaySettingsA");
        }
        std::printf("mode %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        style = WS_POPUP;
        exStyle = WS_EX_APPWINDOW;
    } else {
        rect = RECT{100, 100, 740, 580};
    }
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    const HWND window = CreateWindowExA(exStyle, "ModesProgram", "Modes program",
                                        style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left,
                                        rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                        HWND(), HMENU(), wc.hInstance, nullptr);
    if (!window) return Fail("CreateWindowExA");
    const HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd)) return Fail("SetPixelFormat");
    const HGLRC rc = wglCreateContext(dc);
    if (!rc || !wglMakeCurrent(dc, rc)) return Fail("wglMakeCurrent");
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);

    MSG msg{};
    int frames = 0;
    for (;;) {
        if (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        RECT client;
        GetClientRect(window, &client);
        Draw(client.right, client.bottom);
        SwapBuffers(dc);
        if (++frames == 10) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        Sleep(10);
    }
    RECT client;
    GetClientRect(window, &client);
    std::printf("client %ld %ld\n", static_cast<long>(client.right),
                static_cast<long>(client.bottom));
    wglMakeCurrent(HDC(), HGLRC());
    wglDeleteContext(rc);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    if (fullscreen) ChangeDisplaySettingsA(nullptr, 0);
    std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return static_cast<int>(msg.wParam);
}
