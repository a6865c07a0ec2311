// Standard output of death-test children.
#include "support/run_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/scratch.h"

namespace ziru::test {

namespace {

// Outside a running test there is no test info, and every ChildStdout made there shares the name
// "outside".
std::string CurrentTestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "outside";
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

ChildStdout::ChildStdout() {
    // These are kept across constructions and the count restarts when the test changes, so the
    // second ChildStdout of a test gets suffix 1 both in the parent and in a child that runs the
    // test again from the start.
    static std::string test;
    static int made = 0;
    const std::string name = CurrentTestName();
    if (name != test) {
        test = name;
        made = 0;
    }
    // The folder must exist before the child starts, so the child uses it.
    path_ = ScratchDir() + "stdout_" + name + "_" + std::to_string(made++);
    std::remove(path_.c_str());
}

ChildStdout::~ChildStdout() {
    std::remove(path_.c_str());
}

void ChildStdout::Redirect() const {
    // Flushing first sends output buffered before the redirect to the old standard output, not
    // into the file.
    std::fflush(stdout);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path_.c_str());
        // Exit code 3 differs from the runtime error code, so the surrounding EXPECT_EXIT reports
        // the failure.
        std::_Exit(3);
    }
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

std::string ChildStdout::Take() {
    std::ifstream file(path_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::remove(path_.c_str());
    return text.str();
}

void ExpectOneReportLine(const std::string& output, const testing::Matcher<std::string>& line) {
    SCOPED_TRACE("standard output of the child: \"" + output + "\"");
    ASSERT_FALSE(output.empty()) << "nothing on standard output";
    // With one trailing newline, the first '\n' is the last byte; with none, find gives npos,
    // which never equals size() - 1.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "not exactly one line";
    EXPECT_THAT(output.substr(0, output.find('\n')), line);
}

}  // namespace ziru::test
