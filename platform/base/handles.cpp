#include "platform/base/handles.h"

namespace ziru::platform::detail {

namespace {

// The handle values of every table: one counter, so no two live objects of
// any kind share a value, and the number of objects alive.
struct HandleCounter {
    std::uint32_t next = 0x100;
    std::ptrdiff_t live = 0;
};

HandleCounter& Counter() {
    static HandleCounter counter;
    return counter;
}

}  // namespace

std::uint32_t NextHandleValue() {
    return Counter().next++;
}

std::size_t LiveHandleCount() {
    return static_cast<std::size_t>(Counter().live);
}

void AdjustLiveHandles(std::ptrdiff_t delta) {
    Counter().live += delta;
}

}  // namespace ziru::platform::detail
