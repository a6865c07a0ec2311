// Checks of run-time errors: the dying statement runs in a death-test child
// whose standard output goes to a file of its own, so that a test sees both
// the exit code 217 and the one report line on standard output (a death
// test's own pattern only ever sees standard error).
//
//   EXPECT_RUN_ERROR(keys[501] = 1,
//                    "Runtime error: range check error (index 501 outside 0..500)");
//
// The second argument is the whole line without its newline, or a matcher of
// it (testing::StartsWith(...) where the line carries numbers of the moment).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"

namespace ziru::test {

// Where one death-test child of the current test writes its standard output.
// The name depends only on the test and on how many of these it made before,
// so a child that runs the test again from the start finds the same file.
class ChildStdout {
  public:
    ChildStdout();
    ~ChildStdout();
    ChildStdout(const ChildStdout&) = delete;
    ChildStdout& operator=(const ChildStdout&) = delete;

    // In the child: flushes what is pending and points standard output at
    // the file.
    void Redirect() const;
    // In the parent: what the child wrote; the file is removed.
    std::string Take();

  private:
    std::string path_;
};

// OUTPUT is exactly one line, whose text LINE matches.
void ExpectOneReportLine(const std::string& output, const testing::Matcher<std::string>& line);

}  // namespace ziru::test

#define EXPECT_RUN_ERROR(statement, line)                                             \
    do {                                                                              \
        ::ziru::test::ChildStdout ziru_child_stdout_;                                 \
        EXPECT_EXIT(                                                                  \
            {                                                                         \
                ziru_child_stdout_.Redirect();                                        \
                statement;                                                            \
            },                                                                        \
            ::testing::ExitedWithCode(::ziru::runtime::RUNTIME_ERROR_EXIT_CODE), ""); \
        ::ziru::test::ExpectOneReportLine(ziru_child_stdout_.Take(), line);           \
    } while (false)
