// The status bar, on every backend: texts placed in their parts by tabs,
// read back from the bar's own surface, and the bar keeping to the bottom
// of its parent's client area.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/internal.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::MakeTop;

// A captioned 800 x 600 window with a status bar whose first part is 300
// pixels wide.
struct StatusWindow {
    StatusWindow() {
        top = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 800, 600);
        bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", top, 1);
        const int edges[] = {300, -1};
        SendMessageA(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    }
    ~StatusWindow() {
        DestroyWindow(top);
        ziru::test::Drain();
    }
    // The columns of the first part that hold dark ink (text), after TEXT
    // was set and painted.
    std::vector<int> InkColumns(const char* text) {
        SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        UpdateWindow(bar);
        const detail::Surface* s = detail::FindSurface(bar);
        std::vector<int> columns;
        if (s == nullptr) return columns;
        // Below the bar's top line, left of the part's separator.
        for (int x = 0; x < 296; ++x) {
            for (int y = 2; y < s->height - 2; ++y) {
                const std::uint8_t* p =
                    &s->pixels[(static_cast<std::size_t>(y) * s->width + x) * 4];
                if (p[0] < 96 && p[1] < 96 && p[2] < 96) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
    HWND top;
    HWND bar;
};

// One tab centres what follows it in the part, two put it at the right;
// no tab is drawn as a glyph of its own.
TEST(StatusBar, TabsCentreAndRightAlignAPartsText) {
    StatusWindow w;
    const std::vector<int> plain = w.InkColumns("Sway");
    ASSERT_FALSE(plain.empty());
    const int width = plain.back() - plain.front();
    // The text lies between 4-pixel margins: 4 .. 294, its middle at 149.
    struct Case {
        const char* text;
        int middle;  // where the ink's middle lies, within 3 pixels
    };
    for (const Case c : {Case{"Sway", 4 + width / 2}, Case{"\tSway", 149},
                         Case{"\t\tSway", 293 - width / 2}, Case{"\t\t\tSway", 293 - width / 2}}) {
        const std::vector<int> ink = w.InkColumns(c.text);
        ASSERT_FALSE(ink.empty()) << c.text;
        EXPECT_EQ(ink.back() - ink.front(), width) << "only the word is drawn: " << c.text;
        EXPECT_NEAR((ink.front() + ink.back()) / 2, c.middle, 3) << c.text;
    }
    // All three places at once.
    const std::vector<int> three = w.InkColumns("S\tS\tS");
    ASSERT_FALSE(three.empty());
    EXPECT_LT(three.front(), 8);
    EXPECT_GT(three.back(), 286);
    int inMiddle = 0;
    for (int x : three) inMiddle += x > 140 && x < 158;
    EXPECT_GT(inMiddle, 2);
}

// The status bar a window of the class "Forwarding" passes its WM_SIZE
// to, as programs with a status bar do.
HWND& Forwarded() {
    static HWND status;
    return status;
}

LRESULT ForwardingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SIZE) SendMessageA(Forwarded(), WM_SIZE, wp, lp);
    return DefWindowProcA(w, m, wp, lp);
}

// Where the bar lies against the parent's client area: its gaps to the
// left, right and bottom edges (all 0 when it keeps to the bottom) and its
// height.
struct Placement {
    int left, right, bottom, height;
    friend bool operator==(const Placement&, const Placement&) = default;
};

Placement PlacementOf(HWND bar) {
    RECT client;
    GetClientRect(GetParent(bar), &client);
    POINT corner{client.right, client.bottom};
    ClientToScreen(GetParent(bar), &corner);
    POINT origin{0, 0};
    ClientToScreen(GetParent(bar), &origin);
    RECT outer;
    GetWindowRect(bar, &outer);
    return Placement{
        static_cast<int>(outer.left - origin.x), static_cast<int>(corner.x - outer.right),
        static_cast<int>(corner.y - outer.bottom), static_cast<int>(outer.bottom - outer.top)};
}

// The bar keeps to the bottom of its parent's client area when the parent
// forwards its WM_SIZE: after a menu bar comes or goes and after the
// parent is moved to another size. A parent that does not forward it
// leaves the bar where it was, as on the original platform.
TEST(StatusBar, FollowsItsParentsSizeWhenTheParentForwardsIt) {
    WNDCLASSA wc;
    wc.lpfnWndProc = ForwardingProc;
    wc.lpszClassName = "Forwarding";
    RegisterClassA(&wc);
    const HWND top = CreateWindowExA(0, "Forwarding", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                                     640, 480, HWND(), HMENU(), HINSTANCE(), nullptr);
    Forwarded() = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", top, 1);
    const Placement start = PlacementOf(Forwarded());
    ASSERT_EQ(start, (Placement{0, 0, 0, start.height}));
    const HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Go");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a menu bar", [&] { SetMenu(top, menu); }},
        {"grown", [&] { MoveWindow(top, 0, 0, 800, 600, TRUE); }},
        {"no menu bar", [&] { SetMenu(top, HMENU()); }},
        {"shrunk", [&] { MoveWindow(top, 10, 10, 300, 200, TRUE); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(PlacementOf(Forwarded()), start) << c.name;
    }
    Forwarded() = HWND();
    DestroyWindow(top);
    DestroyMenu(menu);

    StatusWindow silent;
    const RECT before = [&] {
        RECT r;
        GetWindowRect(silent.bar, &r);
        return r;
    }();
    MoveWindow(silent.top, 0, 0, 640, 480, TRUE);
    RECT after;
    GetWindowRect(silent.bar, &after);
    EXPECT_EQ(after.bottom, before.bottom) << "moved without being told";
}

}  // namespace
