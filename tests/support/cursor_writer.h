// The cursor-file writer of the tests: a small .cur file (an icon directory
// of one entry and a DIB of doubled height) with a known picture. Depends on
// nothing but the standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace ziru::fixtures {

// A 32 x 32, 1-bit cursor with hotspot (5, 7): black top half, white bottom
// half, the right half transparent through the AND mask. Its image starts
// at byte 22, right after the directory.
std::vector<std::uint8_t> MakeCursor();

}  // namespace ziru::fixtures
