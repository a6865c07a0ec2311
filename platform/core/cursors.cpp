// Cursors, icons and the tick count: the small resources a window
// class is given. Standard cursors are shared per identifier, as the
// original platform shares them; a cursor whose driver has none (offscreen)
// is still a valid handle that shows nothing.
#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/handles.h"
#include "platform/core/core.h"
#include "platform/core/cursorfile.h"
#include "platform/core/internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"

namespace ziru::platform {

namespace {

struct Cursor {
    backend::NativeCursor* native = nullptr;
    // The decoded picture of a cursor read from a file: a class icon loaded
    // that way shows it as the window's icon.
    detail::IconPicture picture;
};

// A standard icon: shared per identifier, a picture of the layer's own.
struct SharedIcon {
    std::uint32_t id = 0;
};

// Every cursor and icon handed out: cursors with their native cursors, the
// standard ones shared per identifier, and the cursor on show.
struct CursorTable {
    detail::HandleTable<Cursor> cursors;
    // Standard cursor identifier -> handle.
    std::map<std::uint32_t, std::uint32_t> standardCursors;
    detail::HandleTable<SharedIcon> icons;
    // Standard icon identifier -> handle.
    std::map<std::uint32_t, std::uint32_t> standardIcons;
    HCURSOR shown;
};

CursorTable& Table() {
    static CursorTable table;
    return table;
}

detail::HandleTable<Cursor>& Cursors() {
    return Table().cursors;
}

bool IsStandardCursor(std::uint32_t id) {
    return (id >= IDC_ARROW && id <= IDC_UPARROW) || (id >= IDC_SIZE && id <= IDC_HELP);
}

bool IsShared(HCURSOR cursor) {
    for (const auto& [id, handle] : Table().standardCursors) {
        if (handle == cursor.value) return true;
    }
    return false;
}

HCURSOR& Shown() {
    return Table().shown;
}

void FreeNative(Cursor& cursor) {
    if (cursor.native != nullptr) backend::Get().destroyNativeCursor(cursor.native);
    cursor.native = nullptr;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, std::uint32_t id) {
    if (instance || !IsStandardCursor(id)) return HCURSOR();
    auto it = Table().standardCursors.find(id);
    if (it != Table().standardCursors.end()) return HCURSOR(it->second);
    Cursor cursor;
    if (backend::Get().ensureVideo()) cursor.native = backend::Get().createSystemCursor(id);
    const std::uint32_t handle = Cursors().Add(cursor);
    Table().standardCursors[id] = handle;
    return HCURSOR(handle);
}

HICON LoadIconA(HINSTANCE instance, std::uint32_t id) {
    if (instance || id < IDI_APPLICATION || id > IDI_APPLICATION + 7) return HICON();
    auto it = Table().standardIcons.find(id);
    if (it != Table().standardIcons.end()) return HICON(it->second);
    const std::uint32_t handle = Table().icons.Add(SharedIcon{id});
    Table().standardIcons[id] = handle;
    return HICON(handle);
}

namespace {

// The cursor in the file NAME (Windows-1252, found as the original platform
// finds it), reading the directory and then the first image alone: a huge
// file behind a small cursor costs the cursor, and anything but a regular
// file is never waited for.
std::optional<detail::CursorImage> ReadCursorFile(const char* name) {
    const RegularFile file(name);
    if (!file.IsOpen()) return std::nullopt;
    const std::uint64_t size = file.Size();
    std::uint8_t head[detail::kCursorDirectoryBytes];
    if (size < sizeof head || !file.ReadAt(head, sizeof head, 0)) return std::nullopt;
    const std::optional<detail::CursorDirectory> directory = detail::ReadCursorDirectory(head);
    if (!directory || directory->imageOffset > size) return std::nullopt;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(
        std::min<std::uint64_t>(size - directory->imageOffset, detail::kCursorImageLimit)));
    if (!file.ReadAt(image.data(), image.size(), directory->imageOffset)) return std::nullopt;
    return detail::DecodeCursorImage(image, *directory);
}

}  // namespace

HCURSOR LoadCursorFromFileA(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return HCURSOR();
    const auto image = ReadCursorFile(fileName);
    if (!image) return HCURSOR();
    Cursor cursor;
    if (backend::Get().ensureVideo()) {
        cursor.native = backend::Get().createColorCursor(image->pixels.data(), image->width,
                                                         image->height, image->hotX, image->hotY);
    }
    cursor.picture = detail::IconPicture{image->pixels, image->width, image->height};
    return HCURSOR(Cursors().Add(std::move(cursor)));
}

BOOL DestroyCursor(HCURSOR cursor) {
    Cursor* found = Cursors().Find(cursor.value);
    // A standard cursor is shared and stays; the cursor on show is in use.
    if (found == nullptr || IsShared(cursor) || cursor == Shown()) return FALSE;
    FreeNative(*found);
    Cursors().Remove(cursor.value);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = Shown();
    Cursor* found = Cursors().Find(cursor.value);
    if (found == nullptr) return previous;
    Shown() = cursor;
    if (found->native != nullptr) backend::Get().showCursorShape(found->native);
    return previous;
}

namespace detail {

namespace {

// The standard application icon, 32 x 32: a small window, grey frame, blue
// title bar, white inside.
IconPicture ApplicationIcon() {
    constexpr int kSize = 32;
    IconPicture icon{std::vector<std::uint32_t>(kSize * kSize, 0), kSize, kSize};
    for (int y = 3; y < 29; ++y) {
        for (int x = 2; x < 30; ++x) {
            const bool frame = x == 2 || x == 29 || y == 3 || y == 28;
            std::uint32_t colour = 0xFFFFFFFF;
            if (y < 9) colour = 0xFF2050C0;
            if (frame) colour = 0xFF606060;
            icon.pixels[static_cast<std::size_t>(y * kSize + x)] = colour;
        }
    }
    return icon;
}

}  // namespace

const IconPicture* FindIconPicture(HICON icon) {
    if (Table().icons.Find(icon.value) != nullptr) {
        static const IconPicture application = ApplicationIcon();
        return &application;
    }
    Cursor* cursor = Cursors().Find(icon.value);
    return cursor != nullptr && !cursor->picture.pixels.empty() ? &cursor->picture : nullptr;
}

void ResetCursors() {
    Cursors().ForEach([](std::uint32_t, Cursor& cursor) { FreeNative(cursor); });
    Cursors().Clear();
    Table().icons.Clear();
    Table() = CursorTable{};
}

void ShowClassCursor(const Window& window) {
    const WindowClass* wc = FindClassOf(window);
    if (wc != nullptr && wc->info.hCursor && wc->info.hCursor != Shown()) {
        SetCursor(wc->info.hCursor);
    }
}

}  // namespace detail

namespace {
using Clock = std::chrono::steady_clock;
// Taken when the program starts, before main.
const Clock::time_point kProcessStart = Clock::now();
}  // namespace

DWORD GetTickCount() {
    const Clock::time_point start = kProcessStart;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return static_cast<DWORD>(elapsed.count());
}

}  // namespace ziru::platform
