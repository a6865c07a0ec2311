// Diagnostics on request: one line on standard error per failed load.
#include "runtime/diagnostics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ziru::runtime {

bool DiagnosticsOn() {
    const char* value = std::getenv("ZIRU_DIAGNOSTICS");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void Diagnose(std::string_view what, std::string_view file, std::string_view reason) {
    if (!DiagnosticsOn()) return;
    std::string line = "ziru: ";
    line.append(what).append(" \"").append(file).append("\" not loaded: ").append(reason);
    line.push_back('\n');
    // One write, so that lines from a program's other output do not mix in.
    std::fflush(stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

namespace {

// What kind of file a non-regular, non-directory MODE is.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

std::string FileProblem(const char* file) {
    if (file == nullptr || file[0] == '\0') return "no file name";
    // Without O_NONBLOCK a FIFO would hold the open until a writer came.
    const int fd = open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    std::string problem;
    if (fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        problem = std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        problem = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
    }
    close(fd);
    return problem;
}

}  // namespace ziru::runtime
