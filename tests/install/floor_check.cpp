// Checks a picture of the flame scene (a binary PPM, as ZIRU_FRAME_DUMP
// writes it) for a textured floor: along rows through the floor's near half
// the stone tiles' joints make sharp steps in brightness, where a floor
// drawn without its texture (a plain lit square) changes only smoothly.
//   floor_check FILE.ppm     exit 0: textured floor; 1: not; 2: unreadable
#include <cstdio>
#include <cstdlib>

#include "support/ppm.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_check FILE.ppm\n");
        return 2;
    }
    const ziru::test::RgbPicture picture = ziru::test::ReadPpm(argv[1]);
    const int width = picture.width;
    const int height = picture.height;
    if (picture.empty() || width < 100 || height < 100) {
        std::fprintf(stderr, "floor_check: %s is not a whole picture\n", argv[1]);
        return 2;
    }
    auto sum = [&](int x, int y) {
        const std::uint32_t p = picture.Pixel(x, y);
        return static_cast<int>((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF));
    };
    // The floor fills the picture from about 40 % to 85 % of its height,
    // counted from the top (the scene keeps its proportions at any 4:3
    // size); rows at 62 % to 78 % lie on it, in front of the flames.
    long lit = 0, pixels = 0, steps = 0;
    for (int y = height * 62 / 100; y <= height * 78 / 100; y += height / 50) {
        for (int x = width * 25 / 100; x < width * 75 / 100; ++x) {
            lit += sum(x, y);
            ++pixels;
            if (std::abs(sum(x + 1, y) - sum(x, y)) > 60) ++steps;
        }
    }
    const long mean = lit / pixels;
    std::printf("floor_check: %d x %d, floor brightness %ld of 765, %ld sharp steps\n", width,
                height, mean, steps);
    if (mean < 90) {
        std::fprintf(stderr, "floor_check: no lit floor where the floor should be\n");
        return 1;
    }
    if (steps < 10) {
        std::fprintf(stderr, "floor_check: the floor shows no texture\n");
        return 1;
    }
    return 0;
}
