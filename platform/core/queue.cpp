// The message queue of the one thread: posted messages in order, the quit
// flag, WM_PAINT made up when nothing else waits, synchronous sends, the
// default window procedure, and painting (invalid areas, window DCs).
#include <algorithm>

#include "platform/base/rect.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/message_ring.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"

namespace ziru::platform {

namespace {

// The thread's queue: posted and input messages in order, and the quit
// request, which waits outside the queue until nothing else is left.
struct QueueState {
    detail::MessageRing messages;
    bool quitPending = false;
    int quitCode = 0;
};

QueueState& State() {
    static QueueState state;
    return state;
}

detail::MessageRing& Queue() {
    return State().messages;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = detail::CursorPosition();
    return msg;
}

bool IsSelfOrDescendant(HWND filter, HWND window) {
    for (detail::Window* w = detail::FindWindow(window); w != nullptr;
         w = detail::FindWindow(w->parent)) {
        if (w->handle == filter) return true;
    }
    return false;
}

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (filter && !IsSelfOrDescendant(filter, msg.hwnd)) return false;
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

// The first shown window with an invalid area, parents before children.
HWND FirstToPaint(HWND filter) {
    HWND found;
    detail::ForEachWindow([&](detail::Window& w) {
        if (found || !w.invalid || !detail::IsShown(w)) return;
        if (filter && !IsSelfOrDescendant(filter, w.handle)) return;
        found = w.handle;
    });
    return found;
}

// Collects what happened at the keyboard and mouse: the backend's events,
// then the script's. Once per PeekMessageA, and by GetMessageA only when
// nothing waits already.
void PumpInput() {
    detail::ShowDueNativeWindows();
    if (backend::Get().videoStarted()) backend::Get().pumpEvents();
    detail::ReportDueEvents();
}

RECT ClientBounds(const detail::Window& w) {
    const RECT screen = detail::ClientScreenRect(w);
    return RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
}

}  // namespace

namespace detail {

void PostFront(const MSG& msg) {
    Queue().push_front(msg);
}

bool MergeMouseMove(HWND window, UINT move, WPARAM wParam, LPARAM lParam) {
    detail::MessageRing& queue = Queue();
    // Only input counts: posted messages wait in a queue of their own on the
    // original platform and come between nothing.
    for (std::size_t i = queue.size(); i-- > 0;) {
        MSG& m = queue[i];
        const bool key = m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST;
        const bool mouse = (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                           (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK);
        if (!key && !mouse) continue;
        if (m.message != move || m.hwnd != window) return false;
        m = MakeMessage(window, move, wParam, lParam);
        return true;
    }
    return false;
}

void DropMessagesFor(HWND window) {
    Queue().erase_if([&](const MSG& m) { return m.hwnd == window; });
}

void ResetQueue() {
    State() = QueueState{};
}

}  // namespace detail

// ===== Posting and sending =================================================

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsWindow(window)) return FALSE;
    Queue().push_back(MakeMessage(window, message, wParam, lParam));
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr || w->proc == nullptr) return 0;
    return w->proc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    State().quitPending = true;
    State().quitCode = exitCode;
}

// ===== Taking messages =====================================================

BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    PumpInput();
    return detail::PeekQueued(msg, window, first, last, remove);
}

BOOL detail::PeekQueued(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    detail::MessageRing& queue = Queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!Matches(queue[i], window, first, last)) continue;
        if (msg != nullptr) *msg = queue[i];
        if (remove & PM_REMOVE) queue.erase(i);
        return TRUE;
    }
    const bool wantsQuit = (first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last);
    if (State().quitPending && wantsQuit) {
        if (msg != nullptr) *msg = MakeMessage(HWND(), WM_QUIT, State().quitCode, 0);
        if (remove & PM_REMOVE) State().quitPending = false;
        return TRUE;
    }
    const bool wantsPaint = (first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last);
    if (wantsPaint) {
        // WM_PAINT stays until the window validates its area (BeginPaint).
        if (HWND paint = FirstToPaint(window)) {
            if (msg != nullptr) *msg = MakeMessage(paint, WM_PAINT, 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last) {
    MSG taken;
    // What waits already is taken without a pump: a PeekMessageA just before
    // (the window layer's per-frame take) pumped for this frame.
    while (!detail::PeekQueued(&taken, window, first, last, PM_REMOVE)) {
        PumpInput();
        if (detail::PeekQueued(&taken, window, first, last, PM_REMOVE)) break;
        if (backend::Get().videoStarted()) backend::Get().waitEvents(10);
    }
    if (msg != nullptr) *msg = taken;
    return taken.message == WM_QUIT ? FALSE : TRUE;
}

namespace {

// The character a key gives, 0 for none (digits and letters unshifted by
// the keyboard layout; Shift makes letters capitals).
int CharacterOf(WPARAM vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return shift ? static_cast<int>(vk) : static_cast<int>(vk) + 32;
    if (vk >= '0' && vk <= '9') return static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<int>('0' + vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE:
        case VK_RETURN:
        case VK_TAB:
        case VK_BACK:
        case VK_ESCAPE:
            return static_cast<int>(vk);
        default:
            return 0;
    }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    int ch = CharacterOf(msg->wParam, detail::ShiftIsDown());
    if (ch == 0) ch = static_cast<int>(detail::LayoutCharacter(msg->wParam));
    if (ch != 0) {
        MSG out = *msg;
        out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        out.wParam = ch;
        detail::PostFront(out);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// ===== Default processing ==================================================

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT menuResult = 0;
    if (detail::MenuDefaultProc(window, message, wParam, lParam, &menuResult)) return menuResult;
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCHITTEST: {
            const detail::Window* w = detail::FindWindow(window);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            return w != nullptr ? detail::NonClientHitTest(*w, at) : HTNOWHERE;
        }
        case WM_SYSKEYDOWN:
            // Alt+F4: the system menu's Close.
            if (wParam == VK_F4 && (lParam & (1 << 29))) {
                SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_RBUTTONUP: {
            // A right click asks for a context menu, at the pointer in screen
            // coordinates.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &at);
            SendMessageA(window, WM_CONTEXTMENU, static_cast<WPARAM>(window.value),
                         MAKELPARAM(at.x, at.y));
            return 0;
        }
        case WM_CONTEXTMENU: {
            // Unhandled by a child: its parent may offer the menu.
            const HWND parent = GetParent(window);
            return parent ? SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        default:
            return 0;
    }
}

// ===== Painting ============================================================

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL /*erase*/) {
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr) return window ? FALSE : TRUE;
    const RECT area = rect != nullptr ? *rect : ClientBounds(*w);
    w->invalidRect = w->invalid ? detail::Bounds(w->invalidRect, area) : area;
    w->invalid = true;
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* /*rect*/) {
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr) return FALSE;
    w->invalid = false;
    w->invalidRect = RECT{};
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr) return FALSE;
    if (w->invalid && detail::IsShown(*w)) SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!window) return detail::GetScreenDC();
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr) return HDC();
    const HDC dc = detail::NewDC(detail::DcKind::Window, window);
    w->dcs.push_back(dc);
    return dc;
}

int ReleaseDC(HWND window, HDC dc) {
    if (!window) return detail::ReleaseScreenDC(dc);
    detail::DeviceContext* found = detail::FindDC(dc);
    if (found == nullptr || found->kind == detail::DcKind::Memory) return 0;
    if (found->window != window) return 0;
    detail::Window* w = detail::FindWindow(window);
    if (w != nullptr) std::erase(w->dcs, dc);
    detail::FreeDC(dc);
    // What was drawn through the context is done: it may be shown.
    detail::PaintingEnded(window);
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr) return HDC();
    PAINTSTRUCT ps;
    ps.rcPaint = w->invalid ? w->invalidRect : RECT{};
    ps.fErase = FALSE;
    ValidateRect(window, nullptr);
    ps.hdc = GetDC(window);
    if (paint != nullptr) *paint = ps;
    return ps.hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

}  // namespace ziru::platform
