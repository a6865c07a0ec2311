// Checks the host example's pictures taken while its menus were open (binary
// PPMs, as ZIRU_FRAME_DUMP writes them) against one taken with no menu: the
// flame still burns in the middle of each (the picture behind the menu was
// kept, not lost to black) and each shows more menu grey than the plain one
// (a menu is open).
//   menu_picture_check PLAIN.ppm MENU.ppm...   exit 0: all hold; 1: not; 2: unreadable
#include <cstdio>

#include "support/ppm.h"

namespace {

// Bright, warm pixels in the middle of the picture, where the flame stands
// and no menu of the test's opens.
int FlamePixels(const ziru::test::RgbPicture& p) {
    int count = 0;
    for (int y = p.height / 2; y < p.height * 7 / 8; ++y) {
        for (int x = p.width * 2 / 5; x < p.width * 3 / 5; ++x) {
            const std::uint32_t c = p.Pixel(x, y);
            if ((c >> 16) > 200 && ((c >> 8) & 0xFF) > 100) ++count;
        }
    }
    return count;
}

int MenuGrey(const ziru::test::RgbPicture& p) {
    int count = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) count += p.Pixel(x, y) == 0xD4D0C8;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: menu_picture_check PLAIN.ppm MENU.ppm...\n");
        return 2;
    }
    const ziru::test::RgbPicture plain = ziru::test::ReadPpm(argv[1]);
    if (plain.empty()) {
        std::fprintf(stderr, "menu_picture_check: %s is not a whole picture\n", argv[1]);
        return 2;
    }
    const int plainGrey = MenuGrey(plain);
    std::printf("%s: %d flame pixels, %d menu grey\n", argv[1], FlamePixels(plain), plainGrey);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const ziru::test::RgbPicture shot = ziru::test::ReadPpm(argv[i]);
        if (shot.empty() || shot.width != plain.width || shot.height != plain.height) {
            std::fprintf(stderr, "menu_picture_check: %s is not a whole picture\n", argv[i]);
            return 2;
        }
        const int flame = FlamePixels(shot);
        const int grey = MenuGrey(shot);
        std::printf("%s: %d flame pixels, %d menu grey\n", argv[i], flame, grey);
        if (flame < 100) {
            std::fprintf(stderr, "FAIL: %s: no flame behind the menu\n", argv[i]);
            failed = 1;
        }
        if (grey < plainGrey + 5000) {
            std::fprintf(stderr, "FAIL: %s: no menu open\n", argv[i]);
            failed = 1;
        }
    }
    return failed;
}
