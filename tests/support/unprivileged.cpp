// File access as an ordinary user.
#include "support/unprivileged.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace ziru::test {

namespace {

constexpr unsigned kNobody = 65534;

}  // namespace

AsUnprivilegedUser::AsUnprivilegedUser() {
    if (geteuid() != 0) return;
    // The group first: once the user is nobody the group can no longer change.
    setfsgid(kNobody);
    setfsuid(kNobody);
    // Both calls answer the previous value; asking again tells what holds now.
    if (static_cast<unsigned>(setfsuid(-1)) != kNobody ||
        static_cast<unsigned>(setfsgid(-1)) != kNobody) {
        std::fprintf(stderr, "cannot take the file-system identity of nobody\n");
        std::abort();
    }
    switched_ = true;
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (!switched_) return;
    setfsuid(0);
    setfsgid(0);
}

}  // namespace ziru::test
