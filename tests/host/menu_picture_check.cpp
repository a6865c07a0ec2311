// Checks the host example's pictures taken while its menus were open (binary
// PPMs, as ZIRU_FRAME_DUMP writes them) against one taken with no menu: the
// flame still burns in the middle of each (the picture behind the menu was
// kept, not lost to black) and each shows more menu grey than the plain one
// (a menu is open). A picture named with "+help" after it shows an item's
// help text across the whole status bar: the separator after the bar's
// first part, there in the plain picture, is gone.
//   menu_picture_check PLAIN.ppm MENU.ppm[+help]...
//   exit 0: all hold; 1: not; 2: unreadable
#include <cstdio>
#include <string>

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

// The status bar's separator after its first part (right edge at 200):
// dark grey pixels in column 198 of the bar's rows (below its top edge,
// a dark grey line across the whole bar).
int SeparatorPixels(const ziru::test::RgbPicture& p) {
    int count = 0;
    for (int y = p.height - 18; y < p.height - 2; ++y) count += p.Pixel(198, y) == 0x808080;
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
    if (SeparatorPixels(plain) < 10) {
        std::fprintf(stderr, "FAIL: %s: the status bar has no parts\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d flame pixels, %d menu grey\n", argv[1], FlamePixels(plain), plainGrey);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::string name = argv[i];
        const std::string helpMark = "+help";
        const bool help =
            name.size() > helpMark.size() &&
            name.compare(name.size() - helpMark.size(), helpMark.size(), helpMark) == 0;
        if (help) name.resize(name.size() - helpMark.size());
        const ziru::test::RgbPicture shot = ziru::test::ReadPpm(name);
        if (shot.empty() || shot.width != plain.width || shot.height != plain.height) {
            std::fprintf(stderr, "menu_picture_check: %s is not a whole picture\n", name.c_str());
            return 2;
        }
        const int flame = FlamePixels(shot);
        const int grey = MenuGrey(shot);
        std::printf("%s: %d flame pixels, %d menu grey\n", name.c_str(), flame, grey);
        if (flame < 100) {
            std::fprintf(stderr, "FAIL: %s: no flame behind the menu\n", name.c_str());
            failed = 1;
        }
        if (grey < plainGrey + 5000) {
            std::fprintf(stderr, "FAIL: %s: no menu open\n", name.c_str());
            failed = 1;
        }
        if (help && SeparatorPixels(shot) != 0) {
            std::fprintf(stderr, "FAIL: %s: no help text across the status bar\n", name.c_str());
            failed = 1;
        }
    }
    return failed;
}
