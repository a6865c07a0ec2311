// A recorder of the OpenGL calls a test binary makes. The entry points the
// library uses are defined again in the recorder: being part of the
// executable, they take the place of libGL's for the library and the tests,
// note the call with its arguments while recording is on, and hand it on to
// libGL's own function. The same source built as a preloadable module
// records a whole program into a file (see gl_recorder.cpp).
//
// A call is noted as its name and its arguments in the form GlCall gives:
// integers in decimal, floats in their shortest exact decimal form, arrays
// of floats in braces, e.g. "glRotatef(30, 1, 0, 0)",
// "glLightfv(16384, 4611, {0, 10, 0, 0.1})". Pointers to pixels and to
// results are left out. The GL calls that GLU makes inside gluPerspective
// and gluBuild2DMipmaps are not noted; the GLU call itself is.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <vector>

namespace ziru::test {

template <std::integral T>
std::string FormatGlArg(T value) {
    return std::to_string(value);
}
// The sign of a zero is left out: no call the library makes tells -0 from 0.
template <std::floating_point T>
std::string FormatGlArg(T value) {
    if (value == 0) return "0";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
std::string FormatGlArg(const std::vector<float>& values);

// The note of one call of NAME with ARGS.
template <typename... Args>
std::string GlCall(const char* name, const Args&... args) {
    std::string text = name;
    text += '(';
    [[maybe_unused]] const char* separator = "";
    ((text += separator, text += FormatGlArg(args), separator = ", "), ...);
    text += ')';
    return text;
}

// Records every wrapped GL call made while it is alive and not paused.
// One at a time.
class GlCallLog {
  public:
    GlCallLog();
    ~GlCallLog();
    GlCallLog(const GlCallLog&) = delete;
    GlCallLog& operator=(const GlCallLog&) = delete;

    const std::vector<std::string>& calls() const;
    // Forgets what was recorded so far; recording goes on.
    void Clear();
    void Pause();
    void Resume();
};

}  // namespace ziru::test
