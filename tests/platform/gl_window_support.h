// Helper of the platform's GL tests: a window's DC given the usual pixel
// format (double-buffered, 32-bit colour) and a context made current on it,
// as a program of the window layer does.
#pragma once

#include "platform/win.h"

namespace ziru::test {

// Sets the usual pixel format on DC and makes a new context current on it;
// the context (0 when none could be made).
inline platform::HGLRC MakeGlCurrent(platform::HDC dc) {
    using namespace platform;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 32;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    const HGLRC rc = wglCreateContext(dc);
    wglMakeCurrent(dc, rc);
    return rc;
}

}  // namespace ziru::test
