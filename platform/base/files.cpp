// File names: conversion to the file system's UTF-8 and the search for a
// name that differs in letter case only. The search runs only after the
// exact name was not found, so names spelled as on disk cost one lookup, as
// they always did.
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/base/text.h"

namespace ziru::platform {

namespace {

// Code points past Unicode's range stand for bytes that are not UTF-8, so
// that such a byte equals only itself.
constexpr char32_t kNotUtf8 = 0x110000;

// The next code point of TEXT at AT, moving AT past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || text.size() - at < static_cast<std::size_t>(extra))
        return kNotUtf8 + lead;
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kNotUtf8 + lead;
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra);
    return cp;
}

// The lower-case form of the letters Windows-1252 has in both cases.
char32_t Fold(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    switch (cp) {
        case 0x0152:  // OE ligature
        case 0x0160:  // S with caron
        case 0x017D:  // Z with caron
            return cp + 1;
        case 0x0178:  // Y with diaeresis
            return 0xFF;
        default:
            return cp;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Fold(NextCodePoint(a, i)) != Fold(NextCodePoint(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

FileSystemName::FileSystemName(const char* name) : name_(name) {
    for (const char* p = name; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            converted_ = Cp1252ToUtf8(name);
            return;
        }
    }
}

std::string FindCaseVariant(const char* path) {
    namespace fs = std::filesystem;
    const std::string_view whole(path);
    std::string found = whole.starts_with('/') ? "/" : "";
    std::size_t at = 0;
    while (at < whole.size()) {
        std::size_t end = whole.find('/', at);
        if (end == std::string_view::npos) end = whole.size();
        const std::string_view part = whole.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::string exact = Join(found, part);
        std::error_code error;
        if (part == "." || part == ".." || fs::exists(fs::symlink_status(exact, error))) {
            found = exact;
            continue;
        }
        std::string best;
        fs::directory_iterator entries(found.empty() ? "." : found, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const std::string name = entries->path().filename().string();
            if (SameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
        }
        if (best.empty()) return std::string();
        found = Join(found, best);
    }
    return found;
}

RegularFile::RegularFile(const char* name) {
    int handle = -1;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer, and some devices wait for their hardware.
    if (!OpenByName(name, [&](const char* path) {
            handle = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            return handle >= 0;
        }))
        return;
    struct stat info;
    int refused = 0;
    if (::fstat(handle, &info) != 0) {
        refused = errno;
    } else if (!S_ISREG(info.st_mode)) {
        refused = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
        // The reads wait for the disk as reads of a regular file do.
        const int flags = ::fcntl(handle, F_GETFL);
        if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) refused = errno;
    }
    if (refused != 0) {
        ::close(handle);
        errno = refused;
        return;
    }
    handle_ = handle;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (handle_ >= 0) ::close(handle_);
}

int RegularFile::Release() {
    const int handle = handle_;
    handle_ = -1;
    return handle;
}

bool RegularFile::ReadAt(void* dest, std::size_t count, std::uint64_t offset) const {
    auto* out = static_cast<std::uint8_t*>(dest);
    while (count > 0) {
        const ssize_t got = ::pread(handle_, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = 0;
            return false;
        }
        out += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace ziru::platform
