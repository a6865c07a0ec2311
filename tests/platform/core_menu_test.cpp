// Menus without GL, on every backend: menu objects, the client area below a
// menu bar, and menus driven by injected mouse and key input down to the
// commands they give (one step of input a round of the menu loop), and
// object counts after many menus and windows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"
#include "tests/platform/core_menu_support.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using ziru::test::ItemHeight;
using ziru::test::ItemPoint;
using ziru::test::Key;
using ziru::test::Log;
using ziru::test::MakeTop;
using ziru::test::Script;
using ziru::test::TestPopup;

// Client sizes in the tests below follow from this frame: a 400 x 300 window gets a 394 x 278
// client whose top is at screen y 19.
constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A framed top-level window of 400 x 300.
struct MenuWindow {
    MenuWindow() { window = MakeTop(kFramed, 0, 0, 400, 300); }
    // Clears the frame hook first, because RunScript's hook holds a reference to a Script on the
    // caller's stack that must not be called after it is gone.
    ~MenuWindow() {
        detail::SetFrameHook(nullptr);
        DestroyWindow(window);
        ziru::test::Drain();
    }
    // Dispatches every waiting message (paints included).
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    HWND window;
};

// Plays the script's next step at the end of a round of the menu loop over
// TOP in which the loop had no input left to answer.
void RunScript(HWND top, Script& script) {
    // Called at the end of each round of the loop. PeekQueued with PM_NOREMOVE only looks, so
    // while any key or mouse message is still waiting the step is held back. Each step is thus
    // answered before the next is played. The script is held by reference and must outlive the
    // loop, or the hook must be cleared first.
    detail::SetFrameHook([top, &script](HWND) {
        MSG waiting;
        if (detail::PeekQueued(&waiting, HWND(), WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE)) return;
        script.Next(top);
    });
}

// ===== Menu objects ========================================================

TEST(Menus, ItemsKeepTheirStateAndSubMenus) {
    const HMENU bar = CreateMenu();
    const HMENU flame = CreatePopupMenu();
    const HMENU sway = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(flame, MF_STRING, 101, "&Windier"));
    ASSERT_TRUE(AppendMenuA(flame, MF_STRING | MF_GRAYED, 102, "&Calmer"));
    ASSERT_TRUE(AppendMenuA(flame, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(sway, MF_STRING | MF_CHECKED, 110, "0.25"));
    ASSERT_TRUE(AppendMenuA(flame, MF_POPUP, sway.value, "&Sway"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, flame.value, "&Flame"));
    // A pop-up handle that names no menu is refused, and the bar keeps its single item.
    EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, 0xDEAD, "no such menu"));

    EXPECT_EQ(GetMenuItemCount(bar), 1);
    // Flame holds Windier, Calmer, the separator and Sway, so Sway's sub-menu is at position 3. A
    // plain string item has no sub-menu, and an item opening a sub-menu reports -1 as its
    // identifier.
    EXPECT_EQ(GetMenuItemCount(flame), 4);
    EXPECT_EQ(GetSubMenu(bar, 0), flame);
    EXPECT_EQ(GetSubMenu(flame, 3), sway);
    EXPECT_FALSE(GetSubMenu(flame, 0));
    EXPECT_EQ(GetMenuItemID(flame, 1), 102u);
    EXPECT_EQ(GetMenuItemID(flame, 3), static_cast<UINT>(-1));

    // State changes return the state before; identifiers are found in
    // sub-menus too.
    struct Case {
        std::function<DWORD()> change;
        DWORD before;
        UINT item;
        UINT state;
    };
    // CheckMenuItem on the bar finds 101 one level down and 110 two levels down. The cases run in
    // order: 101 is still checked from the first case when the last one greys it, hence MF_CHECKED
    // | MF_GRAYED.
    const std::vector<Case> cases = {
        {[&] { return CheckMenuItem(bar, 101, MF_CHECKED); }, MF_UNCHECKED, 101, MF_CHECKED},
        {[&] { return CheckMenuItem(bar, 110, MF_UNCHECKED); }, MF_CHECKED, 110, 0},
        {[&] { return static_cast<DWORD>(EnableMenuItem(flame, 102, MF_ENABLED)); }, MF_GRAYED, 102,
         0},
        {[&] { return static_cast<DWORD>(EnableMenuItem(flame, 101, MF_GRAYED)); }, MF_ENABLED, 101,
         MF_CHECKED | MF_GRAYED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.change(), c.before) << c.item;
        EXPECT_EQ(GetMenuState(bar, c.item, MF_BYCOMMAND), c.state) << c.item;
    }
    // An identifier found nowhere in the tree gives -1.
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), static_cast<DWORD>(-1));

    // Inserting at position 0 makes flame Next, Windier, Calmer, separator, Sway: five items.
    // Position 5 then appends Quit at the end, which is why GetMenuItemID(flame, 5) is 104.
    // ModifyMenuA changes 102 into 103 in place.
    ASSERT_TRUE(InsertMenuA(flame, 0, MF_BYPOSITION | MF_STRING, 100, "&Next"));
    ASSERT_TRUE(ModifyMenuA(flame, 102, MF_BYCOMMAND | MF_STRING, 103, "Ca&lmer"));
    MENUITEMINFOA info;
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    info.wID = 104;
    info.fState = MFS_CHECKED;
    char text[] = "&Quit";
    info.dwTypeData = text;
    ASSERT_TRUE(InsertMenuItemA(flame, 5, TRUE, &info));
    char got[32];
    const std::vector<std::pair<UINT, std::string>> texts = {
        {100, "&Next"}, {101, "&Windier"}, {103, "Ca&lmer"}, {104, "&Quit"}};
    // The length returned leaves out the terminator but counts the '&', e.g. 5 for "&Next".
    for (const auto& [id, expected] : texts) {
        EXPECT_EQ(GetMenuStringA(flame, id, got, sizeof got, MF_BYCOMMAND),
                  static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(got), expected);
    }
    EXPECT_EQ(GetMenuItemID(flame, 5), 104u);
    EXPECT_EQ(GetMenuState(flame, 104, MF_BYCOMMAND), MF_CHECKED);

    // The bar's sub-menus go with it.
    EXPECT_TRUE(DestroyMenu(bar));
    // Destroying the bar destroyed flame and sway too. A second DestroyMenu on the dead handle
    // fails.
    EXPECT_FALSE(IsMenu(flame));
    EXPECT_FALSE(IsMenu(sway));
    EXPECT_FALSE(DestroyMenu(bar));
}

// A menu may not hold itself, at any depth and by any call that adds a
// sub-menu; the same menu may still be shared by several parents.
TEST(Menus, AMenuNeverHoldsItself) {
    // The chain is a holds b, and b holds c, which holds command 5. The item info below names a as
    // the sub-menu to insert.
    const HMENU a = CreatePopupMenu();
    const HMENU b = CreatePopupMenu();
    const HMENU c = CreatePopupMenu();
    const HMENU shared = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(c, MF_STRING, 5, "&Five"));
    ASSERT_TRUE(AppendMenuA(b, MF_POPUP, c.value, "&C"));
    ASSERT_TRUE(AppendMenuA(a, MF_POPUP, b.value, "&B"));
    MENUITEMINFOA info;
    info.cbSize = sizeof info;
    info.fMask = MIIM_SUBMENU | MIIM_STRING;
    char text[] = "&A";
    info.dwTypeData = text;
    info.hSubMenu = a;
    struct Case {
        const char* name;
        std::function<BOOL()> add;
    };
    // Each case would close a loop: a under a; a under b, which is under a; a under c; b under c,
    // which is under b. The by-command insert lands in c, which holds 5, and would put c in
    // itself. The modify would turn c's item into b. The item-info insert would put a into c.
    const std::vector<Case> refused = {
        {"itself", [&] { return AppendMenuA(a, MF_POPUP, a.value, "&A"); }},
        {"its parent", [&] { return AppendMenuA(b, MF_POPUP, a.value, "&A"); }},
        {"two levels up", [&] { return AppendMenuA(c, MF_POPUP, a.value, "&A"); }},
        {"inserted by position",
         [&] { return InsertMenuA(c, 0, MF_BYPOSITION | MF_POPUP, b.value, "&B"); }},
        // By command the item goes into C, the menu that holds command 5.
        {"inserted by command", [&] { return InsertMenuA(a, 5, MF_POPUP, c.value, "&C"); }},
        {"modified", [&] { return ModifyMenuA(c, 0, MF_BYPOSITION | MF_POPUP, b.value, "&B"); }},
        {"inserted by item info", [&] { return InsertMenuItemA(c, 0, TRUE, &info); }},
    };
    for (const Case& k : refused) EXPECT_FALSE(k.add()) << k.name;
    // Refused calls add nothing, and the refused ModifyMenuA left c's item alone. Command 5 is
    // still a plain string, found from a through b and c.
    EXPECT_EQ(GetMenuItemCount(a), 1);
    EXPECT_EQ(GetMenuItemCount(b), 1);
    EXPECT_EQ(GetMenuItemCount(c), 1);
    EXPECT_EQ(GetMenuState(a, 99, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(a, 5, MF_BYCOMMAND), MF_STRING);

    // The same menu under two parents in one tree is allowed. Destroying a removes shared as well.
    EXPECT_TRUE(AppendMenuA(a, MF_POPUP, shared.value, "&Shared"));
    EXPECT_TRUE(AppendMenuA(c, MF_POPUP, shared.value, "&Shared"));
    EXPECT_TRUE(DestroyMenu(a));
    EXPECT_FALSE(IsMenu(shared));
}

// Searching and destroying walk a long chain of sub-menus without running
// out of stack.
TEST(Menus, ALongChainOfSubMenusIsSearchedAndDestroyed) {
    // 200000 nested levels. MenuCount returning to its start shows every one of the 200001 menus
    // was freed by a single DestroyMenu.
    const std::size_t before = detail::MenuCount();
    const HMENU top = CreatePopupMenu();
    HMENU last = top;
    for (int i = 0; i < 200000; ++i) {
        const HMENU next = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuA(last, MF_POPUP, next.value, "&Deeper"));
        last = next;
    }
    ASSERT_TRUE(AppendMenuA(last, MF_STRING | MF_CHECKED, 7, "&Bottom"));
    EXPECT_EQ(GetMenuState(top, 7, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(top, 8, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_TRUE(DestroyMenu(top));
    EXPECT_EQ(detail::MenuCount(), before);
}

// An item that opens a sub-menu answers its flags in the low byte and the
// sub-menu's item count in the next.
TEST(Menus, TheStateOfASubMenuItemCountsItsItems) {
    // The state packs the sub-menu's item count into bits 8 to 15 above the flags. Five items give
    // 0x510, and two items with grey and check give 0x219. Three hundred items clamp to 0xFF,
    // giving 0xFF10, instead of wrapping to 300 & 0xFF.
    struct Case {
        int items;
        UINT flags;
        UINT state;
    };
    for (const Case c : {Case{5, 0, 0x510}, Case{0, 0, 0x10},
                         Case{2, MF_GRAYED | MF_CHECKED, 0x219}, Case{300, 0, 0xFF10}}) {
        const HMENU menu = CreatePopupMenu();
        const HMENU sub = CreatePopupMenu();
        for (int i = 0; i < c.items; ++i) AppendMenuA(sub, MF_STRING, 10 + i, "&Item");
        ASSERT_TRUE(AppendMenuA(menu, MF_POPUP | c.flags, sub.value, "&Sub"));
        EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), c.state) << c.items;
        // The sub-menu goes with its parent.
        DestroyMenu(menu);
    }
}

// A thousand rounds of a window with a bar and a sub-menu, a font and, on odd rounds, an empty
// pop-up. Each counter must end where it started.
TEST(Menus, ManyMenusFontsAndWindowsLeaveNothingBehind) {
    const std::size_t gdi = detail::GdiObjectCount();
    const std::size_t menus = detail::MenuCount();
    const std::size_t windows = detail::WindowCount();
    for (int i = 0; i < 1000; ++i) {
        const HWND top = MakeTop(kFramed, 0, 0, 200, 150);
        const HMENU bar = CreateMenu();
        const HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 1, "&One");
        AppendMenuA(bar, MF_POPUP, sub.value, "&Menu");
        SetMenu(top, bar);
        // The height runs from -10 to -17 as i goes round eight values, so several sizes are
        // created and deleted.
        const HFONT font = CreateFontA(-10 - i % 8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "");
        DeleteObject(AsObject(font));
        if (i % 2) {
            DestroyMenu(CreatePopupMenu());
        }
        // The window takes its menu with it.
        DestroyWindow(top);
    }
    // Drain lets the messages queued by the destructions run before counting.
    ziru::test::Drain();
    EXPECT_EQ(detail::GdiObjectCount(), gdi);
    EXPECT_EQ(detail::MenuCount(), menus);
    EXPECT_EQ(detail::WindowCount(), windows);
}

// ===== The client area =====================================================

TEST(MenuBar, TheClientAreaStartsBelowIt) {
    // A bar of height h shrinks the client to 278 - h and moves its origin down to 19 + h, while
    // the outer rectangle stays 300 high.
    const HWND top = MakeTop(kFramed, 0, 0, 400, 300);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 278);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.y, 19);

    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 7, "&Go");
    ASSERT_TRUE(SetMenu(top, bar));
    EXPECT_EQ(GetMenu(top), bar);
    const int height = detail::MenuBarHeightOf(top);
    EXPECT_GE(height, 16);
    EXPECT_LE(height, 30);
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 278 - height);
    origin = POINT{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.y, 19 + height);
    RECT outer;
    GetWindowRect(top, &outer);
    EXPECT_EQ(outer.bottom - outer.top, 300);
    // The native window still shows frame-less client plus bar.
    const RECT native = detail::NativeScreenRect(*detail::FindWindow(top));
    EXPECT_EQ(native.top, 19);
    EXPECT_EQ(native.bottom - native.top, 278);

    // Removing the bar restores the client's 278 rows. Setting a menu on a null window fails. The
    // bar was detached rather than destroyed, so it is destroyed by hand.
    ASSERT_TRUE(SetMenu(top, HMENU()));
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 278);
    EXPECT_FALSE(SetMenu(HWND(), bar));
    DestroyMenu(bar);
    DestroyWindow(top);
}

// What a window of the class "Created" found in its WM_CREATE.
struct AtCreation {
    HMENU menu;
    RECT client;
};
AtCreation& Found() {
    static AtCreation found;
    return found;
}

// Records during WM_CREATE, before CreateWindowExA returns, so the test can check what was already
// in place then.
LRESULT CreatedProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CREATE) {
        Found().menu = GetMenu(w);
        GetClientRect(w, &Found().client);
    }
    return DefWindowProcA(w, m, wp, lp);
}

// A menu given to CreateWindowExA is the top-level window's bar from the
// start: WM_CREATE finds it, and the client area below it, as the native
// window covers it. A child's menu handle is its identifier; a top-level
// window's that is no menu fails the creation.
TEST(MenuBar, TheMenuGivenAtCreationIsTheBar) {
    WNDCLASSA wc;
    wc.lpfnWndProc = CreatedProc;
    wc.lpszClassName = "Created";
    RegisterClassA(&wc);
    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 7, "&Go");
    // For 640 x 480 the client is 634 wide and 458 high less the bar.
    const HWND top = CreateWindowExA(0, "Created", "", kFramed, 0, 0, 640, 480, HWND(), bar,
                                     HINSTANCE(), nullptr);
    ASSERT_TRUE(top);
    EXPECT_EQ(GetMenu(top), bar);
    EXPECT_EQ(Found().menu, bar);
    const int height = detail::MenuBarHeightOf(top);
    EXPECT_GT(height, 0);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 634);
    EXPECT_EQ(client.bottom, 458 - height);
    EXPECT_EQ(Found().client.bottom, 458 - height);
    const RECT native = detail::NativeScreenRect(*detail::FindWindow(top));
    EXPECT_EQ(native.bottom - native.top, 458);

    // For a child, HMENU(5) is only its control identifier, so GetMenu gives nothing.
    const HWND child = CreateWindowExA(0, "Created", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                                       HMENU(5), HINSTANCE(), nullptr);
    ASSERT_TRUE(child);
    EXPECT_EQ(GetDlgCtrlID(child), 5);
    EXPECT_FALSE(GetMenu(child));

    // A failed creation must leave no window behind.
    const std::size_t windows = detail::WindowCount();
    EXPECT_FALSE(CreateWindowExA(0, "Created", "", kFramed, 0, 0, 640, 480, HWND(), HMENU(0xDEAD),
                                 HINSTANCE(), nullptr));
    EXPECT_EQ(detail::WindowCount(), windows);
    // The window takes its menu with it.
    DestroyWindow(top);
    // The bar was destroyed along with the window.
    EXPECT_FALSE(IsMenu(bar));
}

// Whenever the bar comes, goes or its menu is destroyed, the window hears
// its new client size; a change that leaves the size as it was says
// nothing.
TEST(MenuBar, ChangingTheBarTellsTheWindowItsNewSize) {
    // Drain empties creation's messages before the cases begin.
    const HWND top = MakeTop(kFramed, 0, 0, 640, 480);
    ziru::test::Drain();
    const HMENU a = CreateMenu();
    const HMENU b = CreateMenu();
    AppendMenuA(a, MF_STRING, 1, "&A");
    AppendMenuA(b, MF_STRING, 2, "&B");
    // Setting the bar once measures its height for the expected sizes; it is then removed so the
    // first case starts with no bar.
    ASSERT_TRUE(SetMenu(top, a));
    const int bar = detail::MenuBarHeightOf(top);
    // MAKELPARAM packs width low and height high, the form WM_SIZE carries.
    const LPARAM with = MAKELPARAM(634, 458 - bar);
    const LPARAM without = MAKELPARAM(634, 458);
    ASSERT_TRUE(SetMenu(top, HMENU()));
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<LPARAM> sizes;
    };
    // The cases run in order on one window, each starting from the state the last left. B has one
    // item like a, so it is as high and swapping them sends no WM_SIZE. Destroying b while it is
    // the bar gives the smaller size, then the full one.
    const std::vector<Case> cases = {
        {"a bar", [&] { SetMenu(top, a); }, {with}},
        {"the same bar", [&] { SetMenu(top, a); }, {}},
        {"another bar as high", [&] { SetMenu(top, b); }, {}},
        {"no bar", [&] { SetMenu(top, HMENU()); }, {without}},
        {"still no bar", [&] { SetMenu(top, HMENU()); }, {}},
        {"a bar whose menu is destroyed",
         [&] {
             SetMenu(top, b);
             DestroyMenu(b);
         },
         {with, without}},
    };
    for (const Case& c : cases) {
        Log().clear();
        c.change();
        std::vector<LPARAM> sizes;
        for (const auto& l : Log()) {
            if (l.window == top && l.message == WM_SIZE) sizes.push_back(l.lParam);
        }
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
    // The cases destroyed b but never a.
    DestroyMenu(a);
    DestroyWindow(top);
}

// ===== Menus driven by input ===============================================

TEST(PopupMenu, KeysAndMouseChooseCommands) {
    struct Case {
        const char* name;
        std::vector<std::function<void(HWND, POINT)>> steps;
        UINT expected;
    };
    // Makes a step that presses and releases one key.
    const auto key = [](WPARAM vk) { return [vk](HWND top, POINT) { Key(top, vk); }; };
    // Makes a step that moves to the middle of TestPopup's item and clicks it there.
    const auto click = [](int index) {
        return [index](HWND top, POINT at) {
            const POINT p = ItemPoint(top, at, index);
            input::MouseMoved(top, p.x, p.y);
            input::MouseButton(top, input::Button::Left, true, p.x, p.y);
            input::MouseButton(top, input::Button::Left, false, p.x, p.y);
        };
    };
    // Down highlights Alpha (11). In the second case the second Down skips the separator to Grey,
    // where Return gives nothing and the loop stays open, then Down and Return pick Beta (13). Up
    // wraps to Sub, and a second Up lands on Beta. Clicking Beta at index 3 gives 13. Clicks on
    // Grey or outside the menu give 0.
    const std::vector<Case> cases = {
        {"down, return", {key(VK_DOWN), key(VK_RETURN)}, 11},
        // The separator is skipped; the grey item is highlighted but gives
        // nothing.
        {"down x2, return",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN), key(VK_DOWN), key(VK_RETURN)},
         13},
        {"up wraps to the last", {key(VK_UP), key(VK_UP), key(VK_RETURN)}, 13},
        {"mnemonic", {key('B')}, 13},
        {"sub-menu by keys", {key('S'), key(VK_RETURN)}, 21},
        {"sub-menu by right", {key(VK_UP), key(VK_RIGHT), key(VK_RETURN)}, 21},
        {"escape", {key(VK_ESCAPE)}, 0},
        {"click", {click(3)}, 13},
        {"click on grey, then escape", {click(2), key(VK_ESCAPE)}, 0},
        {"click outside",
         {[](HWND top, POINT) {
             input::MouseButton(top, input::Button::Left, true, 380, 20);
             input::MouseButton(top, input::Button::Left, false, 380, 20);
         }},
         0},
    };
    // The window count is taken after the window exists, so the pop-up windows each loop creates
    // must all be gone afterwards.
    MenuWindow gl;
    const std::size_t windows = detail::WindowCount();
    for (const Case& c : cases) {
        const HMENU menu = TestPopup();
        POINT at{40, 60};
        ClientToScreen(gl.window, &at);
        Script script;
        for (const auto& step : c.steps) {
            script.steps.push_back([&gl, step, at] { step(gl.window, at); });
        }
        RunScript(gl.window, script);
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, gl.window, nullptr));
        EXPECT_EQ(chosen, c.expected) << c.name;
        // An empty queue shows every step ran, so the loop did not end early.
        EXPECT_TRUE(script.steps.empty()) << c.name;
        DestroyMenu(menu);
        gl.Pump();
        EXPECT_EQ(detail::WindowCount(), windows) << c.name << ": the pop-ups are gone";
    }
}

// What WM_MENUSELECT said: the item (identifier, or position for a
// sub-menu), the flags and the menu, in order.
struct Selected {
    UINT item;
    UINT flags;
    HMENU menu;
    friend bool operator==(const Selected&, const Selected&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Selected& s) {
        return out << "(" << s.item << ", 0x" << std::hex << s.flags << std::dec << ", menu "
                   << s.menu.value << ")";
    }
};

std::vector<Selected> SelectionsLogged() {
    std::vector<Selected> out;
    for (const auto& l : Log()) {
        if (l.message != WM_MENUSELECT) continue;
        // WM_MENUSELECT packs the item in the low word and the flags in the high word; lParam
        // holds the menu.
        const auto w = static_cast<std::uint32_t>(l.wParam);
        out.push_back({LOWORD(w), HIWORD(w), HMENU(static_cast<std::uint32_t>(l.lParam))});
    }
    return out;
}

// The owner hears of every item the highlight moves to, by keys or mouse,
// and of the menu closing; the closing word comes before WM_EXITMENULOOP.
TEST(PopupMenu, TheOwnerHearsWhichItemIsHighlighted) {
    MenuWindow gl;
    const HMENU menu = TestPopup();
    const HMENU sub = GetSubMenu(menu, 4);
    POINT at{40, 60};
    ClientToScreen(gl.window, &at);
    const auto key = [&gl](WPARAM vk) { return [&gl, vk] { Key(gl.window, vk); }; };
    // The closing notification: flags 0xFFFF and no menu.
    const Selected closed{0, 0xFFFF, HMENU()};
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        UINT flags;  // TrackPopupMenu's
        std::vector<Selected> expected;
    };
    // Four Downs go to Alpha, Grey (still reported though grey), Beta and Sub. Sub is given by its
    // position 4 with MF_POPUP, and the separator is never reported. Right moves into the sub-menu
    // at Deep (21), Left returns to Sub, and Escape closes.
    const std::vector<Case> cases = {
        {"keys down the menu, into the sub-menu and back",
         {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_LEFT),
          key(VK_ESCAPE)},
         TPM_RETURNCMD,
         {{11, MF_HILITE, menu},
          {12, MF_HILITE | MF_GRAYED, menu},
          {13, MF_HILITE | MF_CHECKED, menu},
          {4, MF_HILITE | MF_POPUP, menu},
          {21, MF_HILITE, sub},
          {4, MF_HILITE | MF_POPUP, menu},
          closed}},
        {"the mouse over the first item",
         {[&gl, at] {
              const POINT p = ItemPoint(gl.window, at, 0);
              input::MouseMoved(gl.window, p.x, p.y);
          },
          key(VK_ESCAPE)},
         TPM_RETURNCMD,
         {{11, MF_HILITE | MF_MOUSESELECT, menu}, closed}},
        {"no notifications", {key(VK_DOWN), key(VK_ESCAPE)}, TPM_RETURNCMD | TPM_NONOTIFY, {}},
    };
    for (const Case& c : cases) {
        Script script;
        script.steps.assign(c.steps.begin(), c.steps.end());
        RunScript(gl.window, script);
        Log().clear();
        TrackPopupMenu(menu, c.flags, at.x, at.y, 0, gl.window, nullptr);
        EXPECT_EQ(SelectionsLogged(), c.expected) << c.name;
        // The closing WM_MENUSELECT must be the last of its kind, directly before WM_EXITMENULOOP.
        const auto order = ziru::test::LoggedOf({WM_MENUSELECT, WM_EXITMENULOOP});
        if (!c.expected.empty()) {
            ASSERT_GE(order.size(), 2u) << c.name;
            EXPECT_EQ(order[order.size() - 2].second, static_cast<UINT>(WM_MENUSELECT)) << c.name;
            EXPECT_EQ(order.back().second, static_cast<UINT>(WM_EXITMENULOOP)) << c.name;
        }
        gl.Pump();
    }
    DestroyMenu(menu);
}

// A second menu loop while one runs is refused: the pop-up asked for from
// WM_INITMENUPOPUP (inside the first) returns FALSE at once.
LRESULT NestingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Starts at -1, so a reply of FALSE shows the nested call really ran. The value lives in a
    // static because the procedure can hold no other state.
    static BOOL nested = -1;
    if (m == WM_INITMENUPOPUP) {
        const HMENU other = CreatePopupMenu();
        AppendMenuA(other, MF_STRING, 99, "&Other");
        nested = TrackPopupMenu(other, TPM_RETURNCMD, 0, 0, 0, w, nullptr);
        DestroyMenu(other);
    }
    if (m == WM_USER) return nested;
    return DefWindowProcA(w, m, wp, lp);
}

TEST(PopupMenu, OneMenuLoopAtATime) {
    WNDCLASSA wc;
    wc.lpfnWndProc = NestingProc;
    wc.lpszClassName = "Nesting";
    RegisterClassA(&wc);
    const HWND top = CreateWindowExA(0, "Nesting", "", kFramed, 0, 0, 400, 300, HWND(), HMENU(),
                                     HINSTANCE(), nullptr);
    const HMENU menu = TestPopup();
    Script script;
    // Return with nothing highlighted closes nothing, so the script's Escape ends the loop.
    script.steps.push_back([top] { Key(top, VK_RETURN); });
    RunScript(top, script);
    POINT at{40, 60};
    ClientToScreen(top, &at);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, top, nullptr), 0)
        << "nothing highlighted: Return chooses nothing";
    EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), FALSE) << "the nested loop was refused";
    // Once the first is over, a loop may run again.
    ziru::test::Drain();
    // Escapes are counted up to 8 in Script::Next, so the count is reset to let the second loop
    // still be closed by Escape. The frame hook set earlier still plays this same script.
    script.escapes = 0;
    script.steps.push_back([top] { Key(top, VK_DOWN); });
    script.steps.push_back([top] { Key(top, VK_RETURN); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, top, nullptr), 11);
    // No MenuWindow clears the hook here, and the script on the stack must not be reached after
    // the test.
    detail::SetFrameHook(nullptr);
    DestroyMenu(menu);
    DestroyWindow(top);
}

// ===== The menu bar ========================================================

TEST(MenuBar, KeysAndMouseReachTheCommands) {
    // Start opens the bar from outside a loop, and the script plays the steps inside it.
    // Commands() drains until the loops end and returns the WM_COMMAND wParams.
    struct Case {
        const char* name;
        std::function<void(HWND)> start;
        std::vector<std::function<void(HWND)>> steps;
        std::vector<WPARAM> expected;
    };
    const auto key = [](WPARAM vk) { return [vk](HWND top) { Key(top, vk); }; };
    const auto press = [](int x, int y) {
        return [x, y](HWND top) {
            input::MouseMoved(top, x, y);
            input::MouseButton(top, input::Button::Left, true, x, y);
            input::MouseButton(top, input::Button::Left, false, x, y);
        };
    };
    // Mouse points are native-area coordinates, in which the bar begins at row 0, so y 8 lies on
    // the bar and x 10 on File.
    const int barMiddle = 8;
    // The File menu's second item: below the bar (as high as an item), the
    // frame and one item.
    const int second = ItemHeight() + 3 + ItemHeight() * 3 / 2;
    // Alt highlights File, and the first Down opens it with Open highlighted, so the second Down
    // reaches Close (32). F10 and Right reach View, and Down opens it with Zoom (41). Left from
    // File wraps to Help (51). Of the two Escapes, the first closes File and the second leaves the
    // bar.
    const std::vector<Case> cases = {
        {"alt, down, down, return",
         key(VK_MENU),
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         {32}},
        {"f10, right, down, return",
         key(VK_F10),
         {key(VK_RIGHT), key(VK_DOWN), key(VK_RETURN)},
         {41}},
        {"alt, mnemonics", key(VK_MENU), {key('V'), key('Z')}, {41}},
        {"alt, command on the bar", key(VK_MENU), {key('H')}, {51}},
        {"alt, escape twice", key(VK_MENU), {key(VK_DOWN), key(VK_ESCAPE), key(VK_ESCAPE)}, {}},
        {"alt, left wraps", key(VK_MENU), {key(VK_LEFT), key(VK_RETURN)}, {51}},
        {"click, click item", press(10, barMiddle), {press(20, second)}, {32}},
        {"click, click outside", press(10, barMiddle), {press(300, 200)}, {}},
    };
    for (const Case& c : cases) {
        MenuWindow gl;
        ziru::test::AddTestBar(gl.window);
        gl.Pump();
        Script script;
        for (const auto& step : c.steps) {
            script.steps.push_back([&gl, step] { step(gl.window); });
        }
        RunScript(gl.window, script);
        // Started only after RunScript, so the hook is in place when the loop begins.
        c.start(gl.window);
        EXPECT_EQ(ziru::test::Commands(), c.expected) << c.name;
        EXPECT_TRUE(script.steps.empty()) << c.name;
    }
}

// On the bar the owner hears of each bar item highlighted (by position,
// with MF_POPUP for one that opens a menu), then of the items of its
// menus, and of the bar's menus closing.
TEST(MenuBar, TheOwnerHearsWhichItemIsHighlighted) {
    const auto key = [](WPARAM vk) { return [vk](HWND top) { Key(top, vk); }; };
    const auto press = [](int x, int y) {
        return [x, y](HWND top) {
            input::MouseMoved(top, x, y);
            input::MouseButton(top, input::Button::Left, true, x, y);
            input::MouseButton(top, input::Button::Left, false, x, y);
        };
    };
    struct Case {
        const char* name;
        std::function<void(HWND)> start;
        std::vector<std::function<void(HWND)>> steps;
        // (item, flags, index of the menu: 0 the bar, 1 File, 2 View)
        std::vector<std::tuple<UINT, UINT, int>> expected;
    };
    // Bar items with menus are reported by position with MF_POPUP.
    const UINT bar = MF_HILITE | MF_POPUP;
    // F10 highlights File (0), Right moves to View (1), and Down reports Zoom within View. The
    // first Escape returns the highlight to View on the bar; the second reports nothing new before
    // closing.
    const std::vector<Case> cases = {
        {"f10, right, down, escape twice",
         key(VK_F10),
         {key(VK_RIGHT), key(VK_DOWN), key(VK_ESCAPE), key(VK_ESCAPE)},
         {{0, bar, 0}, {1, bar, 0}, {41, MF_HILITE, 2}, {1, bar, 0}}},
        {"a click on File",
         press(10, 8),
         {key(VK_ESCAPE), key(VK_ESCAPE)},
         {{0, bar | MF_MOUSESELECT, 0}}},
    };
    for (const Case& c : cases) {
        MenuWindow gl;
        // Index 0 of the third tuple field is the bar; File and View are its first two sub-menus.
        const HMENU menus[] = {ziru::test::AddTestBar(gl.window)};
        const HMENU file = GetSubMenu(menus[0], 0);
        const HMENU view = GetSubMenu(menus[0], 1);
        gl.Pump();
        Script script;
        for (const auto& step : c.steps) script.steps.push_back([&gl, step] { step(gl.window); });
        RunScript(gl.window, script);
        Log().clear();
        c.start(gl.window);
        ziru::test::Commands();
        std::vector<Selected> expected;
        for (const auto& [item, flags, which] : c.expected) {
            expected.push_back({item, flags, which == 0 ? menus[0] : which == 1 ? file : view});
        }
        // Each case ends with the closing notification.
        expected.push_back({0, 0xFFFF, HMENU()});
        EXPECT_EQ(SelectionsLogged(), expected) << c.name;
    }
}

}  // namespace
