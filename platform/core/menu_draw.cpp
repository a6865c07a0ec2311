// Menus on screen: their measures (the default GUI font's cell and some
// room), the menu bar drawn into its top-level window's non-client surface,
// and pop-up menus as child windows of the class "#32768" that paint their
// items as every child window paints. Its only state is what each pop-up
// window shows.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/core/menu.h"
#include "platform/gdi/gdi.h"

namespace ziru::platform::detail {

namespace {

// ===== Measures ============================================================

// Menus use the default GUI font. Measuring takes a memory context for the
// moment only, so that menus hold no GDI object between their uses.
struct Measure {
    Measure() {
        const HDC dc = Context();
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm)) cell = tm.tmHeight;
        DeleteDC(dc);
    }
    static HDC Context() {
        const HDC dc = CreateCompatibleDC(HDC());
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        return dc;
    }
    int Width(const std::string& text) const {
        const HDC dc = Context();
        RECT r{0, 0, 0, 0};
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
        DeleteDC(dc);
        return r.right;
    }
    int cell = 14;
};

// The stock font never changes: measured once.
const Measure& Metrics() {
    static const Measure measure;
    return measure;
}

constexpr int kBarPadding = 8;  // left and right of a bar item's text
constexpr int kBarExtra = 6;    // the bar's height beyond the font's cell
constexpr int kItemExtra = 6;   // a pop-up item's height beyond the cell
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 20;  // room for the check mark
constexpr int kArrowColumn = 20;  // room for the sub-menu arrow
constexpr int kTabGap = 24;       // between the text and right-aligned text

int BarHeight() {
    return Metrics().cell + kBarExtra;
}

int ItemHeight(const MenuItem& item) {
    return (item.flags & MF_SEPARATOR) ? kSeparatorHeight : Metrics().cell + kItemExtra;
}

// ===== Painting ============================================================

void Fill(HDC dc, const RECT& r, int colour) {
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// A tick in the check column, drawn from two strokes of small squares.
void DrawCheck(HDC dc, const RECT& item, int colour) {
    const int cx = item.left + 6;
    const int cy = (item.top + item.bottom) / 2;
    for (int i = 0; i < 3; ++i) Fill(dc, RECT{cx + i, cy + i - 1, cx + i + 2, cy + i + 1}, colour);
    for (int i = 0; i < 5; ++i) {
        Fill(dc, RECT{cx + 3 + i, cy + 1 - i, cx + 5 + i, cy + 3 - i}, colour);
    }
}

// A right-pointing triangle in the arrow column.
void DrawArrow(HDC dc, const RECT& item, int colour) {
    const int x = item.right - 12;
    const int cy = (item.top + item.bottom) / 2;
    for (int i = 0; i < 4; ++i) Fill(dc, RECT{x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, colour);
}

// The colour of an item's text: highlighted, plain or greyed.
int TextColour(const MenuItem& item, bool lit) {
    if (!Enabled(item)) return COLOR_GRAYTEXT;
    return lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

void PaintPopup(HDC dc, const Menu& menu, int hot, int width, int height) {
    Fill(dc, RECT{0, 0, width, height}, COLOR_MENU);
    // The frame: light outside on the top and left, dark on the others.
    Fill(dc, RECT{0, 0, width, 1}, COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{0, 0, 1, height}, COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{0, height - 1, width, height}, COLOR_BTNTEXT);
    Fill(dc, RECT{width - 1, 0, width, height}, COLOR_BTNTEXT);
    Fill(dc, RECT{1, height - 2, width - 1, height - 1}, COLOR_BTNSHADOW);
    Fill(dc, RECT{width - 2, 1, width - 1, height - 1}, COLOR_BTNSHADOW);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const RECT r = PopupItemRect(menu, i, width);
        if (item.flags & MF_SEPARATOR) {
            const int y = (r.top + r.bottom) / 2 - 1;
            Fill(dc, RECT{r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
            Fill(dc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        const bool lit = static_cast<int>(i) == hot;
        if (lit) Fill(dc, r, COLOR_HIGHLIGHT);
        const int colour = TextColour(item, lit);
        SetTextColor(dc, GetSysColor(colour));
        RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
        DrawTextA(dc, LeftText(item.text).c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        const std::string right = RightText(item.text);
        if (!right.empty()) {
            DrawTextA(dc, right.c_str(), -1, &text,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (item.flags & MF_CHECKED) DrawCheck(dc, r, colour);
        if (item.flags & MF_POPUP) DrawArrow(dc, r, colour);
    }
}

// The bar's items from the left, each as wide as its text and padding.
std::vector<BarItemPlace> LayOutBar(const Menu& menu) {
    std::vector<BarItemPlace> places;
    int x = 0;
    for (const MenuItem& item : menu.items) {
        const int itemWidth = Metrics().Width(LeftText(item.text)) + 2 * kBarPadding;
        places.push_back(BarItemPlace{x, x + itemWidth});
        x += itemWidth;
    }
    return places;
}

void PaintBar(HDC dc, const Menu& menu, const MenuBar& bar, int width, int height) {
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, RECT{0, 0, width, height}, COLOR_MENU);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        RECT r{bar.places[i].left, 0, bar.places[i].right, height};
        const bool lit = static_cast<int>(i) == bar.hot;
        if (lit) Fill(dc, r, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(TextColour(item, lit)));
        DrawTextA(dc, LeftText(item.text).c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ===== Pop-up windows ======================================================

constexpr char kPopupClass[] = "#32768";

// What a pop-up window shows: its menu and highlighted item.
struct PopupState {
    HMENU menu;
    int hot = -1;
};

std::map<std::uint32_t, PopupState>& Popups() {
    static std::map<std::uint32_t, PopupState> popups;
    return popups;
}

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
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        if (const Menu* menu = FindMenu(it->second.menu)) {
            PaintPopup(dc, *menu, it->second.hot, client.right, client.bottom);
        }
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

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

}  // namespace

// ===== Measures ============================================================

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
    return SIZE{2 * kPopupBorder + kCheckColumn + textWidth + kArrowColumn,
                2 * kPopupBorder + std::max(height, 4)};
}

RECT PopupItemRect(const Menu& menu, std::size_t index, int width) {
    int y = kPopupBorder;
    for (std::size_t i = 0; i < index; ++i) y += ItemHeight(menu.items[i]);
    return RECT{kPopupBorder, y, width - kPopupBorder, y + ItemHeight(menu.items[index])};
}

int MenuBarHeight(const Window& window) {
    if (window.parent || FindBar(window.handle) == nullptr) return 0;
    // Never more than the frame leaves: a tiny window is all bar.
    return std::min<int>(BarHeight(), Height(FramedClientRect(window)));
}

int MenuBarHeightOf(HWND window) {
    const Window* w = FindWindow(window);
    return w != nullptr ? MenuBarHeight(*w) : 0;
}

RECT MenuBarScreenRect(const Window& window) {
    const RECT client = ClientScreenRect(window);
    return RECT{client.left, client.top - MenuBarHeight(window), client.right, client.top};
}

// ===== The menu bar ========================================================

void RenderBar(HWND window) {
    const Window* w = FindWindow(window);
    MenuBar* bar = FindBar(window);
    const Menu* menu = bar != nullptr ? FindMenu(bar->menu) : nullptr;
    if (w == nullptr || menu == nullptr) return;
    const int width = std::max<int>(1, Width(MenuBarScreenRect(*w)));
    const int height = BarHeight();
    bar->places = LayOutBar(*menu);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, 0, 0);
    if (!dib) return;
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, AsObject(dib));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    PaintBar(dc, *menu, *bar, width, height);
    DeleteDC(dc);
    const auto* from = static_cast<const std::uint8_t*>(bits);
    SetNonClientPixels(
        window,
        std::vector<std::uint8_t>(from, from + static_cast<std::size_t>(width) * height * 4), width,
        height);
    DeleteObject(AsObject(dib));
}

void UpdateMenuBar(HWND window) {
    const Window* w = FindWindow(window);
    const Surface* drawn = FindSurface(window);
    // The bar follows the window's width.
    if (w != nullptr && drawn != nullptr && FindBar(window) != nullptr &&
        drawn->width != std::max<int>(1, Width(MenuBarScreenRect(*w)))) {
        RenderBar(window);
    }
}

void SetBarHot(HWND window, int hot) {
    MenuBar* bar = FindBar(window);
    if (bar == nullptr || bar->hot == hot) return;
    bar->hot = hot;
    RenderBar(window);
}

int BarItemAt(HWND window, POINT screen) {
    const Window* w = FindWindow(window);
    const MenuBar* bar = FindBar(window);
    if (w == nullptr || bar == nullptr) return -1;
    const RECT area = MenuBarScreenRect(*w);
    if (!Contains(area, screen.x, screen.y)) return -1;
    const int x = screen.x - area.left;
    for (std::size_t i = 0; i < bar->places.size(); ++i) {
        if (x >= bar->places[i].left && x < bar->places[i].right) return static_cast<int>(i);
    }
    return -1;
}

// ===== Pop-up windows ======================================================

HWND CreatePopupWindow(HWND top, HMENU menu, POINT at, SIZE size) {
    RegisterPopupClass();
    const HWND window = CreateWindowExA(0, kPopupClass, "", WS_CHILD, at.x, at.y, size.cx, size.cy,
                                        top, HMENU(), HINSTANCE(), nullptr);
    if (!window) return HWND();
    Popups()[window.value] = PopupState{menu, -1};
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

void SetPopupHot(HWND popup, int hot) {
    auto it = Popups().find(popup.value);
    if (it == Popups().end()) return;
    it->second.hot = hot;
    InvalidateRect(popup, nullptr, FALSE);
    UpdateWindow(popup);
}

void ResetPopupWindows() {
    Popups().clear();
}

}  // namespace ziru::platform::detail
