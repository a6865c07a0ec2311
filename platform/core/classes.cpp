// Window classes: registration, lookup by name (letter case ignored, as the
// original platform does) or by atom, and unregistration, which is refused
// while a window of the class exists. Atoms are the lowest free ones from
// 0xC000 up, so a class registered again after it was unregistered may get
// its old atom back.
#include <strings.h>
#include <map>
#include <string>

#include "platform/core/core.h"
#include "platform/core/internal.h"

namespace ziru::platform {

namespace detail {

namespace {

constexpr ATOM kFirstAtom = 0xC000;

// The registered classes by atom. A map keeps each class where it is, so
// the names GetClassInfoExA hands out stay valid while the class lives.
struct ClassTable {
    std::map<ATOM, WindowClass> classes;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

// A class name may be an atom in the low word of the pointer, as the
// original platform allows (MAKEINTATOM).
bool IsAtomName(const char* name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

ATOM FreeAtom() {
    ATOM atom = kFirstAtom;
    for (const auto& [used, wc] : Table().classes) {
        if (used != atom) break;
        ++atom;
    }
    // 0 when all 16384 class atoms are taken.
    return atom >= kFirstAtom ? atom : ATOM{0};
}

}  // namespace

const WindowClass* FindClass(const char* name) {
    if (name == nullptr) return nullptr;
    if (IsAtomName(name)) {
        auto found =
            Table().classes.find(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name)));
        return found == Table().classes.end() ? nullptr : &found->second;
    }
    for (const auto& [atom, wc] : Table().classes) {
        if (strcasecmp(wc.name.c_str(), name) == 0) return &wc;
    }
    return nullptr;
}

const WindowClass* FindClassOf(const Window& window) {
    auto found = Table().classes.find(window.atom);
    return found == Table().classes.end() ? nullptr : &found->second;
}

void ResetClasses() {
    Table() = ClassTable{};
}

}  // namespace detail

using namespace detail;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || IsAtomName(wc->lpszClassName) ||
        wc->lpszClassName[0] == '\0') {
        return 0;
    }
    if (wc->lpfnWndProc == nullptr || FindClass(wc->lpszClassName) != nullptr) return 0;
    const ATOM atom = FreeAtom();
    if (atom == 0) return 0;
    WindowClass entry;
    entry.info = *wc;
    entry.info.lpszClassName = nullptr;
    entry.info.lpszMenuName = nullptr;
    entry.atom = atom;
    entry.name = wc->lpszClassName;
    if (wc->lpszMenuName != nullptr) entry.menuName = wc->lpszMenuName;
    Table().classes.emplace(atom, std::move(entry));
    return atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr) return 0;
    WNDCLASSEXA ex;
    ex.cbSize = sizeof(WNDCLASSEXA);
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(const char* name, HINSTANCE /*instance*/) {
    const WindowClass* found = FindClass(name);
    if (found == nullptr) return FALSE;
    const ATOM atom = found->atom;
    bool used = false;
    ForEachWindow([&](Window& w) { used = used || w.atom == atom; });
    if (used) return FALSE;
    Table().classes.erase(atom);
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE /*instance*/, const char* name, WNDCLASSEXA* wc) {
    const WindowClass* found = FindClass(name);
    if (found == nullptr || wc == nullptr) return FALSE;
    *wc = found->info;
    wc->cbSize = sizeof(WNDCLASSEXA);
    wc->lpszClassName = found->name.c_str();
    wc->lpszMenuName = found->menuName.empty() ? nullptr : found->menuName.c_str();
    return TRUE;
}

}  // namespace ziru::platform
