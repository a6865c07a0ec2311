// A host program of the library in one file: an 800 x 600 window with one
// flame of its own, built with the hooks and settings a host may set before
// the window is made. Run it from assets/ (it reads "ParticleFire.tga").
//
//   menu bar      Flame: windier, calmer, sway and length (checked), scale
//                 lock, quit             (WM_COMMAND -> GETINPUTCOMMAND)
//   right click   the same choices in a pop-up menu  (CREATEMOUSEMENU)
//   Up / Down     windier / calmer       (posted as the menu's commands)
//   L             billboard scale lock   (read from SETKEY)
//   M             the pop-up menu near the top-left corner, opened from the
//                 frame loop
//   left drag     turn, right drag: zoom   Escape: end
//
// The status bar shows the flame's state in three parts and, while a menu
// is open, the help text of the item highlighted (the window's procedure is
// subclassed for WM_MENUSELECT); each command is printed on standard output,
// then the state it leads to, and each help text shown.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "effects/emitter.h"
#include "effects/flame/flame.h"
#include "platform/win.h"
#include "render/render.h"
#include "texture/bmp_texture.h"
#include "texture/tga_texture.h"
#include "window/window.h"

using namespace ziru;
using namespace ziru::platform;

namespace {

// The commands of the menus (and of the Up and Down keys).
constexpr UINT IDM_WINDIER = 101;
constexpr UINT IDM_CALMER = 102;
constexpr UINT IDM_SCALELOCK = 103;
constexpr UINT IDM_NEXTLENGTH = 104;
constexpr UINT IDM_QUIT = 105;
// One command per sway step and per length.
constexpr UINT IDM_SWAY0 = 110;
constexpr UINT IDM_LENGTH0 = 120;
constexpr float kLengths[] = {2.5f, 4.0f, 1.5f};
constexpr int kSwaySteps = 5;  // 0.00 .. 1.00 by 0.25

effects::TFX_EMISSION FIRE{};
int LENGTHINDEX = 0;
float SWAY = 0.25f;

// Marks the current sway, length and lock in MENU (the bar's or the
// pop-up's: both carry the same command identifiers).
void CHECKSTATE(HMENU MENU) {
    for (int I = 0; I < kSwaySteps; ++I) {
        const bool ON = SWAY == 0.25f * static_cast<float>(I);
        CheckMenuItem(MENU, IDM_SWAY0 + static_cast<UINT>(I), ON ? MF_CHECKED : MF_UNCHECKED);
    }
    for (int I = 0; I < 3; ++I) {
        CheckMenuItem(MENU, IDM_LENGTH0 + static_cast<UINT>(I),
                      I == LENGTHINDEX ? MF_CHECKED : MF_UNCHECKED);
    }
    CheckMenuItem(MENU, IDM_SCALELOCK, render::LOCKVIEWMODELSCALE ? MF_CHECKED : MF_UNCHECKED);
    EnableMenuItem(MENU, IDM_WINDIER, SWAY < 1.0f ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(MENU, IDM_CALMER, SWAY > 0.0f ? MF_ENABLED : MF_GRAYED);
}

// The status bar's three parts: right edges at 200 and 400 pixels, the
// last to the end.
constexpr int kStatusEdges[3] = {200, 400, -1};

// The state in the status bar's three parts (the line they make in LINE),
// and the menu bar's marks.
void STATUSTEXTS(char* LINE, int SIZE) {
    SendMessageA(window::HSTATUS, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(kStatusEdges));
    char parts[3][64];
    std::snprintf(parts[0], sizeof parts[0], "length %.1f", kLengths[LENGTHINDEX]);
    std::snprintf(parts[1], sizeof parts[1], "sway %.2f", SWAY);
    std::snprintf(parts[2], sizeof parts[2], "scale lock %s",
                  render::LOCKVIEWMODELSCALE ? "on" : "off");
    std::snprintf(LINE, static_cast<std::size_t>(SIZE), "%s | %s | %s", parts[0], parts[1],
                  parts[2]);
    for (WPARAM i = 0; i < 3; ++i) {
        SendMessageA(window::HSTATUS, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(parts[i]));
    }
    CHECKSTATE(GetMenu(window::HWINDOW));
}

// The state in the status bar, and on standard output.
void SHOWSTATE() {
    char line[200];
    STATUSTEXTS(line, sizeof line);
    std::printf("state: %s\n", line);
    std::fflush(stdout);
}

// The flame's choices, shared by the bar's menu and the mouse menu.
void ADDFLAMEITEMS(HMENU MENU) {
    AppendMenuA(MENU, MF_STRING, IDM_WINDIER, "&Windier\tUp");
    AppendMenuA(MENU, MF_STRING, IDM_CALMER, "&Calmer\tDown");
    const HMENU SWAYMENU = CreatePopupMenu();
    for (int I = 0; I < kSwaySteps; ++I) {
        char TEXT[16];
        std::snprintf(TEXT, sizeof TEXT, "&%d  %.2f", I, 0.25 * I);
        AppendMenuA(SWAYMENU, MF_STRING, IDM_SWAY0 + static_cast<UINT>(I), TEXT);
    }
    AppendMenuA(MENU, MF_POPUP, SWAYMENU.value, "&Sway");
    const HMENU LENGTHMENU = CreatePopupMenu();
    for (int I = 0; I < 3; ++I) {
        char TEXT[16];
        std::snprintf(TEXT, sizeof TEXT, "&%d  %.1f", I + 1, kLengths[I]);
        AppendMenuA(LENGTHMENU, MF_STRING, IDM_LENGTH0 + static_cast<UINT>(I), TEXT);
    }
    AppendMenuA(MENU, MF_POPUP, LENGTHMENU.value, "&Length");
    AppendMenuA(MENU, MF_STRING, IDM_SCALELOCK, "Scale &lock\tL");
    AppendMenuA(MENU, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(MENU, MF_STRING, IDM_QUIT, "&Quit");
}

// CREATEMENUBAR: the window's menu bar, one menu for the flame.
void MENUBAR() {
    const HMENU BAR = CreateMenu();
    const HMENU FLAME = CreatePopupMenu();
    ADDFLAMEITEMS(FLAME);
    AppendMenuA(BAR, MF_POPUP, FLAME.value, "&Flame");
    SetMenu(window::HWINDOW, BAR);
}

// The pop-up menu at the screen point AT: the next length first, then the
// flame's menu. The choice arrives as WM_COMMAND.
void POPUPMENU(POINT AT) {
    const HMENU MENU = CreatePopupMenu();
    AppendMenuA(MENU, MF_STRING, IDM_NEXTLENGTH, "&Next length");
    AppendMenuA(MENU, MF_SEPARATOR, 0, nullptr);
    ADDFLAMEITEMS(MENU);
    CHECKSTATE(MENU);
    TrackPopupMenu(MENU, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, AT.x, AT.y, 0,
                   window::HWINDOW, nullptr);
    DestroyMenu(MENU);
}

// CREATEMOUSEMENU, on a right click: the pop-up menu at the pointer.
void MOUSEMENU() {
    POINT AT;
    GetCursorPos(&AT);
    POPUPMENU(AT);
}

const char* COMMANDNAME(UINT COMMAND) {
    switch (COMMAND) {
        case IDM_WINDIER:
            return "windier";
        case IDM_CALMER:
            return "calmer";
        case IDM_SCALELOCK:
            return "scale lock";
        case IDM_NEXTLENGTH:
            return "next length";
        case IDM_QUIT:
            return "quit";
        default:
            break;
    }
    if (COMMAND >= IDM_SWAY0 && COMMAND < IDM_SWAY0 + kSwaySteps) return "sway";
    if (COMMAND >= IDM_LENGTH0 && COMMAND < IDM_LENGTH0 + 3) return "length";
    return "unknown";
}

// WM_COMMAND, called by the window procedure because SHOWMENUBAR is true.
LRESULT INPUTCOMMAND(HWND, UINT, WPARAM WPARAM_, LPARAM) {
    const UINT COMMAND = LOWORD(static_cast<std::uint32_t>(WPARAM_));
    std::printf("command: %u %s\n", COMMAND, COMMANDNAME(COMMAND));
    if (COMMAND == IDM_WINDIER && SWAY < 1.0f) SWAY += 0.25f;
    if (COMMAND == IDM_CALMER && SWAY > 0.0f) SWAY -= 0.25f;
    if (COMMAND == IDM_SCALELOCK) render::LOCKVIEWMODELSCALE = !render::LOCKVIEWMODELSCALE;
    if (COMMAND == IDM_NEXTLENGTH) LENGTHINDEX = (LENGTHINDEX + 1) % 3;
    if (COMMAND >= IDM_SWAY0 && COMMAND < IDM_SWAY0 + kSwaySteps) {
        SWAY = 0.25f * static_cast<float>(COMMAND - IDM_SWAY0);
    }
    if (COMMAND >= IDM_LENGTH0 && COMMAND < IDM_LENGTH0 + 3) {
        LENGTHINDEX = static_cast<int>(COMMAND - IDM_LENGTH0);
    }
    if (COMMAND == IDM_QUIT) {
        std::fflush(stdout);
        PostMessageA(window::HWINDOW, WM_CLOSE, 0, 0);
        return 0;
    }
    SHOWSTATE();
    return 0;
}

// The help text of a menu's item: ITEM is the identifier of a command, the
// position of an item that opens a sub-menu (MF_POPUP in FLAGS).
void HELPTEXT(HMENU MENU, UINT ITEM, UINT FLAGS, char* TEXT, int SIZE) {
    TEXT[0] = 0;
    if (FLAGS & MF_SEPARATOR) return;
    if (FLAGS & MF_POPUP) {
        char NAME[32] = {};
        GetMenuStringA(MENU, ITEM, NAME, sizeof NAME, MF_BYPOSITION);
        const char* HELP = "";
        if (std::strcmp(NAME, "&Flame") == 0) HELP = "The flame's wind, sway, length and scale";
        if (std::strcmp(NAME, "&Sway") == 0) HELP = "How far the wind bends the flame";
        if (std::strcmp(NAME, "&Length") == 0) HELP = "How tall the flame burns";
        std::snprintf(TEXT, static_cast<std::size_t>(SIZE), "%s", HELP);
        return;
    }
    const char* HELP = "";
    switch (ITEM) {
        case IDM_WINDIER:
            HELP = "More wind: the flame sways further";
            break;
        case IDM_CALMER:
            HELP = "Less wind: the flame sways less";
            break;
        case IDM_SCALELOCK:
            HELP = "Keeps the billboards' scale whatever the view's zoom";
            break;
        case IDM_NEXTLENGTH:
            HELP = "The next of the three flame lengths";
            break;
        case IDM_QUIT:
            HELP = "Ends the program";
            break;
        default:
            break;
    }
    if (ITEM >= IDM_SWAY0 && ITEM < IDM_SWAY0 + kSwaySteps) {
        std::snprintf(TEXT, static_cast<std::size_t>(SIZE), "Sway %.2f of the flame's height",
                      0.25 * (ITEM - IDM_SWAY0));
        return;
    }
    if (ITEM >= IDM_LENGTH0 && ITEM < IDM_LENGTH0 + 3) {
        std::snprintf(TEXT, static_cast<std::size_t>(SIZE), "A flame %.1f units tall",
                      kLengths[ITEM - IDM_LENGTH0]);
        return;
    }
    std::snprintf(TEXT, static_cast<std::size_t>(SIZE), "%s", HELP);
}

// WM_MENUSELECT: the highlighted item's help text across the whole status
// bar while a menu is open; the state again once the menus close (0xFFFF
// and no menu).
void MENUHELP(WPARAM WPARAM_, LPARAM LPARAM_) {
    const UINT ITEM = LOWORD(static_cast<std::uint32_t>(WPARAM_));
    const UINT FLAGS = HIWORD(static_cast<std::uint32_t>(WPARAM_));
    if (FLAGS == 0xFFFF && LPARAM_ == 0) {
        char LINE[200];
        STATUSTEXTS(LINE, sizeof LINE);
        std::printf("menus closed: %s\n", LINE);
        std::fflush(stdout);
        return;
    }
    char TEXT[96];
    HELPTEXT(HMENU(static_cast<std::uint32_t>(LPARAM_)), ITEM, FLAGS, TEXT, sizeof TEXT);
    const int WHOLE = -1;
    SendMessageA(window::HSTATUS, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&WHOLE));
    SendMessageA(window::HSTATUS, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(TEXT));
    std::printf("help: %s\n", TEXT);
    std::fflush(stdout);
}

// The window layer's procedure, which the host's own passes every message
// on to.
WNDPROC LIBRARYPROC = nullptr;

// The main window's procedure as the host subclasses it: it hears which
// menu item is highlighted, and leaves everything to the library's.
LRESULT HOSTPROC(HWND WINDOW, UINT AMESSAGE, WPARAM WPARAM_, LPARAM LPARAM_) {
    if (AMESSAGE == WM_MENUSELECT) MENUHELP(WPARAM_, LPARAM_);
    return CallWindowProcA(LIBRARYPROC, WINDOW, AMESSAGE, WPARAM_, LPARAM_);
}

// True once each time key VK goes down.
bool PRESSED(WPARAM VK, bool& WASDOWN) {
    const bool DOWN = window::SETKEY[VK] != 0;
    const bool EDGE = DOWN && !WASDOWN;
    WASDOWN = DOWN;
    return EDGE;
}

}  // namespace

int main() {
    window::SHOWMENUBAR = true;
    window::CREATEMENUBAR = MENUBAR;
    window::GETINPUTCOMMAND = INPUTCOMMAND;
    window::CREATEMOUSEMENU = MOUSEMENU;
    window::SHOWSTATUSBAR = true;
    // Three parts: right edges at 200 and 400 pixels, the last to the end.
    window::STATUSITEM[1] = kStatusEdges[0];
    window::STATUSITEM[2] = kStatusEdges[1];
    window::STATUSITEM[3] = kStatusEdges[2];
    window::MAXSTATUSITEM = 3;

    window::OGLWINDOWSETTING(window::ARROW, "", window::GENERIC, "");
    window::CREATEOGLWINDOW("ziru host", 800, 600, 32, false);
    LIBRARYPROC = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window::HWINDOW, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HOSTPROC)));

    render::OPENGL_INIT(100, 0, 0, 0, 0);
    // A mipmap filter before loading: the texture gets its mipmap chain.
    texture::GL_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
    texture::TEXTURELOADTGAID("ParticleFire.tga", 0);
    SHOWSTATE();

    float TIME = 0;
    bool UPDOWN = false, DOWNDOWN = false, LDOWN = false, MDOWN = false;
    do {
        glClear(GL_COLOR_BUFFER_BIT);
        window::SETGLMSG();

        // Keys as an accelerator table: each press posts its menu command.
        if (PRESSED(VK_UP, UPDOWN)) PostMessageA(window::HWINDOW, WM_COMMAND, IDM_WINDIER, 0);
        if (PRESSED(VK_DOWN, DOWNDOWN)) PostMessageA(window::HWINDOW, WM_COMMAND, IDM_CALMER, 0);
        if (PRESSED('L', LDOWN)) PostMessageA(window::HWINDOW, WM_COMMAND, IDM_SCALELOCK, 0);
        // The pop-up menu from the frame loop, its buffer already cleared:
        // the platform shows the picture of the last frame under it.
        if (PRESSED('M', MDOWN)) {
            POINT AT{40, 40};
            ClientToScreen(window::HWINDOW, &AT);
            POPUPMENU(AT);
        }

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        render::OPENGL_INIT(100, 0, 0, 0, 0);
        glTranslatef(0, -6, -24);
        glRotatef(15, 1, 0, 0);
        render::SETGLMOUSEMOVE(0, 2);
        TIME += 0.05f;
        texture::TEXTURETGASELECTID(0);
        effects::ZIRUZODO(FIRE, render::GLVECTOR(0, 0, 0), render::GLVECTOR(0, 1, 0),
                          kLengths[LENGTHINDEX], SWAY, TIME);
        SwapBuffers(window::DCWINDOW);
    } while (window::ACTIVE);
    window::DELETEOGLWINDOW();
    return 0;
}
