// Writing fixture files, and the scratch folder tests write theirs into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziru::fixtures {

// Writes BYTES to PATH (created or truncated); false when any step fails.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A folder of its own for this test process, ending in '/', made on first
// use and removed with everything in it when the process that made it ends
// normally. Child processes (death tests, forked or started afresh) write
// into the same folder and leave its removal to that process, so their
// files go too, even when they end with _Exit.
const std::string& ScratchDir();

}  // namespace ziru::fixtures
