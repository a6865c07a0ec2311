// libFuzzer target for the bitmap loader: decode, build the DIB section,
// blit it into 32-, 16- and 8-bit pictures, and check that every object made
// is given back and that the decoded rows lie inside the input (or, for
// run-length files, fill their own buffer). The input is also written to a
// file and loaded from there, where the loader reads the headers and then
// only the pixel data they declare: it must give the same picture.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gdi/bmp.h"
#include "platform/gdi/testing.h"
#include "platform/win.h"
#include "support/scratch.h"

namespace p = ziru::platform;

namespace {

// A top-down DIB of BITS bits (8 bits: a 4-entry grey table).
p::HBITMAP Target(int width, int height, std::uint16_t bits) {
    struct {
        p::BITMAPINFOHEADER header;
        p::RGBQUAD colors[4];
    } info = {};
    info.header.biSize = sizeof(p::BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = bits;
    info.header.biClrUsed = bits == 8 ? 4 : 0;
    for (int i = 0; i < 4; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 85);
        info.colors[i] = p::RGBQUAD{level, level, level, 0};
    }
    void* pixels = nullptr;
    return p::CreateDIBSection(p::HDC(), reinterpret_cast<const p::BITMAPINFO*>(&info),
                               p::DIB_RGB_COLORS, &pixels, 0, 0);
}

// Whether two loaded bitmaps (either may be 0) hold the same picture.
bool SamePicture(p::HBITMAP a, p::HBITMAP b) {
    if (!a || !b) return !a && !b;
    p::BITMAP x, y;
    p::GetObjectA(p::AsObject(a), sizeof x, &x);
    p::GetObjectA(p::AsObject(b), sizeof y, &y);
    if (x.bmWidth != y.bmWidth || x.bmHeight != y.bmHeight || x.bmBitsPixel != y.bmBitsPixel ||
        x.bmWidthBytes != y.bmWidthBytes)
        return false;
    return std::memcmp(x.bmBits, y.bmBits, static_cast<std::size_t>(x.bmWidthBytes) * x.bmHeight) ==
           0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t objectsBefore = p::detail::GdiObjectCount();
    const auto image = p::DecodeBmp({data, size});
    if (image) {
        // Uncompressed rows lie inside the input, decoded run-length rows
        // are the image's own buffer.
        if (image->owned) {
            if (image->rows.data() != image->owned.get()) std::abort();
        } else if (image->rows.data() < data ||
                   image->rows.data() + image->rows.size() > data + size) {
            std::abort();
        }
        if (image->rows.size() != static_cast<std::size_t>(image->stride) * image->height)
            std::abort();
    }
    const p::HBITMAP bitmap = p::detail::LoadBitmapFromMemory(data, size);
    if (bool(bitmap) != image.has_value()) std::abort();
    // One file for the whole run, in the scratch folder that goes at exit.
    static const std::string path = ziru::test::ScratchName("bmp_loader_fuzz", ".bmp");
    if (!ziru::test::WriteBytes(path, {data, data + size})) std::abort();
    const p::HBITMAP fromFile =
        p::LoadImageA(p::HINSTANCE(), path.c_str(), p::IMAGE_BITMAP, 0, 0, p::LR_LOADFROMFILE);
    if (!SamePicture(bitmap, fromFile)) std::abort();
    if (fromFile && !p::DeleteObject(p::AsObject(fromFile))) std::abort();
    if (bitmap) {
        p::BITMAP bm;
        if (p::GetObjectA(p::AsObject(bitmap), sizeof bm, &bm) != sizeof bm) std::abort();
        const p::HDC from = p::CreateCompatibleDC(p::HDC());
        const p::HDC to = p::CreateCompatibleDC(p::HDC());
        const p::HGDIOBJ oldFrom = p::SelectObject(from, p::AsObject(bitmap));
        for (std::uint16_t bits : {32, 16, 8}) {
            // Blit a window of the picture, offset so clipping is exercised.
            const p::HBITMAP target = Target(48, 40, bits);
            const p::HGDIOBJ oldTo = p::SelectObject(to, p::AsObject(target));
            p::BitBlt(to, -3, 2, 64, 64, from, bm.bmWidth > 8 ? 5 : 0, 0, p::SRCCOPY);
            p::SelectObject(to, oldTo);
            p::DeleteObject(p::AsObject(target));
        }
        p::SelectObject(from, oldFrom);
        p::DeleteDC(from);
        p::DeleteDC(to);
        if (!p::DeleteObject(p::AsObject(bitmap))) std::abort();
    }
    if (p::detail::GdiObjectCount() != objectsBefore) std::abort();
    return 0;
}
