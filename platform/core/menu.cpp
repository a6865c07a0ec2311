// Menus: menu objects and their items, the menu bar in a top-level window's
// non-client area (drawn in software into a surface of its own), pop-up
// menus as windows drawn like every child window, and the modal menu loop
// that TrackPopupMenu and the menu bar share: it takes the mouse and key
// messages itself, dispatches everything else, and asks GL (through the
// menu-loop hook) to keep the picture on screen while the program's own
// loop waits.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/presenter.h"
#include "platform/core/testing.h"
#include "platform/gdi/gdi.h"

namespace ziru::platform {

namespace {

// ===== Menu objects ========================================================

struct MenuItem {
    // Only the bits in kKeptFlags survive MakeItem, and a separator keeps MF_SEPARATOR alone, so
    // GetMenuState never reports MF_BYPOSITION or other call-only bits.
    UINT flags = 0;  // MF_ type and state bits
    // The command identifier that WM_COMMAND and TPM_RETURNCMD carry. MakeItem sets it only for
    // plain commands, so it stays 0 for separators and sub-menu items.
    UINT id = 0;
    // Set only with MF_POPUP. The item owns this menu: DestroyMenu, DeleteMenu and ModifyMenuA
    // destroy it along with the item.
    HMENU sub;
    // May hold a '&' before the mnemonic letter and a tab; the part after the tab is drawn
    // right-aligned in pop-ups and left out on the bar.
    std::string text;
};

// Items in display order. The index into items is what MF_BYPOSITION, the hot indices, Level and
// the bar's places all mean by a position.
struct Menu {
    std::vector<MenuItem> items;
    // Set by CreatePopupMenu; CreateMenu leaves it false.
    bool popup = false;
};

// Every live menu by handle value; a destroyed menu is removed here, so its handle no longer
// resolves.
detail::HandleTable<Menu>& Menus() {
    static detail::HandleTable<Menu> menus;
    return menus;
}

// Null for an unknown or destroyed handle. Every public menu call checks this before touching
// items.
Menu* FindMenu(HMENU menu) {
    return Menus().Find(menu.value);
}

// The item that ITEM names: a position with MF_BYPOSITION, else the first
// item (searching sub-menus too) with that identifier. MENU receives the
// menu that holds it.
MenuItem* FindItem(HMENU handle, UINT item, UINT flags, Menu** holder = nullptr) {
    // A bad handle gives null, whether it is the menu asked about or a sub-menu reached in the
    // search.
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return nullptr;
    // By position only this menu's own items count, with no descent into sub-menus; an index at or
    // past the end gives null.
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (holder != nullptr) *holder = menu;
        return &menu->items[item];
    }
    // This menu's own commands are searched before any sub-menu, so an identifier on this level
    // wins over the same one deeper. Sub-menu items and separators are never found by command,
    // even when their identifier field matches.
    for (MenuItem& it : menu->items) {
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (holder != nullptr) *holder = menu;
            return &it;
        }
    }
    // Depth-first through the sub-menus in item order. The recursive call passes HOLDER on, so on
    // success it ends up naming the sub-menu that really holds the item.
    for (MenuItem& it : menu->items) {
        if (!(it.flags & MF_POPUP)) continue;
        if (MenuItem* found = FindItem(it.sub, item, flags, holder)) return found;
    }
    return nullptr;
}

// The type and state bits an item keeps from the caller's flags; MF_BYPOSITION and any other bits
// are dropped.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_DEFAULT | MF_RIGHTJUSTIFY;

// Builds an item from the caller's flags. It fails only when MF_POPUP names no known menu, and OUT
// is then left untouched.
bool MakeItem(UINT flags, std::uintptr_t item, const char* text, MenuItem* out) {
    MenuItem made;
    made.flags = flags & kKeptFlags;
    if (flags & MF_SEPARATOR) {
        // A separator drops every other bit, so it cannot be checked, grayed or given a sub-menu.
        made.flags = MF_SEPARATOR;
    } else if (flags & MF_POPUP) {
        // With MF_POPUP the item value is the sub-menu's handle value, which is 32 bits wide.
        made.sub = HMENU(static_cast<std::uint32_t>(item));
        if (FindMenu(made.sub) == nullptr) return false;
    } else {
        made.id = static_cast<UINT>(item);
    }
    // Separators never keep text, so widths, mnemonics and GetMenuStringA see an empty string for
    // them.
    if (!(flags & MF_SEPARATOR) && text != nullptr) made.text = text;
    *out = made;
    return true;
}

// The mnemonic of a text: the character after a single '&', 0 for none.
char MnemonicOf(const std::string& text) {
    // A doubled "&&" is a literal ampersand and is skipped whole by the extra increment. For
    // example "Save && &Quit" passes the pair and returns 'Q'. A '&' as the last character has no
    // letter after it and counts for nothing. The result is uppercased so it matches the
    // virtual-key codes 'A' to 'Z'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Disabled items can still be highlighted by the keyboard or the pointer; only Enabled decides
// whether choosing them does anything.
bool Selectable(const MenuItem& item) {
    return !(item.flags & MF_SEPARATOR);
}

bool Enabled(const MenuItem& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

// ===== Measuring and drawing ===============================================

// Menus use the default GUI font. Measuring takes a memory context for the
// moment only, so that menus hold no GDI object between their uses.
struct Measure {
    // Only the cell height is fixed here, once. It stays 14 when GetTextMetricsA fails.
    Measure() {
        const HDC dc = Context();
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm)) cell = tm.tmHeight;
        DeleteDC(dc);
    }
    // A fresh memory context holding the default GUI font. Every caller deletes it right after
    // use.
    static HDC Context() {
        const HDC dc = CreateCompatibleDC(HDC());
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        return dc;
    }
    // DT_CALCRECT on an empty rectangle makes right the text's width. Without DT_NOPREFIX a '&' is
    // not counted, which matches how the left text is later drawn.
    int Width(const std::string& text) const {
        const HDC dc = Context();
        RECT r{0, 0, 0, 0};
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
        DeleteDC(dc);
        return r.right;
    }
    int cell = 14;
};

// Built on first use and kept. The cell height never changes after that, while widths are measured
// again on each call.
const Measure& Metrics() {
    static const Measure measure;
    return measure;
}

constexpr int kBarPadding = 8;  // left and right of a bar item's text
constexpr int kBarExtra = 6;    // the bar's height beyond the font's cell
constexpr int kItemExtra = 6;   // a pop-up item's height beyond the cell
constexpr int kSeparatorHeight = 8;
constexpr int kBorder = 3;        // a pop-up's frame
constexpr int kCheckColumn = 20;  // room for the check mark
constexpr int kArrowColumn = 20;  // room for the sub-menu arrow
constexpr int kTabGap = 24;       // between the text and right-aligned text

// With the default cell of 14 the bar is 20 pixels tall.
int BarHeight() {
    return Metrics().cell + kBarExtra;
}

// A separator is 8 pixels tall; any other item is cell + 6, so 20 with the default cell.
int ItemHeight(const MenuItem& item) {
    return (item.flags & MF_SEPARATOR) ? kSeparatorHeight : Metrics().cell + kItemExtra;
}

// The text before a tab, and after it.
std::string LeftText(const std::string& text) {
    // Without a tab, find gives npos and the whole text is kept.
    return text.substr(0, text.find('\t'));
}
std::string RightText(const std::string& text) {
    const std::size_t tab = text.find('\t');
    // Empty when there is no tab, so no right column is reserved for that item.
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// The width is the two borders, the check column, the widest left text, the widest right text plus
// the tab gap (only if any item has right text), and the arrow column. For example a widest left
// text of 60 and no right text gives 6+20+60+20 = 106. The height is the item heights plus the
// borders, with at least 4 pixels of content, so an empty menu is 10 tall.
SIZE PopupSize(const Menu& menu) {
    int left = 0;
    int right = 0;
    int height = 0;
    for (const MenuItem& item : menu.items) {
        height += ItemHeight(item);
        if (item.flags & MF_SEPARATOR) continue;
        left = std::max(left, Metrics().Width(LeftText(item.text)));
        right = std::max(right, Metrics().Width(RightText(item.text)));
    }
    const int textWidth = left + (right > 0 ? kTabGap + right : 0);
    return SIZE{2 * kBorder + kCheckColumn + textWidth + kArrowColumn,
                2 * kBorder + std::max(height, 4)};
}

// Item I's rectangle in its pop-up's client coordinates.
RECT PopupItemRect(const Menu& menu, std::size_t index, int width) {
    // Walks the heights of all earlier items, so the cost grows with INDEX. For example, with
    // items [command, separator, command] and cell 14, index 2 starts at y = 3+20+8 = 31 and gives
    // {3, 31, width-3, 51}.
    int y = kBorder;
    for (std::size_t i = 0; i < index; ++i) y += ItemHeight(menu.items[i]);
    return RECT{kBorder, y, width - kBorder, y + ItemHeight(menu.items[index])};
}

void Fill(HDC dc, const RECT& r, int colour) {
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// A tick in the check column, drawn from two strokes of small squares.
void DrawCheck(HDC dc, const RECT& item, int colour) {
    // The short stroke is 3 two-pixel squares going down and right from 6 pixels into the check
    // column. The long stroke is 5 squares going up and right from its end.
    const int cx = item.left + 6;
    const int cy = (item.top + item.bottom) / 2;
    for (int i = 0; i < 3; ++i) Fill(dc, RECT{cx + i, cy + i - 1, cx + i + 2, cy + i + 1}, colour);
    for (int i = 0; i < 5; ++i) {
        Fill(dc, RECT{cx + 3 + i, cy + 1 - i, cx + 5 + i, cy + 3 - i}, colour);
    }
}

// A right-pointing triangle in the arrow column.
void DrawArrow(HDC dc, const RECT& item, int colour) {
    // Four one-pixel columns, 7, 5, 3 and 1 pixels tall, centred on the item, make a tip that
    // points right, 12 pixels in from the item's right edge.
    const int x = item.right - 12;
    const int cy = (item.top + item.bottom) / 2;
    for (int i = 0; i < 4; ++i) Fill(dc, RECT{x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, colour);
}

// HOT is an item index, or -1 to light nothing. WIDTH and HEIGHT are the pop-up's client size,
// which PopupSize made.
void PaintPopup(HDC dc, const Menu& menu, int hot, int width, int height) {
    Fill(dc, RECT{0, 0, width, height}, COLOR_MENU);
    // The frame: light outside on the top and left, dark on the others.
    Fill(dc, RECT{0, 0, width, 1}, COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{0, 0, 1, height}, COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{0, height - 1, width, height}, COLOR_BTNTEXT);
    Fill(dc, RECT{width - 1, 0, width, height}, COLOR_BTNTEXT);
    Fill(dc, RECT{1, height - 2, width - 1, height - 1}, COLOR_BTNSHADOW);
    Fill(dc, RECT{width - 2, 1, width - 1, height - 1}, COLOR_BTNSHADOW);
    // Text is drawn over the fills already made, so a lit item keeps its highlight colour behind
    // the text.
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const RECT r = PopupItemRect(menu, i, width);
        if (item.flags & MF_SEPARATOR) {
            // Two one-pixel lines around the middle of the 8-pixel slot: shadow over highlight,
            // which reads as an etched groove.
            const int y = (r.top + r.bottom) / 2 - 1;
            Fill(dc, RECT{r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
            Fill(dc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        const bool lit = static_cast<int>(i) == hot;
        if (lit) Fill(dc, r, COLOR_HIGHLIGHT);
        int colour = lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        // A disabled or grayed item is drawn gray even when lit; only its background shows the
        // highlight.
        if (!Enabled(item)) colour = COLOR_GRAYTEXT;
        SetTextColor(dc, GetSysColor(colour));
        // The text box leaves the check column on the left and the arrow column on the right; both
        // text parts are aligned inside it.
        RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
        DrawTextA(dc, LeftText(item.text).c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        const std::string right = RightText(item.text);
        if (!right.empty()) {
            // DT_NOPREFIX shows a '&' in the right-hand text literally, while in the left text it
            // marks the mnemonic.
            DrawTextA(dc, right.c_str(), -1, &text,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (item.flags & MF_CHECKED) DrawCheck(dc, r, colour);
        if (item.flags & MF_POPUP) DrawArrow(dc, r, colour);
    }
}

// ===== Menu bars ===========================================================

struct BarItemPlace {
    // An item's horizontal span in bar coordinates: left is inside, right is the next item's left,
    // as BarItemAt tests.
    int left = 0;
    int right = 0;
};

// At most one per top-level window, keyed by its handle value in Bars. RenderBar refreshes places
// and surface together, so the two always match the same layout.
struct MenuBar {
    HMENU menu;
    int hot = -1;  // the highlighted item, -1 for none
    // The bar's pixels, 32 bits each, top-down, as wide as the bar area. The presenter shows them
    // above the client area, and generation rises with each render.
    detail::ChildSurface surface;
    std::vector<BarItemPlace> places;
};

std::map<std::uint32_t, MenuBar>& Bars() {
    static std::map<std::uint32_t, MenuBar> bars;
    return bars;
}

// Null when the window has no bar: a child window, no SetMenu yet, or its menu was destroyed.
MenuBar* FindBar(HWND window) {
    auto it = Bars().find(window.value);
    return it == Bars().end() ? nullptr : &it->second;
}

// The client area as the frame alone leaves it (no bar), screen coordinates.
RECT FrameClient(const detail::Window& w) {
    // Clamped so a window smaller than its frame gives an empty rectangle rather than a negative
    // one.
    const RECT frame = detail::FrameOfWindow(w);
    RECT r{w.rect.left + frame.left, w.rect.top + frame.top, w.rect.right - frame.right,
           w.rect.bottom - frame.bottom};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// Lays the bar's items out and draws them into the bar's surface.
void RenderBar(HWND window, MenuBar& bar) {
    // Returns leaving the old surface as it was when the window or menu is gone or the DIB cannot
    // be made.
    const detail::Window* w = detail::FindWindow(window);
    const Menu* menu = FindMenu(bar.menu);
    if (w == nullptr || menu == nullptr) return;
    const RECT area = detail::MenuBarScreenRect(*w);
    // At least one pixel wide, so the DIB stays valid while the client area has no width.
    const int width = std::max<int>(1, area.right - area.left);
    const int height = BarHeight();
    bar.places.clear();
    int x = 0;
    // Items sit side by side from the left, each as wide as its text plus 8 on either side. For
    // example texts 30 and 40 wide give places {0,46} and {46,102}. Items past the bar's width are
    // laid out anyway and drawn cut off by the DIB.
    for (const MenuItem& item : menu->items) {
        const int itemWidth = Metrics().Width(LeftText(item.text)) + 2 * kBarPadding;
        bar.places.push_back(BarItemPlace{x, x + itemWidth});
        x += itemWidth;
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, the row order the surface's pixels use.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // BITS points into the DIB's own memory, so it is copied into the surface before the DIB is
    // deleted.
    const HBITMAP dib = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, 0, 0);
    if (!dib) return;
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, AsObject(dib));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, RECT{0, 0, width, height}, COLOR_MENU);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        RECT r{bar.places[i].left, 0, bar.places[i].right, height};
        const bool lit = static_cast<int>(i) == bar.hot;
        if (lit) Fill(dc, r, COLOR_HIGHLIGHT);
        int colour = lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        if (!Enabled(item)) colour = COLOR_GRAYTEXT;
        SetTextColor(dc, GetSysColor(colour));
        DrawTextA(dc, LeftText(item.text).c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The context goes before the DIB, so the bitmap is no longer selected into it when
    // DeleteObject frees it.
    DeleteDC(dc);
    bar.surface.width = width;
    bar.surface.height = height;
    const auto* from = static_cast<const std::uint8_t*>(bits);
    // WIDTH x HEIGHT pixels of 4 bytes each, the size the DIB was made with.
    bar.surface.pixels.assign(from, from + static_cast<std::size_t>(width) * height * 4);
    bar.surface.painted = true;
    // The rising generation is how a changed bar is told from one already shown.
    ++bar.surface.generation;
    DeleteObject(AsObject(dib));
    detail::SurfacesChanged(window);
}

// Re-renders only on a real change of the highlighted item, since each render builds a DIB and
// copies it.
void SetBarHot(HWND window, int hot) {
    MenuBar* bar = FindBar(window);
    if (bar == nullptr || bar->hot == hot) return;
    bar->hot = hot;
    RenderBar(window, *bar);
}

// The bar item under the screen point, -1 for none.
int BarItemAt(HWND window, POINT screen) {
    // X is measured from the bar's left edge. A point above or below the bar gives -1, and so does
    // every point when the bar is 0 tall.
    const detail::Window* w = detail::FindWindow(window);
    MenuBar* bar = FindBar(window);
    if (w == nullptr || bar == nullptr) return -1;
    const RECT area = detail::MenuBarScreenRect(*w);
    const int x = screen.x - area.left;
    const int y = screen.y - area.top;
    if (y < 0 || y >= area.bottom - area.top) return -1;
    for (std::size_t i = 0; i < bar->places.size(); ++i) {
        if (x >= bar->places[i].left && x < bar->places[i].right) return static_cast<int>(i);
    }
    return -1;
}

// ===== Pop-up windows ======================================================

constexpr char kPopupClass[] = "#32768";

// One per open pop-up window, by handle value. Hot mirrors that Level's hot so WM_PAINT can draw
// the highlight.
struct PopupState {
    HMENU menu;
    int hot = -1;
};

std::map<std::uint32_t, PopupState>& Popups() {
    static std::map<std::uint32_t, PopupState> popups;
    return popups;
}

// The state is erased on WM_DESTROY. A paint for a pop-up with no state left falls through to
// DefWindowProcA.
LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Popups().find(window.value);
    if (message == WM_DESTROY) {
        if (it != Popups().end()) Popups().erase(it);
        return 0;
    }
    if (message == WM_PAINT && it != Popups().end()) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        // The same font Metrics measured with, so items fit the size PopupSize gave.
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        if (const Menu* menu = FindMenu(it->second.menu)) {
            PaintPopup(dc, *menu, it->second.hot, client.right, client.bottom);
        }
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the class only when GetClassInfoExA does not already know it, so this is checked again
// at each opening and a class reset between runs is covered.
void RegisterPopupClass() {
    WNDCLASSEXA wc;
    if (GetClassInfoExA(HINSTANCE(), kPopupClass, &wc)) return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    RegisterClassExA(&wc);
}

// ===== The menu loop =======================================================

struct Level {
    // One open pop-up: the menu it shows, its window, and its highlighted item (-1: none).
    HMENU menu;
    HWND window;
    int hot = -1;
};

// The state of one run of the menu loop. levels[0] is the outermost pop-up and each later level is
// a sub-menu of the one before. Tracking the bar with no levels means the bar alone is
// highlighted.
struct Tracker {
    HWND top;          // the top-level window the menus are drawn over
    HWND notify;       // gets WM_INITMENUPOPUP and WM_COMMAND
    bool bar = false;  // tracking the menu bar (else a pop-up menu)
    // False under TPM_NONOTIFY: no WM_INITMENUPOPUP is sent before pop-ups open.
    bool notifyPopups = true;
    std::vector<Level> levels;
    bool done = false;
    // The identifier chosen. 0 means nothing was chosen, so a command whose identifier is 0 looks
    // the same as a cancel.
    UINT chosen = 0;
    // Set by any change on screen. RunLoop asks the presenter for a new picture once the queue is
    // empty and this is set, then clears it.
    bool changed = true;
};

// Opens MENU's pop-up with its top-left corner near the screen point, kept
// inside the top-level window's native area (flipped left or up when it
// would leave it).
void OpenPopup(Tracker& t, HMENU handle, POINT at, UINT align, int itemIndex, RECT avoid) {
    // WM_INITMENUPOPUP lets the notified window change or destroy the menu, so the menu is looked
    // up again after it and nothing opens if the menu is gone. lParam's low word is the item
    // index, never below 0.
    Menu* menu = FindMenu(handle);
    const detail::Window* top = detail::FindWindow(t.top);
    if (menu == nullptr || top == nullptr) return;
    if (t.notifyPopups) {
        SendMessageA(t.notify, WM_INITMENUPOPUP, static_cast<WPARAM>(handle.value),
                     MAKELPARAM(std::max(itemIndex, 0), 0));
        menu = FindMenu(handle);
        if (menu == nullptr) return;
    }
    const SIZE size = PopupSize(*menu);
    // The alignment flags move the given point to the left, top or centre edge. For example
    // TPM_RIGHTALIGN at x 300 with a width of 106 opens at 194.
    if (align & TPM_RIGHTALIGN) at.x -= size.cx;
    if (align & TPM_CENTERALIGN) at.x -= size.cx / 2;
    if (align & TPM_BOTTOMALIGN) at.y -= size.cy;
    if (align & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    const RECT area = detail::NativeScreenRect(*top);
    // For example, with the area's right at 640, a pop-up 106 wide asked at x 600 moves to 534. A
    // sub-menu whose parent spans 500 to 606 flips to 394 instead.
    if (at.x + size.cx > area.right) {
        // A sub-menu flips to the left of its parent item; others just move.
        at.x = avoid.right > avoid.left ? avoid.left - size.cx : area.right - size.cx;
    }
    // Too low: the pop-up opens upward from the point, but never above the area's top.
    if (at.y + size.cy > area.bottom) at.y = std::max(area.top, at.y - size.cy);
    // Clamped last to the top-left, so a pop-up bigger than the area starts at the left and top
    // edges and runs past the right or bottom.
    at.x = std::max(at.x, area.left);
    at.y = std::max(at.y, area.top);
    // The pop-up is a child of the top-level window, so its position is given in that window's
    // client coordinates.
    POINT client = at;
    ScreenToClient(t.top, &client);
    RegisterPopupClass();
    // A child window drawn like any other; CloseLevelsFrom destroys it.
    const HWND window = CreateWindowExA(0, kPopupClass, "", WS_CHILD, client.x, client.y, size.cx,
                                        size.cy, t.top, HMENU(), HINSTANCE(), nullptr);
    if (!window) return;
    // The state is in place before ShowWindow and UpdateWindow, so the first WM_PAINT finds the
    // menu and the highlight.
    Popups()[window.value] = PopupState{handle, -1};
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    t.levels.push_back(Level{handle, window, -1});
    t.changed = true;
}

// From 0 closes every pop-up. The deepest goes first, and each DestroyWindow erases its PopupState
// through PopupProc.
void CloseLevelsFrom(Tracker& t, std::size_t from) {
    while (t.levels.size() > from) {
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
        t.changed = true;
    }
}

// HOT may be -1 to clear the highlight. The pop-up is repainted at once, so the picture follows
// each key or move before the next message is taken.
void SetHot(Tracker& t, std::size_t level, int hot) {
    Level& l = t.levels[level];
    if (l.hot == hot) return;
    l.hot = hot;
    auto it = Popups().find(l.window.value);
    if (it != Popups().end()) it->second.hot = hot;
    InvalidateRect(l.window, nullptr, FALSE);
    UpdateWindow(l.window);
    t.changed = true;
}

// Opens the drop-down menu of bar item INDEX (closing any other), with its
// first item highlighted when asked from the keyboard.
void OpenBarItem(Tracker& t, int index, bool selectFirst) {
    // All pop-ups close and the bar item is highlighted before any check. So an index naming a
    // command, a disabled item or nothing leaves the bar highlighted with no drop-down open.
    CloseLevelsFrom(t, 0);
    SetBarHot(t.top, index);
    t.changed = true;
    const Menu* menu = FindMenu(GetMenu(t.top));
    const MenuBar* bar = FindBar(t.top);
    const detail::Window* top = detail::FindWindow(t.top);
    if (menu == nullptr || bar == nullptr || top == nullptr || index < 0 ||
        index >= static_cast<int>(menu->items.size())) {
        return;
    }
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    // A command on the bar or a disabled drop-down is only highlighted here; choosing a command is
    // ActivateBarItem's job.
    if (!(item.flags & MF_POPUP) || !Enabled(item)) return;
    const RECT area = detail::MenuBarScreenRect(*top);
    // Right under the bar, with its left edge at the bar item's left.
    const POINT at{area.left + bar->places[static_cast<std::size_t>(index)].left, area.bottom};
    // No rectangle to avoid: a drop-down too far right is moved left rather than flipped.
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, index, RECT{});
    if (selectFirst && !t.levels.empty()) {
        const Menu* sub = FindMenu(item.sub);
        for (std::size_t i = 0; sub != nullptr && i < sub->items.size(); ++i) {
            if (Selectable(sub->items[i])) {
                SetHot(t, t.levels.size() - 1, static_cast<int>(i));
                break;
            }
        }
    }
}

// A bar item chosen: its drop-down opens, or, for a command on the bar
// itself, the command is chosen.
void ActivateBarItem(Tracker& t, int index) {
    // Checks its own range, since it is called with mnemonic and keyboard indices.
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
    // Deeper levels close first, even when the highlighted item turns out to open nothing.
    CloseLevelsFrom(t, level + 1);
    const Level& l = t.levels[level];
    const Menu* menu = FindMenu(l.menu);
    if (menu == nullptr || l.hot < 0) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(l.hot)];
    if (!(item.flags & MF_POPUP) || !Enabled(item)) return;
    RECT outer;
    GetWindowRect(l.window, &outer);
    const RECT r = PopupItemRect(*menu, static_cast<std::size_t>(l.hot), outer.right - outer.left);
    // It overlaps the parent's right border and lines its first item up with the parent item. The
    // parent's rectangle is passed as the one to avoid, so a flip puts the sub-menu left of the
    // parent.
    const POINT at{outer.right - kBorder, outer.top + r.top - kBorder};
    OpenPopup(t, item.sub, at, TPM_LEFTALIGN, l.hot, outer);
    // Two more levels than LEVEL means the sub-menu did open; only then is its first selectable
    // item highlighted.
    if (selectFirst && t.levels.size() == level + 2) {
        const Menu* sub = FindMenu(item.sub);
        for (std::size_t i = 0; sub != nullptr && i < sub->items.size(); ++i) {
            if (Selectable(sub->items[i])) {
                SetHot(t, level + 1, static_cast<int>(i));
                break;
            }
        }
    }
}

// Chooses item INDEX of the deepest level: a command ends the loop, a
// sub-menu opens.
void Choose(Tracker& t, std::size_t level, int index) {
    // INDEX -1 or a disabled item does nothing and the loop goes on.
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
    // Searched from the deepest level, since the deeper pop-ups lie over the ones they came from.
    for (std::size_t k = t.levels.size(); k-- > 0;) {
        RECT outer;
        if (!GetWindowRect(t.levels[k].window, &outer)) continue;
        if (screen.x < outer.left || screen.x >= outer.right || screen.y < outer.top ||
            screen.y >= outer.bottom) {
            continue;
        }
        *level = k;
        *index = -1;
        const Menu* menu = FindMenu(t.levels[k].menu);
        for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
            const RECT r = PopupItemRect(*menu, i, outer.right - outer.left);
            const int y = screen.y - outer.top;
            // Only the height decides the item, since the point is already inside the pop-up. A
            // point on the border or on a separator gives true with index -1.
            if (y >= r.top && y < r.bottom && Selectable(menu->items[i]))
                *index = static_cast<int>(i);
        }
        return true;
    }
    return false;
}

// Over a pop-up the highlight follows the pointer. A sub-menu opens only when the level below does
// not already show that item's sub-menu, so moving inside the item does not reopen it. Over any
// other item the deeper levels close.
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

// A press on a pop-up does nothing; commands are chosen on release.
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

// Left and right releases come here; RunLoop drops middle releases.
void ButtonUp(Tracker& t, POINT screen) {
    std::size_t level = 0;
    int index = -1;
    // With no drop-down open only a bar command counts: the release must be over the command that
    // is highlighted, which is the one the press landed on.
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
    // A release outside the pop-ups, on a border or on a separator, or on a sub-menu item (already
    // opened by the move), chooses nothing.
    if (!PopupItemAt(t, screen, &level, &index) || index < 0) return;
    const Menu* menu = FindMenu(t.levels[level].menu);
    if (menu == nullptr || (menu->items[static_cast<std::size_t>(index)].flags & MF_POPUP)) return;
    Choose(t, level, index);
}

// The next selectable item of MENU from FROM in direction STEP, wrapping.
int NextItem(const Menu& menu, int from, int step) {
    // Wraps around and skips separators only, so disabled items can be reached. From -1 the first
    // try is the first item going down or the last going up. For example, with four items and a
    // separator at 1, from 0 going down gives 2. It gives -1 when every item is a separator.
    const int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    int i = from;
    for (int tries = 0; tries < n; ++tries) {
        i = from < 0 && tries == 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (Selectable(menu.items[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

// Wraps in both directions and skips no item. For example, with 3 items, hot 0 and a step of -1
// gives ((-1) % 3 + 3) % 3 = 2. With nothing highlighted the first item is taken, whatever the
// step.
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

// The item of MENU whose mnemonic is KEY, -1 for none.
int ItemWithMnemonic(const Menu& menu, char key) {
    // The first item in order whose mnemonic matches. KEY must be uppercase, as MnemonicOf
    // returns.
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if (MnemonicOf(menu.items[i].text) == key) return static_cast<int>(i);
    }
    return -1;
}

// Only key-down messages reach here. The first group of keys navigates; any other key is taken as
// a mnemonic of the deepest open menu, or of the bar when nothing is open.
void KeyPressed(Tracker& t, WPARAM vk) {
    const bool onBarOnly = t.bar && t.levels.empty();
    const MenuBar* bar = FindBar(t.top);
    switch (vk) {
        // Escape ends the run with the bar alone highlighted or with a lone TrackPopupMenu pop-up.
        // Otherwise it closes only the deepest level, and closing a bar's only drop-down leaves
        // the bar highlighted.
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
        // Ends a bar run. A pop-up run ignores it.
        case VK_MENU:
        case VK_F10:
            if (t.bar) t.done = true;
            return;
        case VK_UP:
        case VK_DOWN: {
            // With only the bar highlighted, Up or Down opens the highlighted item's drop-down
            // (the first item if none is highlighted) with its first entry selected.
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
            // Closes the deepest sub-menu. From the bar's first drop-down it moves to the previous
            // bar item instead.
            if (t.levels.size() > 1) {
                CloseLevelsFrom(t, t.levels.size() - 1);
            } else if (t.bar) {
                MoveOnBar(t, -1);
            }
            return;
        // Opens the highlighted item's sub-menu. Otherwise, on the bar, it moves to the next bar
        // item.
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
                // With nothing highlighted Choose gets -1 and does nothing.
                Choose(t, t.levels.size() - 1, t.levels.back().hot);
            }
            return;
        default:
            break;
    }
    // For letters and digits the virtual-key code is the uppercase character itself, which
    // MnemonicOf's result can be compared with.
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
        // The item is highlighted first, so a sub-menu opened by Choose appears beside the right
        // item.
        SetHot(t, k, index);
        Choose(t, k, index);
    }
}

// Every client mouse message from WM_MOUSEMOVE through WM_MOUSEWHEEL.
bool IsMouseMessage(UINT m) {
    return m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL;
}
// Key messages and the characters they give, WM_KEYDOWN through WM_SYSCHAR.
bool IsKeyMessage(UINT m) {
    return m >= WM_KEYDOWN && m <= WM_SYSCHAR;
}

// Runs until T is done: mouse and keys drive the menus, the rest is
// dispatched; WM_CLOSE and the quit message end the menu and stay queued
// for the program.
void RunLoop(Tracker& t) {
    // The top-level window takes the capture, so every mouse message, even outside it, reaches
    // this loop as a client message. msg.pt gives the screen point.
    const HWND previousCapture = GetCapture();
    SetCapture(t.top);
    // Where the menu loop really starts: the presenter keeps the picture
    // the program last presented, to show it under the menus.
    presenter::Get().menuLoopBegins(t.top);
    while (!t.done && IsWindow(t.top)) {
        MSG msg;
        // Only peeked, so WM_QUIT and WM_CLOSE can be left queued when the loop ends.
        if (!PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE)) {
            if (t.changed) presenter::Get().menuLoopRefresh(t.top);
            t.changed = false;
            // Without video running the loop goes straight on to the next peek.
            if (backend::Get().videoStarted()) backend::Get().waitEvents(10);
            continue;
        }
        // These were never removed, so the program's own loop still finds them.
        if (msg.message == WM_QUIT || msg.message == WM_CLOSE) break;
        // WM_PAINT is dispatched without PM_REMOVE, then the window is validated so its paint
        // stops being reported.
        if (msg.message == WM_PAINT) {
            DispatchMessageA(&msg);
            // A window that does not validate would be painted forever.
            ValidateRect(msg.hwnd, nullptr);
            t.changed = true;
            continue;
        }
        PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE);
        const UINT m = msg.message;
        // Every piece of input is answered on screen before the next.
        if (IsMouseMessage(m) || IsKeyMessage(m) || m == WM_NCMOUSEMOVE || m == WM_NCLBUTTONDOWN) {
            t.changed = true;
        }
        if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) {
            MouseMoved(t, msg.pt);
        } else if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
                   m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN) {
            ButtonDown(t, msg.pt);
        } else if (m == WM_LBUTTONUP || m == WM_RBUTTONUP) {
            ButtonUp(t, msg.pt);
        } else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            KeyPressed(t, msg.wParam);
        } else if (IsMouseMessage(m) || IsKeyMessage(m) || m == WM_CAPTURECHANGED) {
            // Other input belongs to the menu and goes nowhere else.
        } else {
            DispatchMessageA(&msg);
        }
    }
    // Pop-ups close and the bar loses its highlight before a last refresh, so the final picture
    // shows no menu when the presenter stops keeping the old one.
    CloseLevelsFrom(t, 0);
    if (t.bar) SetBarHot(t.top, -1);
    if (IsWindow(t.top)) {
        presenter::Get().menuLoopRefresh(t.top);
        presenter::Get().menuLoopEnds(t.top);
    }
    // The previous capture is restored only when the loop still holds the capture.
    if (GetCapture() == t.top) {
        ReleaseCapture();
        if (previousCapture && IsWindow(previousCapture)) SetCapture(previousCapture);
    }
    // wParam is TRUE for a TrackPopupMenu run and FALSE for the bar.
    SendMessageA(t.notify, WM_EXITMENULOOP, t.bar ? FALSE : TRUE, 0);
}

// Runs the menu bar of TOP: opened by a press on item INDEX, or from the
// keyboard with item INDEX highlighted (OPEN: its drop-down shown).
void TrackBar(HWND top, int index, bool fromKeyboard, bool open) {
    // RUNNING refuses a second bar run started while one is under way, such as a mnemonic
    // dispatched from inside the loop.
    static bool running = false;
    if (running || FindBar(top) == nullptr) return;
    running = true;
    Tracker t;
    t.top = top;
    t.notify = top;
    t.bar = true;
    SendMessageA(top, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(top, WM_INITMENU, static_cast<WPARAM>(GetMenu(top).value), 0);
    // A mnemonic may choose a bar command at once and end before the loop starts. A press opens
    // the item's drop-down. Alt or F10 alone only highlights the item.
    if (open && fromKeyboard) {
        ActivateBarItem(t, index);
    } else if (open) {
        OpenBarItem(t, index, false);
    } else {
        SetBarHot(top, index);
    }
    // A run that ended before looping still sends WM_EXITMENULOOP to match the WM_ENTERMENULOOP
    // above.
    if (!t.done) {
        RunLoop(t);
    } else {
        SendMessageA(top, WM_EXITMENULOOP, FALSE, 0);
    }
    running = false;
    // Posted once the run is over, with the identifier in wParam, and only while the window still
    // exists.
    if (t.chosen != 0 && IsWindow(top)) PostMessageA(top, WM_COMMAND, t.chosen, 0);
}

}  // namespace

namespace {

// Alt (or F10) went down with no other key since: its release opens the bar.
bool& AltAlone() {
    // Cleared by any ordinary key, by a system key other than Alt or F10, and by a matched
    // mnemonic.
    static bool alone = false;
    return alone;
}

}  // namespace

// ===== Window-manager side =================================================

namespace detail {

// Child windows and windows without a bar get 0. The bar takes at most what the frame leaves, so
// with 12 pixels left inside the frame a 20-pixel bar counts as 12.
int MenuBarHeight(const Window& window) {
    if (window.parent || FindBar(window.handle) == nullptr) return 0;
    const RECT client = FrameClient(window);
    return std::min<int>(BarHeight(), client.bottom - client.top);
}

int MenuBarHeightOf(HWND window) {
    const Window* w = FindWindow(window);
    return w != nullptr ? MenuBarHeight(*w) : 0;
}

// Right above the client area and as wide as it, so it is empty when the height is 0.
RECT MenuBarScreenRect(const Window& window) {
    const RECT client = ClientScreenRect(window);
    return RECT{client.left, client.top - MenuBarHeight(window), client.right, client.top};
}

// Null until a render has filled the surface.
const ChildSurface* FindMenuBarSurface(HWND window) {
    MenuBar* bar = FindBar(window);
    if (bar == nullptr) return nullptr;
    // The bar follows the window's width.
    const Window* w = FindWindow(window);
    if (w != nullptr) {
        const RECT area = MenuBarScreenRect(*w);
        // The bar is rendered again when its surface no longer matches the window's width, so a
        // resize is followed on the next look.
        if (bar->surface.width != std::max<int>(1, area.right - area.left)) {
            RenderBar(window, *bar);
        }
    }
    return bar->surface.painted ? &bar->surface : nullptr;
}

// Only a point on a bar item posts a press; a point on the empty part of the bar gives false.
bool PostMenuBarPress(HWND top, POINT screen) {
    if (BarItemAt(top, screen) < 0) return false;
    return PostMessageA(top, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(screen.x, screen.y)) != 0;
}

// False when the window has no bar, so default processing continues. *result is set to 0 only when
// the window has a bar.
bool MenuDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Alt pressed and released with nothing between opens the bar.
    bool& altAlone = AltAlone();
    if (FindBar(window) == nullptr) return false;
    *result = 0;
    switch (message) {
        case WM_NCLBUTTONDOWN: {
            // Non-client presses other than on the menu bar are left to the rest of the default
            // processing.
            if (wParam != HTMENU) return false;
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int item = BarItemAt(window, at);
            if (item >= 0) TrackBar(window, item, false, true);
            return true;
        }
        case WM_KEYDOWN:
            altAlone = false;
            return false;
        case WM_SYSKEYDOWN:
            // Only Alt or F10 alone arms the flag; Alt with another key clears it.
            altAlone = wParam == VK_MENU || wParam == VK_F10;
            return false;
        case WM_SYSKEYUP:
            if ((wParam == VK_MENU || wParam == VK_F10) && altAlone) {
                altAlone = false;
                // Opens the bar with its first item highlighted and no drop-down.
                TrackBar(window, 0, true, false);
                return true;
            }
            return false;
        case WM_SYSCHAR: {
            const Menu* menu = FindMenu(GetMenu(window));
            // Uppercased so it compares with MnemonicOf's result; only the low byte counts.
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

// Erased first, so the sweep of bars in DestroyMenu has nothing left to find.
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

// Handles are gathered first, since DestroyMenu removes entries from the table it would be
// walking. Sub-menus go with their parents, so some later handles are already gone and DestroyMenu
// just returns FALSE for them.
void ResetMenus() {
    Bars().clear();
    Popups().clear();
    AltAlone() = false;
    std::vector<std::uint32_t> handles;
    Menus().ForEach([&](std::uint32_t handle, Menu&) { handles.push_back(handle); });
    for (std::uint32_t handle : handles) DestroyMenu(HMENU(handle));
}

std::size_t WindowCount() {
    return WindowOrder().size();
}

}  // namespace detail

// ===== Menu objects ========================================================

HMENU CreateMenu() {
    // A bar menu; its popup field stays false.
    return HMENU(Menus().Add(Menu{}));
}

HMENU CreatePopupMenu() {
    Menu menu;
    menu.popup = true;
    return HMENU(Menus().Add(menu));
}

// The items are moved out before the handle is removed, so the sub-menus can be destroyed
// afterward. Every bar showing the menu goes too, and GetMenu then returns 0 for its window.
BOOL DestroyMenu(HMENU handle) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return FALSE;
    const std::vector<MenuItem> items = std::move(menu->items);
    Menus().Remove(handle.value);
    for (const MenuItem& item : items) {
        if (item.flags & MF_POPUP) DestroyMenu(item.sub);
    }
    // A bar whose menu is gone shows nothing.
    for (auto it = Bars().begin(); it != Bars().end();) {
        if (it->second.menu == handle) {
            it = Bars().erase(it);
        } else {
            ++it;
        }
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr ? TRUE : FALSE;
}

// The new item goes last; nothing is added when the menu or a given sub-menu is unknown.
BOOL AppendMenuA(HMENU handle, UINT flags, std::uintptr_t item, const char* text) {
    Menu* menu = FindMenu(handle);
    MenuItem made;
    if (menu == nullptr || !MakeItem(flags, item, text, &made)) return FALSE;
    menu->items.push_back(made);
    return TRUE;
}

// By position the index is clamped to the end, so a large position appends. By command the item
// goes right before the one with that identifier, inside whichever sub-menu holds it, and the call
// fails when there is none.
BOOL InsertMenuA(HMENU handle, UINT position, UINT flags, std::uintptr_t item, const char* text) {
    Menu* holder = FindMenu(handle);
    MenuItem made;
    if (holder == nullptr || !MakeItem(flags, item, text, &made)) return FALSE;
    std::size_t at = holder->items.size();
    if (flags & MF_BYPOSITION) {
        at = std::min<std::size_t>(position, holder->items.size());
    } else {
        MenuItem* before = FindItem(handle, position, MF_BYCOMMAND, &holder);
        if (before == nullptr) return FALSE;
        at = static_cast<std::size_t>(before - holder->items.data());
    }
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), made);
    return TRUE;
}

// Maps the masked MENUITEMINFOA fields onto InsertMenuA's flags and value.
BOOL InsertMenuItemA(HMENU handle, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    if (info == nullptr) return FALSE;
    UINT flags = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    std::uintptr_t value = 0;
    // Of the type, only the separator bit is kept.
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) flags |= info->fType & MF_SEPARATOR;
    if (info->fMask & MIIM_STATE) flags |= info->fState & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
    if (info->fMask & MIIM_ID) value = info->wID;
    // A sub-menu takes the place of any identifier as the item value.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
        flags |= MF_POPUP;
        value = info->hSubMenu.value;
    }
    const char* text = (info->fMask & (MIIM_STRING | MIIM_TYPE)) ? info->dwTypeData : nullptr;
    // By command with no such item, the new item is appended rather than the call failing.
    if (!byPosition && FindItem(handle, item, MF_BYCOMMAND) == nullptr) {
        return AppendMenuA(handle, flags & ~MF_BYPOSITION, value, text);
    }
    return InsertMenuA(handle, item, flags, value, text);
}

// Finds the item by position or command, as flags say, and replaces it whole with the new one.
BOOL ModifyMenuA(HMENU handle, UINT position, UINT flags, std::uintptr_t item, const char* text) {
    MenuItem* found = FindItem(handle, position, flags);
    MenuItem made;
    if (found == nullptr || !MakeItem(flags, item, text, &made)) return FALSE;
    // A sub-menu that is replaced is destroyed, as when the item is deleted.
    if ((found->flags & MF_POPUP) && !(made.flags & MF_POPUP && made.sub == found->sub)) {
        DestroyMenu(found->sub);
        found = FindItem(handle, position, flags);
        if (found == nullptr) return FALSE;
    }
    *found = made;
    return TRUE;
}

// The item is copied before erase, which invalidates FOUND, and its sub-menu is destroyed
// afterward.
BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    Menu* holder = nullptr;
    MenuItem* found = FindItem(handle, position, flags, &holder);
    if (found == nullptr) return FALSE;
    const MenuItem gone = *found;
    holder->items.erase(holder->items.begin() + (found - holder->items.data()));
    if (gone.flags & MF_POPUP) DestroyMenu(gone.sub);
    return TRUE;
}

// Returns the previous MF_CHECKED bit, or -1 when there is no such item. Flags without MF_CHECKED
// clear the mark.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (found == nullptr) return static_cast<DWORD>(-1);
    const DWORD previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

// Returns the previous grayed and disabled bits and sets them from FLAGS; MF_ENABLED alone clears
// both.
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
    return found != nullptr ? found->flags : static_cast<UINT>(-1);
}

// With no buffer or a size of 0 or less, it returns the full length. Otherwise it copies at most
// size-1 characters and ends them with a zero. For example "File" with size 4 gives "Fil" and
// returns 3.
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
    // Child windows cannot have bars, and an unknown menu fails. A 0 menu removes the bar without
    // destroying the menu.
    detail::Window* w = detail::FindWindow(window);
    if (w == nullptr || w->parent || (menu && FindMenu(menu) == nullptr)) return FALSE;
    if (!menu) {
        Bars().erase(window.value);
    } else {
        // The window's earlier menu is replaced but not destroyed.
        MenuBar& bar = Bars()[window.value];
        bar.menu = menu;
        bar.hot = -1;
        RenderBar(window, bar);
    }
    // The client area moved: the window and its children are drawn again.
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    const MenuBar* bar = FindBar(window);
    return bar != nullptr ? bar->menu : HMENU();
}

// Redraws the bar into its surface, for example after items changed.
BOOL DrawMenuBar(HWND window) {
    MenuBar* bar = FindBar(window);
    if (bar == nullptr) return FALSE;
    RenderBar(window, *bar);
    return TRUE;
}

// ===== Pop-up menus ========================================================

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    const RECT* /*rect*/) {
    // OWNER may be a child window: the pop-ups are drawn over its top-level window while the
    // notifications go to OWNER. RUNNING refuses a pop-up asked for while one is being tracked.
    static bool running = false;
    detail::Window* top = detail::TopLevelOf(owner);
    if (running || FindMenu(menu) == nullptr || top == nullptr) return FALSE;
    running = true;
    Tracker t;
    t.top = top->handle;
    t.notify = owner;
    t.notifyPopups = !(flags & TPM_NONOTIFY);
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    // The item index given with WM_INITMENUPOPUP for the first level is 0.
    OpenPopup(t, menu, POINT{x, y}, flags, 0, RECT{});
    if (!t.levels.empty()) {
        RunLoop(t);
    } else {
        SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    running = false;
    // With TPM_RETURNCMD the chosen identifier is returned (0 on cancel) and no WM_COMMAND is
    // posted.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen);
    if (t.chosen == 0) return FALSE;
    PostMessageA(owner, WM_COMMAND, t.chosen, 0);
    return TRUE;
}

}  // namespace ziru::platform
