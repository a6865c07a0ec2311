/*
 * Reads and writes binary PPM pictures of depth 255 as RgbPicture, three bytes a pixel with the
 * top row first. ReadPpm sets width and height only after the whole pixel block has been read, so
 * any failure returns an empty picture of size zero. WritePpm writes the header from width and
 * height, then the buffer as it stands.
 */
#include "support/ppm.h"

#include <cstdio>

namespace ziru::test {

std::uint32_t RgbPicture::Pixel(int x, int y) const {
    // Pixel (2, 1) of a 4-wide picture starts at byte (1 * 4 + 2) * 3 = 18.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

RgbPicture ReadPpm(const std::string& file) {
    RgbPicture picture;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return picture;
    int width = 0, height = 0, depth = 0;
    // One whitespace byte ends the header; the pixels follow at once.
    const bool header = std::fscanf(in, "P6 %d %d %d", &width, &height, &depth) == 3 &&
                        std::fgetc(in) != EOF && width > 0 && height > 0 && depth == 255;
    if (header) {
        picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
        if (std::fread(picture.rgb.data(), 1, picture.rgb.size(), in) == picture.rgb.size()) {
            picture.width = width;
            picture.height = height;
        } else {
            picture.rgb.clear();
        }
    }
    std::fclose(in);
    return picture;
}

bool WritePpm(const std::string& file, const RgbPicture& picture) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", picture.width, picture.height);
    const bool written =
        std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), out) == picture.rgb.size();
    // fclose flushes what is still buffered, so a failure there also counts as not written.
    return std::fclose(out) == 0 && written;
}

}  // namespace ziru::test
