// GDI beyond the loader: device contexts and selection, DIB sections and
// BitBlt conversions, palettes, regions (with the append fast path checked
// against pixman's own union) and movable global blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"

namespace p = ziru::platform;

namespace {

// Pairs a DIB section with the pixel pointer that CreateDIBSection writes back; the refusal cases
// below expect the handle to be null and the pointer to stay null.
struct Dib {
    p::HBITMAP bitmap;
    void* bits = nullptr;
};

// A DIB of BITS bits; COLOURS (as 0xRRGGBB) fill its colour table.
Dib MakeDib(int width, int height, std::uint16_t bits, std::vector<std::uint32_t> colours = {},
            p::DWORD compression = p::BI_RGB, std::vector<p::DWORD> masks = {}) {
    // Room for the header plus 256 four-byte entries, zero-filled, so that either a colour table
    // or up to three bit-field masks can follow the header.
    std::vector<std::uint8_t> info(sizeof(p::BITMAPINFOHEADER) + 4 * 256, 0);
    p::BITMAPINFOHEADER header;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = compression;
    // biClrUsed is the number of table entries given; it is zero when no colours are passed.
    header.biClrUsed = static_cast<p::DWORD>(colours.size());
    std::memcpy(info.data(), &header, sizeof header);
    std::uint8_t* after = info.data() + sizeof header;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // RGBQUAD stores blue, green, red, reserved, so 0xRRGGBB is split low byte first: 0xFF0000
        // becomes {0, 0, 0xFF, 0}.
        const p::RGBQUAD q{static_cast<p::BYTE>(colours[i]), static_cast<p::BYTE>(colours[i] >> 8),
                           static_cast<p::BYTE>(colours[i] >> 16), 0};
        std::memcpy(after + 4 * i, &q, 4);
    }
    // The masks go where the colour table starts, so a call that passed both would have the masks
    // overwrite the first entries. The refusal cases pass {1, 2, 4} whatever their compression.
    if (!masks.empty()) std::memcpy(after, masks.data(), 4 * masks.size());
    Dib dib;
    // A null reference context is used, and DIB_RGB_COLORS has the table read as RGB values.
    dib.bitmap = p::CreateDIBSection(p::HDC(), reinterpret_cast<const p::BITMAPINFO*>(info.data()),
                                     p::DIB_RGB_COLORS, &dib.bits, 0, 0);
    return dib;
}

// Runs BODY with memory contexts holding TO and FROM, then cleans up.
void WithContexts(p::HBITMAP to, p::HBITMAP from, const std::function<void(p::HDC, p::HDC)>& body) {
    const p::HDC dst = p::CreateCompatibleDC(p::HDC());
    const p::HDC src = p::CreateCompatibleDC(p::HDC());
    // Each context starts with its stock bitmap, which is kept so it can be put back.
    const p::HGDIOBJ oldDst = p::SelectObject(dst, p::AsObject(to));
    const p::HGDIOBJ oldSrc = p::SelectObject(src, p::AsObject(from));
    body(dst, src);
    // Putting the stock bitmaps back releases TO and FROM before the contexts go. Only then can
    // the caller delete the bitmaps, because DeleteObject refuses a bitmap that is still selected.
    p::SelectObject(dst, oldDst);
    p::SelectObject(src, oldSrc);
    p::DeleteDC(dst);
    p::DeleteDC(src);
}

// Every test must end with as many GDI objects as it started with.
class Gdi : public testing::Test {
  protected:
    void SetUp() override { objectsBefore_ = p::detail::GdiObjectCount(); }
    void TearDown() override {
        // Fault injection is cleared before the count is checked, so a FailAfter left armed by one
        // test cannot reach the next.
        p::detail::ClearFaults();
        EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore_) << "GDI objects leaked";
    }
    std::size_t objectsBefore_ = 0;
};

// ===== Contexts and selection ==============================================

TEST_F(Gdi, SelectObjectReturnsThePreviousBitmapAndGuardsSelectedOnes) {
    const Dib a = MakeDib(2, 2, 32);
    const Dib b = MakeDib(2, 2, 32);
    const p::HDC dc = p::CreateCompatibleDC(p::HDC());
    const p::HDC other = p::CreateCompatibleDC(p::HDC());
    ASSERT_TRUE(dc && other);

    // A fresh memory context hands back its stock bitmap the first time a bitmap is selected into
    // it.
    const p::HGDIOBJ stock = p::SelectObject(dc, p::AsObject(a.bitmap));
    ASSERT_TRUE(stock);
    EXPECT_EQ(p::SelectObject(dc, p::AsObject(b.bitmap)), p::AsObject(a.bitmap));
    // B is in DC: another context cannot take it, nor can it be deleted.
    EXPECT_FALSE(p::SelectObject(other, p::AsObject(b.bitmap)));
    EXPECT_FALSE(p::DeleteObject(p::AsObject(b.bitmap)));
    // A is no longer in DC, because B replaced it, so another context may take it.
    EXPECT_TRUE(p::SelectObject(other, p::AsObject(a.bitmap)));
    // Putting the stock bitmap back returns B and frees it, which is why the delete on the next
    // line succeeds where the one above failed.
    EXPECT_EQ(p::SelectObject(dc, stock), p::AsObject(b.bitmap));
    EXPECT_TRUE(p::DeleteObject(p::AsObject(b.bitmap)));
    // Deleting a context deselects what it held; DeleteObject deletes memory
    // contexts as DeleteDC does; the stock bitmap survives DeleteObject.
    EXPECT_TRUE(p::DeleteObject(p::AsObject(other)));
    // OTHER is already gone after DeleteObject, so DeleteDC on it fails.
    EXPECT_FALSE(p::DeleteDC(other));
    // A can be deleted because deleting OTHER released it.
    EXPECT_TRUE(p::DeleteObject(p::AsObject(a.bitmap)));
    EXPECT_TRUE(p::DeleteObject(stock));
    // A no longer exists, so it cannot be selected.
    EXPECT_FALSE(p::SelectObject(dc, p::AsObject(a.bitmap)));
    EXPECT_TRUE(p::DeleteDC(dc));
    // DC was deleted, so selecting into it fails even with the stock bitmap.
    EXPECT_FALSE(p::SelectObject(dc, stock));
}

TEST_F(Gdi, ScreenContextComesAndGoesThroughGetDcOfNoWindow) {
    const p::HDC screen = p::GetDC(p::HWND());
    ASSERT_TRUE(screen);
    // The screen context counts as one GDI object until it is released.
    EXPECT_EQ(p::detail::GdiObjectCount(), objectsBefore_ + 1);
    EXPECT_FALSE(p::DeleteDC(screen));
    // ReleaseDC returns 1 for a held screen context and 0 once it has already been released; the
    // fixture then checks that the count is back where it was.
    EXPECT_EQ(p::ReleaseDC(p::HWND(), screen), 1);
    EXPECT_EQ(p::ReleaseDC(p::HWND(), screen), 0);
}

// ===== DIB sections ========================================================

TEST_F(Gdi, DibSectionsGiveTheirPixelsAndRefuseBadFormats) {
    // A positive height gives a bottom-up DIB and a negative one a top-down DIB. Both report a
    // height of 3.
    for (int height : {3, -3}) {
        const Dib dib = MakeDib(5, height, 32);
        ASSERT_TRUE(dib.bitmap);
        p::BITMAP bm;
        ASSERT_EQ(p::GetObjectA(p::AsObject(dib.bitmap), sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmBits, dib.bits);
        EXPECT_EQ(bm.bmWidth, 5);
        EXPECT_EQ(bm.bmHeight, 3);
        // 5 pixels at 4 bytes each gives 20 bytes a row.
        EXPECT_EQ(bm.bmWidthBytes, 20);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        // Byte 59 is the last of the 3 × 20 pixel bytes; it must be readable and start at zero.
        EXPECT_EQ(static_cast<std::uint8_t*>(dib.bits)[59], 0);
        p::DeleteObject(p::AsObject(dib.bitmap));
    }
    struct Bad {
        const char* what;
        int width, height;
        std::uint16_t bits;
        p::DWORD compression;
    };
    // In the "too large" case, 0x7FFFFFFF squared pixels at 4 bytes each cannot be allocated or
    // even counted in 32 bits.
    for (const Bad& bad :
         {Bad{"width 0", 0, 2, 32, p::BI_RGB}, Bad{"height 0", 2, 0, 32, p::BI_RGB},
          Bad{"negative width", -2, 2, 32, p::BI_RGB}, Bad{"2 bits", 2, 2, 2, p::BI_RGB},
          Bad{"RLE8", 2, 2, 8, p::BI_RLE8}, Bad{"bit fields on 24", 2, 2, 24, p::BI_BITFIELDS},
          Bad{"too large", 0x7FFFFFFF, 0x7FFFFFFF, 32, p::BI_RGB}}) {
        SCOPED_TRACE(bad.what);
        // Every case carries the masks {1, 2, 4}, so only the compression and size decide whether
        // it is refused.
        const Dib dib = MakeDib(bad.width, bad.height, bad.bits, {}, bad.compression, {1, 2, 4});
        EXPECT_FALSE(dib.bitmap);
        EXPECT_EQ(dib.bits, nullptr);
    }
}

// ===== BitBlt ==============================================================

TEST_F(Gdi, BitBltConvertsBetweenFormatsThroughColourTablesAndMasks) {
    // A 4 x 2 bottom-up 8-bit picture of four colours, blitted to every
    // depth and back to 32 bits: exact where the depth holds the colour.
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
    const Dib indexed = MakeDib(4, 2, 8, colours);
    // Stored rows bottom-up: the top row (stored last) is 0 1 2 3.
    const std::uint8_t rows[8] = {3, 2, 1, 0, 0, 1, 2, 3};
    // The first four bytes are the bottom row, 3 2 1 0, which is white, green, red, black. The
    // last four are the top row, 0 1 2 3.
    std::memcpy(indexed.bits, rows, 8);
    const std::uint32_t top[4] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};

    struct Case {
        const char* what;
        std::uint16_t bits;
        p::DWORD compression;
        std::vector<p::DWORD> masks;
        std::vector<std::uint32_t> table;
    };
    // The reordered 8-bit table and the 4-bit table check that a blit maps each colour to the
    // index holding the same colour. Copying the index unchanged would swap the colours.
    const Case cases[] = {
        {"32 bits", 32, p::BI_RGB, {}, {}},
        {"24 bits", 24, p::BI_RGB, {}, {}},
        {"16 bits 5-5-5", 16, p::BI_RGB, {}, {}},
        {"16 bits 5-6-5", 16, p::BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, {}},
        {"32 bits red low", 32, p::BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000}, {}},
        {"8 bits, table reordered", 8, p::BI_RGB, {}, {0xFFFFFF, 0x00FF00, 0xFF0000, 0x000000}},
        {"4 bits", 4, p::BI_RGB, {}, {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00}},
        {"1 bit, nearest of black and white", 1, p::BI_RGB, {}, {0x000000, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // MIDDLE is top-down while INDEXED is bottom-up, so the first blit must also flip the row
        // order.
        const Dib middle = MakeDib(4, -2, c.bits, c.table, c.compression, c.masks);
        // BACK is top-down, so pixels 0..3 are the top row and pixels 4..7 are the bottom row.
        const Dib back = MakeDib(4, -2, 32);
        ASSERT_TRUE(middle.bitmap && back.bitmap);
        WithContexts(middle.bitmap, indexed.bitmap, [](p::HDC dst, p::HDC src) {
            EXPECT_TRUE(p::BitBlt(dst, 0, 0, 4, 2, src, 0, 0, p::SRCCOPY));
        });
        WithContexts(back.bitmap, middle.bitmap, [](p::HDC dst, p::HDC src) {
            EXPECT_TRUE(p::BitBlt(dst, 0, 0, 4, 2, src, 0, 0, p::SRCCOPY));
        });
        const auto* pixels = static_cast<const std::uint32_t*>(back.bits);
        for (int x = 0; x < 4; ++x) {
            std::uint32_t want = top[x];
            // One bit keeps black and white; red and green go to the nearer.
            if (c.bits == 1 && (want == 0xFF0000 || want == 0x00FF00)) want = 0x000000;
            EXPECT_EQ(pixels[x] & 0xFFFFFF, want) << "top row, x " << x;
            // The bottom row reads the top colours in reverse: at x 0 it is top[3], white. With 1
            // bit, x 1 and 2 hold green and red and turn black, while x 0 and x 3 keep white and
            // black.
            EXPECT_EQ(pixels[4 + x] & 0xFFFFFF, c.bits == 1 && x != 0 && x != 3 ? 0 : top[3 - x])
                << "bottom row, x " << x;
        }
        p::DeleteObject(p::AsObject(middle.bitmap));
        p::DeleteObject(p::AsObject(back.bitmap));
    }
    p::DeleteObject(p::AsObject(indexed.bitmap));
}

TEST_F(Gdi, BitBltClipsToBothPicturesAndRefusesWhatItCannotDo) {
    const Dib from = MakeDib(4, -4, 32);
    const Dib to = MakeDib(4, -4, 32);
    auto* source = static_cast<std::uint32_t*>(from.bits);
    // Source pixels are distinct non-zero greys, 0x010101 to 0x101010. A copied pixel can
    // therefore never be mistaken for the zeros the destination starts with.
    for (int i = 0; i < 16; ++i) source[i] = 0x010101u * static_cast<std::uint32_t>(i + 1);
    WithContexts(to.bitmap, from.bitmap, [&](p::HDC dst, p::HDC src) {
        // Offsets that push the copy past every edge.
        EXPECT_TRUE(p::BitBlt(dst, -1, 2, 10, 10, src, 2, -1, p::SRCCOPY));
        // A zero-size copy succeeds and changes nothing.
        EXPECT_TRUE(p::BitBlt(dst, 0, 0, 0, 0, src, 0, 0, p::SRCCOPY));
        EXPECT_TRUE(p::BitBlt(dst, 100, 100, 4, 4, src, 0, 0, p::SRCCOPY));
        // Offsets at the int limits leave no overlap; the call succeeds, and the pixel check below
        // shows it copied nothing.
        EXPECT_TRUE(p::BitBlt(dst, 0, 0, 4, 4, src, INT32_MIN, INT32_MAX, p::SRCCOPY));
        EXPECT_FALSE(p::BitBlt(dst, 0, 0, -1, 4, src, 0, 0, p::SRCCOPY));
        // This raster-operation code is refused rather than ignored.
        EXPECT_FALSE(p::BitBlt(dst, 0, 0, 4, 4, src, 0, 0, 0x00EE0086));
        // A null source context is refused.
        EXPECT_FALSE(p::BitBlt(dst, 0, 0, 4, 4, p::HDC(), 0, 0, p::SRCCOPY));
    });
    const auto* target = static_cast<const std::uint32_t*>(to.bits);
    // Only destination (0, 3) lies inside both pictures: it is source (3, 0).
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool copied = y >= 3 && x <= 0;
            // For (0, 3) this picks source index 0 × 4 + 3, the pixel (3, 0).
            const std::uint32_t want = copied ? source[(y - 3) * 4 + (x + 3)] : 0;
            EXPECT_EQ(target[y * 4 + x], want) << x << "," << y;
        }
    }
    p::DeleteObject(p::AsObject(from.bitmap));
    p::DeleteObject(p::AsObject(to.bitmap));
}

TEST_F(Gdi, BitBltDrawsOnAWindowThroughTheSurfaceProvider) {
    // The surface is 3 × 2 pixels filled with a marker, so pixels the blit does not reach can be
    // seen. Its stride of 12 is 3 pixels × 4 bytes.
    std::vector<std::uint32_t> surface(3 * 2, 0xDEADBEEF);
    // The handle is built from a number and no real window stands behind it; the provider answers
    // only for it.
    const p::HWND window(0x4242);
    // The provider captures SURFACE by reference, so it is reset to null before SURFACE goes out
    // of scope.
    p::detail::SetWindowSurfaceProvider([&](p::HWND hwnd, p::detail::WindowSurface* out) {
        if (hwnd != window) return false;
        out->pixels = reinterpret_cast<std::uint8_t*>(surface.data());
        out->width = 3;
        out->height = 2;
        out->stride = 12;
        return true;
    });
    // At 24 bits a 2-pixel row is 6 bytes, padded to 8.
    const Dib picture = MakeDib(2, 2, 24);
    auto* bytes = static_cast<std::uint8_t*>(picture.bits);
    // Bottom-up, 8 bytes a row: the top row is stored second.
    const std::uint8_t rows[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    std::memcpy(bytes, rows, 16);
    // Window contexts are made directly through detail::NewDC and are freed with FreeDC, not
    // DeleteDC.
    const p::HDC paint = p::detail::NewDC(p::detail::DcKind::Window, window);
    const p::HDC stranger = p::detail::NewDC(p::detail::DcKind::Window, p::HWND(0x4343));
    const p::HDC src = p::CreateCompatibleDC(p::HDC());
    const p::HGDIOBJ old = p::SelectObject(src, p::AsObject(picture.bitmap));
    // Placed at x 1, the top row fills surface indices 1 and 2 and the bottom row fills 4 and 5;
    // indices 0 and 3 keep the marker.
    EXPECT_TRUE(p::BitBlt(paint, 1, 0, 2, 2, src, 0, 0, p::SRCCOPY));
    // The provider returns false for this window, so the blit fails and the surface is untouched.
    EXPECT_FALSE(p::BitBlt(stranger, 0, 0, 2, 2, src, 0, 0, p::SRCCOPY));
    p::SelectObject(src, old);
    p::DeleteDC(src);
    EXPECT_EQ(surface, (std::vector<std::uint32_t>{0xDEADBEEF, 0x090807, 0x0C0B0A, 0xDEADBEEF,
                                                   0x030201, 0x060504}));
    p::detail::SetWindowSurfaceProvider(nullptr);
    p::detail::FreeDC(paint);
    p::detail::FreeDC(stranger);
    p::DeleteObject(p::AsObject(picture.bitmap));
}

// ===== Palettes ============================================================

TEST_F(Gdi, PalettesKeepTheirEntriesAndSelectionReturnsThePreviousOne) {
    // LOGPALETTE already holds one entry, so this buffer has room to spare for three.
    std::vector<std::uint8_t> record(sizeof(p::LOGPALETTE) + 3 * sizeof(p::PALETTEENTRY));
    p::LOGPALETTE header;
    header.palVersion = 0x300;
    header.palNumEntries = 3;
    // The first 4 bytes are the two WORDs palVersion and palNumEntries; the entries follow them.
    std::memcpy(record.data(), &header, 4);
    const p::PALETTEENTRY entries[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    std::memcpy(record.data() + 4, entries, sizeof entries);
    const auto* logical = reinterpret_cast<const p::LOGPALETTE*>(record.data());
    const p::HPALETTE palette = p::CreatePalette(logical);
    ASSERT_TRUE(palette);
    p::PALETTEENTRY read[3];
    EXPECT_EQ(p::GetPaletteEntries(palette, 0, 3, read), 3u);
    EXPECT_EQ(std::memcmp(read, entries, sizeof read), 0);
    p::WORD count = 0;
    // For a palette, GetObjectA writes its entry count as one WORD and returns 2.
    EXPECT_EQ(p::GetObjectA(p::AsObject(palette), sizeof count, &count), 2);
    EXPECT_EQ(count, 3);

    // The version is rewritten in place, and LOGICAL still points at the same record.
    std::memcpy(record.data(), "\x00\x02", 2);
    EXPECT_FALSE(p::CreatePalette(logical)) << "version other than 0x300";

    const p::HDC screen = p::GetDC(p::HWND());
    const p::HPALETTE halftone = p::CreateHalftonePalette(screen);
    ASSERT_TRUE(halftone);
    // A null buffer with a count of 0 asks only for the number of entries.
    EXPECT_EQ(p::GetPaletteEntries(halftone, 0, 0, nullptr), 256u);
    p::ReleaseDC(p::HWND(), screen);
    // After release the screen handle is no longer valid, so no palette can be made from it.
    EXPECT_FALSE(p::CreateHalftonePalette(screen));

    const p::HDC dc = p::CreateCompatibleDC(p::HDC());
    // A memory context's initial palette is returned here and realizes 20 entries when selected
    // again below.
    const p::HPALETTE initial = p::SelectPalette(dc, palette, p::TRUE);
    ASSERT_TRUE(initial);
    // RealizePalette returns the entry count of the palette now selected: 3, then 256, then 20.
    EXPECT_EQ(p::RealizePalette(dc), 3u);
    EXPECT_EQ(p::SelectPalette(dc, halftone, p::FALSE), palette);
    EXPECT_EQ(p::RealizePalette(dc), 256u);
    EXPECT_EQ(p::SelectPalette(dc, initial, p::FALSE), halftone);
    EXPECT_EQ(p::RealizePalette(dc), 20u);
    // A null context gives GDI_ERROR rather than 0.
    EXPECT_EQ(p::RealizePalette(p::HDC()), p::GDI_ERROR);
    p::DeleteDC(dc);
    EXPECT_TRUE(p::DeleteObject(p::AsObject(palette)));
    EXPECT_TRUE(p::DeleteObject(p::AsObject(halftone)));
}

// ===== Regions =============================================================

std::vector<std::uint8_t> RegionData(const std::vector<p::RECT>& rects, std::size_t capacity) {
    // The buffer holds CAPACITY rectangles, while nCount records only those given. The refusal
    // cases depend on the two being able to differ.
    std::vector<std::uint8_t> data(sizeof(p::RGNDATAHEADER) + sizeof(p::RECT) * capacity, 0);
    p::RGNDATAHEADER header;
    header.dwSize = sizeof header;
    header.iType = p::RDH_RECTANGLES;
    header.nCount = static_cast<p::DWORD>(rects.size());
    std::memcpy(data.data(), &header, sizeof header);
    // Each RECT is four 32-bit values, 16 bytes.
    if (!rects.empty()) std::memcpy(data.data() + sizeof header, rects.data(), 16 * rects.size());
    return data;
}

p::HRGN RegionOf(const std::vector<p::RECT>& rects) {
    const auto data = RegionData(rects, rects.size());
    return p::ExtCreateRegion(nullptr, static_cast<p::DWORD>(data.size()),
                              reinterpret_cast<const p::RGNDATA*>(data.data()));
}

TEST_F(Gdi, RegionsCombineInEveryModeAsTheirPointSetsDo) {
    // A: x 0..4, y 0..4; B: x 2..6, y 2..6, checked point by point.
    const auto inA = [](int x, int y) { return x >= 0 && x < 4 && y >= 0 && y < 4; };
    const auto inB = [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6; };
    struct Mode {
        int mode;
        std::function<bool(bool, bool)> rule;
        int kind;
    };
    const Mode modes[] = {
        {p::RGN_AND, [](bool a, bool b) { return a && b; }, p::SIMPLEREGION},
        {p::RGN_OR, [](bool a, bool b) { return a || b; }, p::COMPLEXREGION},
        {p::RGN_XOR, [](bool a, bool b) { return a != b; }, p::COMPLEXREGION},
        {p::RGN_DIFF, [](bool a, bool b) { return a && !b; }, p::COMPLEXREGION},
        {p::RGN_COPY, [](bool a, bool) { return a; }, p::SIMPLEREGION},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        const p::HRGN a = p::CreateRectRgn(0, 0, 4, 4);
        // Reversed corners are put in order, so B covers x 2..6 and y 2..6, matching inB.
        const p::HRGN b = p::CreateRectRgn(6, 6, 2, 2);  // inverted corners
        const p::HRGN out = p::CreateRectRgn(0, 0, 0, 0);
        // AND leaves the single square 2..4 and COPY leaves A, so both are simple. The other modes
        // leave L-shaped or split sets.
        EXPECT_EQ(p::CombineRgn(out, a, b, m.mode), m.kind);
        // Scanning from −1 to 7 covers points outside both rectangles as well as inside them.
        for (int y = -1; y < 8; ++y) {
            for (int x = -1; x < 8; ++x) {
                EXPECT_EQ(p::PtInRegion(out, x, y) != p::FALSE, m.rule(inA(x, y), inB(x, y)))
                    << x << "," << y;
            }
        }
        for (p::HRGN r : {a, b, out}) EXPECT_TRUE(p::DeleteObject(p::AsObject(r)));
    }
    const p::HRGN r = p::CreateRectRgn(0, 0, 1, 1);
    // A null second region makes OR fail.
    EXPECT_EQ(p::CombineRgn(r, r, p::HRGN(), p::RGN_OR), p::ERROR);
    // A mode outside the five above is an error.
    EXPECT_EQ(p::CombineRgn(r, r, r, 9), p::ERROR);
    p::DeleteObject(p::AsObject(r));
}

TEST_F(Gdi, RegionQueriesAndDataRoundTrip) {
    // The last rectangle has zero width and is dropped. That is why the box ends at 7 and 6 and
    // the copy has 3 rectangles.
    const p::HRGN region = RegionOf({{0, 0, 3, 1}, {5, 0, 7, 1}, {1, 4, 2, 6}, {9, 9, 9, 12}});
    ASSERT_TRUE(region);
    p::RECT box;
    EXPECT_EQ(p::GetRgnBox(region, &box), p::COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 6);
    // Right edges are exclusive: x 6 lies in 5..7, but 7 does not, and neither does 3 in 0..3.
    EXPECT_TRUE(p::PtInRegion(region, 6, 0));
    EXPECT_FALSE(p::PtInRegion(region, 7, 0));
    EXPECT_FALSE(p::PtInRegion(region, 3, 0));
    // After the offset, {1,4,2,6} becomes {11,3,12,5} and {5,0,7,1} becomes {15,−1,17,0}, which
    // holds (11,3) and (16,−1).
    EXPECT_EQ(p::OffsetRgn(region, 10, -1), p::COMPLEXREGION);
    EXPECT_TRUE(p::PtInRegion(region, 11, 3));
    EXPECT_TRUE(p::detail::RegionContains(region, 16, -1));

    const p::DWORD needed = p::GetRegionData(region, 0, nullptr);
    // 32 bytes of header plus three 16-byte rectangles.
    EXPECT_EQ(needed, 32u + 16u * 3u);
    std::vector<std::uint8_t> data(needed);
    auto* rgn = reinterpret_cast<p::RGNDATA*>(data.data());
    // One byte short of the needed size returns 0 and fills nothing.
    EXPECT_EQ(p::GetRegionData(region, needed - 1, rgn), 0u);
    EXPECT_EQ(p::GetRegionData(region, needed, rgn), needed);
    const p::HRGN copy = p::ExtCreateRegion(nullptr, needed, rgn);
    EXPECT_TRUE(p::EqualRgn(copy, region));
    EXPECT_EQ(p::detail::RegionRects(copy).size(), 3u);

    const p::HRGN empty = RegionOf({});
    ASSERT_TRUE(empty) << "zero rectangles make an empty region, not a failure";
    EXPECT_EQ(p::GetRgnBox(empty, &box), p::NULLREGION);

    // Malformed region data is refused.
    std::vector<std::uint8_t> bad = RegionData({{0, 0, 1, 1}}, 1);
    const auto* badData = reinterpret_cast<const p::RGNDATA*>(bad.data());
    // One rectangle needs 32 + 16 = 48 bytes, so 47 is short.
    EXPECT_FALSE(p::ExtCreateRegion(nullptr, 47, badData)) << "count short of nCount";
    EXPECT_FALSE(p::ExtCreateRegion(nullptr, 16, badData)) << "count short of the header";
    const p::XFORM xform;
    // A transform is refused even when the size is right.
    EXPECT_FALSE(p::ExtCreateRegion(&xform, 48, badData));
    // Byte 4 begins iType, just after the 4-byte dwSize; writing 2 there changes the type.
    bad[4] = 2;
    EXPECT_FALSE(p::ExtCreateRegion(nullptr, 48, badData)) << "not RDH_RECTANGLES";

    // A region the window manager adopted is not the program's to delete.
    EXPECT_TRUE(p::detail::AdoptRegion(copy));
    EXPECT_FALSE(p::DeleteObject(p::AsObject(copy)));
    EXPECT_TRUE(p::detail::ReleaseAdoptedRegion(copy));
    for (p::HRGN r : {region, empty}) EXPECT_TRUE(p::DeleteObject(p::AsObject(r)));
}

TEST_F(Gdi, JoiningBatchesRowByRowGivesWhatPixmanBuildsFromAllAtOnce) {
    // One-pixel-high runs in row order, joined in batches the way the bitmap
    // scan joins them (a batch often ends inside a row): random rows; rows
    // from a few patterns sharing a prefix, so bands merge and a batch can
    // start inside a merged band; full-width rows, which become one band.
    std::mt19937 random(7);
    const std::vector<std::vector<std::pair<int, int>>> patterns = {
        {{0, 3}}, {{0, 3}, {5, 9}}, {{0, 3}, {5, 9}, {12, 20}}, {{5, 9}}};
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        const int kind = trial % 3;
        std::vector<p::RECT> all;
        for (int y = 0; y < 60; ++y) {
            if (kind == 0) {
                for (int x = 0; x < 40;) {
                    // Gaps of 1..4 keep runs in a row from touching, and runs of 1..5 are clipped
                    // at 40. A row ends once a run would start at or past 40.
                    const int gap = static_cast<int>(random() % 4) + 1;
                    const int run = static_cast<int>(random() % 5) + 1;
                    if (x + gap >= 40) break;
                    all.push_back({x + gap, y, std::min(40, x + gap + run), y + 1});
                    x += gap + run;
                }
            } else if (kind == 1) {
                // Every pattern but the last starts with {0, 3}, so neighbouring rows often match
                // and their bands merge.
                for (const auto& [x1, x2] : patterns[random() % patterns.size()]) {
                    all.push_back({x1, y, x2, y + 1});
                }
            } else {
                // All 60 full-width rows merge into a single rectangle, which the check for kind 2
                // expects.
                all.push_back({0, y, 40, y + 1});
            }
        }
        // Batches of 1..50 rectangles often end partway through a row.
        const std::size_t batch = 1 + random() % 50;
        p::HRGN joined;
        for (std::size_t start = 0; start < all.size(); start += batch) {
            const std::vector<p::RECT> part(all.begin() + start,
                                            all.begin() + std::min(all.size(), start + batch));
            const p::HRGN piece = RegionOf(part);
            // The first piece becomes JOINED; each later piece is ORed into it in place.
            if (!joined) {
                joined = piece;
                continue;
            }
            EXPECT_NE(p::CombineRgn(joined, joined, piece, p::RGN_OR), p::ERROR);
            p::DeleteObject(p::AsObject(piece));
        }
        // Given in reverse, the rectangles go through pixman's own sorting.
        const p::HRGN once = RegionOf(std::vector<p::RECT>(all.rbegin(), all.rend()));
        EXPECT_TRUE(p::detail::RegionIsValid(joined));
        EXPECT_TRUE(p::EqualRgn(joined, once));
        const auto a = p::detail::RegionRects(joined);
        const auto b = p::detail::RegionRects(once);
        // Beyond covering the same points, both regions must list identical rectangles in the same
        // order.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(p::RECT)), 0);
        if (kind == 2) {
            EXPECT_EQ(a.size(), 1u);
        }
        for (p::HRGN r : {joined, once}) p::DeleteObject(p::AsObject(r));
    }
}

TEST_F(Gdi, SetRectFillsItsRectangle) {
    p::RECT r;
    EXPECT_TRUE(p::SetRect(&r, 1, 2, 3, 4));
    // The fields are weighted as decimal digits, 1 + 20 + 300 + 4000, so any misplaced field
    // changes the sum.
    EXPECT_EQ(r.left + r.top * 10 + r.right * 100 + r.bottom * 1000, 4321);
    EXPECT_FALSE(p::SetRect(nullptr, 1, 2, 3, 4));
}

// ===== Global blocks =======================================================

TEST_F(Gdi, GlobalBlocksLockReallocateKeepingContentsAndFree) {
    // Global blocks have their own count, separate from the GDI objects the fixture checks.
    const std::size_t blocksBefore = p::detail::GlobalBlockCount();
    const p::HGLOBAL block = p::GlobalAlloc(p::GMEM_MOVEABLE | p::GMEM_ZEROINIT, 32);
    ASSERT_TRUE(block);
    EXPECT_EQ(p::GlobalSize(block), 32u);
    auto* bytes = static_cast<std::uint8_t*>(p::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[31], 0);
    // A second lock returns the same pointer and raises the lock count to 2.
    EXPECT_EQ(p::GlobalLock(block), bytes);
    for (int i = 0; i < 32; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_TRUE(p::GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(p::GlobalUnlock(block));
    EXPECT_FALSE(p::GlobalUnlock(block)) << "not locked at all";

    // The block is unlocked here, so it may move; the handle stays the same and the first 32 bytes
    // are kept.
    EXPECT_EQ(p::GlobalReAlloc(block, 100000, p::GMEM_MOVEABLE), block);
    EXPECT_EQ(p::GlobalSize(block), 100000u);
    bytes = static_cast<std::uint8_t*>(p::GlobalLock(block));
    for (int i = 0; i < 32; ++i) ASSERT_EQ(bytes[i], i);

    // With 0 the next reallocation fails. With 1 at 691, one allocation succeeds, even of size 0,
    // and the next fails.
    p::detail::FailAfter(p::detail::GdiFault::GlobalReAlloc, 0);
    EXPECT_FALSE(p::GlobalReAlloc(block, 200000, p::GMEM_MOVEABLE));
    EXPECT_EQ(p::GlobalSize(block), 100000u) << "a failed reallocation keeps the block";
    p::detail::FailAfter(p::detail::GdiFault::GlobalAlloc, 1);
    const p::HGLOBAL second = p::GlobalAlloc(p::GMEM_MOVEABLE, 0);
    EXPECT_TRUE(second);
    EXPECT_FALSE(p::GlobalAlloc(p::GMEM_MOVEABLE, 4));
    EXPECT_FALSE(p::GlobalAlloc(p::GMEM_MOVEABLE, std::size_t{1} << 40));

    // GlobalFree returns null when it succeeds, so the block locked at 685 is freed anyway. A
    // second free returns the handle because the block is unknown.
    EXPECT_FALSE(p::GlobalFree(block)) << "freed while locked";
    EXPECT_EQ(p::GlobalFree(block), block) << "unknown by now";
    EXPECT_EQ(p::GlobalLock(block), nullptr);
    // SECOND is freed, which brings the block count back to its starting value.
    EXPECT_FALSE(p::GlobalFree(second));
    EXPECT_EQ(p::detail::GlobalBlockCount(), blocksBefore);
}

}  // namespace
