// Checks a screenshot (binary PPM) of the spin example: its GL picture,
// found as the box its clear colour (0, 64, 128) spans, has the size
// given, and inside it lie the bitmap title (white), the outline word
// (orange) and the pyramid (red or green). With X and Y the box must start
// there too.
//   spin_picture_check FILE.ppm WIDTH HEIGHT [X Y]
//   exit 0: as expected; 1: not; 2: unreadable or bad arguments
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/ppm.h"

namespace {

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((colour >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// The clear colour's box. A scaled picture's edges may blend with the bars:
// only pixels of the exact colour count.
Box ClearBox(const ziru::test::RgbPicture& shot) {
    Box box{shot.width, shot.height, -1, -1};
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.Pixel(x, y) != 0x004080) continue;
            if (x < box.left) box.left = x;
            if (x > box.right) box.right = x;
            if (y < box.top) box.top = y;
            if (y > box.bottom) box.bottom = y;
        }
    }
    return box;
}

int CountNear(const ziru::test::RgbPicture& shot, const Box& box, std::uint32_t colour) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (Near(shot.Pixel(x, y), colour, 40)) ++count;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: spin_picture_check FILE.ppm WIDTH HEIGHT [X Y]\n");
        return 2;
    }
    const ziru::test::RgbPicture shot = ziru::test::ReadPpm(argv[1]);
    if (shot.empty()) {
        std::fprintf(stderr, "spin_picture_check: %s is not a picture\n", argv[1]);
        return 2;
    }
    const Box box = ClearBox(shot);
    const int title = CountNear(shot, box, 0xFFFFFF);
    const int word = CountNear(shot, box, 0xFFCC00);
    const int pyramid = CountNear(shot, box, 0xFF0000) + CountNear(shot, box, 0x00FF00);
    std::printf("spin_picture_check: picture %d x %d at (%d, %d); title %d, word %d, pyramid %d\n",
                box.width(), box.height(), box.left, box.top, title, word, pyramid);
    bool good = box.width() == std::atoi(argv[2]) && box.height() == std::atoi(argv[3]);
    if (argc == 6) good = good && box.left == std::atoi(argv[4]) && box.top == std::atoi(argv[5]);
    // A few hundred pixels of each at the smallest size.
    good = good && title > 200 && word > 200 && pyramid > 2000;
    return good ? 0 : 1;
}
