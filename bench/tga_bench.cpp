// Decoding speed of the TGA reader against stb_image: 4096 x 4096 images,
// 24 and 32 bits, uncompressed and run-length (flat and noisy spans mixed),
// written to a temp folder. Each round decodes every file with both readers
// in turn (bench/rounds.h); printed are the output MB/s of each and the
// ratio ours / stb, as the median over the rounds with its range.
//
// Usage: tga_bench [--rounds N]   (default 7)
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "platform/core/testing.h"
#include "platform/win.h"
#include "rounds.h"
#include "support/scratch.h"
#include "support/tga_writer.h"
#include "texture/tga_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kSize = 4096;

// Pixels in spans of 1 to 400: half flat colour, half noise.
Bytes MakePixels(int bpp, std::uint32_t seed) {
    std::mt19937 random(seed);
    const std::size_t count = std::size_t{kSize} * kSize;
    Bytes pixels(count * bpp);
    for (std::size_t i = 0; i < count;) {
        const std::size_t span = 1 + random() % 400;
        const bool flat = random() % 2 == 0;
        const std::uint32_t colour = random();
        for (std::size_t k = 0; k < span && i < count; ++k, ++i) {
            const std::uint32_t v = flat ? colour : static_cast<std::uint32_t>(random());
            std::memcpy(&pixels[i * bpp], &v, bpp);
        }
    }
    return pixels;
}

std::string WriteTga(const std::string& dir, const char* name, bool rle, int bits) {
    const int bpp = bits / 8;
    Bytes pixels = MakePixels(bpp, 1234 + bits);
    // Origin at the upper left, so that stb_image does not flip the rows
    // (our reader never does): both do the same work.
    Bytes file = ziru::fixtures::TgaHeader(rle ? 10 : 2, kSize, kSize,
                                           static_cast<std::uint8_t>(bits), 0x20);
    const Bytes body = rle ? ziru::fixtures::EncodeTgaRle(pixels, bpp) : pixels;
    file.insert(file.end(), body.begin(), body.end());
    const std::string path = dir + "/" + name;
    if (!ziru::test::WriteBytes(path, file)) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return path;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = bench::TakeRounds(argc, argv, 7);
    // The count alone, as "tga_bench 9", is read as the number of rounds too.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : rounds;
    ziru::platform::SetMessageBoxResponder([](const ziru::platform::MessageBoxCall& call) {
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return 1;
    });
    const char* tmp = std::getenv("TMPDIR");
    std::string dirPattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/tga_bench_XXXXXX";
    std::vector<char> dirBuffer(dirPattern.begin(), dirPattern.end());
    dirBuffer.push_back('\0');
    if (mkdtemp(dirBuffer.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = dirBuffer.data();

    struct Case {
        const char* name;
        bool rle;
        int bits;
    } cases[] = {{"raw24.tga", false, 24},
                 {"raw32.tga", false, 32},
                 {"rle24.tga", true, 24},
                 {"rle32.tga", true, 32}};
    std::vector<std::string> paths;
    for (const Case& c : cases) paths.push_back(WriteTga(dir, c.name, c.rle, c.bits));
    const std::size_t count = std::size(cases);
    std::vector<std::vector<double>> ours(count), stb(count), ratio(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < count; ++i) {
            const double megabytes = double(kSize) * kSize * (cases[i].bits / 8) / 1e6;
            auto start = std::chrono::steady_clock::now();
            ziru::texture::TGATEXTURE texture;
            if (!ziru::texture::LOADTGA(texture, paths[i])) return 1;
            std::free(texture.IMAGEDATA);
            ours[i].push_back(megabytes / Seconds(start));

            start = std::chrono::steady_clock::now();
            int w, h, n;
            stbi_uc* pixels = stbi_load(paths[i].c_str(), &w, &h, &n, 0);
            if (pixels == nullptr) return 1;
            stbi_image_free(pixels);
            stb[i].push_back(megabytes / Seconds(start));
            ratio[i].push_back(ours[i].back() / stb[i].back());
        }
    }
    std::printf("output MB/s, median (min-max) of %d interleaved rounds\n", runs);
    std::printf("%-10s %22s %22s %20s\n", "file", "ours", "stb", "ours/stb");
    for (std::size_t i = 0; i < count; ++i) {
        std::printf("%-10s %22s %22s %20s\n", cases[i].name,
                    bench::Format(bench::Summarize(ours[i]), 0).c_str(),
                    bench::Format(bench::Summarize(stb[i]), 0).c_str(),
                    bench::Format(bench::Summarize(ratio[i]), 2).c_str());
        std::remove(paths[i].c_str());
    }
    rmdir(dir.c_str());
    return 0;
}
