// The cursor-file writer of the tests.
#include "support/cursor_writer.h"

#include <cstddef>

namespace ziru::fixtures {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first: 0x1234 at offset 0 becomes 34 12.
void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

}  // namespace

// Layout: 6-byte directory plus 16-byte entry put the DIB at 22; its 40-byte header and two 4-byte
// colours put the rows at 70; 128 bytes of colour rows then 128 of mask rows make 326 bytes.
Bytes MakeCursor() {
    const std::size_t image = 6 + 16;
    const std::size_t rows = image + 40 + 8;
    Bytes b(rows + 32 * 4 * 2, 0);
    // Type 2 marks a cursor; one image follows.
    Put16(b, 2, 2);
    Put16(b, 4, 1);
    b[6] = 32;
    b[7] = 32;
    // In a cursor entry these two words hold the hotspot, here (5, 7).
    Put16(b, 6 + 4, 5);
    Put16(b, 6 + 6, 7);
    // The size of the image resource: 326 - 22 = 304.
    Put32(b, 6 + 8, static_cast<std::uint32_t>(b.size() - image));
    Put32(b, 6 + 12, image);
    Put32(b, image, 40);
    Put32(b, image + 4, 32);
    // Doubled height: the colour rows and the AND mask rows together.
    Put32(b, image + 8, 64);
    Put16(b, image + 12, 1);
    Put16(b, image + 14, 1);
    // Colour 0 stays all zero, black.
    Put32(b, image + 40 + 4, 0x00FFFFFF);  // colour 1: white
    for (int y = 0; y < 32; ++y) {
        // Stored bottom-up: file row 0 is the image's last row.
        const bool bottomHalf = y < 16;
        const std::size_t colour = rows + static_cast<std::size_t>(y) * 4;
        const std::size_t mask = rows + 32 * 4 + static_cast<std::size_t>(y) * 4;
        // All bits set select colour 1, white; the zeroed rows above 16 select black.
        for (int i = 0; i < 4; ++i) b[colour + i] = bottomHalf ? 0xFF : 0x00;
        // Bytes 2 and 3 cover x 16 to 31: set AND bits make those pixels transparent, and the zero
        // left bytes keep the rest opaque.
        b[mask + 2] = 0xFF;
        b[mask + 3] = 0xFF;
    }
    return b;
}

}  // namespace ziru::fixtures
