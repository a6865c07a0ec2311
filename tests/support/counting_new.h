// Counts the heap allocations of the whole process: linking this replaces
// every form of the global operator new and delete with ones that go
// through malloc and free, counting each new while counting is on (so that
// whatever allocates, our code or the GL driver's C++ parts, is seen, and
// every delete matches its new, under the sanitizers too).
#pragma once

namespace ziru::test {

// Starts or stops counting; the count is kept.
void CountAllocations(bool on);
// The allocations counted so far.
long long Allocations();

}  // namespace ziru::test
