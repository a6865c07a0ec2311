// Scratch files for the texture tests (the bytes come from the shared
// writers in support/), and a recorder of message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/testing.h"
#include "platform/win.h"

namespace ziru::test {

using Bytes = std::vector<std::uint8_t>;

// Writes BYTES to a new file in the process's scratch folder and returns its
// path. Every call gives a fresh name; the files are removed when the
// process ends.
std::string WriteTemp(const Bytes& bytes, const std::string& suffix = ".tga");

// Records every message box while alive (and answers IDOK).
class BoxRecorder {
  public:
    BoxRecorder();
    ~BoxRecorder();
    std::vector<platform::MessageBoxCall> calls;
};

// Number of file descriptors the process holds open.
int OpenFileCount();

}  // namespace ziru::test
