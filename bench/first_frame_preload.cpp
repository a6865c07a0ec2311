// Preloaded into a program by startup_bench: at the program's first buffer
// swap it finishes the frame (glFinish: the offscreen driver's swap does
// not even flush), writes the monotonic clock and the process's CPU time
// so far to the descriptor named by ZIRU_FIRST_FRAME_FD, and ends the
// process at once. The demo and the bare SDL program both swap through
// SDL_GL_SwapWindow, so one hook times both alike.
#include <GL/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Nanoseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_usec * 1000LL;
}

void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long wall = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const long long cpu = Nanoseconds(usage.ru_utime) + Nanoseconds(usage.ru_stime);
    const char* fd = std::getenv("ZIRU_FIRST_FRAME_FD");
    if (fd == nullptr) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", wall, cpu);
    if (write(std::atoi(fd), line, static_cast<size_t>(n)) != n) _exit(3);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real != nullptr) real(window);
    glFinish();
    Report();
    _exit(0);
}
