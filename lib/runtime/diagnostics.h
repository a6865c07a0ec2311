// Diagnostics on request. The library's loaders fail silently: a missing or
// unreadable texture, cursor, icon or picture leaves an empty texture or a
// 0 handle and the program goes on. A host programmer who wants to know why
// sets the environment variable ZIRU_DIAGNOSTICS (to anything but "" or
// "0"); each failed load then writes one line to standard error naming the
// file and the reason, for example
//
//   ziru: texture "Floor04.bmp" not loaded: No such file or directory
//
// Depends on the C++ standard library and POSIX file calls only.
#pragma once

#include <string>
#include <string_view>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::runtime {

// True while ZIRU_DIAGNOSTICS is set to something other than "" or "0"
// (read at each call, so a program may change it as it runs).
bool DiagnosticsOn();

// When diagnostics are on, writes
//   ziru: WHAT "FILE" not loaded: REASON
// as one line to standard error; otherwise does nothing.
void Diagnose(std::string_view what, std::string_view file, std::string_view reason);

// Why FILE cannot be read: "" when it opens for reading as a regular file,
// otherwise the system's reason ("No such file or directory", "Permission
// denied", "Is a directory").
std::string FileProblem(const char* file);

}  // namespace ziru::runtime

#pragma GCC visibility pop
