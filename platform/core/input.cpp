// Input: reports of the backend (or of a test) become mouse and key
// messages here, routed to the capture window, the deepest shown child under
// the pointer or the top-level window; capture, focus and the cursor
// position are kept here too.
#include "platform/core/input.h"

#include <array>
#include <cstdlib>

#include "platform/base/rect.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"

namespace ziru::platform {

namespace {

// The last button press, for telling a double click.
struct LastPress {
    HWND window;
    int button = -1;
    POINT screen;
    DWORD time = 0;
    // The press was itself the second of a double click: a third press
    // starts anew.
    bool wasDouble = false;
};

// What the keyboard and mouse are doing, as the core knows it.
struct InputState {
    HWND capture;
    HWND focus;
    POINT cursor;
    bool cursorKnown = false;
    bool buttons[3] = {false, false, false};
    std::array<bool, 256> keys{};
    // The character each key gave when last pressed, as the backend said.
    std::array<UINT, 256> characters{};
    LastPress press;
    // A test's clock for double clicks; empty: GetTickCount.
    detail::InputClock clock;
};

InputState& State() {
    static InputState state;
    return state;
}

DWORD Now() {
    return State().clock ? State().clock() : GetTickCount();
}

bool KeyDown(WPARAM vk) {
    return vk < 256 && State().keys[static_cast<std::size_t>(vk)];
}

WPARAM MouseFlags() {
    const InputState& s = State();
    WPARAM flags = 0;
    if (s.buttons[0]) flags |= MK_LBUTTON;
    if (s.buttons[1]) flags |= MK_RBUTTON;
    if (s.buttons[2]) flags |= MK_MBUTTON;
    if (KeyDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (KeyDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// The deepest shown child of WINDOW under the screen point, or WINDOW.
HWND DeepestAt(detail::Window& window, int x, int y) {
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        detail::Window* child = detail::FindWindow(*it);
        if (child == nullptr || !child->visible) continue;
        RECT outer;
        GetWindowRect(child->handle, &outer);
        if (!detail::Contains(outer, x, y)) continue;
        if (!detail::InWindowShape(child->handle, x - outer.left, y - outer.top)) continue;
        return DeepestAt(*child, x, y);
    }
    return window.handle;
}

// Where a mouse message at a screen point goes, and as what.
struct MouseRoute {
    HWND target;             // 0: nobody
    LRESULT hit = HTCLIENT;  // HTCLIENT: a client message, else non-client
};

// The capture window takes everything as client messages; else TOP's hit
// test decides: in the client area the deepest shown child under the
// point, on the menu bar TOP itself as a non-client message. The rest of
// the frame is the window manager's, or drawn by nobody: no message.
MouseRoute RouteMouse(HWND top, POINT screen) {
    InputState& s = State();
    if (s.capture && IsWindow(s.capture)) return MouseRoute{s.capture, HTCLIENT};
    detail::Window* w = detail::FindWindow(top);
    if (w == nullptr) return MouseRoute{};
    const LRESULT hit = detail::NonClientHitTest(*w, screen);
    if (hit == HTCLIENT) return MouseRoute{DeepestAt(*w, screen.x, screen.y), HTCLIENT};
    if (hit == HTMENU) return MouseRoute{top, HTMENU};
    return MouseRoute{};
}

// A non-client mouse message: the hit code in wParam, the point in screen
// coordinates.
void PostNonClient(HWND target, UINT message, LRESULT hit, POINT screen) {
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    if (message == WM_NCMOUSEMOVE && detail::MergeMouseMove(target, message, hit, at)) return;
    PostMessageA(target, message, hit, at);
}

// Backends report positions in the native window's coordinates.
POINT ToScreen(HWND top, int x, int y) {
    detail::Window* w = detail::FindWindow(top);
    if (w == nullptr) return POINT{x, y};
    const RECT native = detail::NativeScreenRect(*w);
    return POINT{native.left + x, native.top + y};
}

void PostMouse(HWND target, UINT message, POINT screen) {
    POINT client = screen;
    ScreenToClient(target, &client);
    const WPARAM flags = MouseFlags();
    const LPARAM at = MAKELPARAM(client.x, client.y);
    // As on the original platform, moves not yet taken merge into one that
    // carries the latest position: a program taking one message a frame
    // never lags behind the pointer.
    if (message == WM_MOUSEMOVE && detail::MergeMouseMove(target, message, flags, at)) return;
    PostMessageA(target, message, flags, at);
}

bool WantsDoubleClicks(HWND window) {
    const detail::Window* w = detail::FindWindow(window);
    const detail::WindowClass* wc = w != nullptr ? detail::FindClassOf(*w) : nullptr;
    return wc != nullptr && (wc->info.style & CS_DBLCLKS) != 0;
}

// Whether a press of BUTTON at SCREEN on TARGET is the second of a double
// click: the same button on the same window, soon enough after a press that
// was not itself one, within the double-click box around it.
bool IsDoubleClick(HWND target, int button, POINT screen) {
    InputState& s = State();
    const DWORD now = Now();
    const LastPress last = s.press;
    const int half = detail::kDoubleClickBox / 2;
    const bool isDouble = WantsDoubleClicks(target) && !last.wasDouble && last.window == target &&
                          last.button == button && now - last.time <= detail::kDoubleClickTime &&
                          std::abs(screen.x - last.screen.x) <= half &&
                          std::abs(screen.y - last.screen.y) <= half;
    s.press = LastPress{target, button, screen, now, isDouble};
    return isDouble;
}

// Posts a mouse move when the pointer moved to SCREEN.
void MoveTo(HWND top, POINT screen) {
    InputState& s = State();
    if (s.cursorKnown && s.cursor.x == screen.x && s.cursor.y == screen.y) return;
    s.cursor = screen;
    s.cursorKnown = true;
    const MouseRoute route = RouteMouse(top, screen);
    if (!route.target) return;
    if (route.hit != HTCLIENT) {
        PostNonClient(route.target, WM_NCMOUSEMOVE, route.hit, screen);
        return;
    }
    if (!s.capture) {
        if (detail::Window* w = detail::FindWindow(route.target)) detail::ShowClassCursor(*w);
    }
    PostMouse(route.target, WM_MOUSEMOVE, screen);
}

LPARAM KeyData(UINT vk, bool down, bool repeat, bool alt) {
    std::uint32_t data = 1;
    data |= (vk & 0xFFu) << 16;
    if (alt) data |= 1u << 29;
    if (repeat || !down) data |= 1u << 30;
    if (!down) data |= 1u << 31;
    return static_cast<LPARAM>(static_cast<std::int32_t>(data));
}

}  // namespace

namespace detail {

void SetInputClock(InputClock clock) {
    State().clock = std::move(clock);
}

void ResetInput() {
    if (State().capture) backend::Get().captureMouse(false);
    State() = InputState{};
}

UINT LayoutCharacter(WPARAM vk) {
    return vk < 256 ? State().characters[static_cast<std::size_t>(vk)] : 0;
}

bool ShiftIsDown() {
    return KeyDown(VK_SHIFT);
}

POINT CursorPosition() {
    return State().cursor;
}

void ForgetInputWindow(HWND window) {
    InputState& s = State();
    if (s.capture == window) {
        s.capture = HWND();
        backend::Get().captureMouse(false);
    }
    if (s.focus == window) s.focus = HWND();
}

}  // namespace detail

// ===== Reports =============================================================

namespace input {

void MouseMoved(HWND top, int x, int y) {
    MoveTo(top, ToScreen(top, x, y));
}

void MouseButton(HWND top, Button button, bool down, int x, int y) {
    InputState& s = State();
    const POINT screen = ToScreen(top, x, y);
    MoveTo(top, screen);
    const int index = static_cast<int>(button);
    s.buttons[index] = down;
    static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static constexpr UINT kDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    static constexpr UINT kNonClientDown[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN,
                                               WM_NCMBUTTONDOWN};
    static constexpr UINT kNonClientUp[3] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
    const MouseRoute route = RouteMouse(top, screen);
    if (!route.target) return;
    if (route.hit != HTCLIENT) {
        PostNonClient(route.target, down ? kNonClientDown[index] : kNonClientUp[index], route.hit,
                      screen);
        return;
    }
    UINT message = down ? kDown[index] : kUp[index];
    if (down && IsDoubleClick(route.target, index, screen)) message = kDouble[index];
    PostMouse(route.target, message, screen);
}

void Key(HWND top, UINT vk, bool down, UINT character) {
    InputState& s = State();
    if (vk < 256 && down) s.characters[vk] = character;
    const bool repeat = down && KeyDown(vk);
    if (vk < 256) s.keys[vk] = down;
    // Alt itself and every key with Alt held are system keys; so is F10.
    const bool alt = KeyDown(VK_MENU) || (vk == VK_MENU && !down);
    const bool system = alt || vk == VK_MENU || vk == VK_F10;
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (system) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    const HWND target = s.focus ? s.focus : top;
    if (target) PostMessageA(target, message, vk, KeyData(vk, down, repeat, alt));
}

void CloseRequested(HWND top) {
    if (IsWindow(top)) PostMessageA(top, WM_CLOSE, 0, 0);
}

void QuitRequested() {
    for (HWND top : detail::TopLevelWindows()) CloseRequested(top);
}

void FocusChanged(HWND top, bool gained) {
    InputState& s = State();
    if (gained && IsWindow(top)) {
        s.focus = top;
    } else if (!gained && s.focus == top) {
        s.focus = HWND();
        s.keys.fill(false);
    }
}

void Exposed(HWND top) {
    InvalidateRect(top, nullptr, FALSE);
}

void FrameChanged(HWND top) {
    detail::FrameChanged(top);
}

void NativeAreaChanged(HWND top, const RECT& area) {
    detail::NativeAreaChanged(top, area);
}

HWND DefaultTarget() {
    if (State().focus && IsWindow(State().focus)) return State().focus;
    HWND first;
    detail::ForEachTopLevel([&](detail::Window& w) {
        if (!first && IsWindowVisible(w.handle)) first = w.handle;
    });
    return first;
}

}  // namespace input

// ===== Capture, focus, cursor position =====================================

HWND SetCapture(HWND window) {
    InputState& s = State();
    const HWND previous = s.capture;
    if (!IsWindow(window)) return previous;
    s.capture = window;
    if (previous && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    backend::Get().captureMouse(true);
    return previous;
}

BOOL ReleaseCapture() {
    InputState& s = State();
    const HWND previous = s.capture;
    s.capture = HWND();
    backend::Get().captureMouse(false);
    if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return State().capture;
}

UINT GetDoubleClickTime() {
    return detail::kDoubleClickTime;
}

HWND GetForegroundWindow() {
    return State().focus;
}

BOOL SetCursorPos(int x, int y) {
    backend::Get().warpMouse(x, y);
    // The move is posted here, once: the warp's own motion event then finds
    // the pointer where it already is and adds nothing.
    const POINT screen{x, y};
    HWND top;
    detail::ForEachTopLevel([&](detail::Window& w) {
        if (IsShown(w) && detail::Contains(detail::ClientScreenRect(w), x, y)) top = w.handle;
    });
    if (!top) top = State().capture ? detail::TopLevelOf(State().capture)->handle : HWND();
    if (top) {
        MoveTo(top, screen);
    } else {
        State().cursor = screen;
        State().cursorKnown = true;
    }
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return FALSE;
    int x = 0;
    int y = 0;
    if (backend::Get().videoStarted() && backend::Get().globalMouse(&x, &y)) {
        *point = POINT{x, y};
    } else {
        *point = State().cursor;
    }
    return TRUE;
}

}  // namespace ziru::platform
