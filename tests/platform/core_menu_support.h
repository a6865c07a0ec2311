// Helpers of the menu tests: keys and steps played while a menu loop runs,
// a pop-up menu whose rows the tests know, and a window with a menu bar.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/win.h"

namespace ziru::test {

inline void Key(platform::HWND top, platform::WPARAM vk) {
    platform::input::Key(top, static_cast<platform::UINT>(vk), true);
    platform::input::Key(top, static_cast<platform::UINT>(vk), false);
}

// Steps played one at a time while a menu loop runs, each once the loop has
// answered the one before.
struct Script {
    std::deque<std::function<void()>> steps;
    // A menu that outlives its script is closed with Escape (a few times
    // at most), so that a fault fails the test instead of holding it up.
    int escapes = 0;

    // Plays the next step, or an Escape when there is none left.
    void Next(platform::HWND top) {
        if (steps.empty()) {
            if (++escapes < 8) Key(top, platform::VK_ESCAPE);
            return;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
};

// A pop-up menu of four items and a sub-menu; the item rows are found by
// reading the picture.
inline platform::HMENU TestPopup() {
    using namespace platform;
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

// A pop-up item's height: the default GUI font's cell plus 6.
inline int ItemHeight() {
    using namespace platform;
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    return tm.tmHeight + 6;
}

// Native-area point of TestPopup's item INDEX when the menu's corner is at
// the screen point MENUAT (rows after its 3-pixel frame; separators 8 high).
inline platform::POINT ItemPoint(platform::HWND top, platform::POINT menuAt, int index) {
    const int item = ItemHeight();
    const int heights[] = {item, 8, item, item, item};
    int y = 3;
    for (int i = 0; i < index; ++i) y += heights[i];
    platform::POINT at{menuAt.x + 30, menuAt.y + y + heights[index] / 2};
    platform::ScreenToClient(top, &at);
    at.y += platform::detail::MenuBarHeightOf(top);
    return at;
}

// Gives TOP a bar of File (Open 31, Close 32), View (Zoom 41) and the
// command Help (51).
inline platform::HMENU AddTestBar(platform::HWND top) {
    using namespace platform;
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 31, "&Open");
    AppendMenuA(file, MF_STRING, 32, "&Close");
    const HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, 41, "&Zoom");
    AppendMenuA(bar, MF_POPUP, file.value, "&File");
    AppendMenuA(bar, MF_POPUP, view.value, "&View");
    AppendMenuA(bar, MF_STRING, 51, "&Help");
    SetMenu(top, bar);
    return bar;
}

// Dispatches until the menu loops have run; the commands posted.
inline std::vector<platform::WPARAM> Commands() {
    using namespace platform;
    std::vector<WPARAM> commands;
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_COMMAND) commands.push_back(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return commands;
}

}  // namespace ziru::test
