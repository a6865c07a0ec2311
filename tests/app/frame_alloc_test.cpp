// A running frame does no heap allocation: the scene, the emitters, the
// window procedure and the message queue reuse what they have, whatever input
// arrives. Counts every operator new of the process while frames run with
// mouse drags and key presses going through the platform's input path.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/input.h"
#include "platform/win.h"
#include "scene.h"
#include "support/counting_new.h"
#include "window/window.h"

namespace {

using namespace ziru;
using namespace ziru::platform;

// One frame of the demo's loop, with input before every other frame: a left
// drag, a right drag and a key. The loop handles one message a frame, so this
// keeps the queue from growing without bound (a key gives two messages).
void Frame(int n) {
    const HWND top = window::HWINDOW;
    switch (n % 2 == 0 ? n / 2 % 12 : -1) {
        case -1:
            break;
        case 0:
            input::MouseButton(top, input::Button::Left, true, 300, 200);
            break;
        case 1:
            input::MouseMoved(top, 310 + n % 50, 190);
            break;
        case 2:
            input::MouseButton(top, input::Button::Left, false, 320, 190);
            break;
        case 3:
            input::MouseButton(top, input::Button::Right, true, 300, 200);
            break;
        case 4:
            input::MouseMoved(top, 300, 205);
            break;
        case 5:
            input::MouseButton(top, input::Button::Right, false, 300, 205);
            break;
        case 6:
            input::Key(top, 'A', true);
            break;
        case 7:
            input::Key(top, 'A', false);
            break;
        default:
            input::MouseMoved(top, 100 + n % 300, 100);
            break;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    window::SETGLMSG();
    app::OPENGL_DRAW();
    SwapBuffers(window::DCWINDOW);
}

TEST(FrameLoop, RunsWithoutHeapAllocation) {
    ASSERT_EQ(chdir(ZIRU_SOURCE_DIR "/assets"), 0);
    window::OGLWINDOWSETTING(window::ARROW, "", window::GENERIC, "");
    window::CREATEOGLWINDOW("Esempio di fiamme con ZirUzodo", 800, 600, 32, false);
    app::SceneSetup();
    // Warm up: the emitters fill (109 frames) and the queue takes its size.
    int n = 0;
    for (; n < 240; ++n) Frame(n);

    test::CountAllocations(true);
    const long long before = test::Allocations();
    for (; n < 600; ++n) Frame(n);
    test::CountAllocations(false);

    EXPECT_EQ(test::Allocations() - before, 0) << "heap allocations in 360 frames with input";
    EXPECT_TRUE(window::ACTIVE);
    EXPECT_NE(window::YROT, 0.0f);
    EXPECT_NE(window::DEPTH, 0.0f);
    window::DELETEOGLWINDOW();
}

}  // namespace
