// Snippets compiled against windows.h one at a time (compile_case.cmake),
// CASE naming the snippet. A snippet that must be refused holds the
// mistake under BAD and, without BAD, the line a correct program has in its
// place: the case passes when the correct one compiles and the mistake does
// not, so a refusal for some other reason does not count.
#if defined(CASE_gl_first)
// GL's header before windows.h, which defines APIENTRY too.
#include <GL/gl.h>
#endif
#include <windows.h>

// ===== Accepted: what classic programs write ===============================

#if defined(CASE_null_handles)
HDC hDC = NULL;
HGLRC hRC = NULL;
HWND hWnd = NULL;
HINSTANCE hInstance;
void Use() {
    WNDCLASS wc;
    wc.hbrBackground = NULL;
    wc.hIcon = 0;
    wc.hCursor = nullptr;
    hDC = 0;
    hRC = nullptr;
    if (hWnd) hWnd = NULL;
    if (!hRC && hDC == NULL && NULL == hWnd && hWnd != 0) hInstance = NULL;
    MessageBox(NULL, "text", "caption", MB_OK | MB_ICONSTOP);
    wglMakeCurrent(NULL, NULL);
    ReleaseDC(hWnd, hDC);
}
#endif

#if defined(CASE_gdi_objects)
void Use(HDC hDC) {
    HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                            CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH,
                            "Courier New");
    HFONT oldfont = (HFONT)SelectObject(hDC, font);
    SelectObject(hDC, oldfont);
    DeleteObject(font);
    HBRUSH brush = (HBRUSH)GetStockObject(WHITE_BRUSH);
    HGDIOBJ any = brush;
    brush = (HBRUSH)any;
    HBRUSH window = (HBRUSH)(COLOR_WINDOW + 1);
    (void)window;
}
#endif

#if defined(CASE_gl_first)
void APIENTRY Callback(GLenum) {}
#endif

// The type and calling-convention names, the neutral names and the C
// library's calls, as a classic program's skeleton uses them.
#if defined(CASE_names)
LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    LPCSTR title = "title";
    LPVOID nothing = NULL;
    BYTE b = 0;
    WORD w = 0;
    DWORD d = 0;
    LONG l = 0;
    BOOL ok = FALSE;
    HANDLE h = 0;
    WNDCLASS wc;
    memset(&wc, 0, sizeof(wc));
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = (WNDPROC)WndProc;
    wc.hIcon = LoadIcon(NULL, IDI_WINLOGO);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = "OpenGL";
    RegisterClass(&wc);
    RECT rect = {0, 0, 640, 480};
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    DEVMODE mode;
    memset(&mode, 0, sizeof(mode));
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EnumDisplaySettings(NULL, ENUM_CURRENT_SETTINGS, &mode);
    if (ChangeDisplaySettings(&mode, CDS_TEST) == DISP_CHANGE_SUCCESSFUL)
        ChangeDisplaySettings(&mode, CDS_FULLSCREEN);
    ChangeDisplaySettings(NULL, CDS_RESET);
    HWND hWnd = CreateWindowEx(
        WS_EX_APPWINDOW, "OpenGL", title, WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
        0, 0, rect.right - rect.left, rect.bottom - rect.top, NULL, NULL, hInstance, nothing);
    char* copy = (char*)malloc(strlen(title) + 1);
    memcmp(copy, title, 1);
    free(copy);
    GLYPHMETRICSFLOAT glyphs[96];
    wglUseFontOutlines(NULL, 32, 96, 1000, 0.0f, 0.2f, WGL_FONT_POLYGONS, glyphs);
    wglUseFontBitmaps(NULL, 32, 96, 1000);
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE) || GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Subclassing, as programs hook a procedure they did not write.
    WNDPROC previous = (WNDPROC)GetWindowLongPtr(hWnd, GWLP_WNDPROC);
    SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)WndProc);
    CallWindowProc(previous, hWnd, WM_NULL, 0, 0);
    PostMessage(hWnd, WM_CLOSE, 0, 0);
    SendMessage(hWnd, WM_CLOSE, 0, 0);
    UnregisterClass("OpenGL", hInstance);
    int keys[] = {VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
                  VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_F1};
    (void)keys;
    (void)(WA_INACTIVE + SC_SCREENSAVE + SC_MONITORPOWER + b + w + d + l + ok + h);
    ShowCursor(FALSE);
    SetForegroundWindow(hWnd);
    SetFocus(hWnd);
    WaitMessage();
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    return (int)msg.wParam;
}
#endif

// ===== Refused: mistakes the original's strict types refuse too ============

#if defined(CASE_window_as_dc)
void Use(HWND hWnd) {
#ifdef BAD
    HDC hDC = hWnd;
#else
    HDC hDC = GetDC(hWnd);
#endif
    (void)hDC;
}
#endif

#if defined(CASE_dc_from_number)
void Use() {
#ifdef BAD
    HDC hDC = 5;
#else
    HDC hDC = 0;
#endif
    (void)hDC;
}
#endif

#if defined(CASE_dc_from_int_variable)
void Use(int n) {
#ifdef BAD
    HDC hDC = n;
#else
    HDC hDC = (HDC)n;
#endif
    (void)hDC;
}
#endif

#if defined(CASE_object_to_font_uncast)
void Use(HDC hDC, HFONT font) {
#ifdef BAD
    HFONT old = SelectObject(hDC, font);
#else
    HFONT old = (HFONT)SelectObject(hDC, font);
#endif
    (void)old;
}
#endif

#if defined(CASE_font_as_brush)
void Use(HFONT font) {
#ifdef BAD
    HBRUSH brush = font;
#else
    HBRUSH brush = (HBRUSH)GetStockObject(WHITE_BRUSH);
#endif
    (void)brush;
    (void)font;
}
#endif

#if defined(CASE_instance_as_window)
void Use(HINSTANCE hInstance, HWND hWnd) {
#ifdef BAD
    ShowWindow(hInstance, SW_SHOW);
#else
    ShowWindow(hWnd, SW_SHOW);
#endif
    (void)hInstance;
}
#endif

#if defined(CASE_handle_as_number)
void Use(HWND hWnd) {
#ifdef BAD
    int n = hWnd;
#else
    int n = hWnd ? 1 : 0;
#endif
    (void)n;
}
#endif
