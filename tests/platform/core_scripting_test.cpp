// Scripted runs counted in frames: each scripted event is reported at the
// first pump of its frame (later pumps of the frame add nothing, a pump in a
// later frame catches up), and a frame ends with each picture a presenter
// shows. The scripts are read from the environment after a reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/presenter.h"
#include "platform/core/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;

// The key-down messages waiting now, taken.
std::vector<WPARAM> KeysDown() {
    std::vector<WPARAM> keys;
    MSG msg;
    while (PeekMessageA(&msg, HWND(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        keys.push_back(msg.wParam);
    return keys;
}

class Scripting : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("ZIRU_TEST_EVENTS",
               "2:keydown:0x41;4:keydown:0x42;4:keydown:0x43;5:keydown:0x44;bad;0:keydown:0x45", 1);
        detail::ResetCoreForTest();
        top = ziru::test::MakeTop(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    }
    void TearDown() override {
        unsetenv("ZIRU_TEST_EVENTS");
        detail::ResetCoreForTest();
    }
    HWND top;
};

TEST_F(Scripting, EventsArriveAtTheFirstPumpOfTheirFrame) {
    // Frame by frame: whether the frame pumps, and the keys its first pump
    // reports. Entries without a frame, or with frame 0, are ignored.
    const struct {
        bool pumps;
        std::vector<WPARAM> keys;
    } frames[] = {
        {true, {}},    {true, {'A'}},
        {true, {}},    {true, {'B', 'C'}},  // two events of one frame, in their order
        {false, {}},                        // frame 5 pumps not: its event waits
        {true, {'D'}}, {true, {}},
    };
    long frame = 1;
    for (const auto& f : frames) {
        SCOPED_TRACE(frame);
        if (f.pumps) {
            EXPECT_EQ(KeysDown(), f.keys);
            EXPECT_TRUE(KeysDown().empty()) << "a second pump of the frame";
        }
        presenter::FrameEnded(top);
        ++frame;
    }
}

TEST_F(Scripting, AFrameEndsWithEachPictureAndTheHookSeesIt) {
    std::vector<HWND> ended;
    detail::SetFrameHook([&](HWND window) { ended.push_back(window); });
    presenter::FrameEnded(top);
    presenter::FrameEnded(top);
    EXPECT_EQ(ended, (std::vector<HWND>{top, top}));
    // Frame 3 now: the events of frame 2 come at the next pump.
    EXPECT_EQ(KeysDown(), std::vector<WPARAM>{'A'});
}

}  // namespace
