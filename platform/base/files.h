// File names as the library hands them to the platform: Windows-1252 text
// naming files that were named on a file system blind to letter case. Here
// names are UTF-8 and case tells files apart, so a name is converted, tried
// exactly first, and only when no file has that exact name is the one
// found whose name differs in letter case alone ("Floor04.bmp" finds
// "floor04.BMP"). Directory components are matched the same way, one by
// one ("Textures/Floor04.bmp" finds "textures/floor04.bmp"): a program
// moved from the original platform spells its folders as freely as its
// files. Depends on the standard library only.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ziru::platform {

// NAME as the file system spells it: the same bytes when NAME is plain
// ASCII (no copy is made), else its UTF-8 conversion.
class FileSystemName {
  public:
    explicit FileSystemName(const char* name);
    const char* c_str() const { return converted_.empty() ? name_ : converted_.c_str(); }

  private:
    const char* name_;
    std::string converted_;
};

// The existing path that differs from PATH (UTF-8) only in the letter case
// of its components, each component spelled exactly where it exists so;
// empty when there is none. Among several candidates in one folder the
// first in byte order is taken, so the answer does not depend on the order
// a folder lists its entries in. Letters are compared as Windows-1252
// knows them: A-Z, the accented Latin-1 letters, S/Z/OE with caron or
// ligature, Y with diaeresis.
std::string FindCaseVariant(const char* path);

// Opens NAME (Windows-1252) the way the original platform finds it: calls
// ATTEMPT with the exact converted name and, only when that fails with
// ENOENT, once more with the case variant if there is one. ATTEMPT returns
// true on success and leaves errno set on failure. Returns ATTEMPT's last
// answer; when no variant exists errno is ENOENT.
template <typename Attempt>
bool OpenByName(const char* name, Attempt&& attempt) {
    if (name == nullptr) {
        errno = ENOENT;
        return false;
    }
    const FileSystemName exact(name);
    if (attempt(exact.c_str())) return true;
    if (errno != ENOENT) return false;
    const std::string variant = FindCaseVariant(exact.c_str());
    if (variant.empty()) {
        errno = ENOENT;
        return false;
    }
    return attempt(variant.c_str());
}

// ===== Opening files by name ===============================================
// Every file the platform and the library read by name (textures, bitmaps,
// cursors, icons) is opened here, so that no name can stop the program: a
// FIFO without a writer, a device or a hung mount must never keep a loader
// waiting for an open that does not return.

// A file opened by name for reading, never waited for: the open itself
// does not block, and anything but a regular file (a FIFO, a device, a
// socket, a directory) is closed again and refused, exactly like a missing
// file. An open file is back in blocking mode for its reads. The descriptor
// is closed when the object goes, unless Release() took it.
class RegularFile {
  public:
    // NAME is Windows-1252 and found as OpenByName finds it. On failure
    // the file is not open and errno says why: EISDIR for a directory,
    // EINVAL for any other file that is not a regular one, EINTR when a
    // signal interrupted the open (not tried again: a signal is how a user
    // stops a program stuck on a hung mount).
    explicit RegularFile(const char* name);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return handle_ >= 0; }
    // The size at the open.
    std::uint64_t Size() const { return size_; }
    // Reads COUNT bytes at OFFSET into DEST, as many reads as it takes;
    // false when the file ends first or a read fails (errno set, 0 at the
    // end).
    bool ReadAt(void* dest, std::size_t count, std::uint64_t offset) const;
    // Hands the descriptor over to the caller, who closes it.
    int Release();

  private:
    int handle_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace ziru::platform
