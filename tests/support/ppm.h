// Binary PPM pictures (P6, 8 bits a channel), the form the platform's frame
// dump writes: the tests read them back, and write their own pictures in the
// same form to look at a run by eye.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziru::test {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // red, green, blue; top row first

    bool empty() const { return rgb.empty(); }
    // The pixel as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const;
};

// The picture in FILE; empty when the file is missing, is no binary PPM of
// depth 255, or is cut short.
RgbPicture ReadPpm(const std::string& file);
// False when the file cannot be written.
bool WritePpm(const std::string& file, const RgbPicture& picture);

}  // namespace ziru::test
