// Window set-up, GL context and tear-down: class registration, the framed
// or screen-covering window, the optional bars, pixel format and context,
// and the fatal-error exit.
#include <cstdlib>
#include <cstring>
#include <string>

#include "buttons/hoverbutton.h"
#include "runtime/diagnostics.h"
#include "window/window.h"

namespace ziru::window {

using namespace platform;

// ===== Variables ===========================================================

HWND HWINDOW;
HDC DCWINDOW;
HGLRC RCWINDOW;
std::int32_t WIDTH = 0;
std::int32_t HEIGHT = 0;
std::int32_t BITS = 0;
bool FULLSCREEN = false;
bool ACTIVE = false;
std::int32_t SETTYPECURSOR = 0;
std::int32_t SETTYPEICON = 0;
const char* CURSORFILE = nullptr;
const char* ICONFILE = nullptr;
std::int32_t PIXEL_FORMAT_FLAGS = 0;
bool SHOWMENUBAR = false;
bool SHOWSTATUSBAR = false;
void (*CREATEMENUBAR)() = nullptr;
void (*CREATEMOUSEMENU)() = nullptr;
WNDPROC GETINPUTCOMMAND = nullptr;
HWND HSTATUS;
HWND AWND;
runtime::BoundedArray<char, 0, 260> FILENAME;
runtime::BoundedArray<std::int32_t, 1, 20> EDGES;
runtime::BoundedArray<std::int32_t, 1, 20> STATUSITEM;
std::int32_t MAXSTATUSITEM = 0;
std::uint32_t START = 0;
GLuint OBJNULL = 0;
bool FOGONOFF = false;
// Filled in one of two ways: by GetClassInfoExA in WINDOWREGISTER() when the image-button class
// already exists, or by RegisterHoverClass() when it does not.
WNDCLASSEXA WINDOWCLASSEX;

namespace {

// WINDOWREGISTER() and WINDOWCREATE() both use this name, so they must match or CreateWindowExA
// finds no class.
constexpr char kClassName[] = "GLWindow";
constexpr UINT kStatusBarId = 30482;
// These are always ORed with PIXEL_FORMAT_FLAGS: a host can add flags but cannot remove any of
// these.
constexpr DWORD kFormatFlags = PFD_DOUBLEBUFFER | PFD_STEREO | PFD_DRAW_TO_WINDOW |
                               PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT | PFD_GENERIC_ACCELERATED;

// A cursor (or icon) file; with diagnostics on, a failure says why.
HCURSOR CursorFromFile(const char* what, const char* file) {
    const HCURSOR cursor = LoadCursorFromFileA(file);
    if (!cursor && runtime::DiagnosticsOn()) {
        std::string reason = runtime::FileProblem(file);
        if (reason.empty()) reason = "not a cursor file the platform can decode";
        runtime::Diagnose(what, file != nullptr ? file : "", reason);
    }
    return cursor;
}

// The class cursor of each cursor kind (FILECURSOR is loaded from a file).
HCURSOR ClassCursor(std::int32_t kind) {
    // Indexed directly by cursor kind. Slot 0 is not a kind and slot 7 is FILECURSOR, which is
    // handled before the lookup, so both hold 0. For example, kind 14 (HAND) picks IDC_HAND, and
    // HELP = 16 is the last of the 17 entries.
    static constexpr std::uint32_t kIds[] = {
        0,           IDC_ARROW, IDC_IBEAM,    IDC_WAIT,        IDC_CROSS,  IDC_UPARROW,
        IDC_SIZE,    0,         IDC_SIZENWSE, IDC_SIZENESW,    IDC_SIZEWE, IDC_SIZENS,
        IDC_SIZEALL, IDC_NO,    IDC_HAND,     IDC_APPSTARTING, IDC_HELP};
    if (kind == FILECURSOR) return CursorFromFile("cursor", CURSORFILE);
    // The range check keeps the index inside kIds; any other kind returns a null handle, so the
    // class gets no cursor.
    if (kind < ARROW || kind > HELP) return HCURSOR();
    return LoadCursorA(HINSTANCE(), kIds[kind]);
}

HICON ClassIcon(std::int32_t kind) {
    if (kind == GENERIC) return LoadIconA(HINSTANCE(), IDI_APPLICATION);
    // The file goes through the cursor loader, and its handle value is reused as an icon handle.
    if (kind == FILEICON) return HICON(CursorFromFile("icon", ICONFILE).value);
    return HICON();
}

void RegisterHoverClass() {
    // Resets the shared record before filling it, so no field from an earlier GetClassInfoExA
    // lookup is left behind.
    WINDOWCLASSEX = WNDCLASSEXA{};
    WINDOWCLASSEX.cbSize = sizeof(WNDCLASSEXA);
    WINDOWCLASSEX.style = 0;
    WINDOWCLASSEX.lpfnWndProc = buttons::HOVERBUTTONHANDLER;
    WINDOWCLASSEX.cbClsExtra = 0;
    WINDOWCLASSEX.cbWndExtra = 0;
    WINDOWCLASSEX.hInstance = GetModuleHandleA(nullptr);
    WINDOWCLASSEX.hIcon = LoadIconA(HINSTANCE(), IDI_APPLICATION);
    WINDOWCLASSEX.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    WINDOWCLASSEX.hbrBackground = FromObject<HBRUSH>(GetStockObject(NULL_BRUSH));
    WINDOWCLASSEX.lpszMenuName = nullptr;
    WINDOWCLASSEX.lpszClassName = SZHOVERCLASS;
    WINDOWCLASSEX.hIconSm = LoadIconA(HINSTANCE(), IDI_APPLICATION);
    RegisterClassExA(&WINDOWCLASSEX);
}

}  // namespace

// ===== Set-up ==============================================================

void OGLWINDOWSETTING(std::int32_t TYPECURSOR, const char* CURFILE, std::int32_t TYPEICON,
                      const char* ICOFILE) {
    // Centres the cursor now, so the first free-mouse offset is measured from the centre. WIDTH
    // and HEIGHT are used as they stand; before CREATEOGLWINDOW() sets them they are still 0.
    if (MOUSEFREE) {
        START = GetTickCount();
        SetCursorPos(WIDTH / 2, HEIGHT / 2);
    }
    FOGONOFF = true;
    SETTYPECURSOR = TYPECURSOR;
    CURSORFILE = CURFILE;
    SETTYPEICON = TYPEICON;
    ICONFILE = ICOFILE;
    // Without a current context these calls do nothing and the name is 0.
    OBJNULL = glGenLists(1);
    glNewList(OBJNULL, GL_COMPILE);
    glEndList();
}

bool WINDOWREGISTER() {
    WNDCLASSA wc;
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = GLWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = ClassIcon(SETTYPEICON);
    wc.hCursor = ClassCursor(SETTYPECURSOR);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kClassName;
    // RegisterClassA returns an atom, and a non-zero low word means success. Registering a class
    // that already exists fails, so a second call returns false.
    const bool registered = (RegisterClassA(&wc) & 0xFFFF) != 0;
    // The image-button class is registered only when it is missing. The result reports only the
    // main class, so the hover class's outcome never changes it.
    if (GetClassInfoExA(HINSTANCE(), SZHOVERCLASS, &WINDOWCLASSEX)) return registered;
    RegisterHoverClass();
    return registered;
}

HWND WINDOWCREATE(const char* PCAPPLICATIONNAME) {
    DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!FULLSCREEN) {
        style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    } else {
        // In full screen the screen's size replaces APPWIDTH and APPHEIGHT before the window is
        // created; the window procedure keeps both in step afterwards.
        WIDTH = GetSystemMetrics(SM_CXSCREEN);
        HEIGHT = GetSystemMetrics(SM_CYSCREEN);
        style |= WS_BORDER | WS_SYSMENU;
    }
    const HWND handle =
        CreateWindowExA(0, kClassName, PCAPPLICATIONNAME, style, CW_USEDEFAULT, CW_USEDEFAULT,
                        WIDTH, HEIGHT, HWND(), HMENU(), GetModuleHandleA(nullptr), nullptr);
    if (handle) {
        ShowWindow(handle, StartupShowCommand());
        UpdateWindow(handle);
    }
    return handle;
}

bool WINDOWINIT(HWND HPARENT) {
    int FUNCTIONERROR = 0;
    DCWINDOW = GetDC(HPARENT);
    PIXELFORMATDESCRIPTOR PFD;
    // Zeroing first makes every descriptor field not set below 0.
    std::memset(&PFD, 0, sizeof(PFD));
    PFD.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    PFD.nVersion = 1;
    // CheckedNarrow rejects a negative flag value before it can turn into a large DWORD.
    PFD.dwFlags = runtime::CheckedNarrow<DWORD>(PIXEL_FORMAT_FLAGS, 0, INT32_MAX) | kFormatFlags;
    PFD.iPixelType = PFD_TYPE_RGBA;
    // One value serves every buffer: for example, BITS = 24 asks for 24 colour, alpha, depth,
    // stencil, accumulation and auxiliary bits. ChoosePixelFormat then returns its closest format.
    const BYTE bits = runtime::CheckedNarrow<BYTE>(BITS, 0, 255);
    PFD.cColorBits = bits;
    PFD.cAlphaBits = bits;
    PFD.cAccumBits = bits;
    PFD.cDepthBits = bits;
    PFD.cStencilBits = bits;
    PFD.cAuxBuffers = bits;
    PFD.iLayerType = PFD_OVERLAY_PLANE;
    const int IFORMAT = ChoosePixelFormat(DCWINDOW, &PFD);
    // Code 1 means no format and code 2 means no context; a later 2 overwrites a 1, and the caller
    // only learns whether either happened.
    if (IFORMAT == 0) FUNCTIONERROR = 1;
    SetPixelFormat(DCWINDOW, IFORMAT, &PFD);
    RCWINDOW = wglCreateContext(DCWINDOW);
    if (!RCWINDOW) FUNCTIONERROR = 2;
    wglMakeCurrent(DCWINDOW, RCWINDOW);
    return FUNCTIONERROR == 0;
}

HWND CREATESTATUSBAR(HWND PARENT) {
    // FILENAME holds 261 chars (0..260); clearing it first leaves the text null-terminated.
    std::memset(FILENAME.data(), 0, FILENAME.size());
    std::strcpy(FILENAME.data(), "Percorso file");
    AWND = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, FILENAME.data(), PARENT, kStatusBarId);
    if (AWND) {
        // Copies parts 1..MAXSTATUSITEM, and EDGES.data() points at element 1 for SB_SETPARTS.
        // MAXSTATUSITEM 0 copies nothing and sends zero parts; above 20 the bounds check stops the
        // program.
        for (std::int32_t I = 1; I <= MAXSTATUSITEM; ++I) EDGES[I] = STATUSITEM[I];
        SendMessageA(AWND, SB_SETPARTS, MAXSTATUSITEM, reinterpret_cast<LPARAM>(EDGES.data()));
    }
    return AWND;
}

bool CREATEOGLWINDOW(const char* APPNAME, std::int32_t APPWIDTH, std::int32_t APPHEIGHT,
                     std::int32_t APPBITS, bool APPFULLSCREEN) {
    WIDTH = APPWIDTH;
    HEIGHT = APPHEIGHT;
    BITS = APPBITS;
    FULLSCREEN = APPFULLSCREEN;
    // Registration comes first because WINDOWCREATE() needs the "GLWindow" class. The menu and
    // status bar come after creation because both use HWINDOW as their parent.
    if (!WINDOWREGISTER()) THROWERROR("Errore di registro per la rispettiva applicazione!");
    HWINDOW = WINDOWCREATE(APPNAME);
    if (SHOWMENUBAR && CREATEMENUBAR != nullptr) CREATEMENUBAR();
    if (SHOWSTATUSBAR) HSTATUS = CREATESTATUSBAR(HWINDOW);
    if (!HWINDOW) THROWERROR("Impossibile creare la finestra per la rispettiva applicazione!");
    // The pixel format and context are set up last, on the window as finally created.
    if (!WINDOWINIT(HWINDOW)) THROWERROR("la rispettiva applicazione non \xE8 stata inizilizata!");
    return true;
}

// ===== Tear-down ===========================================================

void DELETEOGLWINDOW() {
    // The context is made non-current before it is deleted. The device context is then released
    // against the same window it came from, before that window is destroyed.
    wglMakeCurrent(DCWINDOW, HGLRC());
    wglDeleteContext(RCWINDOW);
    ReleaseDC(HWINDOW, DCWINDOW);
    DestroyWindow(HWINDOW);
}

void THROWERROR(const char* PCERRORMESSAGE) {
    // The message box has no owner window, and the program exits straight after it, so this call
    // never returns.
    MessageBoxA(HWND(), PCERRORMESSAGE, "Error", MB_OK);
    std::exit(EXIT_FAILURE);
}

}  // namespace ziru::window
