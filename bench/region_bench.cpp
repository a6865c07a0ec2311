// BITMAPTOREGION on a 2000 x 2000 picture of about a million opaque runs in
// random places, against one pixman_region32_init_rects over the same
// rectangles: the whole call (file read, blit, scan, batches and joins) is
// to stay within a small multiple of building the region in one go. The
// two run in interleaved rounds (bench/rounds.h); printed are the median
// over the rounds with its range, the ratio formed within each round.
//
// Usage: region_bench [--rounds N]   (default 7)
#include <pixman.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "buttons/bitmapregion.h"
#include "platform/gdi/internal.h"
#include "rounds.h"
#include "support/bmp_writer.h"

namespace p = ziru::platform;

namespace {

constexpr int kSize = 2000;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = bench::TakeRounds(argc, argv, 7);
    // Each pixel opaque (black) or magenta with even odds: ~W/4 runs a row.
    std::mt19937 random(12345);
    std::vector<bool> opaque(static_cast<std::size_t>(kSize) * kSize);
    for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i] = (random() & 1) != 0;

    ziru::fixtures::BmpLayout layout;
    layout.width = kSize;
    layout.height = kSize;
    layout.bits = 24;
    const std::uint32_t stride = ziru::fixtures::Stride(kSize, 24);
    layout.rows.assign(std::size_t{stride} * kSize, 0);
    std::vector<pixman_box32_t> boxes;
    for (int y = 0; y < kSize; ++y) {
        std::uint8_t* row = layout.rows.data() + static_cast<std::size_t>(kSize - 1 - y) * stride;
        for (int x = 0; x < kSize; ++x) {
            if (!opaque[static_cast<std::size_t>(y) * kSize + x]) {
                row[3 * x] = 0xFF;
                row[3 * x + 2] = 0xFF;
            }
        }
        for (int x = 0; x < kSize;) {
            if (!opaque[static_cast<std::size_t>(y) * kSize + x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < kSize && opaque[static_cast<std::size_t>(y) * kSize + x]) ++x;
            boxes.push_back({x0, y, x, y + 1});
        }
    }
    const std::vector<std::uint8_t> file = ziru::fixtures::MakeBmp(layout);
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir ? dir : "/tmp") + "/region_bench_XXXXXX";
    char* path = name.data();
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
        std::perror("region_bench: temp file");
        return 1;
    }
    close(fd);

    std::vector<double> ours, pixman, ratio;
    int rects = 0;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        const p::HRGN region = ziru::buttons::BITMAPTOREGION(path, 0xFF00FF, 1);
        ours.push_back(Seconds(std::chrono::steady_clock::now() - start));
        if (!region) {
            std::fprintf(stderr, "region_bench: BITMAPTOREGION failed\n");
            return 1;
        }
        rects = static_cast<int>(p::detail::RegionRects(region).size());
        p::DeleteObject(p::AsObject(region));

        start = std::chrono::steady_clock::now();
        pixman_region32_t once;
        pixman_region32_init_rects(&once, boxes.data(), static_cast<int>(boxes.size()));
        pixman.push_back(Seconds(std::chrono::steady_clock::now() - start));
        pixman_region32_fini(&once);
        ratio.push_back(ours.back() / pixman.back());
    }
    unlink(path);
    std::printf("picture %d x %d, %zu runs, region of %d rectangles\n", kSize, kSize, boxes.size(),
                rects);
    std::printf("median (min-max) of %d interleaved rounds\n", rounds);
    std::printf("BITMAPTOREGION (file to region): %s s\n",
                bench::Format(bench::Summarize(ours), 4).c_str());
    std::printf("pixman_region32_init_rects once: %s s\n",
                bench::Format(bench::Summarize(pixman), 4).c_str());
    std::printf("ratio: %s\n", bench::Format(bench::Summarize(ratio), 2).c_str());
    return 0;
}
