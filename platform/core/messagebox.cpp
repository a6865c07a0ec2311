// Message boxes: the responder hook, and the fallback to standard error when
// the backend cannot show a box.
#include "platform/core/messagebox.h"
#include "platform/core/testing.h"

#include <cstdio>

#include "platform/base/text.h"
#include "platform/core/backend.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace {

MessageBoxResponder& Responder() {
    static MessageBoxResponder responder;
    return responder;
}

}  // namespace

void SetMessageBoxResponder(MessageBoxResponder responder) {
    Responder() = std::move(responder);
}

void detail::ResetMessageBoxes() {
    Responder() = nullptr;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    if (Responder()) {
        return Responder()(MessageBoxCall{owner, text ? text : "", caption ? caption : "", type});
    }
    const std::string utf8Text = Cp1252ToUtf8(text);
    const std::string utf8Caption = Cp1252ToUtf8(caption);
    const int answer = backend::Get().showMessageBox(owner, utf8Text, utf8Caption, type);
    // A box that could not be shown, and a notice with only an OK button
    // (the fatal messages among them), are also written to standard error,
    // where they outlive the box.
    if (answer == 0 || (type & 0x0F) == MB_OK) {
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
        std::fflush(stderr);
    }
    return answer;
}

}  // namespace ziru::platform
