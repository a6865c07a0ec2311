// Scripted runs: any program on the platform can be driven and looked at
// without a display or a user, for tests of whole programs. Both scripts
// count frames:
//
// A frame is the stretch between two pictures put on screen. It ends when
// the program swaps its buffers (SwapBuffers) or, while a menu loop holds
// up the program's own loop, with each round of that loop (whether or not
// the round puts a new picture on screen). Frame 1 begins with the process;
// a program that never shows a picture stays in it.
//
// ZIRU_TEST_EVENTS lists input as "N:EVENT" separated by ';', each reported
// to the focused (else first shown) top-level window at the first pump of
// the message queue in frame N (a later pump catches up on any no pump
// met), several for one frame in their order:
//   close          the close box            quit        the session ends
//   key:VK         key VK pressed, released keydown:VK / keyup:VK
//   move:X,Y       pointer to X,Y           down:B,X,Y / up:B,X,Y (B: L, R, M)
// X,Y are relative to the window's native area: the client area, with the
// menu bar above it when there is one. VK is decimal or 0x-prefixed
// hexadecimal.
//
// ZIRU_FRAME_DUMP lists pictures as "N:FILE" separated by ';': the picture
// that ends frame N (child windows and menus drawn), the whole native area,
// is written to FILE as a binary PPM, top row first.
//
// Unreadable entries are ignored. Unset, as in normal use, nothing is read.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/presenter.h"
#include "platform/core/testing.h"

namespace ziru::platform::detail {

namespace {

struct ScriptedEvent {
    long frame = 0;
    std::string name;
    std::vector<long> numbers;
    char button = 'L';
};

struct FrameDump {
    long frame = 0;
    std::string file;
};

// The scripts as read from the environment (once), how far the events
// went, the frame counter and a test's hook on the end of each frame.
struct ScriptState {
    bool read = false;
    std::vector<ScriptedEvent> events;  // by frame, in order
    std::size_t reported = 0;
    std::vector<FrameDump> dumps;
    long frame = 1;
    FrameHook hook;
};

ScriptState& State() {
    static ScriptState state;
    return state;
}

// The "N:REST" entries of a list separated by ';', N > 0.
std::vector<std::pair<long, std::string>> Entries(const char* text) {
    std::vector<std::pair<long, std::string>> entries;
    if (text == nullptr) return entries;
    std::stringstream all(text);
    std::string item;
    while (std::getline(all, item, ';')) {
        const auto colon = item.find(':');
        if (colon == std::string::npos || colon + 1 == item.size()) continue;
        const long frame = std::strtol(item.c_str(), nullptr, 10);
        if (frame > 0) entries.emplace_back(frame, item.substr(colon + 1));
    }
    return entries;
}

ScriptedEvent ParseEvent(long frame, const std::string& rest) {
    ScriptedEvent e;
    e.frame = frame;
    const auto args = rest.find(':');
    e.name = rest.substr(0, args);
    if (args == std::string::npos) return e;
    std::stringstream list(rest.substr(args + 1));
    std::string value;
    while (std::getline(list, value, ',')) {
        if (!value.empty() && std::isalpha(static_cast<unsigned char>(value[0]))) {
            e.button = value[0];
        } else {
            e.numbers.push_back(std::strtol(value.c_str(), nullptr, 0));
        }
    }
    return e;
}

void ReadScripts() {
    ScriptState& s = State();
    if (s.read) return;
    s.read = true;
    for (const auto& [frame, rest] : Entries(std::getenv("ZIRU_TEST_EVENTS"))) {
        s.events.push_back(ParseEvent(frame, rest));
    }
    std::stable_sort(
        s.events.begin(), s.events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    for (const auto& [frame, file] : Entries(std::getenv("ZIRU_FRAME_DUMP"))) {
        s.dumps.push_back(FrameDump{frame, file});
    }
}

input::Button ButtonOf(char b) {
    if (b == 'R' || b == 'r') return input::Button::Right;
    if (b == 'M' || b == 'm') return input::Button::Middle;
    return input::Button::Left;
}

void Report(const ScriptedEvent& e) {
    const HWND top = input::DefaultTarget();
    const auto& n = e.numbers;
    if (e.name == "quit") input::QuitRequested();
    if (!top) return;
    if (e.name == "close") input::CloseRequested(top);
    if (n.size() == 1 && (e.name == "key" || e.name == "keydown")) {
        input::Key(top, static_cast<UINT>(n[0]), true);
    }
    if (n.size() == 1 && (e.name == "key" || e.name == "keyup")) {
        input::Key(top, static_cast<UINT>(n[0]), false);
    }
    if (n.size() == 2 && e.name == "move") {
        input::MouseMoved(top, static_cast<int>(n[0]), static_cast<int>(n[1]));
    }
    if (n.size() == 2 && (e.name == "down" || e.name == "up")) {
        input::MouseButton(top, ButtonOf(e.button), e.name == "down", static_cast<int>(n[0]),
                           static_cast<int>(n[1]));
    }
}

// TOP's picture as the presenter is about to show it, written as a binary
// PPM: the whole native area, the size every picture of the window has.
void WritePicture(HWND top, const std::string& file) {
    const Window* w = FindWindow(top);
    if (w == nullptr) return;
    const RECT native = NativeScreenRect(*w);
    const int width = native.right - native.left;
    const int height = native.bottom - native.top;
    std::vector<std::uint8_t> rgb;
    if (width <= 0 || height <= 0 || !presenter::Get().readPicture(top, width, height, &rgb)) {
        return;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), out);
    std::fclose(out);
}

}  // namespace

void ReportDueEvents() {
    ReadScripts();
    ScriptState& s = State();
    while (s.reported < s.events.size() && s.events[s.reported].frame <= s.frame) {
        // Reporting may pump nothing, but a window it closes may take the
        // state with it: copy the event first.
        const ScriptedEvent e = s.events[s.reported++];
        Report(e);
    }
}

bool DumpDue() {
    ReadScripts();
    const ScriptState& s = State();
    return std::any_of(s.dumps.begin(), s.dumps.end(),
                       [&](const FrameDump& d) { return d.frame == s.frame; });
}

}  // namespace ziru::platform::detail

// A picture of TOP ends this frame: it is written where the script asks for
// it, the test's hook sees it, and the next frame begins.
void ziru::platform::presenter::FrameEnded(HWND top) {
    using namespace detail;
    ReadScripts();
    ScriptState& s = State();
    for (const FrameDump& dump : s.dumps) {
        if (dump.frame == s.frame) WritePicture(top, dump.file);
    }
    if (s.hook) s.hook(top);
    ++s.frame;
}

namespace ziru::platform::detail {

long CurrentFrame() {
    return State().frame;
}

void SetFrameHook(FrameHook hook) {
    State().hook = std::move(hook);
}

void ResetScripts() {
    State() = ScriptState{};
}

}  // namespace ziru::platform::detail
