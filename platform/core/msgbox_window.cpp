// The message box window: a captioned pop-up of the platform's own, drawn
// with GDI (text through FreeType and fontconfig) on its software surface,
// as the system's boxes are: the icon the type asks for and the text on a
// white field, the buttons in a row centred in a grey band along the
// bottom edge. Keyboard: Return or Space presses the focused button (the
// default one at first), Escape gives the box's escape answer, Tab,
// Shift+Tab and the arrows move the focus, a label's mnemonic letter (with
// or without Alt) presses its button. Mouse: a button is pressed when the
// left button goes up over the button it went down on. While the box runs
// its owner takes no input.
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/internal.h"
#include "platform/core/msgbox.h"
#include "platform/core/testing.h"
#include "platform/gdi/gdi.h"

namespace ziru::platform::detail {

namespace {

constexpr char kBoxClass[] = "#32770";
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonGap = 8;
constexpr int kBandPadding = 11;
constexpr int kTextToBand = 18;
constexpr int kMaxTextWidth = 480;
constexpr int kMinClientWidth = 180;

}  // namespace

struct Box {
    UINT type = 0;
    std::string text;
    std::vector<BoxButton> buttons;
    int focus = 0;
    int pressed = -1;  // the button the left button went down on
    bool pointerOver = false;
    int answer = 0;
    bool done = false;
};

namespace {

std::map<std::uint32_t, Box*>& Boxes() {
    return BoxState().running;
}

MessageBoxLoopHook& LoopHook() {
    return BoxState().loopHook;
}

Box* BoxOf(HWND window) {
    auto found = Boxes().find(window.value);
    return found == Boxes().end() ? nullptr : found->second;
}

// ===== Layout ==============================================================

SIZE TextSize(const std::string& text, UINT format) {
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, kMaxTextWidth, 0};
    DrawTextA(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

constexpr UINT kTextFormat = DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;

int ButtonWidth(const Box& box) {
    int width = kButtonMinWidth;
    for (const BoxButton& b : box.buttons) {
        width = std::max<int>(width, TextSize(b.label, DT_SINGLELINE).cx + 2 * kMargin);
    }
    return width;
}

bool HasIcon(UINT type) {
    return (type & MB_ICONMASK) != 0;
}

int BandHeight() {
    return kButtonHeight + 2 * kBandPadding;
}

// The client area the box needs for its text, icon, buttons and caption.
SIZE ClientSize(const Box& box, const std::string& caption) {
    const SIZE text = TextSize(box.text, kTextFormat);
    const int icon = HasIcon(box.type) ? kIconSize + kIconGap : 0;
    const int row =
        static_cast<int>(box.buttons.size()) * (ButtonWidth(box) + kButtonGap) - kButtonGap;
    const int captionWidth = TextSize(caption, DT_SINGLELINE | DT_NOPREFIX).cx + 3 * kMargin;
    const int width =
        std::max({kMinClientWidth, icon + text.cx + 2 * kMargin, row + 2 * kMargin, captionWidth});
    const int content = std::max<int>(HasIcon(box.type) ? kIconSize : 0, text.cy);
    return SIZE{width, kMargin + content + kTextToBand + BandHeight()};
}

// Button I's rectangle in the client area: the row centred in the band.
RECT ButtonRect(const Box& box, const RECT& client, std::size_t i) {
    const int width = ButtonWidth(box);
    const int count = static_cast<int>(box.buttons.size());
    const int row = count * width + (count - 1) * kButtonGap;
    const int left = (client.right - row) / 2 + static_cast<int>(i) * (width + kButtonGap);
    const int top = client.bottom - kBandPadding - kButtonHeight;
    return RECT{left, top, left + width, top + kButtonHeight};
}

int ButtonAt(HWND window, const Box& box, int x, int y) {
    RECT client;
    GetClientRect(window, &client);
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT r = ButtonRect(box, client, i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

// ===== Painting ============================================================

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// The icon's colours and glyph, as the system draws them: a blue disc with
// a question mark or an "i", a red disc with a cross, a yellow triangle
// with an exclamation mark.
struct IconLook {
    COLORREF shape;
    COLORREF glyphColour;
    const char* glyph;
    bool triangle;
};

IconLook LookOf(UINT icon) {
    switch (icon) {
        case MB_ICONHAND:
            return IconLook{RGB(0xD2, 0x2A, 0x2A), RGB(0xFF, 0xFF, 0xFF), "X", false};
        case MB_ICONQUESTION:
            return IconLook{RGB(0x25, 0x63, 0xC9), RGB(0xFF, 0xFF, 0xFF), "?", false};
        case MB_ICONEXCLAMATION:
            return IconLook{RGB(0xF2, 0xC0, 0x1E), RGB(0x20, 0x20, 0x20), "!", true};
        default:
            return IconLook{RGB(0x25, 0x63, 0xC9), RGB(0xFF, 0xFF, 0xFF), "i", false};
    }
}

// The share (0..16) of pixel X, Y inside the icon's shape, sampled 4 x 4.
int Coverage(bool triangle, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4 - kIconSize / 2.0;
            const double py = y + (sy + 0.5) / 4 - kIconSize / 2.0;
            bool in = false;
            if (triangle) {
                // Apex at the top, base along the bottom edge.
                const double top = -kIconSize / 2.0 + 1, bottom = kIconSize / 2.0 - 2;
                const double half = (py - top) / (bottom - top) * (kIconSize / 2.0 - 1);
                in = py >= top && py <= bottom && px >= -half && px <= half;
            } else {
                in = px * px + py * py <= (kIconSize / 2.0 - 1) * (kIconSize / 2.0 - 1);
            }
            inside += in ? 1 : 0;
        }
    }
    return inside;
}

COLORREF Mix(COLORREF a, COLORREF b, int share) {
    const auto channel = [&](int shift) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<COLORREF>((ca * share + cb * (16 - share)) / 16) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

void PaintIcon(HDC dc, UINT icon) {
    const IconLook look = LookOf(icon);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kIconSize;
    info.bmiHeader.biHeight = -kIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, HANDLE(), 0);
    if (!picture || bits == nullptr) return;
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const COLORREF c = Mix(look.shape, background, Coverage(look.triangle, x, y));
            // COLORREF is red in the low byte; the DIB wants blue there.
            pixels[y * kIconSize + x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    const HDC memory = CreateCompatibleDC(HDC());
    const HGDIOBJ old = SelectObject(memory, AsObject(picture));
    const HFONT glyphFont =
        CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    SelectObject(memory, AsObject(glyphFont));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, look.glyphColour);
    RECT glyph{0, look.triangle ? 6 : 1, kIconSize, kIconSize};
    DrawTextA(memory, look.glyph, -1, &glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    BitBlt(dc, kMargin, kMargin, kIconSize, kIconSize, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(AsObject(picture));
    DeleteObject(AsObject(glyphFont));
}

void PaintButton(HDC dc, const Box& box, std::size_t i, const RECT& r) {
    const bool focused = static_cast<int>(i) == box.focus;
    const bool down = static_cast<int>(i) == box.pressed && box.pointerOver;
    // The focused button is the default one: a dark ring around it.
    RECT face = r;
    if (focused) {
        Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOWFRAME);
        face = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    Fill(dc, face.left, face.top, face.right, face.bottom,
         down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    Fill(dc, face.left + 1, face.top + 1, face.right, face.bottom,
         down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    Fill(dc, face.left + 1, face.top + 1, face.right - 1, face.bottom - 1, COLOR_BTNFACE);
    RECT label = face;
    if (down) label = RECT{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, box.buttons[i].label.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        // The focus mark: a grey ring just inside the face.
        const RECT f{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
        Fill(dc, f.left, f.top, f.right, f.top + 1, COLOR_BTNSHADOW);
        Fill(dc, f.left, f.bottom - 1, f.right, f.bottom, COLOR_BTNSHADOW);
        Fill(dc, f.left, f.top, f.left + 1, f.bottom, COLOR_BTNSHADOW);
        Fill(dc, f.right - 1, f.top, f.right, f.bottom, COLOR_BTNSHADOW);
    }
}

void Paint(HWND window, const Box& box) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const LONG band = client.bottom - BandHeight();
    Fill(dc, 0, 0, client.right, band, COLOR_WINDOW);
    Fill(dc, 0, band, client.right, client.bottom, COLOR_BTNFACE);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const bool icon = HasIcon(box.type);
    RECT text{kMargin + (icon ? kIconSize + kIconGap : 0), kMargin, client.right - kMargin, band};
    // A single line sits level with the icon's middle.
    const SIZE size = TextSize(box.text, kTextFormat);
    if (icon && size.cy < kIconSize) text.top += (kIconSize - size.cy) / 2;
    DrawTextA(dc, box.text.c_str(), -1, &text, kTextFormat);
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        PaintButton(dc, box, i, ButtonRect(box, client, i));
    }
    EndPaint(window, &ps);
    if (icon) {
        const HDC iconDc = GetDC(window);
        PaintIcon(iconDc, box.type & MB_ICONMASK);
        ReleaseDC(window, iconDc);
    }
}

// ===== Input ===============================================================

void Choose(Box& box, int index) {
    if (index < 0 || index >= static_cast<int>(box.buttons.size())) return;
    box.answer = box.buttons[static_cast<std::size_t>(index)].id;
    box.done = true;
}

void Escape(Box& box) {
    const int answer = EscapeAnswer(box.type);
    if (answer == 0) return;
    box.answer = answer;
    box.done = true;
}

void MoveFocus(HWND window, Box& box, int step) {
    const int count = static_cast<int>(box.buttons.size());
    box.focus = (box.focus + step + count) % count;
    InvalidateRect(window, nullptr, FALSE);
}

// The button whose label's mnemonic is the letter of key VK, -1 for none.
int MnemonicButton(const Box& box, WPARAM vk) {
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const std::string& label = box.buttons[i].label;
        const auto amp = label.find('&');
        if (amp == std::string::npos || amp + 1 >= label.size()) continue;
        const int letter = std::toupper(static_cast<unsigned char>(label[amp + 1]));
        if (static_cast<WPARAM>(letter) == vk) return static_cast<int>(i);
    }
    return -1;
}

void KeyDown(HWND window, Box& box, WPARAM vk) {
    switch (vk) {
        case VK_RETURN:
        case VK_SPACE:
            Choose(box, box.focus);
            return;
        case VK_ESCAPE:
            Escape(box);
            return;
        case VK_TAB: {
            MoveFocus(window, box, ShiftIsDown() ? -1 : 1);
            return;
        }
        case VK_LEFT:
        case VK_UP:
            MoveFocus(window, box, -1);
            return;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(window, box, 1);
            return;
        default:
            Choose(box, MnemonicButton(box, vk));
            return;
    }
}

void Mouse(HWND window, Box& box, UINT message, LPARAM lParam) {
    const int at = ButtonAt(window, box, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_LBUTTONDOWN && at >= 0) {
        box.pressed = at;
        box.focus = at;
        box.pointerOver = true;
        SetCapture(window);
    } else if (message == WM_MOUSEMOVE && box.pressed >= 0) {
        const bool over = at == box.pressed;
        if (over == box.pointerOver) return;
        box.pointerOver = over;
    } else if (message == WM_LBUTTONUP && box.pressed >= 0) {
        const int pressed = box.pressed;
        box.pressed = -1;
        ReleaseCapture();
        if (at == pressed) Choose(box, pressed);
    } else {
        return;
    }
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = BoxOf(window);
    if (box == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            Paint(window, *box);
            return 0;
        case WM_KEYDOWN:
            KeyDown(window, *box, wParam);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt with a mnemonic letter.
            Choose(*box, MnemonicButton(*box, wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            Mouse(window, *box, message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : message, lParam);
            return 0;
        case WM_CLOSE:
            // The close box answers as Escape does; where Escape does nothing
            // the box stays.
            Escape(*box);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterBoxClass() {
    WNDCLASSEXA wc;
    if (GetClassInfoExA(HINSTANCE(), kBoxClass, &wc)) return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.lpfnWndProc = BoxProc;
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kBoxClass;
    RegisterClassExA(&wc);
}

// ===== The modal loop ======================================================

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The outer rectangle's corner: centred on the owner, else on the screen,
// kept on the screen.
POINT PlaceBox(HWND owner, int width, int height) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    if (owner) GetWindowRect(owner, &area);
    POINT at{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    at.x = std::max(0, std::min<int>(at.x, screenWidth - width));
    at.y = std::max(0, std::min<int>(at.y, screenHeight - height));
    return at;
}

int DefaultButton(UINT type, std::size_t count) {
    const int chosen = static_cast<int>((type & MB_DEFMASK) >> 8);
    return chosen < static_cast<int>(count) ? chosen : 0;
}

}  // namespace

int RunBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    RegisterBoxClass();
    Window* ownerWindow = TopLevelOf(owner);
    const HWND top = ownerWindow != nullptr ? ownerWindow->handle : HWND();
    Box box;
    box.type = type;
    box.text = text;
    box.buttons = ButtonsOf(type, UserLabels());
    box.focus = DefaultButton(type, box.buttons.size());
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const SIZE client = ClientSize(box, caption);
    const RECT frame = FrameOf(style);
    const int width = client.cx + frame.left + frame.right;
    const int height = client.cy + frame.top + frame.bottom;
    const POINT at = PlaceBox(top, width, height);
    const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kBoxClass,
                                        caption.c_str(), style, at.x, at.y, width, height, top,
                                        HMENU(), GetModuleHandleA(nullptr), nullptr);
    if (!window) return 0;
    Boxes()[window.value] = &box;
    ShowWindow(window, SW_SHOW);
    bool quit = false;
    WPARAM quitCode = 0;
    while (!box.done && IsWindow(window)) {
        if (LoopHook()) LoopHook()(window);
        MSG msg;
        if (!PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (backend::Get().videoStarted()) backend::Get().waitEvents(10);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit is for the program's own loop: the box ends as if
            // cancelled and the quit waits there again.
            quit = true;
            quitCode = msg.wParam;
            box.answer = EscapeAnswer(type);
            break;
        }
        // The owner is disabled while the box runs: its input is dropped.
        const bool forBox = msg.hwnd == window || GetParent(msg.hwnd) == window;
        if (IsInput(msg.message) && !forBox) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Boxes().erase(window.value);
    DestroyWindow(window);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    if (top && IsWindow(top)) input::FocusChanged(top, true);
    return box.answer;
}

}  // namespace ziru::platform::detail

namespace ziru::platform {

void SetMessageBoxLoopHook(MessageBoxLoopHook hook) {
    detail::LoopHook() = std::move(hook);
}

bool MessageBoxLoopHookSet() {
    return static_cast<bool>(detail::LoopHook());
}

std::vector<std::string> MessageBoxButtonLabels(HWND box) {
    std::vector<std::string> labels;
    if (const detail::Box* b = detail::BoxOf(box)) {
        for (const auto& button : b->buttons) labels.push_back(button.label);
    }
    return labels;
}

int MessageBoxFocusedButton(HWND box) {
    const detail::Box* b = detail::BoxOf(box);
    return b != nullptr ? b->buttons[static_cast<std::size_t>(b->focus)].id : 0;
}

RECT MessageBoxButtonRect(HWND box, int index) {
    const detail::Box* b = detail::BoxOf(box);
    if (b == nullptr || index < 0 || index >= static_cast<int>(b->buttons.size())) return RECT{};
    RECT client;
    GetClientRect(box, &client);
    return detail::ButtonRect(*b, client, static_cast<std::size_t>(index));
}

}  // namespace ziru::platform
