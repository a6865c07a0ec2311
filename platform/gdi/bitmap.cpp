// Bitmaps: the bitmap loader, DIB sections, colour tables and BitBlt with
// its format conversion. A blit goes row by row through one intermediate
// form, 0x00RRGGBB per pixel, so every source format meets every
// destination format; identical formats are copied as bytes.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/base/files.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/objects.h"

namespace ziru::platform {

namespace detail {

namespace {

// The provider is a function-local static, built on first use. SetWindowSurfaceProvider assigns
// into it, and DestinationView tests it as a boolean before calling it, so window destinations are
// refused until one is set.
WindowSurfaceProvider& SurfaceProvider() {
    static WindowSurfaceProvider provider;
    return provider;
}

// Masks for sections without bitfields. 16 bits get 5-5-5 with the top bit unused, 32 bits get
// 8-8-8 with the top byte unused. Other depths are left as they are.
void DefaultMasks(BitmapObject& bitmap) {
    if (bitmap.bitCount == 16) {
        bitmap.redMask = 0x7C00;
        bitmap.greenMask = 0x03E0;
        bitmap.blueMask = 0x001F;
    } else if (bitmap.bitCount == 32) {
        bitmap.redMask = 0x00FF0000;
        bitmap.greenMask = 0x0000FF00;
        bitmap.blueMask = 0x000000FF;
    }
}

// Pixel memory of BYTES bytes, zeroed; null when it cannot be had.
std::uint8_t* AllocatePixels(std::uint64_t bytes) {
    // Zero bytes and anything above INT32_MAX give null, as does a failed calloc. For example, a
    // stride of 4000 bytes times 600000 rows is 2.4e9, which is refused.
    if (bytes == 0 || bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    return static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(bytes), 1));
}

// ===== Pixel views =========================================================

struct Channel {
    // Bit position of the mask's lowest set bit.
    unsigned shift = 0;
    // Number of set bits in the mask, i.e. the channel's depth; 0 means the channel is absent.
    unsigned width = 0;
};

// For example, mask 0x03E0 gives shift 5 and width 5. A zero mask returns the empty channel before
// __builtin_ctz, which is undefined for zero.
Channel ChannelOf(DWORD mask) {
    if (mask == 0) return {};
    const unsigned shift = static_cast<unsigned>(__builtin_ctz(mask));
    return {shift, static_cast<unsigned>(__builtin_popcount(mask))};
}

// Widens one channel to 8 bits. Channels of 8 bits or more keep their top 8 bits; narrower ones
// scale with rounding. A 5-bit 31 gives (31*255+15)/31 = 255, and 16 gives 4095/31 = 132.
std::uint32_t Expand(std::uint32_t value, Channel c) {
    if (c.width == 0) return 0;
    // A width of 32 needs the all-ones mask, since 1u << 32 is undefined.
    value = (value >> c.shift) & ((c.width >= 32) ? 0xFFFFFFFFu : ((1u << c.width) - 1));
    if (c.width >= 8) return value >> (c.width - 8);
    const std::uint32_t max = (1u << c.width) - 1;
    return (value * 255 + max / 2) / max;
}

// Inverse of Expand, placing the result at the channel's shift. From 8 bits to 5: (132*31+127)/255
// = 16, so 16 survives a round trip. Wider channels get zero low bits.
std::uint32_t Compress(std::uint32_t value8, Channel c) {
    if (c.width == 0) return 0;
    if (c.width >= 8) return value8 << (c.width - 8) << c.shift;
    const std::uint32_t max = (1u << c.width) - 1;
    return ((value8 * max + 127) / 255) << c.shift;
}

// One picture as a blit sees it: a bitmap's pixels or a window's surface.
struct PixelView {
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Bytes from one stored row to the next, padding included.
    std::size_t stride = 0;
    // False for bottom-up storage, where logical row 0 is stored last.
    bool topDown = true;
    unsigned bitCount = 32;
    // The defaults describe 32-bit 0x00RRGGBB pixels. A window view keeps them, since
    // DestinationView sets only its geometry and bits.
    Channel red{16, 8}, green{8, 8}, blue{0, 8};
    DWORD masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    // The bitmap's colour table, consulted first for indexed pixels.
    const std::vector<RGBQUAD>* colors = nullptr;
    // The context's selected palette, used for indexes past the table's end.
    const PaletteObject* palette = nullptr;

    // Maps logical row Y, counted from the top, to storage. Bottom-up with height 100, y = 0 is
    // stored row 99. No bounds are checked, so callers pass clipped rows.
    std::uint8_t* Row(std::int32_t y) const {
        const std::int32_t stored = topDown ? y : height - 1 - y;
        return bits + static_cast<std::size_t>(stored) * stride;
    }
    // Indexed depths never match, even at equal depth, because their tables may differ. Equal
    // masks and depth mean bytes can be copied as they are.
    bool SameFormat(const PixelView& other) const {
        return bitCount == other.bitCount && bitCount > 8 && masks[0] == other.masks[0] &&
               masks[1] == other.masks[1] && masks[2] == other.masks[2];
    }
};

// Copies geometry and masks and derives the channels. BITS and COLORS point into BITMAP and
// PALETTE is held as a pointer, so the view is only good while they live.
PixelView ViewOf(BitmapObject& bitmap, const PaletteObject* palette) {
    PixelView view;
    view.bits = bitmap.bits.get();
    view.width = bitmap.width;
    view.height = bitmap.height;
    view.stride = bitmap.stride;
    view.topDown = bitmap.topDown;
    view.bitCount = bitmap.bitCount;
    view.masks[0] = bitmap.redMask;
    view.masks[1] = bitmap.greenMask;
    view.masks[2] = bitmap.blueMask;
    view.red = ChannelOf(bitmap.redMask);
    view.green = ChannelOf(bitmap.greenMask);
    view.blue = ChannelOf(bitmap.blueMask);
    view.colors = &bitmap.colors;
    view.palette = palette;
    return view;
}

// The colour of every index: the colour table first, then the context's
// palette for indexes past its end, black beyond both.
std::vector<std::uint32_t> IndexColours(const PixelView& view) {
    // One entry per index value, e.g. 256 for 8 bits, all starting at black (0). BitBlt calls it
    // only for depths of 8 or less.
    std::vector<std::uint32_t> lut(std::size_t{1} << view.bitCount, 0);
    for (std::size_t i = 0; i < lut.size(); ++i) {
        if (view.colors && i < view.colors->size()) {
            const RGBQUAD& q = (*view.colors)[i];
            // Packs the entry as 0x00RRGGBB; the reserved byte is dropped.
            lut[i] = (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
        } else if (view.palette && i < view.palette->entries.size()) {
            const PALETTEENTRY& e = view.palette->entries[i];
            lut[i] = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
        }
    }
    return lut;
}

// Reads COUNT pixels from X0 on logical row Y into 0x00RRGGBB in OUT. Indexed depths go through
// LUT; the others go through the masks.
void DecodeRow(const PixelView& v, std::int32_t y, std::int32_t x0, std::int32_t count,
               const std::vector<std::uint32_t>& lut, std::uint32_t* out) {
    const std::uint8_t* row = v.Row(y);
    switch (v.bitCount) {
        case 1:
        case 4:
        case 8: {
            const unsigned bits = v.bitCount;
            const unsigned perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint32_t x = static_cast<std::uint32_t>(x0 + i);
                // Pixels are packed most significant bits first. At 4 bits, x = 3 is byte 1 with
                // shift 8-4*2 = 0 (the low nibble) and x = 2 the high nibble; at 1 bit, x = 0 has
                // shift 7.
                const unsigned shift = 8 - bits * (x % perByte + 1);
                out[i] = lut[(row[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 16:
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint8_t* p = row + 2 * static_cast<std::size_t>(x0 + i);
                // Little-endian 16-bit value assembled byte by byte, independent of the host.
                const std::uint32_t value = p[0] | (p[1] << 8);
                out[i] = (Expand(value, v.red) << 16) | (Expand(value, v.green) << 8) |
                         Expand(value, v.blue);
            }
            break;
        case 24:
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x0 + i);
                // Stored order is blue, green, red.
                out[i] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
            break;
        case 32: {
            // Standard masks allow the value to be used directly with the top byte cleared; any
            // other masks go channel by channel.
            const bool plain =
                v.masks[0] == 0x00FF0000 && v.masks[1] == 0x0000FF00 && v.masks[2] == 0x000000FF;
            for (std::int32_t i = 0; i < count; ++i) {
                std::uint32_t value;
                // memcpy reads the four bytes with no alignment requirement on the row.
                std::memcpy(&value, row + 4 * static_cast<std::size_t>(x0 + i), 4);
                out[i] = plain ? (value & 0x00FFFFFF)
                               : (Expand(value, v.red) << 16) | (Expand(value, v.green) << 8) |
                                     Expand(value, v.blue);
            }
            break;
        }
    }
}

// The index of the table colour nearest to RGB (squared distance).
unsigned NearestIndex(const std::vector<std::uint32_t>& lut, std::size_t used, std::uint32_t rgb) {
    // Linear search over the first USED entries. Only a strictly smaller distance replaces the
    // best, so ties keep the lower index, and an exact match stops early. With USED of 0 it
    // returns 0. For lut {black, white} and 0x808080, the distances are 49152 and 48387, so index
    // 1 wins.
    unsigned best = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < used; ++i) {
        const std::int64_t dr =
            static_cast<std::int64_t>((lut[i] >> 16) & 0xFF) - ((rgb >> 16) & 0xFF);
        const std::int64_t dg =
            static_cast<std::int64_t>((lut[i] >> 8) & 0xFF) - ((rgb >> 8) & 0xFF);
        const std::int64_t db = static_cast<std::int64_t>(lut[i] & 0xFF) - (rgb & 0xFF);
        // At most 3*255*255 = 195075, far inside 64 bits.
        const std::int64_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<unsigned>(i);
            if (distance == 0) break;
        }
    }
    return best;
}

// Inverse of DecodeRow: writes COUNT pixels of IN at X0 on logical row Y.
void EncodeRow(const PixelView& v, std::int32_t y, std::int32_t x0, std::int32_t count,
               const std::vector<std::uint32_t>& lut, const std::uint32_t* in) {
    std::uint8_t* row = v.Row(y);
    switch (v.bitCount) {
        case 1:
        case 4:
        case 8: {
            const unsigned bits = v.bitCount;
            const unsigned perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            // Only the entries the table has are candidates.
            const std::size_t used = v.colors && !v.colors->empty()
                                         ? std::min(lut.size(), v.colors->size())
                                         : lut.size();
            // Decoded pixels always have a zero top byte, so 0xFFFFFFFF never matches the first
            // pixel and forces a search. Runs of one colour then reuse the index found.
            std::uint32_t lastColour = 0xFFFFFFFF;
            unsigned lastIndex = 0;
            for (std::int32_t i = 0; i < count; ++i) {
                if (in[i] != lastColour) {
                    lastColour = in[i];
                    lastIndex = NearestIndex(lut, used, in[i]);
                }
                const std::uint32_t x = static_cast<std::uint32_t>(x0 + i);
                const unsigned shift = 8 - bits * (x % perByte + 1);
                std::uint8_t& byte = row[x / perByte];
                // Read-modify-write keeps the other pixels sharing the byte. At 4 bits, index 5 at
                // x = 3 clears the low nibble and ORs in 0x05.
                byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (lastIndex << shift));
            }
            break;
        }
        case 16:
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint32_t c = in[i];
                // Each 8-bit channel is narrowed into its mask's position and the results are ORed
                // together.
                const std::uint32_t value = Compress((c >> 16) & 0xFF, v.red) |
                                            Compress((c >> 8) & 0xFF, v.green) |
                                            Compress(c & 0xFF, v.blue);
                std::uint8_t* p = row + 2 * static_cast<std::size_t>(x0 + i);
                // Stored little-endian, matching DecodeRow.
                p[0] = static_cast<std::uint8_t>(value);
                p[1] = static_cast<std::uint8_t>(value >> 8);
            }
            break;
        case 24:
            for (std::int32_t i = 0; i < count; ++i) {
                std::uint8_t* p = row + 3 * static_cast<std::size_t>(x0 + i);
                // Blue, green, red, the order DecodeRow reads.
                p[0] = static_cast<std::uint8_t>(in[i]);
                p[1] = static_cast<std::uint8_t>(in[i] >> 8);
                p[2] = static_cast<std::uint8_t>(in[i] >> 16);
            }
            break;
        case 32: {
            const bool plain =
                v.masks[0] == 0x00FF0000 && v.masks[1] == 0x0000FF00 && v.masks[2] == 0x000000FF;
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint32_t c = in[i];
                // With standard masks the colour goes in unchanged, keeping the top byte zero.
                const std::uint32_t value = plain ? c
                                                  : Compress((c >> 16) & 0xFF, v.red) |
                                                        Compress((c >> 8) & 0xFF, v.green) |
                                                        Compress(c & 0xFF, v.blue);
                std::memcpy(row + 4 * static_cast<std::size_t>(x0 + i), &value, 4);
            }
            break;
        }
    }
}

// The destination of a blit: a memory context's bitmap, or a window's
// surface through the window manager's provider.
bool DestinationView(HDC dc, PixelView* view) {
    // A memory context needs a selected bitmap with pixels. A window context needs a provider that
    // returns pixels of sane size. Every other kind gives false.
    DeviceContext* context = FindDC(dc);
    if (!context) return false;
    if (context->kind == DcKind::Memory) {
        BitmapObject* bitmap = SelectedBitmap(dc);
        if (!bitmap || !bitmap->bits) return false;
        *view = ViewOf(*bitmap, SelectedPalette(dc));
        return true;
    }
    if (context->kind == DcKind::Window && SurfaceProvider()) {
        WindowSurface surface;
        if (!SurfaceProvider()(context->window, &surface) || !surface.pixels) return false;
        // Each row must hold WIDTH pixels of 4 bytes, since the view keeps the 32-bit defaults.
        if (surface.width < 0 || surface.height < 0 || surface.stride < surface.width * 4)
            return false;
        view->bits = surface.pixels;
        view->width = surface.width;
        view->height = surface.height;
        view->stride = static_cast<std::size_t>(surface.stride);
        view->topDown = true;
        return true;
    }
    return false;
}

}  // namespace

// Hands out the destination only when its pixels are 24-bit or 32-bit 0x00RRGGBB, with
// bytesPerPixel set to 3 or 4. Window surfaces always qualify through the view's defaults.
bool TrueColorTarget(HDC dc, TrueColorView* out) {
    PixelView view;
    if (!DestinationView(dc, &view)) return false;
    const bool standard =
        view.bitCount == 24 || (view.bitCount == 32 && view.masks[0] == 0x00FF0000 &&
                                view.masks[1] == 0x0000FF00 && view.masks[2] == 0x000000FF);
    if (!standard) return false;
    out->bits = view.bits;
    out->width = view.width;
    out->height = view.height;
    out->stride = view.stride;
    out->topDown = view.topDown;
    out->bytesPerPixel = static_cast<int>(view.bitCount / 8);
    return true;
}

namespace {

// A DIB section holding IMAGE's rows and colour table: rows the image holds
// itself are taken over, rows in the caller's bytes copied.
HBITMAP BitmapFromImage(BmpImage& image) {
    BitmapObject bitmap;
    bitmap.width = image.width;
    bitmap.height = image.height;
    bitmap.topDown = image.topDown;
    bitmap.bitCount = image.bitCount;
    bitmap.stride = image.stride;
    bitmap.redMask = image.redMask;
    bitmap.greenMask = image.greenMask;
    bitmap.blueMask = image.blueMask;
    bitmap.colors = image.colors;
    // The owned buffer moves into the bitmap, and ROWS is emptied so the image no longer refers to
    // memory it gave away.
    if (image.owned) {
        bitmap.bits.reset(image.owned.release());
        image.rows = {};
    } else {
        // ROWS covers stride times height bytes of memory the caller keeps, so the copy lets the
        // bitmap outlive that memory. An empty span gets null from AllocatePixels and fails.
        bitmap.bits.reset(AllocatePixels(image.rows.size()));
        if (!bitmap.bits) return HBITMAP();
        std::memcpy(bitmap.bits.get(), image.rows.data(), image.rows.size());
    }
    // The bitmap moves into the object store; its pixel pointer keeps its address.
    return HBITMAP(AddObject(std::move(bitmap)));
}

// The picture in the file NAME (Windows-1252, found as the original
// platform finds it), reading only what its headers say it needs: the
// headers first, then the pixel data alone, straight into the rows the
// bitmap keeps. Nothing for anything but a readable regular file.
std::optional<BmpImage> ReadBmpFile(const char* name) {
    const RegularFile file(name);
    if (!file.IsOpen()) return std::nullopt;
    const std::uint64_t size = file.Size();
    // A file shorter than the head buffer is read only as far as its size; ReadBmpLayout still
    // gets the full size to check offsets against.
    std::uint8_t head[kBmpHeadBytes];
    const std::size_t headSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof head));
    if (!file.ReadAt(head, headSize, 0)) return std::nullopt;
    std::optional<BmpLayout> layout = ReadBmpLayout({head, headSize}, size);
    // Zero pixel bytes are refused before any allocation.
    if (!layout || layout->pixelBytes == 0) return std::nullopt;
    // Uncompressed rows are read where the bitmap will keep them; a
    // run-length stream is read, decoded and let go.
    HeapBytes pixels(
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(layout->pixelBytes))));
    // malloc rather than calloc, since ReadAt fills every byte or the read fails.
    if (!pixels || !file.ReadAt(pixels.get(), static_cast<std::size_t>(layout->pixelBytes),
                                layout->pixelOffset))
        return std::nullopt;
    const std::span<const std::uint8_t> bytes(pixels.get(),
                                              static_cast<std::size_t>(layout->pixelBytes));
    std::optional<BmpImage> image = DecodeBmpPixels(std::move(*layout), bytes);
    // Uncompressed rows are a span over PIXELS, so OWNED keeps that memory alive with the image;
    // moving the pointer leaves the span valid. A decoded run-length picture owns its rows
    // already, and PIXELS is freed on return.
    if (image && !image->owned) image->owned = std::move(pixels);
    return image;
}

}  // namespace

void SetWindowSurfaceProvider(WindowSurfaceProvider provider) {
    // An empty provider disables window destinations again, since DestinationView tests it before
    // use.
    SurfaceProvider() = std::move(provider);
}

// Headers and pixels come from the one buffer. BitmapFromImage copies rows that point into DATA,
// so the caller may free it afterwards.
HBITMAP LoadBitmapFromMemory(const std::uint8_t* data, std::size_t size) {
    if (!data) return HBITMAP();
    std::optional<BmpImage> image = DecodeBmp({data, size});
    return image ? BitmapFromImage(*image) : HBITMAP();
}

}  // namespace detail

using namespace detail;

// Only bitmaps loaded from files are served; the instance is ignored. A CX or CY of zero accepts
// any size, while a nonzero one must match exactly, as nothing is scaled.
HBITMAP LoadImageA(HINSTANCE, const char* name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || !name || !*name) return HBITMAP();
    std::optional<BmpImage> image = ReadBmpFile(name);
    if (!image) return HBITMAP();
    if ((cx != 0 && cx != image->width) || (cy != 0 && cy != image->height)) return HBITMAP();
    return BitmapFromImage(*image);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    // Cleared first so every failure leaves *BITS null.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section != 0 || offset != 0) return HBITMAP();
    // DC may be null; a non-null one must be a known context.
    if (dc && !FindDC(dc)) return HBITMAP();
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1) return HBITMAP();
    // A negative height means top-down. LONG's minimum is refused because negating it overflows.
    if (header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == std::numeric_limits<LONG>::min())
        return HBITMAP();
    const unsigned bitCount = header.biBitCount;
    const bool indexed = bitCount == 1 || bitCount == 4 || bitCount == 8;
    const bool deep = bitCount == 16 || bitCount == 24 || bitCount == 32;
    if (!indexed && !deep) return HBITMAP();
    if (header.biCompression == BI_BITFIELDS) {
        if (bitCount != 16 && bitCount != 32) return HBITMAP();
    } else if (header.biCompression != BI_RGB) {
        return HBITMAP();
    }
    // Checked after validation, so a forced failure applies only to requests that would otherwise
    // succeed.
    if (ShouldFail(GdiFault::CreateDIBSection)) return HBITMAP();

    BitmapObject bitmap;
    bitmap.width = header.biWidth;
    bitmap.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    bitmap.topDown = header.biHeight < 0;
    bitmap.bitCount = static_cast<std::uint16_t>(bitCount);
    // Rows are padded to 32 bits. Width 3 at 24 bits gives (72+31)/32*4 = 12 bytes; width 33 at 1
    // bit gives 8.
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(bitmap.width) * bitCount + 31) / 32 * 4;
    if (stride > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return HBITMAP();
    bitmap.stride = static_cast<std::uint32_t>(stride);
    // The colour table and the masks follow the header in INFO's memory.
    const auto* after = reinterpret_cast<const std::uint8_t*>(info) + header.biSize;
    if (header.biCompression == BI_BITFIELDS) {
        DWORD masks[3];
        std::memcpy(masks, after, sizeof masks);
        bitmap.redMask = masks[0];
        bitmap.greenMask = masks[1];
        bitmap.blueMask = masks[2];
        if ((masks[0] | masks[1] | masks[2]) == 0) return HBITMAP();
    } else {
        DefaultMasks(bitmap);
    }
    if (indexed) {
        const std::uint32_t full = 1u << bitCount;
        if (header.biClrUsed > full) return HBITMAP();
        // biClrUsed of 0 means a full table: 256 entries, or 1024 bytes, at 8 bits.
        const std::uint32_t count = header.biClrUsed ? header.biClrUsed : full;
        bitmap.colors.resize(count);
        std::memcpy(bitmap.colors.data(), after, count * sizeof(RGBQUAD));
    }
    // Zeroed memory of stride times height, capped at INT32_MAX by AllocatePixels.
    bitmap.bits.reset(AllocatePixels(stride * static_cast<std::uint64_t>(bitmap.height)));
    if (!bitmap.bits) return HBITMAP();
    // Taken before the move; the unique_ptr's move keeps the address, and *BITS is set only once
    // the handle exists.
    void* pixels = bitmap.bits.get();
    const HBITMAP handle(AddObject(std::move(bitmap)));
    if (bits) *bits = pixels;
    return handle;
}

// Copies from the bitmap selected into a memory context and returns how many entries were copied.
// A table of 16 with START 10 and COUNT 10 gives 6; START past the end gives 0.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    const DeviceContext* context = FindDC(dc);
    if (!context || context->kind != DcKind::Memory || !colors) return 0;
    const BitmapObject* bitmap = FindBitmap(context->bitmap);
    if (!bitmap || start >= bitmap->colors.size()) return 0;
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(bitmap->colors.size() - start));
    std::copy_n(bitmap->colors.begin() + start, copied, colors);
    return copied;
}

// Only SRCCOPY with nonnegative sizes is accepted. The destination may be memory or a window; the
// source must be a memory context.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop) {
    if (rop != SRCCOPY || cx < 0 || cy < 0) return FALSE;
    PixelView to;
    if (!DestinationView(dst, &to)) return FALSE;
    const DeviceContext* source = FindDC(src);
    if (!source || source->kind != DcKind::Memory) return FALSE;
    BitmapObject* bitmap = SelectedBitmap(src);
    if (!bitmap || !bitmap->bits) return FALSE;
    const PixelView from = ViewOf(*bitmap, SelectedPalette(src));

    // Clip the copy to both pictures, in 64 bits so no offset can wrap.
    const std::int64_t left = std::max<std::int64_t>({0, -std::int64_t{x}, -std::int64_t{x1}});
    const std::int64_t top = std::max<std::int64_t>({0, -std::int64_t{y}, -std::int64_t{y1}});
    const std::int64_t right =
        std::min<std::int64_t>({cx, std::int64_t{to.width} - x, std::int64_t{from.width} - x1});
    const std::int64_t bottom =
        std::min<std::int64_t>({cy, std::int64_t{to.height} - y, std::int64_t{from.height} - y1});
    // An empty intersection copies nothing and still succeeds.
    if (left >= right || top >= bottom) return TRUE;
    const auto count = static_cast<std::int32_t>(right - left);
    const auto sx = static_cast<std::int32_t>(x1 + left);
    const auto dx = static_cast<std::int32_t>(x + left);

    if (from.SameFormat(to)) {
        const std::size_t bytesPerPixel = from.bitCount / 8;
        for (std::int64_t row = top; row < bottom; ++row) {
            // memmove since source and destination may be the same bitmap, overlapping within a
            // row.
            std::memmove(to.Row(static_cast<std::int32_t>(y + row)) + dx * bytesPerPixel,
                         from.Row(static_cast<std::int32_t>(y1 + row)) + sx * bytesPerPixel,
                         count * bytesPerPixel);
        }
        return TRUE;
    }
    // Tables are built once per blit and only for indexed sides; deep sides pass an empty one,
    // which their decoding never reads.
    const std::vector<std::uint32_t> fromLut =
        from.bitCount <= 8 ? IndexColours(from) : std::vector<std::uint32_t>();
    const std::vector<std::uint32_t> toLut =
        to.bitCount <= 8 ? IndexColours(to) : std::vector<std::uint32_t>();
    // One row buffer reused throughout: each row is decoded from the source, then encoded into the
    // destination.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(count));
    for (std::int64_t row = top; row < bottom; ++row) {
        DecodeRow(from, static_cast<std::int32_t>(y1 + row), sx, count, fromLut, line.data());
        EncodeRow(to, static_cast<std::int32_t>(y + row), dx, count, toLut, line.data());
    }
    return TRUE;
}

}  // namespace ziru::platform
