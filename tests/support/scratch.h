// Files that tests write: one scratch folder per test process, removed with
// everything in it when the process ends, and a file that removes itself.
// Death-test children (forked or started afresh) write into their parent's
// folder and never remove it, so nothing they leave outlives the parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziru::test {

// The process's scratch folder, with a trailing '/'. Made on first use.
const std::string& ScratchDir();

// A file in the scratch folder holding BYTES, removed when the object goes.
class TempFile {
  public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix = "");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A fresh name in the scratch folder ending in SUFFIX; nothing is created.
std::string ScratchName(const std::string& stem, const std::string& suffix = "");

// Writes BYTES to PATH; false when the file cannot be written.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace ziru::test
