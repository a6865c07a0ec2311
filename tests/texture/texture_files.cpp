// Scratch files and message boxes for the texture tests.
#include "texture/texture_files.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/fixture_files.h"

namespace ziru::test {

std::string WriteTemp(const Bytes& bytes, const std::string& suffix) {
    static int counter = 0;
    std::string path = fixtures::ScratchDir() + "texture_" + std::to_string(getpid()) + "_" +
                       std::to_string(counter++) + suffix;
    EXPECT_TRUE(fixtures::WriteFile(path, bytes)) << path;
    return path;
}

BoxRecorder::BoxRecorder() {
    platform::SetMessageBoxResponder([this](const platform::MessageBoxCall& call) {
        calls.push_back(call);
        return 1;
    });
}

BoxRecorder::~BoxRecorder() {
    platform::SetMessageBoxResponder({});
}

int OpenFileCount() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

}  // namespace ziru::test
