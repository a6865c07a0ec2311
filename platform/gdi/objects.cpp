// The GDI object table and what works on any object: DeleteObject,
// GetObjectA, memory and screen device contexts, SelectObject, stock
// objects, brushes, counts and the test hooks.
#include "platform/gdi/objects.h"

#include <array>
#include <cstring>

#include "platform/base/handles.h"
#include "platform/gdi/internal.h"
#include "platform/gdi/testing.h"

namespace ziru::platform {

namespace detail {

namespace {

using FaultCounters = std::array<int, static_cast<std::size_t>(GdiFault::Count)>;

// Every counter at -1, which ShouldFail reads as "never fail"; being constexpr, it can initialise
// the table's field and be reused by ClearFaults.
constexpr FaultCounters NoFaults() {
    FaultCounters all{};
    for (int& left : all) left = -1;
    return all;
}

// Every GDI object behind its handle, how many of them are stock objects
// (made once, never deleted), and the calls a test makes fail.
struct ObjectTable {
    HandleTable<GdiEntry> objects;
    // Counts stock entries so that GdiObjectCount can leave them out; DeleteObject and
    // ResetGdiForTest leave stock entries in place, so this count only grows.
    std::size_t stock = 0;
    FaultCounters faults = NoFaults();
};

// A function-local static is built on its first call, so the table exists whenever any caller
// first reaches it, whatever the order in which files are initialised.
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

HandleTable<GdiEntry>& Objects() {
    return Table().objects;
}

std::size_t& StockCount() {
    return Table().stock;
}

FaultCounters& Faults() {
    return Table().faults;
}

// The twenty colours every context's palette starts with.
constexpr std::array<PALETTEENTRY, 20> kDefaultPalette = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

}  // namespace

// The stock count is raised alongside the insertion, so it stays equal to the number of stock
// entries in the table.
std::uint32_t AddObject(GdiObject object, bool stock) {
    if (stock) ++StockCount();
    return Objects().Add(GdiEntry{std::move(object), stock});
}

GdiEntry* FindEntry(std::uint32_t handle) {
    return Objects().Find(handle);
}

bool RemoveObject(std::uint32_t handle) {
    return Objects().Remove(handle);
}

HBITMAP StockBitmap() {
    // The lambda runs once, on the first call, and every later call returns the same handle.
    static const HBITMAP stock = [] {
        BitmapObject bitmap;
        bitmap.width = 1;
        bitmap.height = 1;
        bitmap.bitCount = 1;
        // Rows of a DIB are padded to 4 bytes, so one 1-bit pixel still takes a 4-byte row; calloc
        // zeroes it, making the pixel index 0, which is black in the two-entry colour table.
        bitmap.stride = 4;
        bitmap.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        bitmap.bits.reset(static_cast<std::uint8_t*>(std::calloc(1, 4)));
        return HBITMAP(AddObject(std::move(bitmap), true));
    }();
    return stock;
}

HPALETTE StockPalette() {
    static const HPALETTE stock = [] {
        PaletteObject palette;
        palette.entries.assign(kDefaultPalette.begin(), kDefaultPalette.end());
        return HPALETTE(AddObject(std::move(palette), true));
    }();
    return stock;
}

BitmapObject* SelectedBitmap(HDC dc) {
    DeviceContext* context = FindDC(dc);
    if (!context) return nullptr;
    // A context that never selected a bitmap holds the null handle, which FindBitmap cannot find,
    // so the stock bitmap answers for it.
    if (BitmapObject* bitmap = FindBitmap(context->bitmap)) return bitmap;
    return FindBitmap(StockBitmap());
}

PaletteObject* SelectedPalette(HDC dc) {
    DeviceContext* context = FindDC(dc);
    if (!context) return nullptr;
    if (PaletteObject* palette = FindPalette(context->palette)) return palette;
    return FindPalette(StockPalette());
}

// -1 never fails. N > 0 lets N more calls pass, counting down. 0 fails every call until the
// counter is reset. For example, after FailAfter(f, 2) the first two calls pass (2 to 1, then 1 to
// 0) and the third and all later ones fail.
bool ShouldFail(GdiFault fault) {
    int& left = Faults()[static_cast<std::size_t>(fault)];
    if (left < 0) return false;
    if (left == 0) return true;
    --left;
    return false;
}

void FailAfter(GdiFault fault, int after) {
    Faults()[static_cast<std::size_t>(fault)] = after;
}

void ClearFaults() {
    Faults() = NoFaults();
}

void ResetGdiForTest() {
    // Contexts first: a memory context's bitmap is then free to go.
    ForgetAllDCs();
    ForgetGlobalBlocks();
    // Handles are gathered first and removed afterwards, so the table is not changed while ForEach
    // walks it; stock entries are skipped and survive the reset.
    std::vector<std::uint32_t> made;
    Objects().ForEach([&](std::uint32_t handle, const GdiEntry& entry) {
        if (!entry.stock) made.push_back(handle);
    });
    for (std::uint32_t handle : made) RemoveObject(handle);
    ClearFaults();
    SetRegionDataObserver(nullptr);
}

std::size_t GdiObjectCount() {
    // Contexts are not entries of this table, so memory and screen contexts are counted
    // separately; contexts of other kinds do not count.
    return Objects().size() - StockCount() + CountDCs(DcKind::Memory) + CountDCs(DcKind::Screen);
}

HBRUSH CreateBrushObject(COLORREF color, bool hollow, bool stock) {
    return HBRUSH(AddObject(BrushObject{color, hollow}, stock));
}

bool BrushInfo(HBRUSH brush, COLORREF* color, bool* hollow) {
    const BrushObject* found = FindObject<BrushObject>(brush.value);
    if (!found) return false;
    if (color) *color = found->color;
    if (hollow) *hollow = found->hollow;
    return true;
}

HDC GetScreenDC() {
    // Each call makes a new context; nothing is shared between callers, and each context must go
    // back through ReleaseScreenDC.
    return NewDC(DcKind::Screen, HWND());
}

int ReleaseScreenDC(HDC dc) {
    const DeviceContext* context = FindDC(dc);
    // Only screen contexts are released here; a memory context must go through DeleteDC.
    if (!context || context->kind != DcKind::Screen) return 0;
    FreeDC(dc);
    return 1;
}

}  // namespace detail

using namespace detail;

BOOL DeleteObject(HGDIOBJ object) {
    // A handle that names a context is handled as one: memory contexts are freed through DeleteDC,
    // and other contexts are refused.
    if (const DeviceContext* context = FindDC(FromObject<HDC>(object))) {
        return context->kind == DcKind::Memory ? DeleteDC(FromObject<HDC>(object)) : FALSE;
    }
    GdiEntry* entry = FindEntry(object.value);
    if (!entry) return FALSE;
    // A stock object reports success but stays in the table.
    if (entry->stock) return TRUE;
    if (const BitmapObject* bitmap = std::get_if<BitmapObject>(&entry->object)) {
        // A bitmap still selected into a live context cannot go, because that context would keep
        // drawing on freed bits.
        if (FindDC(bitmap->selectedInto)) return FALSE;
    }
    if (const auto* region = std::get_if<std::unique_ptr<RegionObject>>(&entry->object)) {
        if ((*region)->adopted) return FALSE;
    }
    RemoveObject(object.value);
    return TRUE;
}

// Without a buffer it returns the size of BITMAP, even for callers who want a DIBSECTION. A buffer
// smaller than BITMAP gets 0. A buffer at least BITMAP but smaller than DIBSECTION gets only the
// BITMAP. Kinds other than bitmaps and palettes get 0.
int GetObjectA(HGDIOBJ object, int size, void* out) {
    GdiEntry* entry = FindEntry(object.value);
    if (!entry) return 0;
    if (const BitmapObject* bitmap = std::get_if<BitmapObject>(&entry->object)) {
        constexpr int kSize = static_cast<int>(sizeof(BITMAP));
        if (!out) return kSize;
        if (size < kSize) return 0;
        BITMAP description;
        description.bmType = 0;
        description.bmWidth = bitmap->width;
        description.bmHeight = bitmap->height;
        description.bmWidthBytes = static_cast<LONG>(bitmap->stride);
        description.bmPlanes = 1;
        description.bmBitsPixel = bitmap->bitCount;
        description.bmBits = bitmap->bits.get();
        if (size < static_cast<int>(sizeof(DIBSECTION))) {
            std::memcpy(out, &description, sizeof description);
            return kSize;
        }
        // Every bitmap here is a DIB section: asked for the larger record,
        // it tells its header and masks too.
        DIBSECTION section;
        section.dsBm = description;
        BITMAPINFOHEADER& header = section.dsBmih;
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = bitmap->width;
        // Following the header's convention, a top-down bitmap reports a negative height.
        header.biHeight = bitmap->topDown ? -bitmap->height : bitmap->height;
        header.biPlanes = 1;
        header.biBitCount = bitmap->bitCount;
        // For example, a 24-bit bitmap 10 pixels wide and 3 high, with a stride of 32, reports 96.
        header.biSizeImage = bitmap->stride * static_cast<DWORD>(bitmap->height);
        header.biClrUsed = static_cast<DWORD>(bitmap->colors.size());
        if (bitmap->bitCount == 16 || bitmap->bitCount == 32) {
            section.dsBitfields[0] = bitmap->redMask;
            section.dsBitfields[1] = bitmap->greenMask;
            section.dsBitfields[2] = bitmap->blueMask;
            // The default masks (5-5-5 for 16 bits, 8-8-8 for 32) report BI_RGB; any other masks
            // report BI_BITFIELDS.
            const bool plain = bitmap->bitCount == 16
                                   ? bitmap->redMask == 0x7C00 && bitmap->greenMask == 0x03E0 &&
                                         bitmap->blueMask == 0x001F
                                   : bitmap->redMask == 0x00FF0000 &&
                                         bitmap->greenMask == 0x0000FF00 &&
                                         bitmap->blueMask == 0x000000FF;
            header.biCompression = plain ? BI_RGB : BI_BITFIELDS;
        }
        std::memcpy(out, &section, sizeof section);
        return static_cast<int>(sizeof section);
    }
    if (const PaletteObject* palette = std::get_if<PaletteObject>(&entry->object)) {
        // A palette reports only its entry count, as one WORD.
        if (!out) return static_cast<int>(sizeof(WORD));
        if (size < static_cast<int>(sizeof(WORD))) return 0;
        const WORD count = static_cast<WORD>(palette->entries.size());
        std::memcpy(out, &count, sizeof count);
        return static_cast<int>(sizeof(WORD));
    }
    return 0;
}

HDC CreateCompatibleDC(HDC) {
    // The given context is not consulted; the fault hook lets a test make creation fail.
    if (ShouldFail(GdiFault::CreateCompatibleDC)) return HDC();
    return NewDC(DcKind::Memory, HWND());
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = FindDC(dc);
    if (!context || context->kind != DcKind::Memory) return FALSE;
    // Clearing the back link lets the bitmap be deleted or selected into another context
    // afterwards.
    if (BitmapObject* bitmap = FindBitmap(context->bitmap)) bitmap->selectedInto = HDC();
    FreeDC(dc);
    return TRUE;
}

// Fonts go into any context. Bitmaps go only into memory contexts. Any other kind of object
// returns null and leaves the context unchanged.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = FindDC(dc);
    if (!context) return HGDIOBJ();
    // Fonts go into any context; the one selected before is the stock
    // system font until another was chosen.
    if (FindObject<FontObject>(object.value) != nullptr) {
        // If the context's font handle is not a live font (never set, or since deleted), the stock
        // system font is reported as the previous one.
        const HFONT previous =
            FindObject<FontObject>(context->font.value) ? context->font : StockFont(SYSTEM_FONT);
        context->font = FromObject<HFONT>(object);
        return AsObject(previous);
    }
    if (context->kind != DcKind::Memory) return HGDIOBJ();
    const HBITMAP wanted = FromObject<HBITMAP>(object);
    BitmapObject* bitmap = FindBitmap(wanted);
    if (!bitmap) return HGDIOBJ();
    // A null field stands for the stock bitmap.
    const HBITMAP previous = context->bitmap ? context->bitmap : StockBitmap();
    // Reselecting the current bitmap changes nothing; without this check, the one-context test
    // below would see the bitmap's own context and refuse it.
    if (wanted == previous) return AsObject(previous);
    // The stock bitmap is never given a selectedInto, so any number of contexts may hold it at
    // once.
    const bool isStock = wanted == StockBitmap();
    // A bitmap is drawn on through one context at a time.
    if (!isStock && FindDC(bitmap->selectedInto)) return HGDIOBJ();
    // The outgoing bitmap is freed for use by other contexts.
    if (BitmapObject* old = FindBitmap(context->bitmap)) old->selectedInto = HDC();
    if (isStock) {
        // The null handle is stored rather than the stock handle, so SelectedBitmap falls back to
        // the stock bitmap.
        context->bitmap = HBITMAP();
    } else {
        context->bitmap = wanted;
        bitmap->selectedInto = dc;
    }
    return AsObject(previous);
}

}  // namespace ziru::platform
