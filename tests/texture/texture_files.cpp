// Scratch files and message boxes for the texture tests.
#include "texture/texture_files.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include "platform/core/testing.h"

#include "support/scratch.h"

namespace ziru::test {

std::string WriteTemp(const Bytes& bytes, const std::string& suffix) {
    // The scratch folder goes when the test process ends, files and all.
    std::string path = ScratchName("texture", suffix);
    EXPECT_TRUE(WriteBytes(path, bytes)) << path;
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
