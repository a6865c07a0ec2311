// What the platform adds to a program's frames, recorded: nothing of its own
// while no menu is open, whatever menus were open before. A window with a
// menu bar and a status bar gets them drawn over its picture at each swap,
// from the textures it has, and never a read-back of the picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/win.h"
#include "support/gl_recorder.h"
#include "tests/platform/core_support.h"
#include "tests/platform/gl_window_support.h"

namespace {

using namespace ziru::platform;

// A framed window with a current GL context.
struct GlWindow {
    GlWindow() {
        window = ziru::test::MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 300);
        dc = GetDC(window);
        rc = ziru::test::MakeGlCurrent(dc);
    }
    ~GlWindow() {
        wglMakeCurrent(dc, HGLRC());
        wglDeleteContext(rc);
        ReleaseDC(window, dc);
        DestroyWindow(window);
        ziru::test::Drain();
    }
    // A program's frame: its messages, its picture, the swap.
    void Frame() {
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
    }
    // The names of the GL calls made during COUNT frames, but the flush
    // that is the offscreen driver's swap (a display's swap flushes itself).
    std::multiset<std::string> Frames(int count) {
        ziru::test::GlCallLog log;
        for (int i = 0; i < count; ++i) Frame();
        std::multiset<std::string> names;
        for (const std::string& call : log.calls()) {
            const std::string name = call.substr(0, call.find('('));
            if (name != "glFlush") names.insert(name);
        }
        return names;
    }
    HWND window;
    HDC dc;
    HGLRC rc;
};

// A pop-up menu opened over W and closed with Escape.
void OpenAndCloseAMenu(HWND w) {
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&One");
    input::Key(w, VK_ESCAPE, true);
    input::Key(w, VK_ESCAPE, false);
    POINT at{20, 20};
    ClientToScreen(w, &at);
    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, w, nullptr);
    DestroyMenu(menu);
}

const std::multiset<std::string> kProgramsOwn = {"glClearColor", "glClearColor", "glClear",
                                                 "glClear"};

TEST(Frames, CarryOnlyTheProgramsGlCallsWhileNoMenuIsOpen) {
    GlWindow gl;
    gl.Frame();
    EXPECT_EQ(gl.Frames(2), kProgramsOwn);
    OpenAndCloseAMenu(gl.window);
    gl.Frame();
    EXPECT_EQ(gl.Frames(2), kProgramsOwn) << "after a menu was open";
}

// The bars are drawn from the textures they have; no frame reads the
// picture back, before or after a menu was open.
TEST(Frames, DrawTheBarsWithoutReadingThePictureBack) {
    const std::set<std::string> readBacks = {"glReadPixels",        "glCopyTexImage2D",
                                             "glCopyTexSubImage2D", "glReadBuffer",
                                             "glTexSubImage2D",     "glTexImage2D"};
    GlWindow gl;
    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&Go");
    SetMenu(gl.window, bar);
    CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "ready", gl.window, 1);
    gl.Frame();
    for (bool afterMenu : {false, true}) {
        if (afterMenu) {
            OpenAndCloseAMenu(gl.window);
            gl.Frame();
        }
        const std::multiset<std::string> names = gl.Frames(2);
        EXPECT_GT(names.count("glBindTexture"), 0u) << "the bars are drawn";
        for (const std::string& name : readBacks) {
            EXPECT_EQ(names.count(name), 0u) << name << (afterMenu ? " after a menu" : "");
        }
    }
}

}  // namespace
