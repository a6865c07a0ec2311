// libFuzzer target for the BMP depth probe: each input is written to one
// temp file and probed; the answer must be 0 or the file's bit count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/scratch.h"
#include "texture/bmp_texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One file for the whole run, in the scratch folder that goes at exit.
    static const std::string path = ziru::test::ScratchName("bmp_depth_fuzz", ".bmp");
    if (!ziru::test::WriteBytes(path, {data, data + size})) std::abort();

    std::int32_t depth = ziru::texture::GETBMPDEPTH(path.c_str());
    std::int32_t expected = 0;
    if (size >= 54 && data[0] == 'B' && data[1] == 'M') {
        std::uint32_t infoSize;
        std::memcpy(&infoSize, data + 14, 4);
        if (infoSize != 12) expected = data[28] | data[29] << 8;
    }
    if (depth != expected) std::abort();
    return 0;
}
