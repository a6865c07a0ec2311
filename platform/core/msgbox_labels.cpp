// A message box's buttons and their labels in the user's language, chosen
// from the locale's name alone (the C library's locale support is not
// asked, so a language whose locale is not generated still gets its
// labels).
#include <cstdlib>
#include <cstring>

#include "platform/core/msgbox.h"

namespace ziru::platform::detail {

namespace {

// English is the first and the fallback.
constexpr BoxLabels kLabels[] = {
    {"en", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "&Try Again", "&Continue"},
    {"it", "OK", "Annulla", "&Interrompi", "&Riprova", "I&gnora", "&S\xEC", "&No", "&Riprova",
     "&Continua"},
    {"de", "OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein",
     "&Wiederholen", "&Weiter"},
    {"fr", "OK", "Annuler", "&Abandonner",
     "&R\xE9"
     "essayer",
     "&Ignorer", "&Oui", "&Non",
     "&R\xE9"
     "essayer",
     "&Continuer"},
    {"es", "Aceptar", "Cancelar", "&Anular", "&Reintentar", "&Omitir", "&S\xED", "&No",
     "&Reintentar", "&Continuar"},
};

}  // namespace

// Matches on the first two bytes of the name only, so "it_IT.UTF-8" and "it" both give the Italian
// entry; null, and any name no entry matches, such as "C" or "POSIX", give kLabels[0], the English
// one.
const BoxLabels& LabelsForLocale(const char* name) {
    if (name == nullptr) return kLabels[0];
    for (const BoxLabels& labels : kLabels) {
        if (std::strncmp(name, labels.language, 2) == 0) return labels;
    }
    return kLabels[0];
}

const BoxLabels& UserLabels() {
    // The order sets precedence: LC_ALL over LC_MESSAGES over LANG. An empty variable counts as
    // unset, so LC_ALL="" with LANG="de_DE" gives German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return LabelsForLocale(value);
    }
    return LabelsForLocale(nullptr);
}

std::vector<BoxButton> ButtonsOf(UINT type, const BoxLabels& l) {
    // Only the type bits choose the row; icon and default-button flags are masked off. Unlisted
    // types, MB_OK among them, fall to the single OK button. Vector order is also the index that
    // DefaultButton and the focus count in.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, l.ok}, {IDCANCEL, l.cancel}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, l.abort}, {IDRETRY, l.retry}, {IDIGNORE, l.ignore}};
        case MB_YESNOCANCEL:
            return {{IDYES, l.yes}, {IDNO, l.no}, {IDCANCEL, l.cancel}};
        case MB_YESNO:
            return {{IDYES, l.yes}, {IDNO, l.no}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, l.retry}, {IDCANCEL, l.cancel}};
        case MB_CANCELTRYCONTINUE:
            return {{IDCANCEL, l.cancel}, {IDTRYAGAIN, l.tryAgain}, {IDCONTINUE, l.continueLabel}};
        default:
            return {{IDOK, l.ok}};
    }
}

int EscapeAnswer(UINT type) {
    // Kept in step with ButtonsOf: abort/retry/ignore has no Cancel, so 0 leaves Escape and the
    // close box doing nothing; the default IDOK matches the lone OK button given to MB_OK and
    // unlisted types.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
        case MB_CANCELTRYCONTINUE:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return 0;
        default:
            return IDOK;
    }
}

}  // namespace ziru::platform::detail
