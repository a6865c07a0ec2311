// What input does to the open menus of a menu loop (menu_loop.cpp runs
// it): pop-ups opened beside their items or under the bar, the highlight
// moved by the mouse and the keys, levels closed, items chosen, and the
// owner told of each newly highlighted item (WM_MENUSELECT).
#include <algorithm>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/menu.h"

namespace ziru::platform::detail {

namespace {

// Returns early when the item is already highlighted, so repeated mouse moves over one item
// neither repaint the pop-up nor set changed.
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
    // A level past the end or an unknown menu does nothing. Separators are skipped. A menu with
    // nothing selectable keeps its current highlight.
    const Menu* menu = level < t.levels.size() ? FindMenu(t.levels[level].menu) : nullptr;
    for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
        if (Selectable(menu->items[i])) {
            SetHot(t, level, static_cast<int>(i));
            return;
        }
    }
}

// Opens the sub-menu of the highlighted item of level LEVEL beside it.
void OpenSubMenu(Tracker& t, std::size_t level, bool selectFirst) {
    // Deeper levels close first, so each level has at most one sub-menu open. This happens even
    // when the checks below then open nothing.
    CloseLevelsFrom(t, level + 1);
    const Level& l = t.levels[level];
    const Menu* menu = FindMenu(l.menu);
    if (menu == nullptr || l.hot < 0) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(l.hot)];
    if (!(item.flags & MF_POPUP) || !Enabled(item)) return;
    RECT outer;
    GetWindowRect(l.window, &outer);
    const RECT r = PopupItemRect(*menu, static_cast<std::size_t>(l.hot), outer.right - outer.left);
    // The sub-menu overlaps the parent's right frame. Its first item lines up with the highlighted
    // one: with 20-pixel items, item 2 has r.top = 3 + 40 = 43, so at.y = outer.top + 40, and the
    // new pop-up's first item starts 3 lower, at outer.top + 43.
    const POINT at{outer.right - kPopupBorder, outer.top + r.top - kPopupBorder};
    // Passing the parent's rectangle as the area to avoid makes OpenPopup flip the sub-menu to the
    // parent's left when it would cross the right edge.
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, l.hot, outer);
    // OpenPopup can open nothing, so the first item is selected only when exactly one new level
    // exists.
    if (selectFirst && t.levels.size() == level + 2) SelectFirst(t, level + 1);
}

// Chooses item INDEX of the deepest level: a command ends the loop, a
// sub-menu opens.
void Choose(Tracker& t, std::size_t level, int index) {
    const Menu* menu = FindMenu(t.levels[level].menu);
    // An index of -1 (nothing highlighted) and disabled items are ignored, and the loop carries
    // on.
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
    // Searches from the deepest level, because later pop-ups overlap their parents by the border.
    // A point on a frame or separator still returns true, with index -1.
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

// The next selectable item of MENU from FROM in direction STEP, wrapping.
int NextItem(const Menu& menu, int from, int step) {
    // An empty menu, or one with nothing selectable, gives -1, which SetHot turns into no
    // highlight.
    const int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    int i = from;
    for (int tries = 0; tries < n; ++tries) {
        // With no current item, the first try is the first item (step 1) or the last (step -1).
        // Otherwise each try moves by step, and adding n keeps the modulo non-negative: n=4,
        // from=0, step=-1 gives 3. The n-th try returns to from itself, so a lone selectable item
        // stays highlighted.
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
    // Wraps both ways: hot 0 with step -1 and n=4 gives (-1%4+4)%4 = 3. With no highlight it
    // starts at 0 whatever the step. Separators and disabled items are not skipped here.
    const int next = ((bar->hot < 0 ? 0 : bar->hot + step) % n + n) % n;
    if (t.levels.empty()) {
        SetBarHot(t.top, next);
        t.changed = true;
    } else {
        OpenBarItem(t, next, true);
    }
}

// The item the open menus have highlighted: the deepest pop-up's, else
// the bar's; false when there is none.
bool Selection(const Tracker& t, HMENU* menu, int* index) {
    // The deepest level with a highlight wins. A sub-menu opened by the mouse has none yet, so its
    // parent's item is still the one named.
    for (std::size_t k = t.levels.size(); k-- > 0;) {
        if (t.levels[k].hot >= 0) {
            *menu = t.levels[k].menu;
            *index = t.levels[k].hot;
            return true;
        }
    }
    const MenuBar* bar = t.bar ? FindBar(t.top) : nullptr;
    if (bar == nullptr || bar->hot < 0) return false;
    *menu = bar->menu;
    *index = bar->hot;
    return true;
}

}  // namespace

void OpenPopup(Tracker& t, HMENU handle, POINT at, UINT align, int itemIndex, RECT avoid) {
    Menu* menu = FindMenu(handle);
    const Window* top = FindWindow(t.top);
    if (menu == nullptr || top == nullptr) return;
    // WM_INITMENUPOPUP goes out before measuring, so the owner's changes to the items are
    // measured. The menu is looked up again because the handler may have changed or destroyed it.
    if (t.notifications) {
        SendMessageA(t.notify, WM_INITMENUPOPUP, static_cast<WPARAM>(handle.value),
                     MAKELPARAM(std::max(itemIndex, 0), 0));
        menu = FindMenu(handle);
        if (menu == nullptr) return;
    }
    const SIZE size = PopupSize(*menu);
    // Alignment flags move the anchor by the whole size or by half of it.
    if (align & TPM_RIGHTALIGN) at.x -= size.cx;
    if (align & TPM_CENTERALIGN) at.x -= size.cx / 2;
    if (align & TPM_BOTTOMALIGN) at.y -= size.cy;
    if (align & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    const RECT area = NativeScreenRect(*top);
    // With no area to avoid (an empty RECT), the pop-up only shifts left until its right edge
    // meets the area's.
    if (at.x + size.cx > area.right) {
        // A sub-menu flips to the left of its parent item; others just move.
        at.x = avoid.right > avoid.left ? avoid.left - size.cx : area.right - size.cx;
    }
    // Overflow at the bottom moves the pop-up above the point, but never above the area's top.
    if (at.y + size.cy > area.bottom) at.y = std::max(area.top, at.y - size.cy);
    // The left and top clamps come last, so a pop-up larger than the area keeps its top-left
    // corner inside it.
    at.x = std::max(at.x, area.left);
    at.y = std::max(at.y, area.top);
    POINT client = at;
    // The pop-up is a child of the top-level window, so the point is converted to its client
    // coordinates.
    ScreenToClient(t.top, &client);
    const HWND window = CreatePopupWindow(t.top, handle, client, size);
    // On failure no level is added. Callers detect this by the size of levels.
    if (!window) return;
    t.levels.push_back(Level{handle, window, -1});
    t.changed = true;
}

void CloseLevelsFrom(Tracker& t, std::size_t from) {
    while (t.levels.size() > from) {
        // Deepest level first. Each pop-up's WM_DESTROY drops its entry from PopupProc's map. A
        // from of 0 closes every level.
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
        t.changed = true;
    }
}

void OpenBarItem(Tracker& t, int index, bool selectFirst) {
    // All levels close and the bar item is highlighted even when nothing opens below. A command on
    // the bar is left highlighted with no drop-down.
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
    // The drop-down's left edge is under the item's left, and its top is at the bar's bottom.
    const POINT at{area.left + bar->places[static_cast<std::size_t>(index)].left, area.bottom};
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, index, RECT{});
    if (selectFirst && t.levels.size() == 1) SelectFirst(t, 0);
}

void ActivateBarItem(Tracker& t, int index) {
    const Menu* menu = FindMenu(GetMenu(t.top));
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size())) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    // A disabled drop-down item is highlighted but opens nothing. A disabled command does nothing.
    if (item.flags & MF_POPUP) {
        OpenBarItem(t, index, true);
    } else if (Enabled(item)) {
        t.chosen = item.id;
        t.done = true;
    }
}

void MouseMoved(Tracker& t, POINT screen) {
    std::size_t level = 0;
    int index = -1;
    if (PopupItemAt(t, screen, &level, &index)) {
        // Over a frame or separator, index is -1, which clears the level's highlight.
        SetHot(t, level, index);
        const Menu* menu = FindMenu(t.levels[level].menu);
        if (index >= 0 && menu != nullptr &&
            (menu->items[static_cast<std::size_t>(index)].flags & MF_POPUP)) {
            // The sub-menu is reopened only when no deeper level exists or it shows a different
            // menu. This avoids closing and recreating it on every move over the same item.
            if (t.levels.size() == level + 1 ||
                t.levels[level + 1].menu != menu->items[static_cast<std::size_t>(index)].sub) {
                OpenSubMenu(t, level, false);
            }
        } else {
            // Moving onto a command, separator or frame closes any sub-menus deeper than this
            // level.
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
    // A press inside a pop-up does nothing. Items are chosen on release.
    if (PopupItemAt(t, screen, &level, &index)) return;
    if (t.bar) {
        const int item = BarItemAt(t.top, screen);
        const MenuBar* bar = FindBar(t.top);
        if (item >= 0 && bar != nullptr) {
            // A second press on the open item closes the menu.
            if (item == bar->hot && !t.levels.empty()) {
                t.done = true;
            } else {
                // For a command on the bar this only highlights it, and ButtonUp then chooses it
                // on release.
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
        // A bar command is chosen only when released over the item the press highlighted. Release
        // elsewhere does nothing.
        if (item >= 0 && bar != nullptr && item == bar->hot && menu != nullptr &&
            !(menu->items[static_cast<std::size_t>(item)].flags & MF_POPUP)) {
            ActivateBarItem(t, item);
        }
        return;
    }
    if (!PopupItemAt(t, screen, &level, &index) || index < 0) return;
    const Menu* menu = FindMenu(t.levels[level].menu);
    // Releasing over a sub-menu item is ignored, because hovering has already opened it.
    if (menu == nullptr || (menu->items[static_cast<std::size_t>(index)].flags & MF_POPUP)) return;
    Choose(t, level, index);
}

void KeyPressed(Tracker& t, WPARAM vk) {
    const bool onBarOnly = t.bar && t.levels.empty();
    const MenuBar* bar = FindBar(t.top);
    switch (vk) {
        // From a single pop-up on the bar, Escape closes the drop-down and leaves the bar item
        // highlighted. A context menu's only pop-up ends the loop.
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
                // With only the bar active, Up or Down opens the highlighted drop-down (else the
                // first one) with its first item highlighted.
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
                // From the first drop-down, Left opens the previous bar item's drop-down.
                MoveOnBar(t, -1);
            }
            return;
        case VK_RIGHT: {
            // Right opens a highlighted sub-menu. Otherwise on the bar it moves to the next
            // drop-down, and in a context menu it does nothing.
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
                // Without a highlight, the first bar item is activated.
                if (bar != nullptr) ActivateBarItem(t, std::max(bar->hot, 0));
            } else if (!t.levels.empty()) {
                Choose(t, t.levels.size() - 1, t.levels.back().hot);
            }
            return;
        default:
            break;
    }
    // Virtual keys for letters and digits equal their upper-case characters, which is how
    // MnemonicOf reports mnemonics.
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
        // A mnemonic highlights and then chooses: a command ends the loop, a sub-menu opens, and a
        // disabled item stays highlighted only.
        SetHot(t, k, index);
        Choose(t, k, index);
    }
}

void AnnounceSelection(Tracker& t) {
    HMENU menu;
    int index = -1;
    // With nothing highlighted nothing is sent, and the last announced item is kept.
    if (!t.notifications || !Selection(t, &menu, &index)) return;
    if (menu == t.announcedMenu && index == t.announced) return;
    t.announcedMenu = menu;
    t.announced = index;
    const Menu* holder = FindMenu(menu);
    // The item is recorded before this check, so an index the menu no longer has is skipped
    // without being retried.
    if (holder == nullptr || index >= static_cast<int>(holder->items.size())) return;
    const MenuItem& item = holder->items[static_cast<std::size_t>(index)];
    UINT flags = MF_HILITE | (item.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP));
    if (t.byMouse) flags |= MF_MOUSESELECT;
    // An item with a sub-menu is named by its position, a command by its
    // identifier.
    const UINT named = (item.flags & MF_POPUP) ? static_cast<UINT>(index) : item.id;
    SendMessageA(t.notify, WM_MENUSELECT, MAKEWPARAM(named, flags), menu.value);
}

void AnnounceClosed(const Tracker& t) {
    // A high word of 0xFFFF with no menu is the closed signal.
    if (t.notifications) SendMessageA(t.notify, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

}  // namespace ziru::platform::detail
