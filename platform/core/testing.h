// Hooks of the window manager for the project's own tests: they stand in
// for the user at a message box and for a window's shape. Not installed
// with the library.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform {

// What a responder is told of one box: texts as passed (Windows-1252 bytes).
struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type = 0;
};

// Every box is then handed to the responder instead of being shown, and its
// answer is the box's result. An empty function restores the real boxes.
using MessageBoxResponder = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

// With a loop hook set, MessageBoxA shows its own box window even on the
// offscreen driver, and calls HOOK with the box at every turn of the box's
// loop: there a test injects input (platform/core/input.h) and looks at the
// box. An empty function restores the rule that no box shows offscreen.
using MessageBoxLoopHook = std::function<void(HWND box)>;
void SetMessageBoxLoopHook(MessageBoxLoopHook hook);
bool MessageBoxLoopHookSet();
// The labels of the box's buttons, left to right (Windows-1252, '&' before
// the mnemonic), and the identifier of the focused one; empty and 0 for a
// window that is no running box.
std::vector<std::string> MessageBoxButtonLabels(HWND box);
int MessageBoxFocusedButton(HWND box);
// Button INDEX's rectangle in the box's client area (empty for none).
RECT MessageBoxButtonRect(HWND box, int index);

namespace detail {

// Replaces the clock that input reads to tell a double click from two
// clicks (milliseconds). Empty: GetTickCount.
using InputClock = std::function<DWORD()>;
void SetInputClock(InputClock clock);

// Replaces the shape test of the mouse's hit testing: whether the point
// (window coordinates) lies inside the window. Empty: the window region.
using HitTestHook = std::function<bool(HWND, int, int)>;
void SetHitTestHook(HitTestHook hook);

// Called at the end of every frame (see platform/core/scripting.cpp) with
// the top-level window whose picture ended it. Empty: nothing.
using FrameHook = std::function<void(HWND top)>;
void SetFrameHook(FrameHook hook);

// Live menu objects and live windows, for leak checks.
std::size_t MenuCount();
std::size_t WindowCount();

// Brings the window manager back to its start: every window destroyed (its
// native window freed), every menu, cursor and status bar gone, no class
// registered, the queue and the input state empty, the hooks above unset.
// The installed backend stays.
void ResetCoreForTest();

}  // namespace detail

}  // namespace ziru::platform
