// Message boxes: the test's responder, the rule that a box is shown only
// where someone can see it, standard error for what no box showed, and the
// boxes' state with its reset.
#include "platform/core/messagebox.h"

#include <cstdio>

#include "platform/base/text.h"
#include "platform/core/backend.h"
#include "platform/core/internal.h"
#include "platform/core/msgbox.h"
#include "platform/core/testing.h"

namespace ziru::platform {

namespace detail {

MessageBoxState& BoxState() {
    static MessageBoxState state;
    return state;
}

void ResetMessageBoxes() {
    BoxState() = MessageBoxState{};
}

}  // namespace detail

namespace {

// A box waits for an answer: it is shown only on a display someone sees
// (tests with a loop hook answer it themselves without one).
bool CanShowBox() {
    return backend::Get().ensureVideo() &&
           (backend::Get().showsWindows() || MessageBoxLoopHookSet());
}

}  // namespace

void SetMessageBoxResponder(MessageBoxResponder responder) {
    detail::BoxState().responder = std::move(responder);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    const std::string boxText = text != nullptr ? text : "";
    const std::string boxCaption = caption != nullptr ? caption : "";
    if (const MessageBoxResponder& responder = detail::BoxState().responder) {
        return responder(MessageBoxCall{owner, boxText, boxCaption, type});
    }
    const int answer = CanShowBox() ? detail::RunBoxWindow(owner, boxText, boxCaption, type) : 0;
    // A box that could not be shown, and a notice with only an OK button
    // (the fatal messages among them), are also written to standard error,
    // where they outlive the box.
    if (answer == 0 || (type & MB_TYPEMASK) == MB_OK) {
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(boxCaption.c_str()).c_str(),
                     Cp1252ToUtf8(boxText.c_str()).c_str());
        std::fflush(stderr);
    }
    return answer;
}

}  // namespace ziru::platform
