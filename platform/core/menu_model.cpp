// Menu objects and their items, and the API that builds and reads them; a
// top-level window's menu bar (its menu, highlighted item and layout).
// Drawing is menu_draw.cpp's, tracking menu_loop.cpp's.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/handles.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/menu.h"
#include "platform/core/testing.h"

namespace ziru::platform {

namespace detail {

namespace {

// Every menu object behind its handle, and the bar of each top-level window
// that has one (by window handle).
struct MenuTable {
    HandleTable<Menu> menus;
    std::map<std::uint32_t, MenuBar> bars;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

HandleTable<Menu>& Menus() {
    return Table().menus;
}

std::map<std::uint32_t, MenuBar>& Bars() {
    return Table().bars;
}

constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_DEFAULT | MF_RIGHTJUSTIFY;

// Whether TARGET is MENU or lies anywhere below it, through sub-menus.
// Each menu is looked at once, from a list rather than by recursion, so
// that neither a long chain of sub-menus nor one shared by many parents
// costs more than a visit each.
bool Reaches(HMENU menu, HMENU target) {
    std::vector<HMENU> pending{menu};
    std::unordered_set<std::uint32_t> seen;
    while (!pending.empty()) {
        const HMENU next = pending.back();
        pending.pop_back();
        if (next == target) return true;
        if (!seen.insert(next.value).second) continue;
        if (const Menu* found = FindMenu(next)) {
            for (const MenuItem& it : found->items) {
                if (it.flags & MF_POPUP) pending.push_back(it.sub);
            }
        }
    }
    return false;
}

// The item that FLAGS, ITEM and TEXT describe, to be held by the menu
// HOLDER. A sub-menu must exist and must not hold HOLDER itself, at any
// depth: a menu that contained itself would have no end, to open, to
// search or to destroy.
bool MakeItem(HMENU holder, UINT flags, std::uintptr_t item, const char* text, MenuItem* out) {
    MenuItem made;
    made.flags = flags & kKeptFlags;
    if (flags & MF_SEPARATOR) {
        made.flags = MF_SEPARATOR;
    } else if (flags & MF_POPUP) {
        made.sub = HMENU(static_cast<std::uint32_t>(item));
        if (FindMenu(made.sub) == nullptr || Reaches(made.sub, holder)) return false;
    } else {
        made.id = static_cast<UINT>(item);
    }
    if (!(flags & MF_SEPARATOR) && text != nullptr) made.text = text;
    *out = made;
    return true;
}

// WINDOW's bar shows MENU (none: WINDOW has no bar). The client area
// moves: the window and its children are drawn again, and the window hears
// its new size.
void ChangeBar(HWND window, HMENU menu) {
    Window* w = FindWindow(window);
    if (w == nullptr) return;
    const RECT before = ClientScreenRect(*w);
    if (menu) {
        GiveMenuBar(window, menu);
    } else if (Bars().erase(window.value) != 0) {
        ForgetSurface(window);
    } else {
        return;
    }
    InvalidateRect(window, nullptr, TRUE);
    ClientAreaChanged(*w, before);
}

// WINDOW's bar is gone: the client area grows by the bar's height.
void DropBar(HWND window) {
    ChangeBar(window, HMENU());
}

}  // namespace

Menu* FindMenu(HMENU menu) {
    return Menus().Find(menu.value);
}

MenuItem* FindItem(HMENU handle, UINT item, UINT flags, HMENU* holder) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (holder != nullptr) *holder = handle;
        return &menu->items[item];
    }
    // Depth first, a menu's own commands before those of its sub-menus, the
    // sub-menus in their order; from a list rather than by recursion, each
    // menu once, so that no shape of menus can run the search away.
    std::vector<HMENU> pending{handle};
    std::unordered_set<std::uint32_t> seen;
    while (!pending.empty()) {
        const HMENU next = pending.back();
        pending.pop_back();
        Menu* m = seen.insert(next.value).second ? FindMenu(next) : nullptr;
        if (m == nullptr) continue;
        for (MenuItem& it : m->items) {
            if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
                if (holder != nullptr) *holder = next;
                return &it;
            }
        }
        for (auto it = m->items.rbegin(); it != m->items.rend(); ++it) {
            if (it->flags & MF_POPUP) pending.push_back(it->sub);
        }
    }
    return nullptr;
}

MenuBar* FindBar(HWND window) {
    auto it = Bars().find(window.value);
    return it == Bars().end() ? nullptr : &it->second;
}

char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

int ItemWithMnemonic(const Menu& menu, char key) {
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if (MnemonicOf(menu.items[i].text) == key) return static_cast<int>(i);
    }
    return -1;
}

bool Selectable(const MenuItem& item) {
    return !(item.flags & MF_SEPARATOR);
}

bool Enabled(const MenuItem& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

std::string LeftText(const std::string& text) {
    return text.substr(0, text.find('\t'));
}

std::string RightText(const std::string& text) {
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

void GiveMenuBar(HWND window, HMENU menu) {
    MenuBar& bar = Bars()[window.value];
    bar.menu = menu;
    bar.hot = -1;
    RenderBar(window);
}

void ForgetMenuBar(HWND window) {
    auto it = Bars().find(window.value);
    if (it == Bars().end()) return;
    const HMENU menu = it->second.menu;
    Bars().erase(it);
    // A window's menu goes with the window.
    DestroyMenu(menu);
}

std::size_t MenuCount() {
    return Menus().size();
}

void ResetMenus() {
    ResetMenuLoop();
    ResetPopupWindows();
    Bars().clear();
    std::vector<std::uint32_t> handles;
    Menus().ForEach([&](std::uint32_t handle, Menu&) { handles.push_back(handle); });
    for (std::uint32_t handle : handles) DestroyMenu(HMENU(handle));
}

}  // namespace detail

using namespace detail;

// ===== Menu objects ========================================================

HMENU CreateMenu() {
    return HMENU(Menus().Add(Menu{}));
}

HMENU CreatePopupMenu() {
    Menu menu;
    menu.popup = true;
    return HMENU(Menus().Add(menu));
}

BOOL DestroyMenu(HMENU handle) {
    if (FindMenu(handle) == nullptr) return FALSE;
    // The menu and, with it, every sub-menu below it, from a list rather
    // than by recursion (a chain of sub-menus may be long).
    std::vector<HMENU> pending{handle};
    std::vector<HMENU> gone;
    while (!pending.empty()) {
        const HMENU next = pending.back();
        pending.pop_back();
        Menu* menu = FindMenu(next);
        if (menu == nullptr) continue;
        for (const MenuItem& item : menu->items) {
            if (item.flags & MF_POPUP) pending.push_back(item.sub);
        }
        Menus().Remove(next.value);
        gone.push_back(next);
    }
    // A bar whose menu is gone shows nothing.
    std::vector<HWND> bare;
    for (const auto& [window, bar] : Bars()) {
        if (std::find(gone.begin(), gone.end(), bar.menu) != gone.end())
            bare.push_back(HWND(window));
    }
    for (HWND window : bare) DropBar(window);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU handle, UINT flags, std::uintptr_t item, const char* text) {
    Menu* menu = FindMenu(handle);
    MenuItem made;
    if (menu == nullptr || !MakeItem(handle, flags, item, text, &made)) return FALSE;
    menu->items.push_back(made);
    return TRUE;
}

BOOL InsertMenuA(HMENU handle, UINT position, UINT flags, std::uintptr_t item, const char* text) {
    // By command the item goes into whichever menu holds that command.
    HMENU holder = handle;
    std::size_t at = 0;
    if (flags & MF_BYPOSITION) {
        const Menu* menu = FindMenu(handle);
        if (menu == nullptr) return FALSE;
        at = std::min<std::size_t>(position, menu->items.size());
    } else {
        const MenuItem* before = FindItem(handle, position, MF_BYCOMMAND, &holder);
        if (before == nullptr) return FALSE;
        at = static_cast<std::size_t>(before - FindMenu(holder)->items.data());
    }
    MenuItem made;
    if (!MakeItem(holder, flags, item, text, &made)) return FALSE;
    std::vector<MenuItem>& items = FindMenu(holder)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), made);
    return TRUE;
}

BOOL InsertMenuItemA(HMENU handle, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    if (info == nullptr) return FALSE;
    UINT flags = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    std::uintptr_t value = 0;
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) flags |= info->fType & MF_SEPARATOR;
    if (info->fMask & MIIM_STATE) flags |= info->fState & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
    if (info->fMask & MIIM_ID) value = info->wID;
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
        flags |= MF_POPUP;
        value = info->hSubMenu.value;
    }
    const char* text = (info->fMask & (MIIM_STRING | MIIM_TYPE)) ? info->dwTypeData : nullptr;
    if (!byPosition && FindItem(handle, item, MF_BYCOMMAND) == nullptr) {
        return AppendMenuA(handle, flags & ~MF_BYPOSITION, value, text);
    }
    return InsertMenuA(handle, item, flags, value, text);
}

BOOL ModifyMenuA(HMENU handle, UINT position, UINT flags, std::uintptr_t item, const char* text) {
    HMENU holder;
    MenuItem* found = FindItem(handle, position, flags, &holder);
    MenuItem made;
    if (found == nullptr || !MakeItem(holder, flags, item, text, &made)) return FALSE;
    // A sub-menu that is replaced is destroyed, as when the item is deleted.
    if ((found->flags & MF_POPUP) && !(made.flags & MF_POPUP && made.sub == found->sub)) {
        DestroyMenu(found->sub);
        found = FindItem(handle, position, flags);
        if (found == nullptr) return FALSE;
    }
    *found = made;
    return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    HMENU holder;
    MenuItem* found = FindItem(handle, position, flags, &holder);
    if (found == nullptr) return FALSE;
    const MenuItem gone = *found;
    std::vector<MenuItem>& items = FindMenu(holder)->items;
    items.erase(items.begin() + (found - items.data()));
    if (gone.flags & MF_POPUP) DestroyMenu(gone.sub);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (found == nullptr) return static_cast<DWORD>(-1);
    const DWORD previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (found == nullptr) return -1;
    const BOOL previous = static_cast<BOOL>(found->flags & (MF_GRAYED | MF_DISABLED));
    found->flags =
        (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int GetMenuItemCount(HMENU menu) {
    const Menu* found = FindMenu(menu);
    return found != nullptr ? static_cast<int>(found->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Menu* found = FindMenu(menu);
    if (found == nullptr || position < 0 || position >= static_cast<int>(found->items.size())) {
        return HMENU();
    }
    const MenuItem& item = found->items[static_cast<std::size_t>(position)];
    return (item.flags & MF_POPUP) ? item.sub : HMENU();
}

UINT GetMenuItemID(HMENU menu, int position) {
    const Menu* found = FindMenu(menu);
    if (found == nullptr || position < 0 || position >= static_cast<int>(found->items.size())) {
        return static_cast<UINT>(-1);
    }
    const MenuItem& item = found->items[static_cast<std::size_t>(position)];
    return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuItem* found = FindItem(menu, item, flags);
    if (found == nullptr) return static_cast<UINT>(-1);
    if (!(found->flags & MF_POPUP)) return found->flags;
    // An item that opens a sub-menu: its flags in the low byte, the number
    // of the sub-menu's items in the next (at most 255, so that the answer
    // never reads as the -1 of a missing item).
    const Menu* sub = FindMenu(found->sub);
    const UINT count =
        sub != nullptr ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) : 0;
    return (count << 8) | (found->flags & 0xFF);
}

int GetMenuStringA(HMENU menu, UINT item, char* text, int size, UINT flags) {
    const MenuItem* found = FindItem(menu, item, flags);
    if (found == nullptr) return 0;
    const int n = static_cast<int>(found->text.size());
    if (text == nullptr || size <= 0) return n;
    const int copied = std::min(n, size - 1);
    std::memcpy(text, found->text.data(), static_cast<std::size_t>(copied));
    text[copied] = '\0';
    return copied;
}

// ===== Menu bars ===========================================================

BOOL SetMenu(HWND window, HMENU menu) {
    Window* w = FindWindow(window);
    if (w == nullptr || w->parent || (menu && FindMenu(menu) == nullptr)) return FALSE;
    ChangeBar(window, menu);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    const MenuBar* bar = FindBar(window);
    return bar != nullptr ? bar->menu : HMENU();
}

BOOL DrawMenuBar(HWND window) {
    if (FindBar(window) == nullptr) return FALSE;
    RenderBar(window);
    return TRUE;
}

}  // namespace ziru::platform
