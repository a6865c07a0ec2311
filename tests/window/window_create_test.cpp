// CREATEOGLWINDOW and DELETEOGLWINDOW on the offscreen driver: classes,
// geometry windowed and full screen, the status bar, Escape and the close
// box, and the three fatal messages. The classes stay registered for the
// life of a process, so each test wants a fresh one (CTest runs them so).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "buttons/hoverbutton.h"
#include "platform/core/input.h"
#include "platform/core/testing.h"
#include "render/state.h"
#include "support/run_error.h"
#include "window/window.h"

namespace {

using namespace ziru::window;
using namespace ziru::platform;

constexpr char kTitle[] = "Esempio di fiamme con ZirUzodo";

class Create : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WNDCLASSEXA wc;
        if (GetClassInfoExA(HINSTANCE(), "GLWindow", &wc)) {
            GTEST_SKIP() << "needs a process of its own (run it through ctest)";
        }
        boxes.clear();
        SetMessageBoxResponder([this](const MessageBoxCall& call) {
            boxes.push_back(call.caption + "|" + call.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxResponder(nullptr); }
    std::vector<std::string> boxes;
};

// Shows each box on standard error, bytes above 0x7F as \xNN, for the
// death tests to match.
void PrintBoxes() {
    SetMessageBoxResponder([](const MessageBoxCall& call) {
        std::string line = call.caption + "|";
        for (unsigned char c : call.text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            line += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(hex);
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        return IDOK;
    });
}

void ExpectRect(HWND w, RECT expected, int clientWidth, int clientHeight) {
    RECT r;
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
    ASSERT_TRUE(GetClientRect(w, &r));
    EXPECT_EQ(r.right, clientWidth);
    EXPECT_EQ(r.bottom, clientHeight);
}

TEST_F(Create, WindowedRegistersCreatesAndEndsOnEscape) {
    EXPECT_FALSE(ACTIVE);
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    EXPECT_EQ(OBJNULL, 0u);  // no context yet
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(ACTIVE);
    EXPECT_EQ(WIDTH, 800);
    EXPECT_EQ(HEIGHT, 600);
    ExpectRect(HWINDOW, RECT{0, 0, 800, 600}, 794, 578);
    char title[64];
    GetWindowTextA(HWINDOW, title, sizeof title);
    EXPECT_STREQ(title, kTitle);
    EXPECT_TRUE(DCWINDOW);
    EXPECT_EQ(wglGetCurrentContext(), RCWINDOW);
    EXPECT_FALSE(HSTATUS);

    WNDCLASSEXA wc;
    ASSERT_TRUE(GetClassInfoExA(HINSTANCE(), "GLWindow", &wc));
    EXPECT_EQ(wc.style, CS_VREDRAW | CS_HREDRAW);
    EXPECT_EQ(wc.lpfnWndProc, GLWNDPROC);
    EXPECT_EQ(wc.hCursor, LoadCursorA(HINSTANCE(), IDC_ARROW));
    EXPECT_EQ(wc.hIcon, LoadIconA(HINSTANCE(), IDI_APPLICATION));
    ASSERT_TRUE(GetClassInfoExA(HINSTANCE(), SZHOVERCLASS, &wc));
    EXPECT_EQ(wc.lpfnWndProc, ziru::buttons::HOVERBUTTONHANDLER);
    EXPECT_EQ(wc.style, 0u);
    EXPECT_EQ(AsObject(wc.hbrBackground), GetStockObject(NULL_BRUSH));

    // Escape: ACTIVE falls at once, the key is not recorded, the window stays.
    input::Key(HWINDOW, static_cast<UINT>(VK_ESCAPE), true);
    for (int frame = 0; frame < 10 && ACTIVE; ++frame) SETGLMSG();
    EXPECT_FALSE(ACTIVE);
    EXPECT_EQ(SETKEY[VK_ESCAPE], 0);
    EXPECT_TRUE(IsWindow(HWINDOW));
    DELETEOGLWINDOW();
    EXPECT_FALSE(IsWindow(HWINDOW));
    EXPECT_FALSE(wglGetCurrentContext());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Create, FullScreenTakesTheScreenSize) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, true));
    EXPECT_EQ(WIDTH, 1024);
    EXPECT_EQ(HEIGHT, 768);
    ExpectRect(HWINDOW, RECT{0, 0, 1024, 768}, 1022, 766);
    DELETEOGLWINDOW();
}

// The screen goes to 800 x 600 and back up to 1280 x 1024: the window keeps
// covering it, WIDTH and HEIGHT follow, and so does the next projection.
TEST_F(Create, FullScreenFollowsTheScreensSize) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, true));
    for (const ziru::platform::SIZE screen :
         {ziru::platform::SIZE{800, 600}, ziru::platform::SIZE{1280, 1024}}) {
        SCOPED_TRACE(screen.cx);
        input::DisplayChanged(screen.cx, screen.cy, 32);
        EXPECT_EQ(WIDTH, screen.cx);
        EXPECT_EQ(HEIGHT, screen.cy);
        ExpectRect(HWINDOW, RECT{0, 0, screen.cx, screen.cy}, screen.cx - 2, screen.cy - 2);
        ziru::render::OPENGL_INIT(100, 0, 0, 0, 0);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], screen.cx);
        EXPECT_EQ(viewport[3], screen.cy);
        GLfloat projection[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        EXPECT_NEAR(projection[5] / projection[0], double(screen.cx) / screen.cy, 1e-5);
    }
    DELETEOGLWINDOW();
}

// A framed window keeps its size; WIDTH and HEIGHT stay the window's.
TEST_F(Create, WindowedKeepsItsSizeWhenTheScreenChanges) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    input::DisplayChanged(640, 480, 32);
    EXPECT_EQ(WIDTH, 800);
    EXPECT_EQ(HEIGHT, 600);
    ExpectRect(HWINDOW, RECT{0, 0, 800, 600}, 794, 578);
    DELETEOGLWINDOW();
}

// A tiling window manager gives the window a tile of another size: WIDTH
// and HEIGHT become the tile's client area, so the next projection fills
// it; back in its own size the window has its outer size as created again.
// A client area that changes inside an unchanged outer rectangle (a frame
// made known late) and an empty tile leave them as they are.
TEST_F(Create, WindowedFollowsTheSizeATilingManagerGivesIt) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    struct Case {
        const char* what;
        RECT area;  // the native area the manager gives, 0 for a frame change
        std::int32_t width, height;
    } cases[] = {
        {"a frame made known", {}, 800, 600},
        {"a tile", {2, 20, 1278, 1022}, 1276, 1002},
        {"a narrow tile", {642, 20, 1278, 1022}, 636, 1002},
        {"an empty tile", {642, 20, 642, 1022}, 636, 1002},
        {"back in its own size", {3, 19, 797, 597}, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.area.right == 0) {
            SendMessageA(HWINDOW, WM_SIZE, SIZE_RESTORED, MAKELPARAM(798, 579));
        } else {
            input::NativeAreaChanged(HWINDOW, c.area);
        }
        EXPECT_EQ(WIDTH, c.width);
        EXPECT_EQ(HEIGHT, c.height);
        ziru::render::OPENGL_INIT(100, 0, 0, 0, 0);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);
    }
    DELETEOGLWINDOW();
}

TEST_F(Create, CloseBoxDestroysTheWindowAndTearDownStaysQuiet) {
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    input::CloseRequested(HWINDOW);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, HWINDOW);
    int frames = 0;
    do {
        glClear(GL_COLOR_BUFFER_BIT);
        SETGLMSG();
        SwapBuffers(DCWINDOW);
        ++frames;
    } while (ACTIVE && frames < 100);
    EXPECT_FALSE(ACTIVE);
    EXPECT_FALSE(IsWindow(HWINDOW));
    DELETEOGLWINDOW();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Create, StatusBarShowsItsTextAndParts) {
    SHOWSTATUSBAR = true;
    MAXSTATUSITEM = 2;
    STATUSITEM[1] = 100;
    STATUSITEM[2] = -1;
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 800, 600, 32, false));
    ASSERT_TRUE(HSTATUS);
    EXPECT_EQ(HSTATUS, AWND);
    EXPECT_EQ(GetParent(HSTATUS), HWINDOW);
    EXPECT_EQ(GetDlgCtrlID(HSTATUS), 30482);
    EXPECT_STREQ(FILENAME.data(), "Percorso file");
    EXPECT_EQ(FILENAME[260], 0);
    int parts[4] = {};
    EXPECT_EQ(SendMessageA(HSTATUS, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(parts)), 2);
    EXPECT_EQ(parts[0], 100);
    EXPECT_EQ(EDGES[2], -1);
    DELETEOGLWINDOW();
    EXPECT_FALSE(IsWindow(HSTATUS));
}

// The window procedure forwards WM_SIZE to the status bar, which keeps to
// the bottom of the client area when a menu bar comes or goes and when the
// window takes another size.
TEST_F(Create, StatusBarKeepsToTheBottomOfTheClientArea) {
    SHOWSTATUSBAR = true;
    ASSERT_TRUE(CREATEOGLWINDOW(kTitle, 640, 480, 32, false));
    const auto gapBelow = [] {
        RECT client;
        GetClientRect(HWINDOW, &client);
        POINT corner{client.right, client.bottom};
        ClientToScreen(HWINDOW, &corner);
        RECT bar;
        GetWindowRect(HSTATUS, &bar);
        return std::pair<int, int>(corner.y - bar.bottom, corner.x - bar.right);
    };
    ASSERT_EQ(gapBelow(), std::make_pair(0, 0));
    const HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Go");
    SetMenu(HWINDOW, menu);
    EXPECT_EQ(gapBelow(), std::make_pair(0, 0)) << "after a menu bar came";
    MoveWindow(HWINDOW, 0, 0, 800, 600, TRUE);
    EXPECT_EQ(gapBelow(), std::make_pair(0, 0)) << "after the window grew";
    SetMenu(HWINDOW, HMENU());
    EXPECT_EQ(gapBelow(), std::make_pair(0, 0)) << "after the menu bar went";
    DestroyMenu(menu);
    DELETEOGLWINDOW();
}

TEST_F(Create, SecondWindowFailsAtRegistration) {
    EXPECT_EXIT(
        {
            PrintBoxes();
            CREATEOGLWINDOW(kTitle, 800, 600, 32, false);
            CREATEOGLWINDOW(kTitle, 800, 600, 32, false);
        },
        ::testing::ExitedWithCode(1), "Error\\|Errore di registro per la rispettiva applicazione!");
}

TEST_F(Create, NoWindowIsFatalAfterTheBarsWereTried) {
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            PrintBoxes();
            SHOWMENUBAR = true;
            SHOWSTATUSBAR = true;
            CREATEMENUBAR = [] { std::fprintf(stderr, "menu bar hook\n"); };
            CREATEOGLWINDOW(kTitle, 800, 600, 32, false);
        },
        ::testing::ExitedWithCode(1),
        "menu bar hook\nError\\|Impossibile creare la finestra per la rispettiva applicazione!");
}

TEST_F(Create, NoGlIsFatal) {
    EXPECT_EXIT(
        {
            // The dummy driver makes windows but has no OpenGL.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            PrintBoxes();
            CREATEOGLWINDOW(kTitle, 800, 600, 32, false);
        },
        ::testing::ExitedWithCode(1),
        "Error\\|la rispettiva applicazione non \\\\xE8 stata inizilizata!");
}

TEST_F(Create, BitsOutsideAByteIsARunTimeError) {
    EXPECT_RUN_ERROR(CREATEOGLWINDOW(kTitle, 800, 600, 256, false),
                     "Runtime error: range check error (index 256 outside 0..255)");
}

}  // namespace
