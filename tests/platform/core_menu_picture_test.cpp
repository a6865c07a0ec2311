// Menus, the menu bar and the status bar over a GL picture on the offscreen
// driver: pictures read back at each swap and at each refresh of a menu
// loop, the picture behind a menu, the compositor's tiles and its steady
// state.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/gl/testing.h"
#include "platform/win.h"
#include "tests/platform/core_menu_support.h"
#include "tests/platform/core_support.h"
#include "tests/platform/gl_window_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::Key;
using ziru::test::Log;
using ziru::test::MakeTop;
using ziru::test::Script;
using ziru::test::TestPopup;

constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A framed top-level window with a current GL context, cleared to blue.
struct GlWindow {
    // CLASS_NAME: the window's class (none: the recording class).
    explicit GlWindow(int width = 400, int height = 300, const char* className = nullptr) {
        window = className == nullptr
                     ? MakeTop(kFramed, 0, 0, width, height)
                     : CreateWindowExA(0, className, "top", kFramed, 0, 0, width, height, HWND(),
                                       HMENU(), HINSTANCE(), nullptr);
        dc = GetDC(window);
        rc = ziru::test::MakeGlCurrent(dc);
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

// Plays one scripted step at each refresh of the menu loop (each picture
// the loop puts on screen); PICTURE sees the first one.
struct PictureScript : Script {
    std::function<void(GlWindow&)> picture;
    bool first = true;
};

void RunScript(GlWindow& gl, PictureScript& script) {
    detail::SetCompositeHook([&gl, &script](HWND) {
        if (script.first && script.picture) script.picture(gl);
        script.first = false;
        script.Next(gl.window);
    });
}

// ===== Pop-up menus ========================================================

TEST(PopupMenu, PostsTheCommandAfterInitMenuPopupAndShowsOverThePicture) {
    GlWindow gl;
    const HMENU menu = TestPopup();
    POINT at{40, 60};
    ClientToScreen(gl.window, &at);
    PictureScript script;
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

// The menu a window of the class "Opener" opens from its procedure, as
// programs do: on a key press (K), on a left click and when it is asked
// for a context menu (a right click).
struct Opener {
    HMENU menu;
    POINT at;  // screen coordinates
};
Opener& Opening() {
    static Opener opener;
    return opener;
}

void OpenPopup(HWND w) {
    TrackPopupMenu(Opening().menu, TPM_LEFTALIGN, Opening().at.x, Opening().at.y, 0, w, nullptr);
}

LRESULT OpenerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if ((m == WM_KEYDOWN && wp == 'K') || m == WM_LBUTTONDOWN || m == WM_CONTEXTMENU) {
        OpenPopup(w);
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

// The picture under a menu is the one the program presented last, however
// the menu opens: from a key message, a left click, the frame loop, a right
// click or the menu bar, each time with the program's next frame begun in
// the drawing buffer (green over the red it presented). The picture stays
// under the menu while its highlight moves and comes back whole where the
// menu was once it closes, in what the loop draws and in what the display
// then shows. Only a display that keeps the presented picture apart from
// the drawing buffer can give it back: under X, not offscreen.
TEST(PopupMenu, ShowsThePictureTheProgramLastPresented) {
    WNDCLASSA wc;
    wc.lpfnWndProc = OpenerProc;
    wc.lpszClassName = "Opener";
    RegisterClassA(&wc);
    struct Case {
        const char* how;
        bool bar;
        // Opens the menu (over the window W), and what the menu loop gets
        // first, if anything (the release of a button held when it opened).
        std::function<void(HWND w)> open;
        std::function<void(HWND w)> first;
    };
    const std::function<void(HWND)> none;
    const Case cases[] = {
        {"a key press", false, [](HWND w) { Key(w, 'K'); }, none},
        {"a left click", false,
         [](HWND w) { input::MouseButton(w, input::Button::Left, true, 300, 250); },
         [](HWND w) { input::MouseButton(w, input::Button::Left, false, 300, 250); }},
        {"the frame loop", false, OpenPopup, none},
        {"a right click", false,
         [](HWND w) {
             input::MouseButton(w, input::Button::Right, true, 300, 250);
             input::MouseButton(w, input::Button::Right, false, 300, 250);
         },
         none},
        {"the menu bar", true,
         [](HWND w) {
             Key(w, VK_F10);
             Key(w, VK_DOWN);
         },
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GlWindow gl(400, 300, "Opener");
        detail::Window* w = detail::FindWindow(gl.window);
        std::vector<std::uint32_t> probe;
        if (!backend::Get().readPresented(w->native, 1, 1, &probe)) {
            GTEST_SKIP() << "the display keeps no presented picture";
        }
        const HMENU bar = c.bar ? ziru::test::AddTestBar(gl.window) : HMENU();
        Opening().menu = TestPopup();
        Opening().at = POINT{40, 60};
        ClientToScreen(gl.window, &Opening().at);
        // A point inside the open menu (native coordinates), on an item
        // not highlighted when it opens: the pop-up's first item, or the
        // second of the bar's first menu (the first is highlighted), which
        // drops below the bar.
        const int barHeight = detail::MenuBarHeightOf(gl.window);
        const int item = ziru::test::ItemHeight();
        const POINT inside = c.bar ? POINT{10, barHeight + 3 + item + item / 2}
                                   : ziru::test::ItemPoint(gl.window, Opening().at, 0);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(gl.dc);
        gl.Pump();
        // The next frame has begun: the drawing buffer holds green.
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        std::vector<std::uint32_t> beside, under;
        PictureScript script;
        if (c.first) script.steps.push_back([&] { c.first(gl.window); });
        // The highlight moves: the menu is drawn again over the picture.
        script.steps.push_back([&] { Key(gl.window, VK_DOWN); });
        detail::SetCompositeHook([&](HWND) {
            beside.push_back(gl.Pixel(300, 200));
            under.push_back(gl.Pixel(inside.x, inside.y));
            script.Next(gl.window);
        });
        c.open(gl.window);
        ziru::test::Commands();
        ASSERT_GE(beside.size(), 3u) << "the menu was shown, moved and closed";
        for (std::uint32_t pixel : beside) EXPECT_EQ(pixel, 0xFF0000u);
        EXPECT_EQ(under.front(), kMenuGrey) << "the menu is open over the picture";
        EXPECT_EQ(under.back(), 0xFF0000u) << "the picture where the menu was";
        // What the display shows once the menu has gone.
        const RECT native = detail::NativeScreenRect(*w);
        std::vector<std::uint32_t> shown;
        ASSERT_TRUE(backend::Get().readPresented(w->native, native.right - native.left,
                                                 native.bottom - native.top, &shown));
        const auto at = [&](int x, int y) {
            return shown[static_cast<std::size_t>(y) * (native.right - native.left) + x] &
                   0xFFFFFFu;
        };
        EXPECT_EQ(at(inside.x, inside.y), 0xFF0000u);
        EXPECT_EQ(at(300, 200), 0xFF0000u);
        DestroyMenu(Opening().menu);
        if (bar) DestroyMenu(bar);
    }
}

// ===== The menu bar ========================================================

TEST(MenuBar, IsDrawnOverThePictureAndTheClientBelowIt) {
    GlWindow gl;
    ziru::test::AddTestBar(gl.window);
    gl.Pump();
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
