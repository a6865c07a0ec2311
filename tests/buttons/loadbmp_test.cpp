// LOADBMPFROMFILE: colour tables become palettes for 8 bits or fewer, deeper
// pictures get the half-tone palette, a failed load leaves PAL alone, and
// nothing is left behind once the caller deletes what it got.
#include "buttons/loadbmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/gdi/testing.h"
#include "support/bmp_writer.h"
#include "support/scratch.h"

namespace p = ziru::platform;
using ziru::buttons::LOADBMPFROMFILE;

namespace {

// Returns every entry of the palette: the first call, with a zero count and no buffer, only yields
// how many entries there are, and the second fills a vector of that size.
std::vector<p::PALETTEENTRY> EntriesOf(p::HPALETTE palette) {
    std::vector<p::PALETTEENTRY> entries(p::GetPaletteEntries(palette, 0, 0, nullptr));
    p::GetPaletteEntries(palette, 0, static_cast<p::UINT>(entries.size()), entries.data());
    return entries;
}

// All four fields are compared, flags included, so a reserved byte leaking from the colour table
// into peFlags would show up.
bool Same(const p::PALETTEENTRY& a, const p::PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue &&
           a.peFlags == b.peFlags;
}

// The half-tone reference palette is read out and deleted before the loop, so the object count
// taken first is back at its start value.
TEST(LOADBMPFROMFILE, TablesBecomePalettesAndDeeperPicturesGetTheHalftonePalette) {
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    const p::HDC screen = p::GetDC(p::HWND());
    const p::HPALETTE halftone = p::CreateHalftonePalette(screen);
    p::ReleaseDC(p::HWND(), screen);
    const std::vector<p::PALETTEENTRY> halftoneEntries = EntriesOf(halftone);
    p::DeleteObject(p::AsObject(halftone));
    ASSERT_EQ(halftoneEntries.size(), 256u);

    struct Case {
        std::uint16_t bits;
        int tableSize;  // 0: no colour table
    };
    // Full tables (1/2, 4/16, 8/256), short tables (4 bits with 5 entries, 8 bits with 3) and
    // deeper pictures without any table.
    for (const Case c : {Case{1, 2}, Case{4, 16}, Case{4, 5}, Case{8, 256}, Case{8, 3}, Case{16, 0},
                         Case{24, 0}, Case{32, 0}}) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, table of " + std::to_string(c.tableSize));
        ziru::fixtures::BmpLayout layout;
        layout.width = 3;
        layout.height = 2;
        layout.bits = c.bits;
        // colorsUsed is set only for a short table; a full table is written with 0, which BMP
        // reads as the full 1 << bits. For example, 4 bits with 5 entries gives 5, and 8 bits with
        // 256 gives 0.
        layout.colorsUsed = c.bits <= 8 && c.tableSize < (1 << c.bits) ? c.tableSize : 0;
        for (int i = 0; i < c.tableSize; ++i) {
            // Each table entry gets its own blue, green and red, plus a reserved byte of 0x55 that
            // the palette is expected to drop (peFlags 0).
            layout.colors.push_back(p::RGBQUAD{static_cast<p::BYTE>(i),
                                               static_cast<p::BYTE>(255 - i),
                                               static_cast<p::BYTE>(i * 7), 0x55});
        }
        // All-zero rows, so every pixel is index 0 or black; only the palette is checked here.
        layout.rows.assign(ziru::fixtures::Stride(3, c.bits) * 2, 0);
        const std::string path = testing::TempDir() + "loadbmp_case.bmp";
        ASSERT_TRUE(ziru::test::WriteBytes(path, ziru::fixtures::MakeBmp(layout)));

        // A sentinel handle, so the checks can tell that the loader replaced PAL.
        p::HPALETTE PAL(0xABCDEF);
        const p::HBITMAP bitmap = LOADBMPFROMFILE(path, PAL);
        ASSERT_TRUE(bitmap);
        ASSERT_TRUE(PAL);
        ASSERT_NE(PAL, p::HPALETTE(0xABCDEF));
        const std::vector<p::PALETTEENTRY> entries = EntriesOf(PAL);
        // The palette always has 256 entries; past a short table they stay zero, so 8 bits with 3
        // entries leaves entries 3 to 255 black with flags 0.
        ASSERT_EQ(entries.size(), 256u);
        for (int i = 0; i < 256; ++i) {
            p::PALETTEENTRY want{0, 0, 0, 0};
            if (c.tableSize == 0) {
                want = halftoneEntries[i];
            } else if (i < c.tableSize) {
                // Blue-green-red in the table, red-green-blue in the palette.
                want = p::PALETTEENTRY{layout.colors[i].rgbRed, layout.colors[i].rgbGreen,
                                       layout.colors[i].rgbBlue, 0};
            }
            EXPECT_TRUE(Same(entries[i], want)) << "entry " << i;
        }

        // Two loads of one file are two independent pairs.
        p::HPALETTE second;
        // A second load of the same file must hand out a fresh bitmap and a fresh palette.
        const p::HBITMAP again = LOADBMPFROMFILE(path, second);
        EXPECT_NE(again, bitmap);
        EXPECT_NE(second, PAL);
        for (p::HGDIOBJ object :
             {p::AsObject(bitmap), p::AsObject(PAL), p::AsObject(again), p::AsObject(second)}) {
            EXPECT_TRUE(p::DeleteObject(object));
        }
        std::remove(path.c_str());
        // Once the caller has deleted the four objects it got, the count is back where it began,
        // so the loader holds nothing of its own.
        EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
    }
}

TEST(LOADBMPFROMFILE, AFailedLoadGivesZeroAndLeavesThePaletteAlone) {
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    const std::string notBmp = testing::TempDir() + "loadbmp_not_a_bitmap.bmp";
    // Six bytes with a GIF signature instead of the BMP one.
    ASSERT_TRUE(ziru::test::WriteBytes(notBmp, {'G', 'I', 'F', '8', '9', 'a'}));
    // An empty name, a file that does not exist, and a file in the wrong format.
    for (const std::string& name :
         {std::string(), testing::TempDir() + "loadbmp_missing.bmp", notBmp}) {
        SCOPED_TRACE(name);
        p::HPALETTE PAL(0x1234);
        EXPECT_FALSE(LOADBMPFROMFILE(name, PAL));
        // On failure the caller's palette handle is left exactly as it was.
        EXPECT_EQ(PAL, p::HPALETTE(0x1234));
    }
    std::remove(notBmp.c_str());
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore);
}

}  // namespace
