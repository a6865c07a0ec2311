// The flame demo: asks whether to run full screen, opens the OpenGL window,
// sets the scene up once, then draws frame after frame, pumping one window
// message per frame, until the window is gone.
//
// Its command line has only what a user needs to find out about it,
// --help and --version, both answered without opening anything; any other
// argument is refused with the usage line and exit code 2.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/win.h"
#include "scene.h"
#include "window/window.h"

namespace {

constexpr char kUsage[] = "Usage: flames [--help | --version]\n";

constexpr char kHelp[] =
    "The ziru flame demo: three particle flames on a lit, textured floor, drawn\n"
    "as fast as the machine allows.\n"
    "\n"
    "It first asks (in Italian) whether to run full screen: Yes or Return for\n"
    "full screen, No or Escape for a window. Drag with the left mouse button to\n"
    "turn the scene, with the right button to move it nearer or farther; Escape\n"
    "or the close box ends it.\n"
    "\n"
    "It reads Floor04.bmp and ParticleFire.tga from its working directory (the\n"
    "installed flames starts in its texture folder) and needs a display: with\n"
    "none it says so and ends with exit code 1.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Environment:\n"
    "  ZIRU_DIAGNOSTICS=1         say why a texture file could not be loaded\n"
    "  SDL_VIDEODRIVER=offscreen  draw without a display (nothing is shown)\n";

// The exit code when the arguments end the program before it starts (help,
// version, a refused argument); nothing when the demo is to run. Arguments
// are read in order: the first one that decides, decides.
std::optional<int> ReadArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("flames (ziru) %s\n", ZIRU_VERSION);
            return 0;
        }
        std::fprintf(stderr, "flames: %s '%s'\n%s",
                     argv[i][0] == '-' ? "unknown option" : "unexpected argument", argv[i], kUsage);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ziru;
    using namespace ziru::platform;

    if (const std::optional<int> code = ReadArguments(argc, argv)) return *code;
    // The window layer's own messages are the original's, in Italian, and the
    // platform's are terse: say in plain English what is wrong before them.
    if (GetSystemMetrics(SM_CXSCREEN) == 0) {
        std::fputs(
            "flames: no display to show the demo on; it needs a graphical desktop "
            "(see flames --help)\n",
            stderr);
    }

    const int answer =
        MessageBoxA(HWND(), "Settare lo schermo intero?  ", "Video!", MB_YESNO | MB_ICONQUESTION);
    // Yes, or a box that could not be shown (0), means full screen.
    window::FULLSCREEN = answer != IDNO;
    window::OGLWINDOWSETTING(window::ARROW, "", window::GENERIC, "");
    window::CREATEOGLWINDOW("Esempio di fiamme con ZirUzodo", 800, 600, 32, window::FULLSCREEN);
    app::SceneSetup();
    do {
        glClear(GL_COLOR_BUFFER_BIT);
        window::SETGLMSG();
        app::OPENGL_DRAW();
        SwapBuffers(window::DCWINDOW);
    } while (window::ACTIVE);
    window::DELETEOGLWINDOW();
    return 0;
}
