// BITMAPTOREGION on a 2000 x 2000 picture of about a million opaque runs in
// random places, against one pixman_region32_init_rects over the same
// rectangles: the whole call (file read, blit, scan, batches and joins) is
// to stay within a small multiple of building the region in one go.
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
#include "support/bmp_writer.h"

namespace p = ziru::platform;

namespace {

// Each repeat times both builds once; only the fastest of the repeats is reported.
constexpr int kSize = 2000;
constexpr int kRepeats = 5;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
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
        // BMP rows are stored bottom-up, so picture row y lands at file row kSize-1-y: y = 0 goes
        // to offset 1999 * stride.
        std::uint8_t* row = layout.rows.data() + static_cast<std::size_t>(kSize - 1 - y) * stride;
        for (int x = 0; x < kSize; ++x) {
            if (!opaque[static_cast<std::size_t>(y) * kSize + x]) {
                // The rows start zeroed, so opaque pixels stay black; bytes 0 and 2 set to 0xFF
                // with byte 1 left at 0 make the magenta that the 0xFF00FF key passed below
                // matches.
                row[3 * x] = 0xFF;
                row[3 * x + 2] = 0xFF;
            }
        }
        // Collects each maximal run of opaque pixels as a one-row, half-open box: opaque pixels 3,
        // 4 and 5 in row y give {3, y, 6, y + 1}.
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
    // mkstemp rewrites the XXXXXX inside name's own buffer, so path stays valid only while name
    // lives, up to the unlink.
    const int fd = mkstemp(path);
    // A short write counts as a failure, just as an error does.
    if (fd < 0 || write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
        std::perror("region_bench: temp file");
        return 1;
    }
    close(fd);

    // Starting at 1e9 makes the first repeat's time the first minimum.
    double best = 1e9;
    double bestPixman = 1e9;
    int rects = 0;
    for (int i = 0; i < kRepeats; ++i) {
        auto start = std::chrono::steady_clock::now();
        const p::HRGN region = ziru::buttons::BITMAPTOREGION(path, 0xFF00FF, 1);
        // The timed span covers the whole call, reading the file included.
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        if (!region) {
            std::fprintf(stderr, "region_bench: BITMAPTOREGION failed\n");
            return 1;
        }
        // Counted after the clock stops, so the count costs nothing in the figure; the last
        // repeat's count is printed.
        rects = static_cast<int>(p::detail::RegionRects(region).size());
        // Freed each repeat so regions do not pile up across repeats.
        p::DeleteObject(p::AsObject(region));

        start = std::chrono::steady_clock::now();
        pixman_region32_t once;
        // The boxes were built before timing, so only pixman's own work is timed.
        pixman_region32_init_rects(&once, boxes.data(), static_cast<int>(boxes.size()));
        bestPixman = std::min(bestPixman, Seconds(std::chrono::steady_clock::now() - start));
        pixman_region32_fini(&once);
    }
    unlink(path);
    std::printf("picture %d x %d, %zu runs, region of %d rectangles\n", kSize, kSize, boxes.size(),
                rects);
    std::printf("BITMAPTOREGION (file to region): %.4f s\n", best);
    std::printf("pixman_region32_init_rects once: %.4f s\n", bestPixman);
    // Above 1 means BITMAPTOREGION is slower than the single pixman build.
    std::printf("ratio: %.2f\n", best / bestPixman);
    return 0;
}
