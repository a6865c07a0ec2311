// A spinning pyramid with a title in a bitmap font and a word in an
// outline font: a program in the classic Win32 OpenGL style, built
// unchanged on the ziru platform. It asks whether to start full screen,
// F1 switches between full screen and a window, Escape ends it. The exit
// code is WM_QUIT's wParam: the number on the command line, else 0.

// windows.h first, as on the original platform, where GL's headers need it.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <math.h>

// Device context of the GL window; with CS_OWNDC it stays valid between frames, so DrawGLScene's
// caller can swap buffers on it every frame.
HDC hDC = NULL;
HGLRC hRC = NULL;
HWND hWnd = NULL;
HINSTANCE hInstance;

// Up/down state per virtual-key code, set by WndProc on WM_KEYDOWN and WM_KEYUP and polled by the
// main loop between messages.
bool keys[256];
bool active = TRUE;
// Read by KillGLWindow to decide whether to restore the desktop display mode and show the cursor
// again.
bool fullscreen = TRUE;

GLuint bitmapBase;
GLuint outlineBase;
GLYPHMETRICSFLOAT glyphs[96];
GLfloat angle = 0.0f;
// Used both when the window is closed and when Escape is pressed, so each exit path returns the
// same code.
int exitCode = 0;

LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

GLvoid ReSizeGLScene(GLsizei width, GLsizei height) {
    // A minimized window can report a height of 0; forcing 1 keeps the aspect division finite (640
    // x 480 gives 1.333).
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0f, (GLfloat)width / (GLfloat)height, 0.1f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// One list per character from ' ' to '~' in each font: a bitmap font for
// the title, an extruded outline font for the word in space.
GLvoid BuildFonts(GLvoid) {
    HFONT font;
    HFONT oldfont;

    // Reserves 96 consecutive lists, one for each code from 32 to 127.
    bitmapBase = glGenLists(96);
    // The negative height asks GDI for a character height of 24 rather than a cell height.
    font = CreateFont(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH,
                      "Courier New");
    // The previous font is kept so it can be selected again before the new font is deleted; a GDI
    // object should not be deleted while selected.
    oldfont = (HFONT)SelectObject(hDC, font);
    wglUseFontBitmaps(hDC, 32, 96, bitmapBase);
    SelectObject(hDC, oldfont);
    DeleteObject(font);

    outlineBase = glGenLists(96);
    font =
        CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Arial");
    SelectObject(hDC, font);
    // Deviation 0 and extrusion depth 0.2; the per-glyph metrics, including the advances
    // PrintOutline sums, land in glyphs indexed by code minus 32.
    wglUseFontOutlines(hDC, 32, 96, outlineBase, 0.0f, 0.2f, WGL_FONT_POLYGONS, glyphs);
    SelectObject(hDC, oldfont);
    DeleteObject(font);
}

GLvoid KillFonts(GLvoid) {
    // Needs the GL context still current, which is why WinMain calls this before KillGLWindow.
    glDeleteLists(bitmapBase, 96);
    glDeleteLists(outlineBase, 96);
}

GLvoid PrintBitmap(const char* text) {
    // Saving the list bit lets glPopAttrib undo the glListBase change, so later list calls see the
    // old base.
    glPushAttrib(GL_LIST_BIT);
    // Each byte of text is added to this base: 'A' (65) selects bitmapBase - 32 + 65 = bitmapBase
    // + 33, the list built for glyph 65.
    glListBase(bitmapBase - 32);
    glCallLists((GLsizei)strlen(text), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

// The word centred on the origin: its width is the sum of the advances.
GLvoid PrintOutline(const char* text) {
    float length = 0;
    // Every character must lie between ' ' and '~', since glyphs holds only 96 entries indexed by
    // code minus 32.
    for (unsigned int i = 0; i < strlen(text); i++) length += glyphs[text[i] - 32].gmfCellIncX;
    // This is applied after DrawGLScene's rotation and scale, so the shift is in scaled glyph
    // units; advances summing to 3.0 move the word 1.5 left.
    glTranslatef(-length / 2, 0.0f, 0.0f);
    glPushAttrib(GL_LIST_BIT);
    glListBase(outlineBase - 32);
    glCallLists((GLsizei)strlen(text), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

int InitGL(GLvoid) {
    // Flat shading colours each triangle from a single vertex; every pyramid face sets one colour
    // for all three of its vertices.
    glShadeModel(GL_FLAT);
    glClearColor(0.0f, 0.25f, 0.5f, 1.0f);
    glClearDepth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Font lists can only be built here, once a context is current on hDC.
    BuildFonts();
    return TRUE;
}

int DrawGLScene(GLvoid) {
    // The depth buffer is cleared each frame because the LEQUAL depth test compares against the
    // previous frame's values otherwise.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();

    // The pyramid on the left: four faces of flat colours.
    glTranslatef(-1.5f, -0.3f, -6.0f);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glEnd();

    // The outline word on the right, swaying so that it stays readable.
    glLoadIdentity();
    glTranslatef(1.4f, -0.3f, -6.0f);
    // The angle grows by 1 per frame, so the sway is plus or minus 35 degrees with a period of 2π
    // / 0.03, about 209 frames.
    glRotatef(35.0f * (float)sin(angle * 0.03f), 0.0f, 1.0f, 0.0f);
    glScalef(0.8f, 0.8f, 0.8f);
    glColor3f(1.0f, 0.8f, 0.0f);
    PrintOutline("Win32");

    // The title in the bitmap font, in front of everything.
    glLoadIdentity();
    // At z = -1 with a 45 degree field of view, the visible half-height is tan(22.5°) ≈ 0.414 and
    // at 4:3 the half-width is about 0.55, so the raster position below sits in the upper left of
    // the view.
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRasterPos2f(-0.38f, 0.3f);
    PrintBitmap("Spinning on ziru");

    // The angle is never wrapped; it keeps growing by one degree per drawn frame.
    angle += 1.0f;
    return TRUE;
}

GLvoid KillGLWindow(GLvoid) {
    if (fullscreen) {
        // Passing NULL restores the registry display mode, undoing CreateGLWindow's full-screen
        // switch; ShowCursor(TRUE) balances its ShowCursor(FALSE).
        ChangeDisplaySettings(NULL, 0);
        ShowCursor(TRUE);
    }
    if (hRC) {
        // Teardown runs in reverse order of creation: the context is released, then the DC, then
        // the window, then the class.
        if (!wglMakeCurrent(NULL, NULL)) {
            MessageBox(NULL, "Release Of DC And RC Failed.", "SHUTDOWN ERROR",
                       MB_OK | MB_ICONINFORMATION);
        }
        if (!wglDeleteContext(hRC)) {
            MessageBox(NULL, "Release Rendering Context Failed.", "SHUTDOWN ERROR",
                       MB_OK | MB_ICONINFORMATION);
        }
        hRC = NULL;
    }
    if (hDC && !ReleaseDC(hWnd, hDC)) {
        MessageBox(NULL, "Release Device Context Failed.", "SHUTDOWN ERROR",
                   MB_OK | MB_ICONINFORMATION);
        hDC = NULL;
    }
    if (hWnd && !DestroyWindow(hWnd)) {
        MessageBox(NULL, "Could Not Release hWnd.", "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
        hWnd = NULL;
    }
    // Unregistering matters for the F1 toggle, because CreateGLWindow registers "OpenGL" again and
    // RegisterClass fails while the class still exists.
    if (!UnregisterClass("OpenGL", hInstance)) {
        MessageBox(NULL, "Could Not Unregister Class.", "SHUTDOWN ERROR",
                   MB_OK | MB_ICONINFORMATION);
        hInstance = NULL;
    }
}

BOOL CreateGLWindow(const char* title, int width, int height, int bits, bool fullscreenflag) {
    GLuint PixelFormat;
    WNDCLASS wc;
    DWORD dwExStyle;
    DWORD dwStyle;
    RECT WindowRect;
    WindowRect.left = (long)0;
    WindowRect.right = (long)width;
    WindowRect.top = (long)0;
    WindowRect.bottom = (long)height;

    fullscreen = fullscreenflag;

    hInstance = GetModuleHandle(NULL);
    // CS_OWNDC gives the window a private DC, so the pixel format set on hDC persists for the
    // window's life.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = (WNDPROC)WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_WINLOGO);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    // With no background brush, Windows erases nothing and GL alone paints the client area.
    wc.hbrBackground = NULL;
    wc.lpszMenuName = NULL;
    wc.lpszClassName = "OpenGL";

    if (!RegisterClass(&wc)) {
        MessageBox(NULL, "Failed To Register The Window Class.", "ERROR",
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    if (fullscreen) {
        DEVMODE dmScreenSettings;
        // The structure is zeroed so that only the three fields named in dmFields carry values.
        memset(&dmScreenSettings, 0, sizeof(dmScreenSettings));
        dmScreenSettings.dmSize = sizeof(dmScreenSettings);
        dmScreenSettings.dmPelsWidth = width;
        dmScreenSettings.dmPelsHeight = height;
        dmScreenSettings.dmBitsPerPel = bits;
        dmScreenSettings.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;

        if (ChangeDisplaySettings(&dmScreenSettings, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            if (MessageBox(NULL,
                           "The Requested Fullscreen Mode Is Not Supported By\n"
                           "Your Video Card. Use Windowed Mode Instead?",
                           "Spin", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
                fullscreen = FALSE;
            } else {
                MessageBox(NULL, "Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
                return FALSE;
            }
        }
    }

    if (fullscreen) {
        dwExStyle = WS_EX_APPWINDOW;
        dwStyle = WS_POPUP;
        ShowCursor(FALSE);
    } else {
        dwExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        dwStyle = WS_OVERLAPPEDWINDOW;
    }

    // The rectangle is grown so the client area, not the outer frame, is width x height; with
    // WS_POPUP full screen there is no frame to add.
    AdjustWindowRectEx(&WindowRect, dwStyle, FALSE, dwExStyle);

    if (!(hWnd = CreateWindowEx(dwExStyle, "OpenGL", title,
                                dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                WindowRect.right - WindowRect.left,
                                WindowRect.bottom - WindowRect.top, NULL, NULL, hInstance, NULL))) {
        KillGLWindow();
        MessageBox(NULL, "Window Creation Error.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // Being static, this initializer runs once, so bits is taken from the first call; later calls
    // reuse it. The lone 16 after the thirteen zeros is the depth-buffer size.
    static PIXELFORMATDESCRIPTOR pfd = {sizeof(PIXELFORMATDESCRIPTOR),
                                        1,
                                        PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                                        PFD_TYPE_RGBA,
                                        (BYTE)bits,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        16,
                                        0,
                                        0,
                                        PFD_MAIN_PLANE,
                                        0,
                                        0,
                                        0,
                                        0};

    if (!(hDC = GetDC(hWnd))) {
        KillGLWindow();
        MessageBox(NULL, "Can't Create A GL Device Context.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // ChoosePixelFormat returns the closest supported format rather than an exact match; 0 means
    // none.
    if (!(PixelFormat = ChoosePixelFormat(hDC, &pfd))) {
        KillGLWindow();
        MessageBox(NULL, "Can't Find A Suitable PixelFormat.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!SetPixelFormat(hDC, PixelFormat, &pfd)) {
        KillGLWindow();
        MessageBox(NULL, "Can't Set The PixelFormat.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!(hRC = wglCreateContext(hDC))) {
        KillGLWindow();
        MessageBox(NULL, "Can't Create A GL Rendering Context.", "ERROR",
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!wglMakeCurrent(hDC, hRC)) {
        KillGLWindow();
        MessageBox(NULL, "Can't Activate The GL Rendering Context.", "ERROR",
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // Showing the window may already deliver WM_SIZE, which resizes the viewport even before the
    // explicit call below.
    ShowWindow(hWnd, SW_SHOW);
    SetForegroundWindow(hWnd);
    SetFocus(hWnd);
    // The projection must be set before the first frame; InitGL leaves the matrices alone.
    ReSizeGLScene(width, height);

    if (!InitGL()) {
        KillGLWindow();
        MessageBox(NULL, "Initialization Failed.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_ACTIVATE: {
            // Drawing pauses while minimized.
            active = !HIWORD(wParam);
            return 0;
        }
        case WM_SYSCOMMAND: {
            switch (wParam) {
                case SC_SCREENSAVE:
                case SC_MONITORPOWER:
                    // Returning 0 swallows the request, so neither the screen saver nor monitor
                    // power-off starts while the program runs.
                    return 0;
            }
            break;
        }
        case WM_CLOSE: {
            // The wParam of the resulting WM_QUIT becomes WinMain's return value.
            PostQuitMessage(exitCode);
            return 0;
        }
        case WM_KEYDOWN: {
            keys[wParam] = TRUE;
            return 0;
        }
        case WM_KEYUP: {
            keys[wParam] = FALSE;
            return 0;
        }
        case WM_SIZE: {
            ReSizeGLScene(LOWORD(lParam), HIWORD(lParam));
            return 0;
        }
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    MSG msg;
    BOOL done = FALSE;

    // atoi gives 0 for an empty or non-numeric command line; "7" makes both exit paths return 7.
    exitCode = atoi(lpCmdLine);

    if (MessageBox(NULL, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                   MB_YESNO | MB_ICONQUESTION) == IDNO) {
        fullscreen = FALSE;
    }

    // Failure here returns 0 whatever exitCode holds.
    if (!CreateGLWindow("Spinning on ziru", 640, 480, 16, fullscreen)) return 0;

    while (!done) {
        // PeekMessage does not block, so frames are drawn whenever the queue is empty.
        if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                done = TRUE;
            } else {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        } else {
            if (active) {
                if (keys[VK_ESCAPE]) {
                    // Clearing the key stops one press from posting quit again on the next idle
                    // pass; the following loop turn then reads WM_QUIT.
                    keys[VK_ESCAPE] = FALSE;
                    PostQuitMessage(exitCode);
                } else {
                    DrawGLScene();
                    SwapBuffers(hDC);
                }
            }
            // F1 is checked even while inactive, unlike Escape and drawing.
            if (keys[VK_F1]) {
                keys[VK_F1] = FALSE;
                // Fonts are freed while the old context is current; CreateGLWindow builds them
                // anew through InitGL.
                KillFonts();
                KillGLWindow();
                fullscreen = !fullscreen;
                if (!CreateGLWindow("Spinning on ziru", 640, 480, 16, fullscreen)) return 0;
            }
        }
    }

    KillFonts();
    KillGLWindow();
    // After WM_QUIT, msg still holds that message, so its wParam is the code PostQuitMessage was
    // given.
    return (int)msg.wParam;
}
