// Cursor files (.cur, also .ico): an icon directory whose first image is a
// DIB of doubled height, colour rows then the AND mask. Decoded here into
// ARGB pixels and a hotspot, with every offset and size checked.
//
// In two parts, so that a file is read only as far as it can matter: the
// directory says where the first image starts, and an image of at most
// 256 x 256 pixels takes at most kCursorImageLimit bytes from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ziru::platform::detail {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, top row first
};

// The directory with its first entry.
inline constexpr std::size_t kCursorDirectoryBytes = 6 + 16;
// An image's header (1 KiB is far more than any header format has), a full
// colour table, 32-bit colour rows and the mask of a 256 x 256 picture.
inline constexpr std::size_t kCursorImageLimit = 1024 + 256 * 4 + 256 * 256 * 4 + 32 * 256;

struct CursorDirectory {
    int hotX = 0;
    int hotY = 0;
    std::uint64_t imageOffset = 0;
};

// Nothing when the bytes are not a readable cursor or icon file.
std::optional<CursorImage> DecodeCursorFile(std::span<const std::uint8_t> bytes);
// The same in its two parts: the directory from the file's first
// kCursorDirectoryBytes, then the image from the bytes at its offset (at
// most kCursorImageLimit of them).
std::optional<CursorDirectory> ReadCursorDirectory(std::span<const std::uint8_t> bytes);
std::optional<CursorImage> DecodeCursorImage(std::span<const std::uint8_t> image,
                                             const CursorDirectory& directory);

}  // namespace ziru::platform::detail
