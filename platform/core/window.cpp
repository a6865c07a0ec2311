// Windows: creation with the original frame geometry, destruction
// children first, showing, moving, properties and the module-level facts
// (module handle, start-up show command, screen size).
#include <algorithm>
#include <cstring>

#include "platform/base/handles.h"
#include "platform/base/rect.h"
#include "platform/base/text.h"
#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/presenter.h"
#include "platform/core/testing.h"
#include "platform/gdi/dc.h"

namespace ziru::platform {

namespace detail {

namespace {

constexpr std::uint32_t kModuleHandle = 0x00400000;
constexpr int kCaptionFrame = 3;
constexpr int kCaptionTop = 19;

// Every window, and the creation order of all of them, so that iteration
// is deterministic.
struct WindowTable {
    HandleTable<Window> windows;
    std::vector<HWND> order;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

HandleTable<Window>& Windows() {
    return Table().windows;
}

std::vector<HWND>& Order() {
    return Table().order;
}

}  // namespace

Window* FindWindow(HWND handle) {
    Window* w = Windows().Find(handle.value);
    return w;
}

void DestroyAllWindows() {
    // Newest first: a child made after its parent goes with the parent.
    while (!Order().empty()) {
        const std::size_t before = Order().size();
        const HWND last = Order().back();
        Window* top = TopLevelOf(last);
        DestroyWindow(top != nullptr ? top->handle : last);
        // A window being destroyed already (a test that stopped inside its
        // WM_DESTROY) is dropped without its messages.
        if (Order().size() == before) {
            Windows().Remove(last.value);
            Order().pop_back();
        }
    }
}

std::size_t WindowCount() {
    return Order().size();
}

const std::vector<HWND>& WindowOrder() {
    return Order();
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> tops;
    for (HWND h : Order()) {
        Window* w = FindWindow(h);
        if (w != nullptr && !w->parent) tops.push_back(h);
    }
    return tops;
}

// ===== Frames ==============================================================
// The outer rectangle is what the program asked for; the frame decides
// where the client area lies inside it. A window manager's frame replaces
// the layer's own model once the backend reports it, so the user gets the
// outer rectangle asked for and the client area is what that frame leaves.

RECT FrameOf(DWORD style) {
    if ((style & WS_CAPTION) == WS_CAPTION) {
        return RECT{kCaptionFrame, kCaptionTop, kCaptionFrame, kCaptionFrame};
    }
    if (style & (WS_BORDER | WS_DLGFRAME)) return RECT{1, 1, 1, 1};
    return RECT{};
}

// The frame a window of STYLE will have when made: the window manager's
// where it frames top-level windows and says how, else the layer's own.
RECT FrameOfNewWindow(DWORD style) {
    RECT extents;
    const bool topLevel = (style & WS_CHILD) == 0;
    const bool decorated = (style & WS_CAPTION) == WS_CAPTION;
    if (topLevel && backend::Get().ensureVideo() &&
        backend::Get().newWindowFrame(decorated, &extents)) {
        return extents;
    }
    return FrameOf(style);
}

RECT FrameOfWindow(const Window& window) {
    return window.managedFrame ? window.managedExtents : FrameOf(window.style);
}

RECT FramedClientRect(const Window& window) {
    return Inset(window.rect, FrameOfWindow(window));
}

RECT ClientScreenRect(const Window& window) {
    RECT r = FramedClientRect(window);
    // The menu bar is non-client area: the client area starts below it.
    r.top += MenuBarHeight(window);
    if (Window* parent = FindWindow(window.parent)) {
        const RECT origin = ClientScreenRect(*parent);
        r = Offset(r, origin.left, origin.top);
    }
    return r;
}

RECT NativeScreenRect(const Window& window) {
    const bool captioned = (window.style & WS_CAPTION) == WS_CAPTION;
    if (window.parent || window.managedFrame || captioned) {
        // The menu bar above the client area is drawn in the native window.
        RECT r = ClientScreenRect(window);
        r.top -= MenuBarHeight(window);
        return r;
    }
    return window.rect;
}

LRESULT NonClientHitTest(const Window& window, POINT screen) {
    RECT outer;
    GetWindowRect(window.handle, &outer);
    if (!Contains(outer, screen.x, screen.y)) return HTNOWHERE;
    if (Contains(ClientScreenRect(window), screen.x, screen.y)) return HTCLIENT;
    if (Contains(MenuBarScreenRect(window), screen.x, screen.y)) return HTMENU;
    // The frame: a caption above the client area where the style has one,
    // a plain border everywhere else (this layer's windows are not sized by
    // their frame).
    const bool captioned = (window.style & WS_CAPTION) == WS_CAPTION;
    const RECT framed = Offset(FramedClientRect(window), outer.left - window.rect.left,
                               outer.top - window.rect.top);
    const RECT border = FrameOf(window.style & WS_BORDER);
    const bool inCaption = screen.y < framed.top && screen.y >= outer.top + border.top &&
                           screen.x >= framed.left && screen.x < framed.right;
    return captioned && inCaption ? HTCAPTION : HTBORDER;
}

bool CoversScreen(const Window& window) {
    if (window.parent || (window.style & WS_CAPTION) == WS_CAPTION) return false;
    int width = 0;
    int height = 0;
    if (!ScreenSize(&width, &height)) return false;
    const RECT& r = window.rect;
    return r.left <= 0 && r.top <= 0 && r.right >= width && r.bottom >= height;
}

Window* TopLevelOf(HWND handle) {
    Window* w = FindWindow(handle);
    while (w != nullptr && w->parent) w = FindWindow(w->parent);
    return w;
}

bool IsShown(const Window& window) {
    if (!window.visible) return false;
    Window* parent = FindWindow(window.parent);
    return parent == nullptr || IsShown(*parent);
}

namespace {

backend::WindowSpec SpecOf(const Window& w) {
    const RECT native = NativeScreenRect(w);
    backend::WindowSpec spec;
    spec.owner = w.handle;
    spec.title = Cp1252ToUtf8(w.title.c_str());
    spec.x = native.left;
    spec.y = native.top;
    // SDL refuses empty windows; a frame-only window keeps one pixel.
    spec.width = std::max<int>(1, native.right - native.left);
    spec.height = std::max<int>(1, native.bottom - native.top);
    spec.decorated = (w.style & WS_CAPTION) == WS_CAPTION;
    spec.visible = w.nativeShown;
    spec.fullscreen = CoversScreen(w);
    // Shown scaled: the native window takes the whole desktop, and the
    // program's picture is scaled into it at each swap.
    RECT picture;
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (ShownScaled(w, &picture) && DesktopSize(&desktopWidth, &desktopHeight)) {
        spec.x = 0;
        spec.y = 0;
        spec.width = desktopWidth;
        spec.height = desktopHeight;
    }
    spec.dialog = (w.exStyle & WS_EX_DLGMODALFRAME) != 0;
    if (const Window* owner = FindWindow(w.owner)) spec.transientFor = owner->native;
    return spec;
}

void PlaceNative(Window& w) {
    if (w.native == nullptr) return;
    const backend::WindowSpec spec = SpecOf(w);
    backend::Get().placeNativeWindow(w.native, spec.x, spec.y, spec.width, spec.height);
}

// Takes the window manager's frame of the native window, where there is
// one, and moves the native window so that the outer rectangle stays what
// the program asked for. Asked before mapping (the manager estimates it)
// and again whenever the manager reports a change, so it is right before
// the first frame is shown or corrected as soon as the real one is known.
void AdoptManagerFrame(Window& w) {
    RECT extents;
    if (w.native == nullptr || !backend::Get().frameExtents(w.native, &extents)) return;
    const RECT before = ClientScreenRect(w);
    const bool changed = !w.managedFrame || !SameRect(w.managedExtents, extents);
    w.managedExtents = extents;
    w.managedFrame = true;
    if (changed || !w.nativeShown) PlaceNative(w);
    ClientAreaChanged(w, before);
    if (w.nativeShown && changed) InvalidateRect(w.handle, nullptr, FALSE);
}

void DestroyNative(Window& w) {
    if (w.native == nullptr) return;
    presenter::Get().nativeWindowDying(w.handle, w.native);
    backend::Get().destroyNativeWindow(w.native);
    w.native = nullptr;
}

backend::NativeWindow* MakeNative(Window& w, const backend::GlAttributes* gl) {
    backend::WindowSpec spec = SpecOf(w);
    spec.gl = gl;
    backend::NativeWindow* native = backend::Get().createNativeWindow(spec);
    // The class icon is the icon the desktop shows for the window.
    const WindowClass* wc = FindClassOf(w);
    const IconPicture* icon = wc != nullptr ? FindIconPicture(wc->info.hIcon) : nullptr;
    if (native != nullptr && icon != nullptr) {
        backend::Get().setNativeIcon(native, icon->pixels.data(), icon->width, icon->height);
    }
    return native;
}

}  // namespace

void PlaceNativeAgain(Window& w) {
    PlaceNative(w);
}

void ClientAreaChanged(Window& w, const RECT& before) {
    const RECT after = ClientScreenRect(w);
    if (SameRect(before, after)) return;
    UpdateMenuBar(w.handle);
    if (Width(after) == Width(before) && Height(after) == Height(before)) return;
    SendMessageA(w.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(after), Height(after)));
}

void ResizeTopLevel(Window& w, const RECT& rect) {
    const RECT before = ClientScreenRect(w);
    w.rect = rect;
    PlaceNative(w);
    InvalidateRect(w.handle, nullptr, TRUE);
    ClientAreaChanged(w, before);
}

bool MakeNativeWindow(Window& w, const backend::GlAttributes* gl) {
    if (w.parent) return false;
    backend::NativeWindow* native = MakeNative(w, gl);
    if (native == nullptr) return false;
    DestroyNative(w);
    w.native = native;
    w.nativeForGl = gl != nullptr;
    if (gl != nullptr) w.nativeGl = *gl;
    AdoptManagerFrame(w);
    return true;
}

bool RecreateNativeForGl(Window& w, const backend::GlAttributes& attributes) {
    // Made for this very format already (when the format was chosen).
    if (w.native != nullptr && w.nativeForGl && w.nativeGl == attributes) return true;
    return MakeNativeWindow(w, &attributes);
}

void ShowDueNativeWindows() {
    ForEachTopLevel([](Window& w) {
        if (!w.visible || w.nativeShown) return;
        // A window shown before it got a pixel format is made for software
        // pixels now.
        if (w.native == nullptr && !MakeNativeWindow(w, nullptr)) return;
        w.nativeShown = true;
        backend::Get().showNativeWindow(w.native, true);
        AdoptManagerFrame(w);
        // What was painted before the native window existed shows now.
        SurfacesChanged(w.handle);
        PresentSoftwareClient(w.handle);
    });
}

void FrameChanged(HWND top) {
    if (Window* w = FindWindow(top); w != nullptr && !w->parent) AdoptManagerFrame(*w);
}

void NativeAreaChanged(HWND top, const RECT& native) {
    Window* w = FindWindow(top);
    if (w == nullptr || w->parent) return;
    const RECT now = NativeScreenRect(*w);
    if (SameRect(now, native)) return;
    // The outer rectangle keeps its distances to the native area: the
    // frame in use, and the menu bar inside.
    const RECT before = ClientScreenRect(*w);
    const RECT& outer = w->rect;
    w->rect =
        RECT{native.left - (now.left - outer.left), native.top - (now.top - outer.top),
             native.right + (outer.right - now.right), native.bottom + (outer.bottom - now.bottom)};
    InvalidateRect(w->handle, nullptr, TRUE);
    ClientAreaChanged(*w, before);
}

void ForgetDCs(Window& window) {
    for (HDC dc : window.dcs) FreeDC(dc);
    window.dcs.clear();
}

}  // namespace detail

using namespace detail;

// ===== Module and process ==================================================

HINSTANCE GetModuleHandleA(const char* name) {
    return name == nullptr ? HINSTANCE(kModuleHandle) : HINSTANCE();
}

int StartupShowCommand() {
    return SW_SHOWDEFAULT;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD /*exStyle*/) {
    if (rect == nullptr) return FALSE;
    RECT frame = FrameOfNewWindow(style);
    // A child has no menu bar, whatever it is told.
    if (menu && (style & WS_CHILD) == 0) frame.top += MenuBarLineHeight();
    *rect = RECT{rect->left - frame.left, rect->top - frame.top, rect->right + frame.right,
                 rect->bottom + frame.bottom};
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

int GetSystemMetrics(int index) {
    if (index == SM_CXDOUBLECLK || index == SM_CYDOUBLECLK) return kDoubleClickBox;
    int width = 0;
    int height = 0;
    if (!backend::Get().ensureVideo() || !ScreenSize(&width, &height)) return 0;
    if (index == SM_CXSCREEN) return width;
    if (index == SM_CYSCREEN) return height;
    return 0;
}

// ===== Windows =============================================================

namespace {

// CW_USEDEFAULT places a pop-up (and, here, any window) at the origin; a
// default size leaves the window empty.
int OrDefault(int value) {
    return value == CW_USEDEFAULT ? 0 : value;
}

// A window hears its client area's size and place when it is first shown
// (WM_SIZE, then WM_MOVE: screen coordinates for a top-level window, the
// parent's client coordinates for a child).
void TellFirstSize(HWND handle) {
    Window* w = FindWindow(handle);
    if (w == nullptr || w->sized) return;
    w->sized = true;
    RECT client;
    GetClientRect(handle, &client);
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    if (const HWND parent = w->parent) ScreenToClient(parent, &origin);
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE /*instance*/,
                     void* /*param*/) {
    const WindowClass* wc = FindClass(className);
    if (wc == nullptr) return HWND();
    const bool child = (style & WS_CHILD) != 0;
    if (child && FindWindow(parent) == nullptr) return HWND();
    // A top-level window's MENU is its menu bar; one that is not a menu
    // fails the creation.
    if (!child && menu && !IsMenu(menu)) return HWND();
    if (!child && !backend::Get().ensureVideo()) return HWND();

    Window w;
    w.atom = wc->atom;
    w.proc = wc->info.lpfnWndProc;
    w.style = style;
    w.exStyle = exStyle;
    w.parent = child ? parent : HWND();
    if (Window* owner = child ? nullptr : TopLevelOf(parent)) w.owner = owner->handle;
    w.id = child ? static_cast<int>(menu.value) : 0;
    w.title = title != nullptr ? title : "";
    const int left = OrDefault(x);
    const int top = OrDefault(y);
    w.rect =
        RECT{left, top, left + std::max(0, OrDefault(width)), top + std::max(0, OrDefault(height))};
    HWND handle(Windows().Add(w));
    Window* stored = FindWindow(handle);
    stored->handle = handle;
    Order().push_back(handle);
    if (Window* p = FindWindow(stored->parent)) p->children.push_back(handle);
    // The bar is there from the start: the native window covers it, and the
    // client area WM_CREATE finds lies below it.
    if (!child && menu) GiveMenuBar(handle, menu);

    // A top-level window's menu is in place before its procedure first
    // hears of its client area.
    if (!child && menu) SetMenu(handle, menu);
    // A top-level window's native window waits until it is shown or gets
    // its pixel format, so that it is made once, with its final visual.
    // WM_CREATE answering -1 refuses the window.
    if (SendMessageA(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return HWND();
    }
    if ((style & WS_VISIBLE) && IsWindow(handle)) ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : HWND();
}

BOOL DestroyWindow(HWND handle) {
    Window* w = FindWindow(handle);
    if (w == nullptr || w->destroying) return FALSE;
    w->destroying = true;
    WindowLosingFocus(handle);
    if (w->visible && w->parent) InvalidateRect(w->parent, nullptr, FALSE);
    // Children go first, so a window's WM_DESTROY finds them gone.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyWindow(c);
    SendMessageA(handle, WM_DESTROY, 0, 0);
    SendMessageA(handle, WM_NCDESTROY, 0, 0);

    ForgetSurface(handle);
    ForgetMenuBar(handle);
    w = FindWindow(handle);
    DestroyNative(*w);
    ForgetDCs(*w);
    if (Window* p = FindWindow(w->parent)) std::erase(p->children, handle);
    DropMessagesFor(handle);
    ForgetInputWindow(handle);
    std::erase(Order(), handle);
    Windows().Remove(handle.value);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    return FindWindow(handle) != nullptr;
}

BOOL ShowWindow(HWND handle, int command) {
    Window* w = FindWindow(handle);
    if (w == nullptr) return FALSE;
    const bool was = w->visible;
    const bool show = command != SW_HIDE;
    if (was == show) return was ? TRUE : FALSE;
    w->visible = show;
    // Showing the native window waits for ShowDueNativeWindows; hiding is
    // at once.
    if (w->native != nullptr && !show && w->nativeShown) {
        w->nativeShown = false;
        backend::Get().showNativeWindow(w->native, false);
    }
    if (w->parent) SurfacesChanged(handle);
    SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!show) {
        if (w->parent) {
            InvalidateRect(w->parent, nullptr, TRUE);
        } else if (GetActiveWindow() == handle) {
            ActivationLost(handle);
        }
        return was ? TRUE : FALSE;
    }
    InvalidateRect(handle, nullptr, TRUE);
    // A shown top-level window becomes the active window, unless asked not
    // to.
    const bool activates =
        command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (!w->parent && activates) Activate(handle, WA_ACTIVE);
    TellFirstSize(handle);
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
    Window* w = FindWindow(handle);
    return w != nullptr && IsShown(*w) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    Window* w = FindWindow(handle);
    if (w == nullptr) return FALSE;
    const RECT before = ClientScreenRect(*w);
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    PlaceNative(*w);
    if (w->parent) SurfacesChanged(handle);
    if (repaint) InvalidateRect(handle, nullptr, TRUE);
    if (w->parent && repaint) InvalidateRect(w->parent, nullptr, TRUE);
    ClientAreaChanged(*w, before);
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    Window* w = FindWindow(handle);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = w->rect;
    if (Window* parent = FindWindow(w->parent)) {
        const RECT origin = ClientScreenRect(*parent);
        *rect = Offset(*rect, origin.left, origin.top);
    }
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    Window* w = FindWindow(handle);
    if (w == nullptr || rect == nullptr) return FALSE;
    const RECT client = ClientScreenRect(*w);
    *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
    Window* w = FindWindow(handle);
    if (w == nullptr || point == nullptr) return FALSE;
    const RECT client = ClientScreenRect(*w);
    point->x += client.left;
    point->y += client.top;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point) {
    Window* w = FindWindow(handle);
    if (w == nullptr || point == nullptr) return FALSE;
    const RECT client = ClientScreenRect(*w);
    point->x -= client.left;
    point->y -= client.top;
    return TRUE;
}

HWND GetParent(HWND handle) {
    Window* w = FindWindow(handle);
    return w != nullptr ? w->parent : HWND();
}

int GetDlgCtrlID(HWND handle) {
    Window* w = FindWindow(handle);
    return w != nullptr ? w->id : 0;
}

BOOL SetWindowTextA(HWND handle, const char* text) {
    Window* w = FindWindow(handle);
    if (w == nullptr) return FALSE;
    w->title = text != nullptr ? text : "";
    if (w->native != nullptr)
        backend::Get().setNativeTitle(w->native, Cp1252ToUtf8(w->title.c_str()));
    return TRUE;
}

int GetWindowTextA(HWND handle, char* text, int size) {
    Window* w = FindWindow(handle);
    if (w == nullptr || text == nullptr || size <= 0) return 0;
    const int n = std::min<int>(size - 1, static_cast<int>(w->title.size()));
    std::memcpy(text, w->title.data(), static_cast<std::size_t>(n));
    text[n] = '\0';
    return n;
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    Window* w = FindWindow(handle);
    if (w == nullptr) return 0;
    LONG_PTR was = 0;
    if (index == GWLP_WNDPROC) {
        // A window without a procedure could not answer a single message.
        if (value == 0) return 0;
        was = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
    } else if (index == GWLP_USERDATA) {
        was = w->userData;
        w->userData = value;
    }
    return was;
}

LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    const Window* w = FindWindow(handle);
    if (w == nullptr) return 0;
    if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(w->proc);
    if (index == GWLP_USERDATA) return w->userData;
    return 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

// ===== Properties ==========================================================

BOOL SetPropA(HWND handle, const char* name, HANDLE value) {
    Window* w = FindWindow(handle);
    if (w == nullptr || name == nullptr) return FALSE;
    auto it = w->properties.find(std::string_view(name));
    if (it != w->properties.end()) {
        it->second = value;
    } else {
        w->properties.emplace(name, value);
    }
    return TRUE;
}

HANDLE GetPropA(HWND handle, const char* name) {
    Window* w = FindWindow(handle);
    if (w == nullptr || name == nullptr) return 0;
    auto it = w->properties.find(std::string_view(name));
    return it == w->properties.end() ? 0 : it->second;
}

HANDLE RemovePropA(HWND handle, const char* name) {
    Window* w = FindWindow(handle);
    if (w == nullptr || name == nullptr) return 0;
    auto it = w->properties.find(std::string_view(name));
    if (it == w->properties.end()) return 0;
    const HANDLE value = it->second;
    w->properties.erase(it);
    return value;
}

}  // namespace ziru::platform
