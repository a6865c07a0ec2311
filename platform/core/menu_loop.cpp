// The menu loop that TrackPopupMenu and the menu bar share: it takes the
// mouse and key messages itself (moving the highlight, opening and closing
// levels, choosing), dispatches everything else, and has the presenter keep
// the program's last picture on screen, with the menus over it, while the
// program's own loop waits. One loop at a time. Also the default
// processing that opens the bar: a press on it, Alt or F10 alone, Alt with
// a mnemonic.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/menu.h"
#include "platform/core/presenter.h"

namespace ziru::platform {

namespace detail {

namespace {

// Whether a loop runs (a second one is refused), and whether Alt (or F10)
// went down with no other key since: its release then opens the bar.
struct LoopState {
    bool running = false;
    bool altAlone = false;
};

LoopState& State() {
    static LoopState state;
    return state;
}

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}
bool IsKeyMessage(UINT m) {
    return m >= WM_KEYDOWN && m <= WM_SYSCHAR;
}
bool IsButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
           m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN;
}
bool IsButtonUp(UINT m) {
    return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_NCLBUTTONUP || m == WM_NCRBUTTONUP;
}

// Runs until T is done: mouse and keys drive the menus, the rest is
// dispatched; WM_CLOSE and the quit message end the menu and stay queued
// for the program.
void RunLoop(Tracker& t) {
    const HWND previousCapture = GetCapture();
    SetCapture(t.top);
    // Where the menu loop really starts: the presenter keeps the picture
    // the program last presented, to show it under the menus.
    presenter::Get().menuLoopBegins(t.top);
    AnnounceSelection(t);
    while (!t.done && IsWindow(t.top)) {
        // Each round is a frame of its own (the program's frames wait), with
        // one pump, as the program's frame has.
        const HWND top = t.top;
        MSG msg;
        const bool waiting = PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE);
        bool shown = false;
        if ((!waiting && t.changed) || DumpDue()) {
            shown = presenter::Get().menuLoopRefresh(top);
            t.changed = false;
        }
        if (!shown) presenter::FrameEnded(top);
        if (!waiting) {
            if (backend::Get().videoStarted()) backend::Get().waitEvents(10);
            continue;
        }
        if (msg.message == WM_QUIT || msg.message == WM_CLOSE) break;
        if (msg.message == WM_PAINT) {
            DispatchMessageA(&msg);
            // A window that does not validate would be painted forever.
            ValidateRect(msg.hwnd, nullptr);
            t.changed = true;
            continue;
        }
        PeekQueued(&msg, HWND(), 0, 0, PM_REMOVE);
        const UINT m = msg.message;
        // Every piece of input is answered on screen before the next.
        if (IsMouseMessage(m) || IsKeyMessage(m)) {
            t.changed = true;
            t.byMouse = IsMouseMessage(m);
        }
        if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) {
            MouseMoved(t, msg.pt);
        } else if (IsButtonDown(m)) {
            ButtonDown(t, msg.pt);
        } else if (IsButtonUp(m)) {
            ButtonUp(t, msg.pt);
        } else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            KeyPressed(t, msg.wParam);
        } else if (IsMouseMessage(m) || IsKeyMessage(m) || m == WM_CAPTURECHANGED) {
            // Other input belongs to the menu and goes nowhere else.
        } else {
            DispatchMessageA(&msg);
        }
        if (!t.done) AnnounceSelection(t);
    }
    CloseLevelsFrom(t, 0);
    if (t.bar) SetBarHot(t.top, -1);
    AnnounceClosed(t);
    if (IsWindow(t.top)) {
        presenter::Get().menuLoopRefresh(t.top);
        presenter::Get().menuLoopEnds(t.top);
    }
    if (GetCapture() == t.top) {
        ReleaseCapture();
        if (previousCapture && IsWindow(previousCapture)) SetCapture(previousCapture);
    }
    SendMessageA(t.notify, WM_EXITMENULOOP, t.bar ? FALSE : TRUE, 0);
}

// Runs T's loop (opened by its caller) and answers what it chose, as one
// loop at a time.
UINT Track(Tracker& t) {
    if (!t.done && (t.bar || !t.levels.empty())) {
        RunLoop(t);
    } else {
        AnnounceClosed(t);
        SendMessageA(t.notify, WM_EXITMENULOOP, t.bar ? FALSE : TRUE, 0);
    }
    return t.chosen;
}

// Runs the menu bar of TOP: opened by a press on item INDEX, or from the
// keyboard with item INDEX highlighted (OPEN: its drop-down shown).
void TrackBar(HWND top, int index, bool fromKeyboard, bool open) {
    if (State().running || FindBar(top) == nullptr) return;
    State().running = true;
    Tracker t;
    t.top = top;
    t.notify = top;
    t.bar = true;
    t.byMouse = !fromKeyboard;
    SendMessageA(top, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(top, WM_INITMENU, static_cast<WPARAM>(GetMenu(top).value), 0);
    if (open && fromKeyboard) {
        ActivateBarItem(t, index);
    } else if (open) {
        OpenBarItem(t, index, false);
    } else {
        SetBarHot(top, index);
    }
    const UINT chosen = Track(t);
    State().running = false;
    if (chosen != 0 && IsWindow(top)) PostMessageA(top, WM_COMMAND, chosen, 0);
}

}  // namespace

bool MenuDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (FindBar(window) == nullptr) return false;
    // Alt pressed and released with nothing between opens the bar.
    bool& altAlone = State().altAlone;
    *result = 0;
    switch (message) {
        case WM_NCLBUTTONDOWN: {
            if (static_cast<LRESULT>(wParam) != HTMENU) return false;
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int item = BarItemAt(window, at);
            if (item >= 0) TrackBar(window, item, false, true);
            return true;
        }
        case WM_KEYDOWN:
            altAlone = false;
            return false;
        case WM_SYSKEYDOWN:
            altAlone = wParam == VK_MENU || wParam == VK_F10;
            return false;
        case WM_SYSKEYUP:
            if ((wParam == VK_MENU || wParam == VK_F10) && altAlone) {
                altAlone = false;
                TrackBar(window, 0, true, false);
                return true;
            }
            return false;
        case WM_SYSCHAR: {
            const Menu* menu = FindMenu(GetMenu(window));
            const char key = static_cast<char>(std::toupper(static_cast<int>(wParam & 0xFF)));
            const int item = menu != nullptr ? ItemWithMnemonic(*menu, key) : -1;
            if (item < 0) return false;
            altAlone = false;
            TrackBar(window, item, true, true);
            return true;
        }
        default:
            return false;
    }
}

void ResetMenuLoop() {
    State() = LoopState{};
}

}  // namespace detail

using namespace detail;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    const RECT* /*rect*/) {
    Window* top = TopLevelOf(owner);
    if (State().running || FindMenu(menu) == nullptr || top == nullptr) return FALSE;
    State().running = true;
    Tracker t;
    t.top = top->handle;
    t.notify = owner;
    t.notifications = !(flags & TPM_NONOTIFY);
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    OpenPopup(t, menu, POINT{x, y}, flags, 0, RECT{});
    const UINT chosen = Track(t);
    State().running = false;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen == 0) return FALSE;
    PostMessageA(owner, WM_COMMAND, chosen, 0);
    return TRUE;
}

}  // namespace ziru::platform
