/*
 * Keeps window, screen and memory contexts in one handle table: NewDC adds a context with default
 * colours and mode, FindDC and FreeDC look it up or remove it by handle value, and CountDCs scans
 * by kind.
 */
#include "platform/gdi/dc.h"

#include "platform/base/handles.h"

namespace ziru::platform::detail {

namespace {
// Window, screen and memory contexts behind one kind of handle.
HandleTable<DeviceContext>& Table() {
    // Made on first use, so every function here shares one table.
    static HandleTable<DeviceContext> table;
    return table;
}
}  // namespace

HDC NewDC(DcKind kind, HWND window) {
    DeviceContext dc;
    dc.kind = kind;
    dc.window = window;
    return HDC(Table().Add(dc));
}

DeviceContext* FindDC(HDC dc) {
    return Table().Find(dc.value);
}

bool FreeDC(HDC dc) {
    return Table().Remove(dc.value);
}

void ForgetAllDCs() {
    Table().Clear();
}

std::size_t CountDCs(DcKind kind) {
    std::size_t count = 0;
    // A full scan each call, since the table is not split by kind.
    Table().ForEach([&](std::uint32_t, const DeviceContext& dc) {
        if (dc.kind == kind) ++count;
    });
    return count;
}

}  // namespace ziru::platform::detail
