// The status bar of the common controls: a child window along the bottom of
// its parent's client area (kept there on WM_SIZE, which the parent
// forwards), as high as its font needs, that keeps its parts
// and their texts and paints them (text in the default GUI font, left,
// centred after a tab, right-aligned after two; a separator after every
// part but one running to the end) into its surface, which the GL part
// composites over the picture like any child window.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/internal.h"
#include "platform/gdi/gdi.h"

namespace ziru::platform {

namespace {

constexpr char kStatusClass[] = "msctls_statusbar32";
constexpr int kMaxParts = 256;
// Space above and below the text, and before it in each part.
constexpr int kVerticalPadding = 4;
constexpr int kTextIndent = 4;

struct StatusBar {
    std::vector<int> edges{-1};
    std::vector<std::string> texts{""};
};

// The state of every status bar, by window handle.
std::map<std::uint32_t, StatusBar>& Bars() {
    static std::map<std::uint32_t, StatusBar> bars;
    return bars;
}

// The bar's height: the default GUI font's cell and some room around it.
int StatusHeight() {
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm;
    const int height = GetTextMetricsA(dc, &tm) ? tm.tmHeight : 14;
    DeleteDC(dc);
    return height + 2 * kVerticalPadding;
}

// Part I's rectangle in the bar's client coordinates: from the previous
// part's right edge to its own (-1: the bar's right end).
RECT PartRect(const StatusBar& bar, std::size_t i, const RECT& client) {
    const auto edge = [&](std::size_t k) {
        const int e = bar.edges[k];
        return e < 0 ? client.right : std::min<LONG>(e, client.right);
    };
    const LONG left = i == 0 ? 0 : std::min<LONG>(edge(i - 1), client.right);
    return RECT{left, client.top, std::max<LONG>(left, edge(i)), client.bottom};
}

// A part's text in its three places: up to the first tab at the left,
// after it centred, after a second tab at the right. Tabs beyond the
// second place nothing further and are not drawn.
struct PlacedText {
    std::string left;
    std::string centre;
    std::string right;
};

PlacedText PlaceAtTabs(const std::string& text) {
    PlacedText placed;
    std::string* place[] = {&placed.left, &placed.centre, &placed.right};
    std::size_t at = 0;
    for (char c : text) {
        if (c == '\t') {
            at = std::min<std::size_t>(at + 1, 2);
        } else {
            place[at]->push_back(c);
        }
    }
    return placed;
}

void PaintText(HDC dc, const std::string& text, RECT part) {
    const PlacedText placed = PlaceAtTabs(text);
    constexpr UINT kLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextA(dc, placed.left.c_str(), -1, &part, DT_LEFT | kLine);
    DrawTextA(dc, placed.centre.c_str(), -1, &part, DT_CENTER | kLine);
    DrawTextA(dc, placed.right.c_str(), -1, &part, DT_RIGHT | kLine);
}

void Paint(HWND window, const StatusBar& bar) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const RECT line{0, 0, client.right, 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (std::size_t i = 0; i < bar.edges.size(); ++i) {
        RECT part = PartRect(bar, i, client);
        if (bar.edges[i] >= 0 && part.right < client.right) {
            const RECT shadow{part.right - 2, 3, part.right - 1, client.bottom - 2};
            const RECT light{part.right - 1, 3, part.right, client.bottom - 2};
            FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
            FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            part.right -= 2;
        }
        part.left += kTextIndent;
        part.right -= kTextIndent;
        part.top += 1;
        PaintText(dc, bar.texts[i], part);
    }
    EndPaint(window, &ps);
}

LRESULT SetParts(HWND window, StatusBar& bar, WPARAM count, LPARAM edges) {
    if (count <= 0 || count > kMaxParts || edges == 0) return FALSE;
    const int* values = reinterpret_cast<const int*>(edges);
    bar.edges.assign(values, values + count);
    bar.texts.resize(static_cast<std::size_t>(count));
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

LRESULT GetParts(const StatusBar& bar, WPARAM count, LPARAM edges) {
    if (edges != 0) {
        int* out = reinterpret_cast<int*>(edges);
        const std::size_t n = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<WPARAM>(0, count)), bar.edges.size());
        std::copy_n(bar.edges.begin(), n, out);
    }
    return static_cast<LRESULT>(bar.edges.size());
}

// Along the bottom of the parent's client area, as wide as it, as high as
// the font needs (never higher than the client area): where the bar goes
// when it is made and whenever it hears WM_SIZE, which its parent forwards
// when its own size changed.
void KeepAtBottom(HWND window) {
    RECT client;
    if (!GetClientRect(GetParent(window), &client)) return;
    const int height = std::min<int>(StatusHeight(), client.bottom);
    MoveWindow(window, 0, client.bottom - height, client.right, height, TRUE);
}

LRESULT StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        Bars().erase(window.value);
        return 0;
    }
    auto it = Bars().find(window.value);
    if (it == Bars().end()) return DefWindowProcA(window, message, wParam, lParam);
    StatusBar& bar = it->second;
    const std::size_t part = static_cast<std::size_t>(wParam & 0xFF);
    switch (message) {
        case WM_PAINT:
            Paint(window, bar);
            return 0;
        case WM_SIZE:
            KeepAtBottom(window);
            return 0;
        case SB_SETPARTS:
            return SetParts(window, bar, wParam, lParam);
        case SB_GETPARTS:
            return GetParts(bar, wParam, lParam);
        case SB_SETTEXTA: {
            if (part >= bar.texts.size()) return FALSE;
            const char* text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
            // An unchanged text costs no repaint (and no upload at the swap).
            if (bar.texts[part] == text) return TRUE;
            bar.texts[part] = text;
            InvalidateRect(window, nullptr, FALSE);
            return TRUE;
        }
        case SB_GETTEXTA: {
            if (part >= bar.texts.size()) return 0;
            if (lParam != 0) std::strcpy(reinterpret_cast<char*>(lParam), bar.texts[part].c_str());
            return static_cast<LRESULT>(bar.texts[part].size());
        }
        case SB_GETTEXTLENGTHA:
            // The length in the low word; the high word's drawing type is 0.
            return part < bar.texts.size() ? static_cast<LRESULT>(bar.texts[part].size()) : 0;
        case SB_GETRECT: {
            if (part >= bar.edges.size() || lParam == 0) return FALSE;
            RECT client;
            GetClientRect(window, &client);
            *reinterpret_cast<RECT*>(lParam) = PartRect(bar, part, client);
            return TRUE;
        }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterStatusClass() {
    WNDCLASSEXA wc;
    if (GetClassInfoExA(HINSTANCE(), kStatusClass, &wc)) return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.lpfnWndProc = StatusProc;
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kStatusClass;
    RegisterClassExA(&wc);
}

}  // namespace

void detail::ResetStatusBars() {
    Bars().clear();
}

HWND CreateStatusWindowA(LONG style, const char* text, HWND parent, UINT id) {
    RegisterStatusClass();
    RECT client;
    if (!GetClientRect(parent, &client)) return HWND();
    const int top = std::max<int>(0, client.bottom - StatusHeight());
    // The window exists before its state: messages sent during creation
    // find no bar and take the default path.
    const HWND bar =
        CreateWindowExA(0, kStatusClass, text, static_cast<DWORD>(style), 0, top, client.right,
                        client.bottom - top, parent, HMENU(id), GetModuleHandleA(nullptr), nullptr);
    if (!bar) return HWND();
    StatusBar state;
    state.texts[0] = text != nullptr ? text : "";
    Bars()[bar.value] = state;
    return bar;
}

}  // namespace ziru::platform
