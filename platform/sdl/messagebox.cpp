// SDL2 message boxes, their buttons labelled in the user's language.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

// UTF-8, as SDL shows them. English is the first and the fallback.
constexpr ButtonLabels kLabels[] = {
    {"en", "Yes", "No", "OK", "Cancel"},
    {"it", "S\xC3\xAC", "No", "OK", "Annulla"},
    {"de", "Ja", "Nein", "OK", "Abbrechen"},
    {"fr", "Oui", "Non", "OK", "Annuler"},
    {"es", "S\xC3\xAD", "No", "Aceptar", "Cancelar"},
};

}  // namespace

const ButtonLabels& LabelsForLocale(const char* name) {
    if (name == nullptr) return kLabels[0];
    for (const ButtonLabels& labels : kLabels) {
        if (std::strncmp(name, labels.language, 2) == 0) return labels;
    }
    return kLabels[0];
}

namespace {

// The messages' locale as the C library decides it: LC_ALL, else
// LC_MESSAGES, else LANG (the first one set and not empty).
const ButtonLabels& UserLabels() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            name = value;
            break;
        }
    }
    return LabelsForLocale(name);
}

}  // namespace

int ShowMessageBox(HWND /*owner*/, const std::string& text, const std::string& caption, UINT type) {
    // Message boxes need the video subsystem's driver, not an initialised
    // subsystem; without a display SDL fails at once.
    const UINT buttons = type & 0x0F;
    const ButtonLabels& labels = UserLabels();
    SDL_MessageBoxButtonData data[2];
    int count = 0;
    if (buttons == MB_YESNO) {
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, labels.yes};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, labels.no};
        count = 2;
    } else if (buttons == MB_OKCANCEL) {
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, labels.ok};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, labels.cancel};
        count = 2;
    } else {
        data[0] = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
            labels.ok};
        count = 1;
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    const UINT icon = type & 0xF0;
    if (icon == MB_ICONERROR) flags = SDL_MESSAGEBOX_ERROR;
    if (icon == MB_ICONWARNING) flags = SDL_MESSAGEBOX_WARNING;
    const SDL_MessageBoxData box{flags, nullptr, caption.c_str(), text.c_str(),
                                 count, data,    nullptr};
    // A box killed leaves the id untouched, so start from -1.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
    // Closed by the window manager: the answer of the Escape button.
    if (pressed < 0) return count == 2 ? data[1].buttonid : IDOK;
    return pressed;
}

void AddMessageBoxes(backend::Backend& table) {
    table.showMessageBox = ShowMessageBox;
}

}  // namespace ziru::platform::sdl
