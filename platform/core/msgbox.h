// The message box of our own, private to the core: its buttons and their
// labels in the user's language (msgbox_labels.cpp), and the box window
// with its modal loop (msgbox_window.cpp). MessageBoxA (messagebox.cpp)
// decides whether a box can be shown at all.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/core/testing.h"

namespace ziru::platform::detail {

// The labels of one language, Windows-1252 bytes with '&' before each
// mnemonic, as the system's boxes label their buttons.
struct BoxLabels {
    const char* language;  // the first two letters of a locale name
    const char* ok;
    const char* cancel;
    const char* abort;
    const char* retry;
    const char* ignore;
    const char* yes;
    const char* no;
    const char* tryAgain;
    const char* continueLabel;
};

// The labels for a locale name ("it_IT.UTF-8"); English for null and for
// languages without labels of their own. Only the name counts: whether the
// C library has the locale installed does not matter.
const BoxLabels& LabelsForLocale(const char* name);
// The labels of the messages' locale: LC_ALL, else LC_MESSAGES, else LANG
// (the first one set and not empty).
const BoxLabels& UserLabels();

struct BoxButton {
    int id;             // the answer: IDOK, IDYES, ...
    std::string label;  // Windows-1252, '&' before the mnemonic
};
// The buttons of a box TYPE (MB_OK, MB_YESNO, ...), left to right.
std::vector<BoxButton> ButtonsOf(UINT type, const BoxLabels& labels);
// The answer Escape and the close box give, 0 where they do nothing: the
// Cancel button where there is one, OK in a box with OK alone, No in a
// yes/no box.
int EscapeAnswer(UINT type);

// Shows the box as a window of the platform (captioned, on top, centred on
// OWNER or the screen, modal for OWNER) and runs its loop until a button is
// chosen; returns its identifier.
int RunBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT type);

// A box running now (msgbox_window.cpp).
struct Box;
// What the message boxes keep: the test's responder and loop hook
// (platform/core/testing.h) and the boxes running, by window handle (one
// box's loop may run inside another's). The reset empties it.
struct MessageBoxState {
    MessageBoxResponder responder;
    MessageBoxLoopHook loopHook;
    std::map<std::uint32_t, Box*> running;
};
MessageBoxState& BoxState();

}  // namespace ziru::platform::detail
