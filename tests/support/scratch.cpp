// The scratch folder and self-removing files.
#include "support/scratch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ziru::test {

namespace {

// The environment names the folder for child processes started afresh
// (death tests in the "threadsafe" style run the test again from the start).
constexpr const char* kEnv = "ZIRU_TEST_SCRATCH";

struct Scratch {
    std::string path;
    // Only the process that made the folder removes it; a forked child keeps
    // a copy of this object with its parent's id.
    pid_t owner = 0;

    Scratch() {
        namespace fs = std::filesystem;
        if (const char* inherited = std::getenv(kEnv)) {
            std::error_code error;
            if (fs::is_directory(inherited, error)) {
                path = inherited;
                return;
            }
        }
        std::string pattern = (fs::temp_directory_path() / "ziru_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("scratch folder");
            std::abort();
        }
        // Open to every user, as a temporary folder is: tests read files in it
        // as an ordinary user too.
        chmod(pattern.c_str(), 0755);
        path = pattern + "/";
        owner = getpid();
        setenv(kEnv, path.c_str(), 1);
    }
    ~Scratch() {
        if (owner != getpid()) return;
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

}  // namespace

const std::string& ScratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

std::string ScratchName(const std::string& stem, const std::string& suffix) {
    static int counter = 0;
    // The process id keeps the names of a child apart from its parent's.
    return ScratchDir() + stem + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) +
           suffix;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

TempFile::TempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix)
    : path_(ScratchName("file", suffix)) {
    if (!WriteBytes(path_, bytes)) {
        std::perror(path_.c_str());
        std::abort();
    }
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

}  // namespace ziru::test
