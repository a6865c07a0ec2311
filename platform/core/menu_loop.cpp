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

// One open pop-up: its menu, its window and its highlighted item.
struct Level {
    HMENU menu;
    HWND window;
    int hot = -1;
};

struct Tracker {
    HWND top;          // the top-level window the menus are drawn over
    HWND notify;       // gets WM_INITMENUPOPUP and WM_COMMAND
    bool bar = false;  // tracking the menu bar (else a pop-up menu)
    bool notifyPopups = true;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    bool changed = true;
};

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

// Opens MENU's pop-up with its top-left corner near the screen point, kept
// inside the top-level window's native area (flipped left or up when it
// would leave it).
void OpenPopup(Tracker& t, HMENU handle, POINT at, UINT align, int itemIndex, RECT avoid) {
    Menu* menu = FindMenu(handle);
    const Window* top = FindWindow(t.top);
    if (menu == nullptr || top == nullptr) return;
    if (t.notifyPopups) {
        SendMessageA(t.notify, WM_INITMENUPOPUP, static_cast<WPARAM>(handle.value),
                     MAKELPARAM(std::max(itemIndex, 0), 0));
        menu = FindMenu(handle);
        if (menu == nullptr) return;
    }
    const SIZE size = PopupSize(*menu);
    if (align & TPM_RIGHTALIGN) at.x -= size.cx;
    if (align & TPM_CENTERALIGN) at.x -= size.cx / 2;
    if (align & TPM_BOTTOMALIGN) at.y -= size.cy;
    if (align & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    const RECT area = NativeScreenRect(*top);
    if (at.x + size.cx > area.right) {
        // A sub-menu flips to the left of its parent item; others just move.
        at.x = avoid.right > avoid.left ? avoid.left - size.cx : area.right - size.cx;
    }
    if (at.y + size.cy > area.bottom) at.y = std::max(area.top, at.y - size.cy);
    at.x = std::max(at.x, area.left);
    at.y = std::max(at.y, area.top);
    POINT client = at;
    ScreenToClient(t.top, &client);
    const HWND window = CreatePopupWindow(t.top, handle, client, size);
    if (!window) return;
    t.levels.push_back(Level{handle, window, -1});
    t.changed = true;
}

void CloseLevelsFrom(Tracker& t, std::size_t from) {
    while (t.levels.size() > from) {
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
        t.changed = true;
    }
}

void SetHot(Tracker& t, std::size_t level, int hot) {
    Level& l = t.levels[level];
    if (l.hot == hot) return;
    l.hot = hot;
    SetPopupHot(l.window, hot);
    t.changed = true;
}

// Highlights the first item of level LEVEL that can be highlighted (a
// menu opened from the keyboard starts so).
void SelectFirst(Tracker& t, std::size_t level) {
    const Menu* menu = level < t.levels.size() ? FindMenu(t.levels[level].menu) : nullptr;
    for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
        if (Selectable(menu->items[i])) {
            SetHot(t, level, static_cast<int>(i));
            return;
        }
    }
}

// Opens the drop-down menu of bar item INDEX (closing any other), with its
// first item highlighted when asked from the keyboard.
void OpenBarItem(Tracker& t, int index, bool selectFirst) {
    CloseLevelsFrom(t, 0);
    SetBarHot(t.top, index);
    t.changed = true;
    const Menu* menu = FindMenu(GetMenu(t.top));
    const MenuBar* bar = FindBar(t.top);
    const Window* top = FindWindow(t.top);
    if (menu == nullptr || bar == nullptr || top == nullptr || index < 0 ||
        index >= static_cast<int>(menu->items.size())) {
        return;
    }
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (!(item.flags & MF_POPUP) || !Enabled(item)) return;
    const RECT area = MenuBarScreenRect(*top);
    const POINT at{area.left + bar->places[static_cast<std::size_t>(index)].left, area.bottom};
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, index, RECT{});
    if (selectFirst && t.levels.size() == 1) SelectFirst(t, 0);
}

// A bar item chosen: its drop-down opens, or, for a command on the bar
// itself, the command is chosen.
void ActivateBarItem(Tracker& t, int index) {
    const Menu* menu = FindMenu(GetMenu(t.top));
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size())) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (item.flags & MF_POPUP) {
        OpenBarItem(t, index, true);
    } else if (Enabled(item)) {
        t.chosen = item.id;
        t.done = true;
    }
}

// Opens the sub-menu of the highlighted item of level LEVEL beside it.
void OpenSubMenu(Tracker& t, std::size_t level, bool selectFirst) {
    CloseLevelsFrom(t, level + 1);
    const Level& l = t.levels[level];
    const Menu* menu = FindMenu(l.menu);
    if (menu == nullptr || l.hot < 0) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(l.hot)];
    if (!(item.flags & MF_POPUP) || !Enabled(item)) return;
    RECT outer;
    GetWindowRect(l.window, &outer);
    const RECT r = PopupItemRect(*menu, static_cast<std::size_t>(l.hot), outer.right - outer.left);
    const POINT at{outer.right - kPopupBorder, outer.top + r.top - kPopupBorder};
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, l.hot, outer);
    if (selectFirst && t.levels.size() == level + 2) SelectFirst(t, level + 1);
}

// Chooses item INDEX of the deepest level: a command ends the loop, a
// sub-menu opens.
void Choose(Tracker& t, std::size_t level, int index) {
    const Menu* menu = FindMenu(t.levels[level].menu);
    if (menu == nullptr || index < 0) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (!Enabled(item)) return;
    if (item.flags & MF_POPUP) {
        SetHot(t, level, index);
        OpenSubMenu(t, level, true);
        return;
    }
    t.chosen = item.id;
    t.done = true;
}

// The level and item under the screen point; false when it is over no
// pop-up.
bool PopupItemAt(const Tracker& t, POINT screen, std::size_t* level, int* index) {
    for (std::size_t k = t.levels.size(); k-- > 0;) {
        RECT outer;
        if (!GetWindowRect(t.levels[k].window, &outer)) continue;
        if (!Contains(outer, screen.x, screen.y)) continue;
        *level = k;
        *index = -1;
        const Menu* menu = FindMenu(t.levels[k].menu);
        for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
            const RECT r = PopupItemRect(*menu, i, outer.right - outer.left);
            const int y = screen.y - outer.top;
            if (y >= r.top && y < r.bottom && Selectable(menu->items[i]))
                *index = static_cast<int>(i);
        }
        return true;
    }
    return false;
}

void MouseMoved(Tracker& t, POINT screen) {
    std::size_t level = 0;
    int index = -1;
    if (PopupItemAt(t, screen, &level, &index)) {
        SetHot(t, level, index);
        const Menu* menu = FindMenu(t.levels[level].menu);
        if (index >= 0 && menu != nullptr &&
            (menu->items[static_cast<std::size_t>(index)].flags & MF_POPUP)) {
            if (t.levels.size() == level + 1 ||
                t.levels[level + 1].menu != menu->items[static_cast<std::size_t>(index)].sub) {
                OpenSubMenu(t, level, false);
            }
        } else {
            CloseLevelsFrom(t, level + 1);
        }
        return;
    }
    // Sliding along the bar while a drop-down is open opens the next one.
    if (t.bar) {
        const int item = BarItemAt(t.top, screen);
        const MenuBar* bar = FindBar(t.top);
        if (item >= 0 && bar != nullptr && item != bar->hot && !t.levels.empty()) {
            OpenBarItem(t, item, false);
        }
    }
}

void ButtonDown(Tracker& t, POINT screen) {
    std::size_t level = 0;
    int index = -1;
    if (PopupItemAt(t, screen, &level, &index)) return;
    if (t.bar) {
        const int item = BarItemAt(t.top, screen);
        const MenuBar* bar = FindBar(t.top);
        if (item >= 0 && bar != nullptr) {
            // A second press on the open item closes the menu.
            if (item == bar->hot && !t.levels.empty()) {
                t.done = true;
            } else {
                OpenBarItem(t, item, false);
            }
            return;
        }
    }
    // A press outside every menu cancels.
    t.done = true;
}

void ButtonUp(Tracker& t, POINT screen) {
    std::size_t level = 0;
    int index = -1;
    if (t.bar && t.levels.empty()) {
        // Released over the command on the bar it was pressed on.
        const int item = BarItemAt(t.top, screen);
        const MenuBar* bar = FindBar(t.top);
        const Menu* menu = FindMenu(GetMenu(t.top));
        if (item >= 0 && bar != nullptr && item == bar->hot && menu != nullptr &&
            !(menu->items[static_cast<std::size_t>(item)].flags & MF_POPUP)) {
            ActivateBarItem(t, item);
        }
        return;
    }
    if (!PopupItemAt(t, screen, &level, &index) || index < 0) return;
    const Menu* menu = FindMenu(t.levels[level].menu);
    if (menu == nullptr || (menu->items[static_cast<std::size_t>(index)].flags & MF_POPUP)) return;
    Choose(t, level, index);
}

// The next selectable item of MENU from FROM in direction STEP, wrapping.
int NextItem(const Menu& menu, int from, int step) {
    const int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    int i = from;
    for (int tries = 0; tries < n; ++tries) {
        i = from < 0 && tries == 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (Selectable(menu.items[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

void MoveOnBar(Tracker& t, int step) {
    const Menu* menu = FindMenu(GetMenu(t.top));
    const MenuBar* bar = FindBar(t.top);
    if (menu == nullptr || bar == nullptr || menu->items.empty()) return;
    const int n = static_cast<int>(menu->items.size());
    const int next = ((bar->hot < 0 ? 0 : bar->hot + step) % n + n) % n;
    if (t.levels.empty()) {
        SetBarHot(t.top, next);
        t.changed = true;
    } else {
        OpenBarItem(t, next, true);
    }
}

void KeyPressed(Tracker& t, WPARAM vk) {
    const bool onBarOnly = t.bar && t.levels.empty();
    const MenuBar* bar = FindBar(t.top);
    switch (vk) {
        case VK_ESCAPE:
            if (t.levels.empty()) {
                t.done = true;
            } else if (t.levels.size() == 1 && !t.bar) {
                t.done = true;
            } else {
                // Back one level; from the first drop-down back to the bar.
                CloseLevelsFrom(t, t.levels.size() - 1);
            }
            return;
        case VK_MENU:
        case VK_F10:
            if (t.bar) t.done = true;
            return;
        case VK_UP:
        case VK_DOWN: {
            if (onBarOnly) {
                if (bar != nullptr) OpenBarItem(t, std::max(bar->hot, 0), true);
                return;
            }
            if (t.levels.empty()) return;
            const std::size_t k = t.levels.size() - 1;
            const Menu* menu = FindMenu(t.levels[k].menu);
            if (menu != nullptr)
                SetHot(t, k, NextItem(*menu, t.levels[k].hot, vk == VK_DOWN ? 1 : -1));
            return;
        }
        case VK_LEFT:
            if (t.levels.size() > 1) {
                CloseLevelsFrom(t, t.levels.size() - 1);
            } else if (t.bar) {
                MoveOnBar(t, -1);
            }
            return;
        case VK_RIGHT: {
            if (!t.levels.empty()) {
                const Level& l = t.levels.back();
                const Menu* menu = FindMenu(l.menu);
                if (menu != nullptr && l.hot >= 0 &&
                    (menu->items[static_cast<std::size_t>(l.hot)].flags & MF_POPUP)) {
                    OpenSubMenu(t, t.levels.size() - 1, true);
                    return;
                }
            }
            if (t.bar) MoveOnBar(t, 1);
            return;
        }
        case VK_RETURN:
        case VK_SPACE:
            if (onBarOnly) {
                if (bar != nullptr) ActivateBarItem(t, std::max(bar->hot, 0));
            } else if (!t.levels.empty()) {
                Choose(t, t.levels.size() - 1, t.levels.back().hot);
            }
            return;
        default:
            break;
    }
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (!letter) return;
    const char key = static_cast<char>(vk);
    if (onBarOnly) {
        if (const Menu* menu = FindMenu(GetMenu(t.top))) {
            const int index = ItemWithMnemonic(*menu, key);
            if (index >= 0) ActivateBarItem(t, index);
        }
        return;
    }
    if (t.levels.empty()) return;
    const std::size_t k = t.levels.size() - 1;
    const Menu* menu = FindMenu(t.levels[k].menu);
    const int index = menu != nullptr ? ItemWithMnemonic(*menu, key) : -1;
    if (index >= 0) {
        SetHot(t, k, index);
        Choose(t, k, index);
    }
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
        if (IsMouseMessage(m) || IsKeyMessage(m)) t.changed = true;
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
    }
    CloseLevelsFrom(t, 0);
    if (t.bar) SetBarHot(t.top, -1);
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
    t.notifyPopups = !(flags & TPM_NONOTIFY);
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
