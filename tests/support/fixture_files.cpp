// Fixture files and the scratch folder.
#include "support/fixture_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ziru::fixtures {

namespace {

// Carries the folder to child processes, which then reuse it instead of making their own.
constexpr const char* kScratchVariable = "ZIRU_TEST_SCRATCH_DIR";

// Removes the folder at exit, in the process that made it only.
struct Scratch {
    std::string path;
    // Stays 0 for an inherited folder, so only the maker's destructor removes anything.
    pid_t owner = 0;
    ~Scratch() {
        // A forked child holds a copy of this object with the parent's pid, so comparing pids
        // stops the child from deleting the folder on exit.
        if (owner != 0 && owner == ::getpid()) {
            std::error_code ignored;
            // The error_code form keeps remove_all from throwing out of a destructor.
            std::filesystem::remove_all(path, ignored);
        }
    }
};

}  // namespace

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // An empty vector skips fwrite and still leaves an empty file.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered bytes, so a write can still fail here.
    return std::fclose(file) == 0 && written;
}

const std::string& ScratchDir() {
    // Made once on first call; its destructor runs at normal exit only, not after _Exit or abort.
    static Scratch scratch = [] {
        Scratch made;
        if (const char* inherited = std::getenv(kScratchVariable)) {
            made.path = inherited;
            return made;
        }
        // An empty TMPDIR counts as unset.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/ziru_test_XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so pattern then holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("ziru test scratch folder");
            std::abort();
        }
        made.path = pattern + "/";
        made.owner = ::getpid();
        ::setenv(kScratchVariable, made.path.c_str(), 1);
        return made;
    }();
    return scratch.path;
}

}  // namespace ziru::fixtures
