// File names: Windows-1252 converted to UTF-8, exact names first, then the
// one name that differs in letter case only, folders included.
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/scratch.h"

namespace p = ziru::platform;

namespace {

class FileNames : public testing::Test {
  protected:
    void SetUp() override {
        dir = ziru::test::ScratchDir() + "names_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::create_directories(dir + "Sub");
        for (const char* name : {"Floor04.bmp", "floor04.BMP", "b.bmp", "B.bmp",
                                 "Sub/\xC3\xA8N.BMP", "\xC5\x92uvre.txt"})
            ASSERT_TRUE(ziru::test::WriteBytes(dir + name, {1}));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The path OpenByName settles on for NAME, empty when none.
    std::string Found(const std::string& name) {
        std::string seen;
        const bool found = p::OpenByName(name.c_str(), [&](const char* path) {
            seen = path;
            errno = ENOENT;
            return std::filesystem::exists(path);
        });
        return found ? seen.substr(dir.size()) : std::string();
    }

    std::string dir;
};

TEST_F(FileNames, ExactNamesWinAndOtherCasesFindTheFirstInByteOrder) {
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Floor04.bmp", "Floor04.bmp"},
        {"floor04.BMP", "floor04.BMP"},
        {"FLOOR04.Bmp", "Floor04.bmp"},  // 'F' sorts before 'f'
        {"b.BMP", "B.bmp"},
        {"sub/\xE8n.bmp", "Sub/\xC3\xA8N.BMP"},  // Windows-1252 e grave
        {"SUB/\xC8N.bmp", "Sub/\xC3\xA8N.BMP"},  // and its upper case
        {"\x9Cuvre.TXT", "\xC5\x92uvre.txt"},    // oe ligature, lower for upper
        {"floor05.bmp", ""},
        {"nosuch/Floor04.bmp", ""},
        {"Floor04.bmp/x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(Found(dir + c.asked), c.found);
    }
}

TEST_F(FileNames, OnlyAMissingNameIsSearchedFor) {
    int attempts = 0;
    errno = 0;
    EXPECT_FALSE(p::OpenByName((dir + "FLOOR04.BMP").c_str(), [&](const char*) {
        ++attempts;
        errno = EACCES;
        return false;
    }));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(p::OpenByName((dir + "none.bmp").c_str(), [&](const char*) {
        errno = ENOENT;
        return false;
    }));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(std::string(p::FileSystemName("caf\xE9").c_str()), "caf\xC3\xA9");
}

// Only regular files open, and nothing else keeps the open waiting: a FIFO
// without a writer would hold a blocking open (and this test) for good.
TEST_F(FileNames, RegularFilesOpenAndNothingElseDoesOrWaits) {
    ASSERT_EQ(mkfifo((dir + "fifo.tga").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "zero.bmp").c_str()), 0);
    ASSERT_EQ(symlink((dir + "Floor04.bmp").c_str(), (dir + "link.bmp").c_str()), 0);
    struct Case {
        const char* name;
        bool opens;
        int error;
    };
    // Names in another letter case are found as the original platform finds
    // them, and a link to a regular file is one.
    const Case cases[] = {
        {"Floor04.bmp", true, 0},       {"FLOOR04.BMP", true, 0}, {"link.bmp", true, 0},
        {"missing.bmp", false, ENOENT}, {"Sub", false, EISDIR},   {"fifo.tga", false, EINVAL},
        {"zero.bmp", false, EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        p::RegularFile file((dir + c.name).c_str());
        EXPECT_EQ(file.IsOpen(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(errno, c.error);
            continue;
        }
        EXPECT_EQ(file.Size(), 1u);
        // In blocking mode again for the reads.
        const int handle = file.Release();
        EXPECT_EQ(fcntl(handle, F_GETFL) & O_NONBLOCK, 0);
        close(handle);
    }
}

TEST_F(FileNames, ReadsAtAnOffsetUntilTheFileEnds) {
    ASSERT_TRUE(ziru::test::WriteBytes(dir + "bytes", {10, 11, 12, 13, 14}));
    const p::RegularFile file((dir + "bytes").c_str());
    ASSERT_TRUE(file.IsOpen());
    std::uint8_t got[3] = {};
    EXPECT_TRUE(file.ReadAt(got, 3, 2));
    EXPECT_EQ(got[0], 12);
    EXPECT_EQ(got[2], 14);
    EXPECT_FALSE(file.ReadAt(got, 2, 4));
    EXPECT_EQ(errno, 0);
    EXPECT_TRUE(file.ReadAt(got, 0, 99));
}

}  // namespace
