// Helpers of the window-manager tests: one recording window class whose
// procedure logs every message it gets, and queue draining.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win.h"

namespace ziru::test {

struct Logged {
    platform::HWND window;
    platform::UINT message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
};

inline std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

// The status bars to which the recording procedure passes on their
// parent's WM_SIZE, as a program with a status bar does.
inline std::vector<platform::HWND>& SizeForwardedTo() {
    static std::vector<platform::HWND> bars;
    return bars;
}

inline platform::LRESULT RecordingProc(platform::HWND w, platform::UINT m, platform::WPARAM wp,
                                       platform::LPARAM lp) {
    Log().push_back({w, m, wp, lp});
    if (m == platform::WM_SIZE) {
        for (platform::HWND bar : SizeForwardedTo()) {
            if (platform::GetParent(bar) == w)
                platform::SendMessageA(bar, platform::WM_SIZE, wp, lp);
        }
    }
    return platform::DefWindowProcA(w, m, wp, lp);
}

// Registers the class "Recorder" unless it is registered (a test's reset
// unregisters every class).
inline const char* RecorderClass() {
    platform::WNDCLASSEXA known;
    if (!platform::GetClassInfoExA(platform::HINSTANCE(), "Recorder", &known)) {
        platform::WNDCLASSA wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Recorder";
        platform::RegisterClassA(&wc);
    }
    return "Recorder";
}

inline platform::HWND MakeTop(platform::DWORD style, int x, int y, int w, int h) {
    return platform::CreateWindowExA(0, RecorderClass(), "top", style, x, y, w, h, platform::HWND(),
                                     platform::HMENU(), platform::HINSTANCE(), nullptr);
}

inline platform::HWND MakeChild(platform::HWND parent, int id, int x, int y, int w, int h) {
    return platform::CreateWindowExA(
        0, RecorderClass(), "child", platform::WS_CHILD | platform::WS_VISIBLE, x, y, w, h, parent,
        platform::HMENU(static_cast<std::uint32_t>(id)), platform::HINSTANCE(), nullptr);
}

// Takes every waiting message (paints included) without dispatching.
inline std::vector<platform::MSG> Drain() {
    std::vector<platform::MSG> taken;
    platform::MSG msg;
    while (platform::PeekMessageA(&msg, platform::HWND(), 0, 0, platform::PM_REMOVE)) {
        if (msg.message == platform::WM_PAINT) {
            platform::ValidateRect(msg.hwnd, nullptr);
        }
        taken.push_back(msg);
    }
    return taken;
}

// The messages of the log, in order, that are one of WANTED.
inline std::vector<std::pair<platform::HWND, platform::UINT>> LoggedOf(
    std::initializer_list<platform::UINT> wanted) {
    std::vector<std::pair<platform::HWND, platform::UINT>> out;
    for (const Logged& l : Log()) {
        for (platform::UINT m : wanted) {
            if (l.message == m) out.emplace_back(l.window, l.message);
        }
    }
    return out;
}

}  // namespace ziru::test
