// Runs file accesses of the calling thread as an ordinary user. As root every
// open succeeds whatever the file's mode, so a test that a file is opened
// read-only must drop root's file privileges to mean anything: while a guard
// lives, the thread's file-system user and group are "nobody" (65534), which
// also clears root's power to override permissions. Elsewhere the process is
// unprivileged already and the guard changes nothing.
#pragma once

namespace ziru::test {

class AsUnprivilegedUser {
  public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

  private:
    bool switched_ = false;
};

}  // namespace ziru::test
