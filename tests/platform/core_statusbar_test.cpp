// The status bar, on every backend: texts placed in their parts by tabs,
// read back from the bar's own surface.
#include <gtest/gtest.h>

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

}  // namespace
