// Cursors, icons and brushes: the standard cursors shared per identifier and
// the cursor-file decoder, which refuses every malformed file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/cursorfile.h"
#include "platform/win.h"
#include "support/cursor_writer.h"

namespace {

using namespace ziru::platform;
using Bytes = std::vector<std::uint8_t>;

// Values are written little-endian, low byte first, over bytes that already exist; the buffer is
// never grown.
void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

Bytes OneBitCursor() {
    return ziru::fixtures::MakeCursor();
}

TEST(CursorFile, DecodesColoursMaskAndHotspot) {
    // Pixels hold alpha in the top byte, so 0xFF000000 is opaque black and a top byte of 0 is
    // transparent.
    const auto image = detail::DecodeCursorFile(OneBitCursor());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 5);
    EXPECT_EQ(image->hotY, 7);
    EXPECT_EQ(image->pixels[0], 0xFF000000u);        // top left: opaque black
    EXPECT_EQ(image->pixels[31 * 32], 0xFFFFFFFFu);  // bottom left: opaque white
    // Index 20 is row 0, column 20, which lies in the right half of the 32-pixel row.
    EXPECT_EQ(image->pixels[20] >> 24, 0u);          // right half: transparent
}

TEST(CursorFile, RefusesMalformedFiles) {
    struct Case {
        const char* name;
        void (*spoil)(Bytes&);
    };
    // Each case patches one known position. The header type is at 2 and the image count at 4. The
    // directory entry starts at 6, with the hotspot at 6 + 4 and the data offset at 6 + 12. The
    // bitmap header starts at 22, with width at +4, height at +8, depth at +14 and compression at
    // +16.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated pixels", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"wrong type", [](Bytes& b) { Put16(b, 2, 3); }},
        {"no images", [](Bytes& b) { Put16(b, 4, 0); }},
        {"offset past the end", [](Bytes& b) { Put32(b, 6 + 12, 0xFFFFFFF0u); }},
        {"compressed", [](Bytes& b) { Put32(b, 22 + 16, 1); }},
        {"odd height", [](Bytes& b) { Put32(b, 22 + 8, 63); }},
        {"huge width", [](Bytes& b) { Put32(b, 22 + 4, 0x7FFFFFFF); }},
        {"negative height", [](Bytes& b) { Put32(b, 22 + 8, 0x80000000u); }},
        {"hotspot outside", [](Bytes& b) { Put16(b, 6 + 4, 40); }},
        {"bad depth", [](Bytes& b) { Put16(b, 22 + 14, 7); }},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh copy, so only one defect is ever present.
        Bytes b = OneBitCursor();
        c.spoil(b);
        EXPECT_FALSE(detail::DecodeCursorFile(b)) << c.name;
    }
}

TEST(CursorFile, LoadingFromDiskGivesAHandleOrZero) {
    const std::string path = ::testing::TempDir() + "core_cursor_test.cur";
    const Bytes good = OneBitCursor();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(good.data(), 1, good.size(), f);
    std::fclose(f);
    EXPECT_TRUE(LoadCursorFromFileA(path.c_str()));
    // An empty path and a missing file both give a zero handle, not a failure of the test process.
    EXPECT_FALSE(LoadCursorFromFileA(""));
    EXPECT_FALSE(LoadCursorFromFileA((path + ".missing").c_str()));
    std::remove(path.c_str());
}

TEST(StandardResources, CursorsIconsAndBrushesAreSharedHandles) {
    const std::uint32_t ids[] = {IDC_ARROW,   IDC_IBEAM,       IDC_WAIT,     IDC_CROSS,
                                 IDC_UPARROW, IDC_SIZE,        IDC_SIZENWSE, IDC_SIZENESW,
                                 IDC_SIZEWE,  IDC_SIZENS,      IDC_SIZEALL,  IDC_NO,
                                 IDC_HAND,    IDC_APPSTARTING, IDC_HELP};
    for (std::uint32_t id : ids) {
        const HCURSOR c = LoadCursorA(HINSTANCE(), id);
        EXPECT_TRUE(c) << id;
        // A second load of the same identifier answers the very same handle.
        EXPECT_EQ(LoadCursorA(HINSTANCE(), id), c) << id;
    }
    // 1 is not one of the standard identifiers, so no cursor is returned.
    EXPECT_FALSE(LoadCursorA(HINSTANCE(), 1));
    EXPECT_TRUE(LoadIconA(HINSTANCE(), IDI_APPLICATION));
    EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_NE(GetSysColorBrush(COLOR_BTNFACE).value, GetStockObject(NULL_BRUSH).value);
}

}  // namespace
