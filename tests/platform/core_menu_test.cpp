// Menus, the menu bar and the status bar on the offscreen driver: menu
// objects, the client area below a menu bar, menus driven by injected mouse
// and key input down to the commands they give, pictures read back over the
// GL picture, the compositor's tiles and its steady state, and object
// counts after many menus and windows.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/gdi/testing.h"
#include "platform/gl/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Log;
using ziru::test::MakeTop;

constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A framed top-level window with a current GL context, cleared to blue.
struct GlWindow {
    explicit GlWindow(int width = 400, int height = 300) {
        window = MakeTop(kFramed, 0, 0, width, height);
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        pfd.cColorBits = 32;
        SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
        rc = wglCreateContext(dc);
        wglMakeCurrent(dc, rc);
        Clear();
    }
    ~GlWindow() {
        detail::SetCompositeHook(nullptr);
        wglMakeCurrent(dc, HGLRC());
        wglDeleteContext(rc);
        ReleaseDC(window, dc);
        DestroyWindow(window);
        ziru::test::Drain();
    }
    void Clear() {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Dispatches every waiting message (paints included).
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // The native area's height, for reading rows top-down.
    int NativeHeight() const {
        return detail::NativeScreenRect(*detail::FindWindow(window)).bottom -
               detail::NativeScreenRect(*detail::FindWindow(window)).top;
    }
    // The colour (0xRRGGBB) at X, Y of the native area, top-down.
    std::uint32_t Pixel(int x, int y) const {
        unsigned char p[4] = {};
        glReadPixels(x, NativeHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
    HWND window;
    HDC dc;
    HGLRC rc;
};

bool Dark(std::uint32_t c) {
    return ((c >> 16) & 0xFF) < 96 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96;
}

constexpr std::uint32_t kMenuGrey = 0xD4D0C8;  // COLOR_MENU as 0xRRGGBB
constexpr std::uint32_t kBlue = 0x0000FF;

// ===== Menu objects ========================================================

TEST(Menus, ItemsKeepTheirStateAndSubMenus) {
    const HMENU bar = CreateMenu();
    const HMENU flame = CreatePopupMenu();
    const HMENU sway = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(flame, MF_STRING, 101, "&Windier"));
    ASSERT_TRUE(AppendMenuA(flame, MF_STRING | MF_GRAYED, 102, "&Calmer"));
    ASSERT_TRUE(AppendMenuA(flame, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(sway, MF_STRING | MF_CHECKED, 110, "0.25"));
    ASSERT_TRUE(AppendMenuA(flame, MF_POPUP, sway.value, "&Sway"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, flame.value, "&Flame"));
    EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, 0xDEAD, "no such menu"));

    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(GetMenuItemCount(flame), 4);
    EXPECT_EQ(GetSubMenu(bar, 0), flame);
    EXPECT_EQ(GetSubMenu(flame, 3), sway);
    EXPECT_FALSE(GetSubMenu(flame, 0));
    EXPECT_EQ(GetMenuItemID(flame, 1), 102u);
    EXPECT_EQ(GetMenuItemID(flame, 3), static_cast<UINT>(-1));

    // State changes return the state before; identifiers are found in
    // sub-menus too.
    struct Case {
        std::function<DWORD()> change;
        DWORD before;
        UINT item;
        UINT state;
    };
    const std::vector<Case> cases = {
        {[&] { return CheckMenuItem(bar, 101, MF_CHECKED); }, MF_UNCHECKED, 101, MF_CHECKED},
        {[&] { return CheckMenuItem(bar, 110, MF_UNCHECKED); }, MF_CHECKED, 110, 0},
        {[&] { return static_cast<DWORD>(EnableMenuItem(flame, 102, MF_ENABLED)); }, MF_GRAYED, 102,
         0},
        {[&] { return static_cast<DWORD>(EnableMenuItem(flame, 101, MF_GRAYED)); }, MF_ENABLED, 101,
         MF_CHECKED | MF_GRAYED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.change(), c.before) << c.item;
        EXPECT_EQ(GetMenuState(bar, c.item, MF_BYCOMMAND), c.state) << c.item;
    }
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), static_cast<DWORD>(-1));

    ASSERT_TRUE(InsertMenuA(flame, 0, MF_BYPOSITION | MF_STRING, 100, "&Next"));
    ASSERT_TRUE(ModifyMenuA(flame, 102, MF_BYCOMMAND | MF_STRING, 103, "Ca&lmer"));
    MENUITEMINFOA info;
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    info.wID = 104;
    info.fState = MFS_CHECKED;
    char text[] = "&Quit";
    info.dwTypeData = text;
    ASSERT_TRUE(InsertMenuItemA(flame, 5, TRUE, &info));
    char got[32];
    const std::vector<std::pair<UINT, std::string>> texts = {
        {100, "&Next"}, {101, "&Windier"}, {103, "Ca&lmer"}, {104, "&Quit"}};
    for (const auto& [id, expected] : texts) {
        EXPECT_EQ(GetMenuStringA(flame, id, got, sizeof got, MF_BYCOMMAND),
                  static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(got), expected);
    }
    EXPECT_EQ(GetMenuItemID(flame, 5), 104u);
    EXPECT_EQ(GetMenuState(flame, 104, MF_BYCOMMAND), MF_CHECKED);

    // The bar's sub-menus go with it.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(flame));
    EXPECT_FALSE(IsMenu(sway));
    EXPECT_FALSE(DestroyMenu(bar));
}

TEST(Menus, ManyMenusFontsAndWindowsLeaveNothingBehind) {
    const std::size_t gdi = detail::GdiObjectCount();
    const std::size_t menus = detail::MenuCount();
    const std::size_t windows = detail::WindowCount();
    for (int i = 0; i < 1000; ++i) {
        const HWND top = MakeTop(kFramed, 0, 0, 200, 150);
        const HMENU bar = CreateMenu();
        const HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 1, "&One");
        AppendMenuA(bar, MF_POPUP, sub.value, "&Menu");
        SetMenu(top, bar);
        const HFONT font = CreateFontA(-10 - i % 8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "");
        DeleteObject(AsObject(font));
        if (i % 2) {
            DestroyMenu(CreatePopupMenu());
        }
        // The window takes its menu with it.
        DestroyWindow(top);
    }
    ziru::test::Drain();
    EXPECT_EQ(detail::GdiObjectCount(), gdi);
    EXPECT_EQ(detail::MenuCount(), menus);
    EXPECT_EQ(detail::WindowCount(), windows);
}

// ===== The client area =====================================================

TEST(MenuBar, TheClientAreaStartsBelowIt) {
    const HWND top = MakeTop(kFramed, 0, 0, 400, 300);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 278);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.y, 19);

    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 7, "&Go");
    ASSERT_TRUE(SetMenu(top, bar));
    EXPECT_EQ(GetMenu(top), bar);
    const int height = detail::MenuBarHeightOf(top);
    EXPECT_GE(height, 16);
    EXPECT_LE(height, 30);
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 278 - height);
    origin = POINT{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.y, 19 + height);
    RECT outer;
    GetWindowRect(top, &outer);
    EXPECT_EQ(outer.bottom - outer.top, 300);
    // The native window still shows frame-less client plus bar.
    const RECT native = detail::NativeScreenRect(*detail::FindWindow(top));
    EXPECT_EQ(native.top, 19);
    EXPECT_EQ(native.bottom - native.top, 278);

    ASSERT_TRUE(SetMenu(top, HMENU()));
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 278);
    EXPECT_FALSE(SetMenu(HWND(), bar));
    DestroyMenu(bar);
    DestroyWindow(top);
}

// ===== Menus driven by input ===============================================

void Key(HWND top, WPARAM vk) {
    input::Key(top, static_cast<UINT>(vk), true);
    input::Key(top, static_cast<UINT>(vk), false);
}

// Runs one scripted step at each refresh of the menu loop (each picture
// the loop puts on screen); PICTURE sees the first one.
struct Script {
    std::deque<std::function<void()>> steps;
    std::function<void(GlWindow&)> picture;
    bool first = true;
    // A menu that outlives its script is closed with Escape (a few times
    // at most), so that a fault fails the test instead of holding it up.
    int escapes = 0;
};

void RunScript(GlWindow& gl, Script& script) {
    detail::SetCompositeHook([&gl, &script](HWND) {
        if (script.first && script.picture) script.picture(gl);
        script.first = false;
        if (script.steps.empty()) {
            if (++script.escapes < 8) Key(gl.window, VK_ESCAPE);
            return;
        }
        auto step = std::move(script.steps.front());
        script.steps.pop_front();
        step();
    });
}

// A pop-up menu of four items and a sub-menu; the item rows are found by
// reading the picture.
HMENU TestPopup() {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 21, "&Deep");
    AppendMenuA(menu, MF_STRING, 11, "&Alpha");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "&Grey");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 13, "&Beta");
    AppendMenuA(menu, MF_POPUP, sub.value, "&Sub");
    return menu;
}

int ItemHeight() {
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    return tm.tmHeight + 6;
}

// Client point of the popup's item I (rows after its 3-pixel frame): item
// heights are the cell plus 6, separators 8.
POINT ItemPoint(HWND top, POINT menuAt, int index) {
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    const int item = tm.tmHeight + 6;
    const int heights[] = {item, 8, item, item, item};
    int y = 3;
    for (int i = 0; i < index; ++i) y += heights[i];
    POINT at{menuAt.x + 30, menuAt.y + y + heights[index] / 2};
    ScreenToClient(top, &at);
    at.y += detail::MenuBarHeightOf(top);
    return at;
}

TEST(PopupMenu, KeysAndMouseChooseCommands) {
    struct Case {
        const char* name;
        std::vector<std::function<void(HWND, POINT)>> steps;
        UINT expected;
    };
    const auto key = [](WPARAM vk) { return [vk](HWND top, POINT) { Key(top, vk); }; };
    const auto click = [](int index) {
        return [index](HWND top, POINT at) {
            const POINT p = ItemPoint(top, at, index);
            input::MouseMoved(top, p.x, p.y);
            input::MouseButton(top, input::Button::Left, true, p.x, p.y);
            input::MouseButton(top, input::Button::Left, false, p.x, p.y);
        };
    };
    const std::vector<Case> cases = {
        {"down, return", {key(VK_DOWN), key(VK_RETURN)}, 11},
        // The separator is skipped; the grey item is highlighted but gives
        // nothing.
        {"down x2, return",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN), key(VK_DOWN), key(VK_RETURN)},
         13},
        {"up wraps to the last", {key(VK_UP), key(VK_UP), key(VK_RETURN)}, 13},
        {"mnemonic", {key('B')}, 13},
        {"sub-menu by keys", {key('S'), key(VK_RETURN)}, 21},
        {"sub-menu by right", {key(VK_UP), key(VK_RIGHT), key(VK_RETURN)}, 21},
        {"escape", {key(VK_ESCAPE)}, 0},
        {"click", {click(3)}, 13},
        {"click on grey, then escape", {click(2), key(VK_ESCAPE)}, 0},
        {"click outside",
         {[](HWND top, POINT) {
             input::MouseButton(top, input::Button::Left, true, 380, 20);
             input::MouseButton(top, input::Button::Left, false, 380, 20);
         }},
         0},
    };
    GlWindow gl;
    const std::size_t windows = detail::WindowCount();
    for (const Case& c : cases) {
        const HMENU menu = TestPopup();
        POINT at{40, 60};
        ClientToScreen(gl.window, &at);
        Script script;
        for (const auto& step : c.steps) {
            script.steps.push_back([&gl, step, at] { step(gl.window, at); });
        }
        RunScript(gl, script);
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, gl.window, nullptr));
        EXPECT_EQ(chosen, c.expected) << c.name;
        EXPECT_TRUE(script.steps.empty()) << c.name;
        DestroyMenu(menu);
        gl.Pump();
        EXPECT_EQ(detail::WindowCount(), windows) << c.name << ": the pop-ups are gone";
    }
}

TEST(PopupMenu, PostsTheCommandAfterInitMenuPopupAndShowsOverThePicture) {
    GlWindow gl;
    const HMENU menu = TestPopup();
    POINT at{40, 60};
    ClientToScreen(gl.window, &at);
    Script script;
    std::uint32_t face = 0;
    bool text = false;
    script.picture = [&](GlWindow& g) {
        // The pop-up's face is menu grey over the blue picture, with dark
        // text in its first row; beside it the picture is untouched.
        face = g.Pixel(42, 62 + detail::MenuBarHeightOf(g.window));
        for (int x = 60; x < 100 && !text; ++x) {
            for (int y = 64; y < 80; ++y) text = text || Dark(g.Pixel(x, y));
        }
        EXPECT_EQ(g.Pixel(20, 20), kBlue);
        EXPECT_EQ(g.Pixel(300, 200), kBlue);
    };
    script.steps.push_back([&] { Key(gl.window, 'A'); });
    RunScript(gl, script);
    Log().clear();
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, gl.window, nullptr));
    EXPECT_EQ(face, kMenuGrey);
    EXPECT_TRUE(text);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().message, WM_ENTERMENULOOP);
    bool init = false;
    for (const auto& l : Log()) {
        if (l.message == WM_INITMENUPOPUP && l.wParam == static_cast<WPARAM>(menu.value))
            init = true;
    }
    EXPECT_TRUE(init);
    bool command = false;
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_COMMAND && msg.hwnd == gl.window && msg.wParam == 11) command = true;
        DispatchMessageA(&msg);
    }
    EXPECT_TRUE(command);
    DestroyMenu(menu);
}

// The picture under a menu is the one the program presented last, even
// when the program had begun its next frame before the menu opened (as a
// menu opened from a key message or from the frame loop finds it). Only a
// display that keeps the presented picture apart from the drawing buffer
// can give it back: under X, not offscreen.
TEST(PopupMenu, ShowsThePictureTheProgramLastPresented) {
    GlWindow gl;
    detail::Window* w = detail::FindWindow(gl.window);
    std::vector<std::uint32_t> probe;
    if (!backend::Get().readPresented(w->native, 1, 1, &probe)) {
        GTEST_SKIP() << "the display keeps no presented picture";
    }
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(gl.dc);
    gl.Pump();
    // The next frame has begun: the drawing buffer holds green.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const HMENU menu = TestPopup();
    POINT at{40, 60};
    ClientToScreen(gl.window, &at);
    Script script;
    std::uint32_t beside = 0;
    script.picture = [&](GlWindow& g) { beside = g.Pixel(300, 200); };
    RunScript(gl, script);
    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, gl.window, nullptr);
    EXPECT_EQ(beside, 0xFF0000u);
    DestroyMenu(menu);
}

// ===== The menu bar ========================================================

struct BarWindow : GlWindow {
    BarWindow() {
        bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 31, "&Open");
        AppendMenuA(file, MF_STRING, 32, "&Close");
        const HMENU view = CreatePopupMenu();
        AppendMenuA(view, MF_STRING, 41, "&Zoom");
        AppendMenuA(bar, MF_POPUP, file.value, "&File");
        AppendMenuA(bar, MF_POPUP, view.value, "&View");
        AppendMenuA(bar, MF_STRING, 51, "&Help");
        SetMenu(window, bar);
        Pump();
    }
    // Dispatches until the menu loop has run; the commands posted.
    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> commands;
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_COMMAND) commands.push_back(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return commands;
    }
    HMENU bar;
};

TEST(MenuBar, KeysAndMouseReachTheCommands) {
    struct Case {
        const char* name;
        std::function<void(HWND)> start;
        std::vector<std::function<void(HWND)>> steps;
        std::vector<WPARAM> expected;
    };
    const auto key = [](WPARAM vk) { return [vk](HWND top) { Key(top, vk); }; };
    const auto press = [](int x, int y) {
        return [x, y](HWND top) {
            input::MouseMoved(top, x, y);
            input::MouseButton(top, input::Button::Left, true, x, y);
            input::MouseButton(top, input::Button::Left, false, x, y);
        };
    };
    const int barMiddle = 8;
    // The File menu's second item: below the bar (as high as an item), the
    // frame and one item.
    const int second = ItemHeight() + 3 + ItemHeight() * 3 / 2;
    const std::vector<Case> cases = {
        {"alt, down, down, return",
         key(VK_MENU),
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         {32}},
        {"f10, right, down, return",
         key(VK_F10),
         {key(VK_RIGHT), key(VK_DOWN), key(VK_RETURN)},
         {41}},
        {"alt, mnemonics", key(VK_MENU), {key('V'), key('Z')}, {41}},
        {"alt, command on the bar", key(VK_MENU), {key('H')}, {51}},
        {"alt, escape twice", key(VK_MENU), {key(VK_DOWN), key(VK_ESCAPE), key(VK_ESCAPE)}, {}},
        {"alt, left wraps", key(VK_MENU), {key(VK_LEFT), key(VK_RETURN)}, {51}},
        {"click, click item", press(10, barMiddle), {press(20, second)}, {32}},
        {"click, click outside", press(10, barMiddle), {press(300, 200)}, {}},
    };
    for (const Case& c : cases) {
        BarWindow gl;
        Script script;
        for (const auto& step : c.steps) {
            script.steps.push_back([&gl, step] { step(gl.window); });
        }
        RunScript(gl, script);
        c.start(gl.window);
        EXPECT_EQ(gl.Commands(), c.expected) << c.name;
        EXPECT_TRUE(script.steps.empty()) << c.name;
    }
}

TEST(MenuBar, IsDrawnOverThePictureAndTheClientBelowIt) {
    BarWindow gl;
    int dark = 0;
    detail::SetCompositeHook([&](HWND) {
        const int bar = detail::MenuBarHeightOf(gl.window);
        EXPECT_EQ(gl.Pixel(200, 2), kMenuGrey);
        EXPECT_EQ(gl.Pixel(200, bar - 1), kMenuGrey);
        EXPECT_EQ(gl.Pixel(200, bar), kBlue);
        for (int x = 0; x < 40; ++x) {
            for (int y = 0; y < bar; ++y) dark += Dark(gl.Pixel(x, y));
        }
    });
    SwapBuffers(gl.dc);
    EXPECT_GT(dark, 5) << "the bar's first title";
}

// ===== The status bar ======================================================

TEST(StatusBar, SitsAtTheBottomAndDrawsItsParts) {
    GlWindow gl;
    const HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Percorso file", gl.window, 7);
    ASSERT_TRUE(status);
    char text[64] = {};
    EXPECT_EQ(SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text)), 13);
    EXPECT_STREQ(text, "Percorso file");
    EXPECT_EQ(SendMessageA(status, SB_SETPARTS, 0, 0), FALSE);

    RECT client;
    GetClientRect(gl.window, &client);
    RECT outer;
    GetWindowRect(status, &outer);
    POINT corner{client.right, client.bottom};
    ClientToScreen(gl.window, &corner);
    EXPECT_EQ(outer.bottom, corner.y);
    EXPECT_EQ(outer.right, corner.x);
    EXPECT_EQ(outer.right - outer.left, client.right);
    const HDC measure = CreateCompatibleDC(HDC());
    SelectObject(measure, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(measure, &tm);
    DeleteDC(measure);
    const int height = outer.bottom - outer.top;
    EXPECT_GE(height, tm.tmHeight + 2);
    EXPECT_LE(height, tm.tmHeight + 10);

    const int edges[] = {120, 250, -1};
    EXPECT_TRUE(SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    int back[3] = {};
    EXPECT_EQ(SendMessageA(status, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(back)), 3);
    EXPECT_EQ(back[1], 250);
    for (WPARAM i = 0; i < 3; ++i) {
        const char* texts[] = {"length 2.5", "sway 0.25", "scale lock on"};
        EXPECT_TRUE(SendMessageA(status, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(texts[i])));
    }
    EXPECT_EQ(LOWORD(static_cast<std::uint32_t>(SendMessageA(status, SB_GETTEXTLENGTHA, 2, 0))),
              13);
    RECT part;
    ASSERT_TRUE(SendMessageA(status, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&part)));
    EXPECT_EQ(part.left, 250);
    EXPECT_EQ(part.right, client.right);

    gl.Pump();
    const int top = outer.top - 19;  // native rows start at the frame's top
    std::vector<int> inkByPart(3, 0);
    bool separator = false;
    detail::SetCompositeHook([&](HWND) {
        EXPECT_EQ(gl.Pixel(100, top - 5), kBlue);
        EXPECT_EQ(gl.Pixel(200, top + height - 2), 0xD4D0C8u);
        for (int y = top; y < top + height; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (!Dark(gl.Pixel(x, y))) continue;
                inkByPart[x < 120 ? 0 : x < 250 ? 1 : 2]++;
            }
            separator = separator || gl.Pixel(118, y) == 0x808080;
        }
    });
    SwapBuffers(gl.dc);
    for (int i = 0; i < 3; ++i) EXPECT_GT(inkByPart[i], 10) << "part " << i;
    EXPECT_TRUE(separator);
}

// ===== The compositor ======================================================

LRESULT PaintStripes(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // Vertical stripes 50 pixels wide: white, black, white, ...
    for (int x = 0; x < client.right; x += 50) {
        const RECT stripe{x, 0, x + 50, client.bottom};
        FillRect(dc, &stripe,
                 FromObject<HBRUSH>(GetStockObject((x / 50) % 2 ? BLACK_BRUSH : WHITE_BRUSH)));
    }
    EndPaint(window, &ps);
    return 0;
}

TEST(Compositor, TilesLargeSurfacesAndUploadsOnlyChanges) {
    WNDCLASSA wc;
    wc.lpfnWndProc = PaintStripes;
    wc.lpszClassName = "Stripes";
    RegisterClassA(&wc);
    struct Case {
        int limit;
        int x;
        int width;
    };
    // Tiles of 64 pixels; a surface wider than any texture, most of it left
    // of the window.
    for (const Case c : {Case{64, 10, 300}, Case{0, -16700, 17000}}) {
        GlWindow gl;
        detail::SetTextureSizeLimit(c.limit);
        const HWND child = CreateWindowExA(0, "Stripes", "", WS_CHILD | WS_VISIBLE, c.x, 20,
                                           c.width, 100, gl.window, HMENU(), HINSTANCE(), nullptr);
        gl.Pump();
        std::vector<std::uint32_t> seen;
        detail::SetCompositeHook([&](HWND) {
            seen.clear();
            for (int x = 1; x < 380; x += 7) {
                const int surfaceX = x - c.x;
                if (surfaceX < 0 || surfaceX >= c.width) continue;
                const std::uint32_t expected = (surfaceX / 50) % 2 ? 0x000000 : 0xFFFFFF;
                EXPECT_EQ(gl.Pixel(x, 60), expected) << "x " << x << " limit " << c.limit;
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        });
        const std::uint64_t before = detail::CompositeUploadCount();
        SwapBuffers(gl.dc);
        const std::uint64_t first = detail::CompositeUploadCount();
        EXPECT_GT(first, before);
        if (c.limit == 64) {
            EXPECT_GE(detail::CompositeTextureCount(), 10u);  // 5 x 2 tiles
        }
        // Unchanged: drawn from the textures it has.
        gl.Clear();
        SwapBuffers(gl.dc);
        gl.Clear();
        SwapBuffers(gl.dc);
        EXPECT_EQ(detail::CompositeUploadCount(), first);
        InvalidateRect(child, nullptr, FALSE);
        gl.Pump();
        gl.Clear();
        SwapBuffers(gl.dc);
        EXPECT_GT(detail::CompositeUploadCount(), first);
        detail::SetTextureSizeLimit(0);
    }
}

}  // namespace
