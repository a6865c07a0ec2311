// The command line the Win32 entry hands WinMain: the arguments joined as
// the original's C runtime splits them back.
#include "platform/win32/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Join(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "program");
    return ziru::win32::JoinCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct Case {
    std::vector<const char*> arguments;
    std::string line;
};

TEST(CommandLine, JoinsAndQuotesAsTheOriginalSplits) {
    const Case cases[] = {
        {{}, ""},
        {{"one"}, "one"},
        {{"one", "two"}, "one two"},
        // Spaces and tabs inside an argument, and an empty one, need quotes.
        {{"two words"}, "\"two words\""},
        {{"a\tb"}, "\"a\tb\""},
        {{""}, "\"\""},
        {{"", "x"}, "\"\" x"},
        // A quote is escaped; backslashes before it are doubled.
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},
        // Backslashes elsewhere are themselves; at the end of a quoted
        // argument they are doubled, or the closing quote would be escaped.
        {{"C:\\dir\\file"}, "C:\\dir\\file"},
        {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
        {{"C:\\my dir\\sub"}, "\"C:\\my dir\\sub\""},
        // Bytes above 127 (Windows-1252 text) pass as they are.
        {{"caf\xe9"}, "caf\xe9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Join(c.arguments), c.line) << "arguments: " << c.arguments.size();
    }
}

TEST(CommandLine, StopsAtANullArgument) {
    const char* arguments[] = {"program", "one", nullptr, "never"};
    EXPECT_EQ(ziru::win32::JoinCommandLine(4, arguments), "one");
}

}  // namespace
