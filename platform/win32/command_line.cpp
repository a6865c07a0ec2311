#include "platform/win32/command_line.h"

#include <cstring>

namespace ziru::win32 {

namespace {

bool NeedsQuotes(const char* argument) {
    return *argument == '\0' || std::strpbrk(argument, " \t\n\v\"") != nullptr;
}

// Backslashes mean themselves except in a run that ends at a double quote,
// where each pair stands for one: such runs are doubled, and the quote is
// escaped.
void AppendQuoted(std::string& line, const char* argument) {
    line += '"';
    std::size_t backslashes = 0;
    for (const char* c = argument; *c != '\0'; ++c) {
        if (*c == '\\') {
            ++backslashes;
            continue;
        }
        if (*c == '"') {
            line.append(2 * backslashes + 1, '\\');
        } else {
            line.append(backslashes, '\\');
        }
        backslashes = 0;
        line += *c;
    }
    // The closing quote follows: the trailing run is doubled as well.
    line.append(2 * backslashes, '\\');
    line += '"';
}

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) break;
        if (i > 1) line += ' ';
        if (NeedsQuotes(argv[i])) {
            AppendQuoted(line, argv[i]);
        } else {
            line += argv[i];
        }
    }
    return line;
}

}  // namespace ziru::win32
