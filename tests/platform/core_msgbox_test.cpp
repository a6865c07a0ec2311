// The message box of our own on the offscreen driver: driven through its
// loop hook with the keyboard and the mouse as a user would, its labels
// from the locale's name, its place and its modality; and, without the
// hook, no box at all offscreen (answer 0, the text on standard error).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/msgbox.h"
#include "platform/core/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"

namespace {

using namespace ziru::platform;
using Step = std::function<void(HWND box)>;

// Runs a box of TYPE whose loop runs STEPS one per turn; a box still up
// long after is destroyed, so a box that ignores its input fails the test
// with answer 0 instead of hanging.
int RunBox(UINT type, std::vector<Step> steps, HWND owner = HWND()) {
    int turn = 0;
    SetMessageBoxLoopHook([&](HWND box) {
        if (turn < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(turn)](box);
        if (++turn > 400) DestroyWindow(box);
    });
    const int answer = MessageBoxA(owner, "Settare lo schermo intero?  ", "Video!", type);
    SetMessageBoxLoopHook(nullptr);
    return answer;
}

Step Key(WPARAM vk) {
    return [vk](HWND box) {
        input::Key(box, static_cast<UINT>(vk), true);
        input::Key(box, static_cast<UINT>(vk), false);
    };
}

Step Idle() {
    return [](HWND) {};
}

// The centre of button INDEX, in the coordinates the backend reports.
POINT Centre(HWND box, int index) {
    const RECT r = MessageBoxButtonRect(box, index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

Step Press(int index, bool down) {
    return [index, down](HWND box) {
        const POINT at = Centre(box, index);
        input::MouseMoved(box, at.x, at.y);
        input::MouseButton(box, input::Button::Left, down, at.x, at.y);
    };
}

class OwnBox : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    }
    // A box that ends on a key leaves the keys after it unsent: none stays
    // held for the next case.
    void TearDown() override {
        for (UINT vk : {VK_MENU, VK_SHIFT}) input::Key(HWND(), vk, false);
    }
};

TEST_F(OwnBox, KeysAnswerAsTheSystemsBoxesDo) {
    struct Case {
        const char* what;
        UINT type;
        std::vector<Step> steps;
        int answer;
    };
    const std::vector<Case> cases = {
        {"Return presses the default button", MB_YESNO, {Key(VK_RETURN)}, IDYES},
        {"Space presses it too", MB_YESNO, {Key(VK_SPACE)}, IDYES},
        {"Escape in a yes/no box is No", MB_YESNO, {Key(VK_ESCAPE)}, IDNO},
        {"Escape is Cancel where there is one", MB_YESNOCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
        {"Escape in an OK box is OK", MB_OK, {Key(VK_ESCAPE)}, IDOK},
        {"Tab moves to the next button", MB_YESNO, {Key(VK_TAB), Key(VK_RETURN)}, IDNO},
        {"Tab wraps round", MB_YESNO, {Key(VK_TAB), Key(VK_TAB), Key(VK_RETURN)}, IDYES},
        {"Left from the first wraps to the last",
         MB_YESNOCANCEL,
         {Key(VK_LEFT), Key(VK_RETURN)},
         IDCANCEL},
        {"Right moves on", MB_OKCANCEL, {Key(VK_RIGHT), Key(VK_RETURN)}, IDCANCEL},
        {"the second button as default", MB_YESNO | MB_DEFBUTTON2, {Key(VK_RETURN)}, IDNO},
        {"a default past the last is the first", MB_OK | MB_DEFBUTTON3, {Key(VK_RETURN)}, IDOK},
        {"a mnemonic presses its button", MB_YESNO, {Key('N')}, IDNO},
        {"Escape does nothing without Cancel",
         MB_ABORTRETRYIGNORE,
         {Key(VK_ESCAPE), Key('R')},
         IDRETRY},
        {"the close box answers as Escape",
         MB_YESNO,
         {[](HWND b) { input::CloseRequested(b); }},
         IDNO},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunBox(c.type, c.steps), c.answer) << c.what;
    }
}

TEST_F(OwnBox, AltWithAMnemonicPressesItsButton) {
    const auto alt = [](bool down) {
        return [down](HWND box) { input::Key(box, static_cast<UINT>(VK_MENU), down); };
    };
    EXPECT_EQ(RunBox(MB_YESNO, {alt(true), Key('N'), alt(false)}), IDNO);
}

TEST_F(OwnBox, AClickIsAButtonReleasedOverTheButtonItWentDownOn) {
    EXPECT_EQ(RunBox(MB_YESNO, {Press(1, true), Press(1, false)}), IDNO);
    // Down on Yes, up over No: no answer, the focus on Yes; Escape then
    // answers No.
    const auto upOverNo = [](HWND box) {
        const POINT at = Centre(box, 1);
        input::MouseMoved(box, at.x, at.y);
        input::MouseButton(box, input::Button::Left, false, at.x, at.y);
    };
    int focused = 0;
    EXPECT_EQ(RunBox(MB_YESNO | MB_DEFBUTTON2,
                     {Press(0, true), upOverNo, Idle(), Idle(), Idle(), Idle(),
                      [&](HWND box) { focused = MessageBoxFocusedButton(box); }, Key(VK_ESCAPE)}),
              IDNO);
    EXPECT_EQ(focused, IDYES);
}

TEST_F(OwnBox, LabelsFollowTheLocaleNameWithoutTheLocaleInstalled) {
    // Italian is named but not generated on a plain machine: the labels
    // still come out Italian, the accented letter as Windows-1252.
    setenv("LANG", "it_IT.UTF-8", 1);
    std::vector<std::string> labels;
    RunBox(MB_YESNO, {[&](HWND box) { labels = MessageBoxButtonLabels(box); }, Key(VK_ESCAPE)});
    EXPECT_EQ(labels, (std::vector<std::string>{"&S\xEC", "&No"}));
    setenv("LC_MESSAGES", "de_DE", 1);
    RunBox(MB_OKCANCEL, {[&](HWND box) { labels = MessageBoxButtonLabels(box); }, Key(VK_ESCAPE)});
    EXPECT_EQ(labels, (std::vector<std::string>{"OK", "Abbrechen"}));
}

TEST(MessageBoxLabels, FollowTheLocaleNameAndFallBackToEnglish) {
    // Windows-1252 bytes with '&' before the mnemonic; only the locale's
    // name counts.
    struct Case {
        const char* locale;
        const char* yes;
        const char* no;
        const char* cancel;
    };
    const Case cases[] = {
        {"it_IT.UTF-8", "&S\xEC", "&No", "Annulla"},
        {"it_CH", "&S\xEC", "&No", "Annulla"},
        {"de_DE.UTF-8", "&Ja", "&Nein", "Abbrechen"},
        {"fr_FR.UTF-8", "&Oui", "&Non", "Annuler"},
        {"es_ES.UTF-8", "&S\xED", "&No", "Cancelar"},
        {"en_GB.UTF-8", "&Yes", "&No", "Cancel"},
        {"C", "&Yes", "&No", "Cancel"},
        {"pt_BR.UTF-8", "&Yes", "&No", "Cancel"},
        {nullptr, "&Yes", "&No", "Cancel"},
    };
    for (const Case& c : cases) {
        const detail::BoxLabels& labels = detail::LabelsForLocale(c.locale);
        EXPECT_STREQ(labels.yes, c.yes) << (c.locale ? c.locale : "none");
        EXPECT_STREQ(labels.no, c.no) << (c.locale ? c.locale : "none");
        EXPECT_STREQ(labels.cancel, c.cancel) << (c.locale ? c.locale : "none");
    }
}

TEST_F(OwnBox, PaintsTextIconAndButtonsOnItsSurface) {
    // The question icon's blue, the white field, the grey band and dark
    // text all show on the box's pixels.
    int blue = 0, white = 0, grey = 0, dark = 0;
    RunBox(MB_YESNO | MB_ICONQUESTION,
           {Idle(), Idle(), Idle(), Idle(), Idle(),
            [&](HWND box) {
                const detail::Surface* s = detail::FindSoftwareClient(box);
                ASSERT_NE(s, nullptr);
                for (std::size_t i = 0; i + 3 < s->pixels.size(); i += 4) {
                    const int b = s->pixels[i], g = s->pixels[i + 1], r = s->pixels[i + 2];
                    blue += b > 150 && r < 80;
                    white += r == 255 && g == 255 && b == 255;
                    grey += r == 0xD4 && g == 0xD0 && b == 0xC8;
                    dark += r < 60 && g < 60 && b < 60;
                }
            },
            Key(VK_ESCAPE)});
    EXPECT_GT(blue, 300);
    EXPECT_GT(white, 1000);
    EXPECT_GT(grey, 1000);
    EXPECT_GT(dark, 50);
}

TEST_F(OwnBox, SitsCentredOnItsOwnerWhichTakesNoInputMeanwhile) {
    const HWND owner = ziru::test::MakeTop(WS_POPUP | WS_VISIBLE, 100, 50, 600, 400);
    ziru::test::Drain();
    ziru::test::Log().clear();
    RECT box{};
    const int answer = RunBox(MB_OK,
                              {[&](HWND b) {
                                   GetWindowRect(b, &box);
                                   input::Key(owner, 'A', true);
                                   input::MouseButton(owner, input::Button::Left, true, 5, 5);
                               },
                               Idle(), Idle(), Idle(), Key(VK_RETURN)},
                              owner);
    EXPECT_EQ(answer, IDOK);
    EXPECT_NEAR((box.left + box.right) / 2.0, 400, 0.5);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 250, 0.5);
    for (const auto& logged : ziru::test::Log()) {
        EXPECT_FALSE(logged.message == WM_KEYDOWN || logged.message == WM_LBUTTONDOWN)
            << "the owner got input message " << logged.message;
    }
    DestroyWindow(owner);
}

TEST_F(OwnBox, OffscreenWithoutTheHookNoBoxShowsAndTheTextGoesToStandardError) {
    testing::internal::CaptureStderr();
    const int answer = MessageBoxA(HWND(), "Settare lo schermo intero?  ", "Video!", MB_YESNO);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_NE(err.find("Video!: Settare lo schermo intero?  \n"), std::string::npos) << err;
}

}  // namespace
