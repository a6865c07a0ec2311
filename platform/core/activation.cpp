// Activation and keyboard focus: which top-level window is active (the
// foreground window) and which window gets the keys, changed by the program
// (ShowWindow, SetFocus, SetForegroundWindow), by the desktop (the backend's
// focus reports) and by minimizing; each change is told to the windows
// concerned in the original platform's order: WM_ACTIVATE to the window
// losing activation, WM_KILLFOCUS to the window losing the focus, then
// WM_ACTIVATE to the window gaining activation, whose default processing
// gives it the focus (WM_SETFOCUS).
#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

// The active top-level window and the window with the keyboard focus (it or
// one of its descendants); 0 for none.
struct FocusState {
    HWND active;
    HWND focus;
};

FocusState& State() {
    static FocusState state;
    return state;
}

bool Minimized(HWND window) {
    const detail::Window* w = detail::FindWindow(window);
    return w != nullptr && w->minimized;
}

// WM_ACTIVATE's wParam: how, and whether the window is minimized.
WPARAM ActivateParam(HWND window, WORD how) {
    return static_cast<WPARAM>(how) | (Minimized(window) ? WPARAM{1} << 16 : 0);
}

// The focus moves to WINDOW (0: to none), each side told: the window
// losing it of WINDOW, WINDOW of the window that had it.
HWND MoveFocus(HWND window) {
    FocusState& s = State();
    const HWND previous = s.focus;
    if (previous == window) return previous;
    s.focus = window;
    if (previous && IsWindow(previous)) {
        SendMessageA(previous, WM_KILLFOCUS, static_cast<WPARAM>(window.value), 0);
    }
    if (window && IsWindow(window)) {
        SendMessageA(window, WM_SETFOCUS, static_cast<WPARAM>(previous.value), 0);
    }
    return previous;
}

// TOP loses activation to NEXT (0: to another program, or to nobody).
void Deactivate(HWND top, HWND next) {
    FocusState& s = State();
    if (s.active != top) return;
    s.active = next;
    SendMessageA(top, WM_ACTIVATE, ActivateParam(top, WA_INACTIVE),
                 static_cast<LPARAM>(next.value));
    // The focus goes with the activation; NEXT takes it from its own
    // WM_ACTIVATE.
    const detail::Window* holder = detail::TopLevelOf(s.focus);
    if (s.focus && (holder == nullptr || holder->handle == top)) {
        const HWND losing = s.focus;
        s.focus = HWND();
        if (IsWindow(losing)) {
            SendMessageA(losing, WM_KILLFOCUS, static_cast<WPARAM>(next.value), 0);
        }
    }
}

}  // namespace

namespace detail {

void Activate(HWND window, WORD how) {
    const Window* top = TopLevelOf(window);
    FocusState& s = State();
    if (top == nullptr || s.active == top->handle) return;
    const HWND handle = top->handle;
    const HWND previous = s.active;
    if (previous && IsWindow(previous)) {
        Deactivate(previous, handle);
    } else {
        s.active = handle;
    }
    SendMessageA(handle, WM_ACTIVATE, ActivateParam(handle, how),
                 static_cast<LPARAM>(previous.value));
}

void ActivationLost(HWND top) {
    Deactivate(top, HWND());
}

void MinimizedChanged(HWND top, bool minimized) {
    Window* w = FindWindow(top);
    if (w == nullptr || w->parent || w->minimized == minimized) return;
    w->minimized = minimized;
    if (minimized) {
        SendMessageA(top, WM_SIZE, SIZE_MINIMIZED, 0);
        // A minimized window is no longer the one the user works in.
        ActivationLost(top);
        return;
    }
    RECT client;
    GetClientRect(top, &client);
    SendMessageA(top, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // Activated while still minimized (the desktop may say so first): told
    // again now that it is not, so that it takes the focus and draws.
    if (State().active == top) {
        SendMessageA(top, WM_ACTIVATE, ActivateParam(top, WA_ACTIVE), 0);
    }
}

void WindowLosingFocus(HWND window) {
    FocusState& s = State();
    if (s.active == window) Deactivate(window, HWND());
    for (const Window* w = FindWindow(s.focus); w != nullptr; w = FindWindow(w->parent)) {
        if (w->handle == window) {
            MoveFocus(HWND());
            break;
        }
    }
}

HWND KeyTarget(HWND top) {
    const FocusState& s = State();
    if (s.focus && IsWindow(s.focus)) return s.focus;
    if (s.active && IsWindow(s.active)) return s.active;
    return top;
}

void ResetFocus() {
    State() = FocusState{};
}

}  // namespace detail

HWND GetForegroundWindow() {
    return State().active;
}

HWND GetActiveWindow() {
    return State().active;
}

HWND GetFocus() {
    return State().focus;
}

HWND SetFocus(HWND window) {
    if (!window) return MoveFocus(HWND());
    if (!IsWindow(window)) return HWND();
    const HWND before = State().focus;
    detail::Activate(window, WA_ACTIVE);
    // The activation may have moved the focus already (to the top-level
    // window): the caller is told of the one before the call.
    MoveFocus(window);
    return before;
}

BOOL SetForegroundWindow(HWND window) {
    detail::Window* top = detail::TopLevelOf(window);
    if (top == nullptr) return FALSE;
    detail::Activate(top->handle, WA_ACTIVE);
    if (top->native != nullptr) backend::Get().raiseNativeWindow(top->native);
    return TRUE;
}

BOOL IsIconic(HWND window) {
    return Minimized(window) ? TRUE : FALSE;
}

}  // namespace ziru::platform
