// Menus' private parts, shared by the menu files: the menu objects and
// their items (menu_model.cpp), their measures, pictures and pop-up windows
// (menu_draw.cpp), what input does to open menus (menu_input.cpp) and the
// loop that runs them (menu_loop.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ziru::platform::detail {

// ===== Objects (menu_model.cpp) ============================================

struct MenuItem {
    UINT flags = 0;  // MF_ type and state bits
    UINT id = 0;
    HMENU sub;
    std::string text;
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
};

// Where a bar item lies across the bar, bar coordinates.
struct BarItemPlace {
    int left = 0;
    int right = 0;
};

// A top-level window's menu bar: its menu, the highlighted item (-1 for
// none) and where each item was drawn.
struct MenuBar {
    HMENU menu;
    int hot = -1;
    std::vector<BarItemPlace> places;
};

Menu* FindMenu(HMENU menu);
// The item that ITEM names: a position with MF_BYPOSITION, else the first
// item (searching sub-menus too, depth first) with that identifier. HOLDER
// receives the menu that holds it.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* holder = nullptr);
// WINDOW's menu bar, null without one.
MenuBar* FindBar(HWND window);

// The mnemonic of a text: the character after a single '&' (upper case), 0
// for none.
char MnemonicOf(const std::string& text);
// The item of MENU whose mnemonic is KEY, -1 for none.
int ItemWithMnemonic(const Menu& menu, char key);
// Everything but a separator can be highlighted; only enabled items chosen.
bool Selectable(const MenuItem& item);
bool Enabled(const MenuItem& item);
// The text before a tab, and after it.
std::string LeftText(const std::string& text);
std::string RightText(const std::string& text);

// ===== Measures and pictures (menu_draw.cpp) ===============================

// A pop-up's frame, around its items.
inline constexpr int kPopupBorder = 3;

SIZE PopupSize(const Menu& menu);
// Item INDEX's rectangle in its pop-up's client coordinates.
RECT PopupItemRect(const Menu& menu, std::size_t index, int width);

// Lays WINDOW's bar out and draws it into the window's non-client surface.
void RenderBar(HWND window);
// Highlights bar item HOT (-1: none) and draws the bar again.
void SetBarHot(HWND window, int hot);
// The bar item under the screen point, -1 for none.
int BarItemAt(HWND window, POINT screen);

// A pop-up window showing MENU over TOP at the client point AT, SIZE large,
// shown; 0 when it cannot be made.
HWND CreatePopupWindow(HWND top, HMENU menu, POINT at, SIZE size);
// Highlights item HOT (-1: none) of a pop-up window and paints it.
void SetPopupHot(HWND popup, int hot);
void ResetPopupWindows();

// ===== Open menus and input (menu_input.cpp) ===============================

// One open pop-up: its menu, its window and its highlighted item.
struct Level {
    HMENU menu;
    HWND window;
    int hot = -1;
};

// The menus of one menu loop and what became of them.
struct Tracker {
    HWND top;          // the top-level window the menus are drawn over
    HWND notify;       // gets WM_INITMENUPOPUP, WM_MENUSELECT and WM_COMMAND
    bool bar = false;  // tracking the menu bar (else a pop-up menu)
    // The owner hears WM_INITMENUPOPUP and WM_MENUSELECT (not with
    // TPM_NONOTIFY).
    bool notifications = true;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    bool changed = true;
    // The input being answered is the mouse's (else the keyboard's).
    bool byMouse = false;
    // The item WM_MENUSELECT last named: its menu and index (-1: none).
    HMENU announcedMenu;
    int announced = -1;
};

// Opens MENU's pop-up with its top-left corner near the screen point, kept
// inside the top-level window's native area (flipped left or up when it
// would leave it).
void OpenPopup(Tracker& t, HMENU handle, POINT at, UINT align, int itemIndex, RECT avoid);
void CloseLevelsFrom(Tracker& t, std::size_t from);
// Opens the drop-down menu of bar item INDEX (closing any other), with its
// first item highlighted when asked from the keyboard.
void OpenBarItem(Tracker& t, int index, bool selectFirst);
// A bar item chosen: its drop-down opens, or, for a command on the bar
// itself, the command is chosen.
void ActivateBarItem(Tracker& t, int index);
void MouseMoved(Tracker& t, POINT screen);
void ButtonDown(Tracker& t, POINT screen);
void ButtonUp(Tracker& t, POINT screen);
void KeyPressed(Tracker& t, WPARAM vk);
// Tells the owner of the item now highlighted (WM_MENUSELECT with its
// identifier, or its position for a sub-menu, its flags and its menu),
// unless it was the last one told.
void AnnounceSelection(Tracker& t);
// Tells the owner that the menus closed (WM_MENUSELECT with 0xFFFF and no
// menu).
void AnnounceClosed(const Tracker& t);

// ===== The loop (menu_loop.cpp) ============================================

void ResetMenuLoop();

}  // namespace ziru::platform::detail
