/// @file
/// Diagnostics on request. The library's loaders fail silently: a missing or
/// unreadable texture, cursor, icon or picture leaves an empty texture or a
/// 0 handle and the program goes on. A host programmer who wants to know why
/// sets the environment variable ZIRU_DIAGNOSTICS (to anything but "" or
/// "0"); each failed load then writes one line to standard error naming the
/// file and the reason, for example
///
///   ziru: texture "Floor04.bmp" not loaded: No such file or directory
///
/// Depends on the C++ standard library and POSIX file calls only.
#pragma once

#include <string>
#include <string_view>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::runtime {

/// Whether diagnostics are asked for.
/// @return true while the environment variable ZIRU_DIAGNOSTICS is set to
///         something other than "" or "0"; read at each call, so a program
///         may change it as it runs.
bool DiagnosticsOn();

/// Reports a failed load, when diagnostics are on.
///
/// Writes `ziru: WHAT "FILE" not loaded: REASON` as one line to standard
/// error, in one write so that a program's other output does not split it;
/// does nothing when DiagnosticsOn() is false.
/// @param what    what was loaded: "texture", "picture", "cursor", "icon".
/// @param file    the file's name as the program gave it.
/// @param reason  why it was not loaded, for example FileProblem()'s answer.
void Diagnose(std::string_view what, std::string_view file, std::string_view reason);

/// Why a file cannot be read. Never waits: a FIFO without a writer is
/// described, not opened for good.
/// @param file  the file's name (UTF-8, as the system takes it); null or
///              empty is "no file name".
/// @return "" when @p file opens for reading as a regular file; otherwise
///         the system's reason ("No such file or directory", "Permission
///         denied", "Is a directory") or, for anything else that is not a
///         regular file, "not a regular file (a FIFO)" and the like.
std::string FileProblem(const char* file);

}  // namespace ziru::runtime

#pragma GCC visibility pop
