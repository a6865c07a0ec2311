// The counting global allocation functions.
#include "support/counting_new.h"

#include <cstdlib>
#include <new>

namespace ziru::test {

namespace {

// Off until CountAllocations(true) turns it on; allocations made while it is off still go through
// malloc but leave the count unchanged.
bool counting = false;
long long allocations = 0;

}  // namespace

// Every form of operator new below ends here; a request for zero bytes asks malloc for one byte,
// because new must return a distinct non-null pointer, while malloc(0) may return null and would
// then read as failure.
void* CountedAllocate(std::size_t size) {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void CountAllocations(bool on) {
    counting = on;
}

long long Allocations() {
    return allocations;
}

}  // namespace ziru::test

using ziru::test::CountedAllocate;

// The throwing forms turn a null from malloc into bad_alloc; the nothrow forms further down hand
// the null back unchanged.
void* operator new(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
// Each delete form releases with free, matching the malloc in CountedAllocate; the sized and
// nothrow forms ignore their extra argument.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
