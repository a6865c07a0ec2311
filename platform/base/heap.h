// Byte blocks from the C heap behind an owning pointer. Pixel rows, file
// contents and global blocks are allocated with malloc, calloc and realloc
// (a failed allocation is an answer there, not an exception, and realloc
// can grow a block in place), so they are freed with free.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ziru::platform {

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

using HeapBytes = std::unique_ptr<std::uint8_t[], FreeDeleter>;

}  // namespace ziru::platform
