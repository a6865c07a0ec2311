// Checks a screenshot of the flame scene (a binary PPM) for the whole
// scene drawn at the picture's size: the lit floor and the flames, the
// only bright things on the black, lie in the middle, as far from the left
// edge as from the right (within 2 % of the width), with black below them.
// A scene drawn for a larger screen and cut by a smaller one reaches the
// right or the bottom edge.
//   scene_centred FILE.ppm     exit 0: centred; 1: not; 2: unreadable
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scene_centred FILE.ppm\n");
        return 2;
    }
    FILE* file = std::fopen(argv[1], "rb");
    int width = 0, height = 0, depth = 0;
    if (file == nullptr || std::fscanf(file, "P6 %d %d %d", &width, &height, &depth) != 3 ||
        std::fgetc(file) == EOF || width < 100 || height < 100 || depth != 255) {
        std::fprintf(stderr, "scene_centred: %s is not a picture\n", argv[1]);
        return 2;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    const bool complete = std::fread(rgb.data(), 1, rgb.size(), file) == rgb.size();
    std::fclose(file);
    if (!complete) return 2;
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            if (p[0] + p[1] + p[2] < 90) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    const int leftMargin = left;
    const int rightMargin = width - 1 - right;
    std::printf("scene_centred: %d x %d, scene from (%d, %d) to (%d, %d)\n", width, height, left,
                top, right, bottom);
    if (right < left || std::abs(leftMargin - rightMargin) > width / 50 || rightMargin == 0 ||
        bottom >= height - 1) {
        std::fprintf(stderr, "scene_centred: the scene is not whole in the middle\n");
        return 1;
    }
    return 0;
}
