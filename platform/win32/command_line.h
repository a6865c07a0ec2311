// The command line of a program written for the original platform, where
// a process gets one string rather than an argument vector.
#pragma once

#include <string>

namespace ziru::win32 {

// The arguments after the program's name (ARGV[1] onwards) joined by
// spaces, each quoted as the original's C runtime would split it back: an
// argument that is empty or holds a space, tab or double quote goes in
// double quotes, a quote inside it as \", and backslashes doubled where
// they come before a quote. Without such characters an argument is copied
// as it is.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace ziru::win32
