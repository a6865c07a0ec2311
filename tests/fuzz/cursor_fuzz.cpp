// libFuzzer target for the cursor-file decoder: the whole file decoded at
// once must give exactly what the loader's two reads give (the directory,
// then at most the image limit from the image's offset), and an accepted
// image must be as large as it says, within the decoder's bounds, with its
// hotspot inside it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/core/cursorfile.h"

namespace d = ziru::platform::detail;

namespace {

std::optional<d::CursorImage> DecodeInTwoReads(std::span<const std::uint8_t> bytes) {
    const auto directory =
        d::ReadCursorDirectory(bytes.first(std::min(bytes.size(), d::kCursorDirectoryBytes)));
    if (!directory || directory->imageOffset > bytes.size()) return std::nullopt;
    const auto image = bytes.subspan(directory->imageOffset);
    return d::DecodeCursorImage(image.first(std::min(image.size(), d::kCursorImageLimit)),
                                *directory);
}

bool Same(const std::optional<d::CursorImage>& a, const std::optional<d::CursorImage>& b) {
    if (!a || !b) return !a && !b;
    return a->width == b->width && a->height == b->height && a->hotX == b->hotX &&
           a->hotY == b->hotY && a->pixels == b->pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto whole = d::DecodeCursorFile(bytes);
    if (!Same(whole, DecodeInTwoReads(bytes))) std::abort();
    if (whole) {
        const bool sane =
            whole->width > 0 && whole->width <= 256 && whole->height > 0 && whole->height <= 256 &&
            whole->hotX >= 0 && whole->hotX < whole->width && whole->hotY >= 0 &&
            whole->hotY < whole->height &&
            whole->pixels.size() == static_cast<std::size_t>(whole->width) * whole->height;
        if (!sane) std::abort();
    }
    return 0;
}
