// Start-up of the flame demo against a bare SDL program that does the same
// (startup_bare: the same question, window, pixel format and scene), in
// interleaved rounds. Each program runs with the first_frame_preload hook,
// which reports the moment its first frame is finished and ends it there.
//
// Without a display (SDL_VIDEODRIVER=offscreen is set for the programs) the
// figure is exec to first frame, wall and CPU. On an X display (run it
// under xvfb-run, no window manager) the bench answers the question box
// with Escape (No: the framed window) and the figure is the answer to the
// first frame; it also counts the top-level X windows each program creates
// before its first frame, the box's included.
//
// The programs run with an empty PATH, so that neither can hand its box to
// a helper program: the comparison is of the two start-ups alone.
// --demo PROGRAM times another build of the demo in its place (to compare
// builds with the same bench).
//   cd assets && ../build/bench/startup_bench [--rounds N] [--demo PROGRAM]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "rounds.h"

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
    double wallMs = -1;  // exec (offscreen) or the answer (X) to the first frame
    double cpuMs = -1;   // the program's CPU time up to its first frame
    int windows = 0;     // top-level X windows created before the first frame
};

pid_t Start(const char* program, int reportFd, bool offscreen) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const std::string fd = std::to_string(reportFd);
    setenv("ZIRU_FIRST_FRAME_FD", fd.c_str(), 1);
    setenv("LD_PRELOAD", ZIRU_FIRST_FRAME_HOOK, 1);
    setenv("PATH", "", 1);
    // Their notices (the offscreen driver, the box's text) are not figures.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, 2);
    if (offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
}

// Reads "WALL CPU" from the hook; false when the program ended without.
bool ReadReport(int fd, long long* wall, long long* cpu) {
    char line[128] = {};
    std::size_t used = 0;
    for (;;) {
        const ssize_t n = read(fd, line + used, sizeof line - 1 - used);
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
        if (std::memchr(line, '\n', used) != nullptr) break;
    }
    return std::sscanf(line, "%lld %lld", wall, cpu) == 2;
}

Run Finish(pid_t pid, int fd, long long from) {
    Run run;
    long long wall = 0, cpu = 0;
    if (ReadReport(fd, &wall, &cpu)) {
        run.wallMs = static_cast<double>(wall - from) / 1e6;
        run.cpuMs = static_cast<double>(cpu) / 1e6;
    }
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

Run Offscreen(const char* program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return Run{};
    const long long start = Now();
    const pid_t pid = Start(program, pipeFds[1], true);
    close(pipeFds[1]);
    return Finish(pid, pipeFds[0], start);
}

// ===== On an X display =====================================================

std::string NameOf(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    for (const auto& [property, type] :
         {std::pair{netName, utf8}, std::pair{Atom(XA_WM_NAME), Atom(XA_STRING)}}) {
        Atom actual = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 256, False, type, &actual, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            std::string name(reinterpret_cast<char*>(data), items);
            XFree(data);
            if (!name.empty()) return name;
        }
    }
    return "";
}

// Escape as a keyboard gives it (through the server, to the focused
// window), once the box has the focus.
void PressEscape(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XFlush(display);
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

Run OnDisplay(Display* display, const char* program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return Run{};
    const Window root = DefaultRootWindow(display);
    XSync(display, True);
    const pid_t pid = Start(program, pipeFds[1], false);
    close(pipeFds[1]);
    int created = 0;
    long long answered = 0;
    std::vector<Window> mapped;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {pipeFds[0], POLLIN, 0}};
    const long long deadline = Now() + 20000000000LL;
    for (;;) {
        // A program that never draws is ended, and the bench says so.
        if (Now() > deadline) kill(pid, SIGKILL);
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root) ++created;
            if (e.type == MapNotify && e.xmap.event == root) mapped.push_back(e.xmap.window);
        }
        if (answered == 0) {
            for (Window w : mapped) {
                if (NameOf(display, w) != "Video!") continue;
                answered = Now();
                PressEscape(display, w);
                break;
            }
        }
        if (poll(fds, 2, 2) > 0 && (fds[1].revents & (POLLIN | POLLHUP))) break;
    }
    Run run = Finish(pid, pipeFds[0], answered);
    if (answered == 0) run.wallMs = -1;
    // Windows created after the frame was reported are not counted: the
    // program ends at its first frame.
    run.windows = created;
    (void)root;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = bench::TakeRounds(argc, argv, 9);
    const char* programs[2] = {ZIRU_FLAMES_PROGRAM, ZIRU_BARE_PROGRAM};
    if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) programs[0] = argv[2];
    const char* videodriver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = std::getenv("DISPLAY") == nullptr ||
                           (videodriver != nullptr && std::strcmp(videodriver, "offscreen") == 0);
    Display* display = offscreen ? nullptr : XOpenDisplay(nullptr);
    if (!offscreen && display == nullptr) {
        std::fprintf(stderr, "startup_bench: cannot open the display\n");
        return 1;
    }
    if (display != nullptr) {
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    }
    std::vector<double> wall[2], cpu[2], windows[2], ratio, cpuRatio;
    for (int r = 0; r < rounds; ++r) {
        Run runs[2];
        for (int p = 0; p < 2; ++p) {
            runs[p] = offscreen ? Offscreen(programs[p]) : OnDisplay(display, programs[p]);
            if (runs[p].wallMs < 0) {
                std::fprintf(stderr, "startup_bench: %s drew no frame\n", programs[p]);
                return 1;
            }
            wall[p].push_back(runs[p].wallMs);
            cpu[p].push_back(runs[p].cpuMs);
            windows[p].push_back(runs[p].windows);
        }
        ratio.push_back(runs[0].wallMs / runs[1].wallMs);
        cpuRatio.push_back(runs[0].cpuMs / runs[1].cpuMs);
    }
    std::printf("startup_bench: %s, %d interleaved rounds, median (min-max) over the rounds\n",
                offscreen ? "offscreen, exec to first frame"
                          : "X display, question answered to first frame",
                rounds);
    const char* names[2] = {"flames (the demo)", "bare SDL program"};
    for (int p = 0; p < 2; ++p) {
        std::printf("  %-18s wall %s ms   CPU %s ms", names[p],
                    bench::Format(bench::Summarize(wall[p]), 1).c_str(),
                    bench::Format(bench::Summarize(cpu[p]), 1).c_str());
        if (!offscreen) {
            std::printf("   X windows %s", bench::Format(bench::Summarize(windows[p]), 0).c_str());
        }
        std::printf("\n");
    }
    std::printf("  demo / bare: wall %s   CPU %s\n",
                bench::Format(bench::Summarize(ratio), 2).c_str(),
                bench::Format(bench::Summarize(cpuRatio), 2).c_str());
    return 0;
}
