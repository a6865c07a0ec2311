// What the controls cost a frame: the host example's scene (one flame) and
// the buttons example's scene (the flame scene with three image buttons),
// each timed without and with a status bar and a menu bar, on SDL's
// offscreen driver at 800 x 600, every frame finished with glFinish. The
// two settings run in interleaved rounds (bench/rounds.h), so that drift
// hits both alike; each figure is the median over the rounds with its range,
// the ratio formed within each round. The controls are steady: their
// pictures are uploaded once, so what they add is the drawing of their
// textures.
//   cd assets && ../build/bench/controls_bench [frames-per-round] [--rounds N]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "buttons/hoverbutton.h"
#include "effects/emitter.h"
#include "effects/flame/flame.h"
#include "platform/win.h"
#include "render/render.h"
#include "rounds.h"
#include "scene.h"
#include "texture/tga_texture.h"
#include "window/window.h"

namespace {

using namespace ziru;
using namespace ziru::platform;
using Clock = std::chrono::steady_clock;

HMENU gBar;
std::vector<HWND> gButtons;
effects::TFX_EMISSION gFire{};
float gTime = 0;

void MakeMenuBar() {
    gBar = CreateMenu();
    const HMENU flame = CreatePopupMenu();
    AppendMenuA(flame, MF_STRING | MF_CHECKED, 101, "&Windier\tUp");
    AppendMenuA(flame, MF_STRING, 102, "&Calmer\tDown");
    AppendMenuA(flame, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(flame, MF_STRING, 105, "&Quit");
    AppendMenuA(gBar, MF_POPUP, flame.value, "&Flame");
    SetMenu(window::HWINDOW, gBar);
}

// The status bar and the menu bar shown or not.
void ShowControls(bool on) {
    SetMenu(window::HWINDOW, on ? gBar : HMENU());
    ShowWindow(window::HSTATUS, on ? SW_SHOW : SW_HIDE);
}

void ShowButtons(bool on) {
    for (HWND b : gButtons) ShowWindow(b, on ? SW_SHOW : SW_HIDE);
}

void HostFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::OPENGL_INIT(100, 0, 0, 0, 0);
    glTranslatef(0, -6, -24);
    glRotatef(15, 1, 0, 0);
    render::SETGLMOUSEMOVE(0, 2);
    gTime += 0.05f;
    texture::TEXTURETGASELECTID(0);
    effects::ZIRUZODO(gFire, render::GLVECTOR(0, 0, 0), render::GLVECTOR(0, 1, 0), 2.5f, 0.25f,
                      gTime);
}

void ButtonsFrame() {
    app::OPENGL_DRAW();
}

// Milliseconds per frame over FRAMES frames.
double Run(void (*frame)(), int frames) {
    // Settle first: the controls' first pictures are uploaded here.
    for (int i = 0; i < 5; ++i) {
        window::SETGLMSG();
        frame();
        SwapBuffers(window::DCWINDOW);
    }
    glFinish();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        window::SETGLMSG();
        frame();
        SwapBuffers(window::DCWINDOW);
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

void Compare(const char* name, void (*frame)(), int frames, int runs) {
    std::vector<double> without;
    std::vector<double> with;
    std::vector<double> ratio;
    for (int r = 0; r < runs; ++r) {
        ShowControls(false);
        without.push_back(Run(frame, frames));
        ShowControls(true);
        with.push_back(Run(frame, frames));
        ratio.push_back(with.back() / without.back());
    }
    std::printf("%-8s without controls %s ms/frame\n", name,
                bench::Format(bench::Summarize(without), 3).c_str());
    std::printf("%-8s with status and menu bars %s ms/frame\n", "",
                bench::Format(bench::Summarize(with), 3).c_str());
    std::printf("%-8s ratio %s\n", "", bench::Format(bench::Summarize(ratio), 3).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::TakeRounds(argc, argv, 5);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    window::SHOWMENUBAR = true;
    window::CREATEMENUBAR = MakeMenuBar;
    window::SHOWSTATUSBAR = true;
    window::STATUSITEM[1] = 200;
    window::STATUSITEM[2] = 400;
    window::STATUSITEM[3] = -1;
    window::MAXSTATUSITEM = 3;
    window::OGLWINDOWSETTING(window::ARROW, "", window::GENERIC, "");
    window::CREATEOGLWINDOW("controls bench", 800, 600, 32, false);
    const char* texts[] = {"length 2.5", "sway 0.25", "scale lock on"};
    for (WPARAM i = 0; i < 3; ++i) {
        SendMessageA(window::HSTATUS, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(texts[i]));
    }
    app::SceneSetup();
    int x = 12;
    for (const char* name : {"turn", "zoom", "light"}) {
        buttons::BMPTYPE = std::string("buttons/") + name;
        gButtons.push_back(CreateWindowExA(0, window::SZHOVERCLASS, name, WS_CHILD | WS_VISIBLE, x,
                                           12, 0, 0, window::HWINDOW, HMENU(), HINSTANCE(),
                                           nullptr));
        x += 74;
    }
    std::printf("%d interleaved rounds of %d frames, 800 x 600, glFinish per frame,\n", runs,
                frames);
    std::printf("median (min-max) over the rounds\n");
    ShowButtons(false);
    Compare("host", HostFrame, frames, runs);
    ShowButtons(true);
    Compare("buttons", ButtonsFrame, frames, runs);
    window::DELETEOGLWINDOW();
    return 0;
}
