/// @file
/// Messages and keys: the message record and procedure type, the message
/// numbers and their parameters' flags, and the virtual-key codes. Part of
/// platform/base/types.h.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// ===== Messages ============================================================

/// A window procedure: window, message, wParam, lParam.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

/// A queued message, as GetMessageA() and PeekMessageA() give it.
struct MSG {
    HWND hwnd;          ///< The window it is for; 0 for the thread.
    UINT message = 0;   ///< The message number (WM_).
    WPARAM wParam = 0;  ///< The first parameter.
    LPARAM lParam = 0;  ///< The second parameter.
    DWORD time = 0;     ///< When it was queued, as GetTickCount() counts.
    POINT pt;           ///< The pointer's screen position when it was queued.
};

/// @name Window messages (MSG::message)
/// @{
inline constexpr UINT WM_NULL = 0x0000;  ///< Window messages (MSG::message).
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
/// WM_SIZE's wParam for a window neither minimized nor maximized.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
inline constexpr UINT WM_ACTIVATE = 0x0006;
// WM_ACTIVATE's low word; the high word is non-zero while the window is
// minimized.
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSELAST = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_USER = 0x0400;
/// @}

/// @name WM_SYSCOMMAND
/// @{
inline constexpr UINT SC_SIZE = 0xF000;  ///< WM_SYSCOMMAND.
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_SCREENSAVE = 0xF140;
inline constexpr UINT SC_RESTORE = 0xF120;
inline constexpr UINT SC_MONITORPOWER = 0xF170;
/// @}

/// @name WM_NCHITTEST: where a point lies in a window
/// @{
inline constexpr LRESULT HTERROR = -2;  ///< WM_NCHITTEST: where a point lies in a window.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTLEFT = 10;
inline constexpr LRESULT HTRIGHT = 11;
inline constexpr LRESULT HTTOP = 12;
inline constexpr LRESULT HTTOPLEFT = 13;
inline constexpr LRESULT HTTOPRIGHT = 14;
inline constexpr LRESULT HTBOTTOM = 15;
inline constexpr LRESULT HTBOTTOMLEFT = 16;
inline constexpr LRESULT HTBOTTOMRIGHT = 17;
inline constexpr LRESULT HTBORDER = 18;
/// @}

/// @name wParam flags of mouse messages
/// @{
inline constexpr WPARAM MK_LBUTTON = 0x0001;  ///< wParam flags of mouse messages.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
/// @}

/// @name PeekMessageA
/// @{
inline constexpr UINT PM_NOREMOVE = 0x0000;  ///< PeekMessageA.
inline constexpr UINT PM_REMOVE = 0x0001;
/// @}

/// Two 16-bit values in one LPARAM, as mouse messages carry coordinates.
/// @param lo  the low word (x).
/// @param hi  the high word (y).
/// @return the LPARAM (sign-extended from 32 bits).
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(lo) & 0xFFFFu) | (static_cast<std::uint32_t>(hi) << 16)));
}
/// Two words as a WPARAM: the 32-bit value, not sign-extended (WPARAM is
/// unsigned on the original platform).
/// @param lo  the low word.
/// @param hi  the high word.
/// @return the WPARAM.
constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi) {
    return static_cast<WPARAM>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
/// The x of a mouse message.
/// @param lp  the message's lParam.
/// @return the signed low word.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>(lp & 0xFFFF);
}
/// The y of a mouse message.
/// @param lp  the message's lParam.
/// @return the signed high word.
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(lp) >> 16) & 0xFFFF);
}
/// @param v  a 32-bit value.
/// @return its low 16 bits.
constexpr WORD LOWORD(std::uint32_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
/// @param v  a 32-bit value.
/// @return its high 16 bits.
constexpr WORD HIWORD(std::uint32_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}

// ===== Virtual-key codes ===================================================

/// @name Virtual-key codes (wParam of key messages)
/// The punctuation keys (VK_OEM_) are named for the US layout's ';:', '=+',
/// ',<', '-_', '.>', '/?', '`~', '[{', '\|', ']}' and quote keys, and the
/// extra key of European keyboards ('<>').
/// @{
inline constexpr WPARAM VK_LBUTTON = 0x01;  ///< Virtual-key codes (wParam of key messages).
inline constexpr WPARAM VK_RBUTTON = 0x02;
inline constexpr WPARAM VK_CANCEL = 0x03;
inline constexpr WPARAM VK_MBUTTON = 0x04;
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_CLEAR = 0x0C;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;
inline constexpr WPARAM VK_PAUSE = 0x13;
inline constexpr WPARAM VK_CAPITAL = 0x14;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_SELECT = 0x29;
inline constexpr WPARAM VK_PRINT = 0x2A;
inline constexpr WPARAM VK_EXECUTE = 0x2B;
inline constexpr WPARAM VK_SNAPSHOT = 0x2C;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_HELP = 0x2F;
// The digits and letters are their characters: '0'..'9', 'A'..'Z'.
inline constexpr WPARAM VK_LWIN = 0x5B;
inline constexpr WPARAM VK_RWIN = 0x5C;
inline constexpr WPARAM VK_APPS = 0x5D;
inline constexpr WPARAM VK_SLEEP = 0x5F;
inline constexpr WPARAM VK_NUMPAD0 = 0x60;
inline constexpr WPARAM VK_NUMPAD1 = 0x61;
inline constexpr WPARAM VK_NUMPAD2 = 0x62;
inline constexpr WPARAM VK_NUMPAD3 = 0x63;
inline constexpr WPARAM VK_NUMPAD4 = 0x64;
inline constexpr WPARAM VK_NUMPAD5 = 0x65;
inline constexpr WPARAM VK_NUMPAD6 = 0x66;
inline constexpr WPARAM VK_NUMPAD7 = 0x67;
inline constexpr WPARAM VK_NUMPAD8 = 0x68;
inline constexpr WPARAM VK_NUMPAD9 = 0x69;
inline constexpr WPARAM VK_MULTIPLY = 0x6A;
inline constexpr WPARAM VK_ADD = 0x6B;
inline constexpr WPARAM VK_SEPARATOR = 0x6C;
inline constexpr WPARAM VK_SUBTRACT = 0x6D;
inline constexpr WPARAM VK_DECIMAL = 0x6E;
inline constexpr WPARAM VK_DIVIDE = 0x6F;
inline constexpr WPARAM VK_F1 = 0x70;
inline constexpr WPARAM VK_F2 = 0x71;
inline constexpr WPARAM VK_F3 = 0x72;
inline constexpr WPARAM VK_F4 = 0x73;
inline constexpr WPARAM VK_F5 = 0x74;
inline constexpr WPARAM VK_F6 = 0x75;
inline constexpr WPARAM VK_F7 = 0x76;
inline constexpr WPARAM VK_F8 = 0x77;
inline constexpr WPARAM VK_F9 = 0x78;
inline constexpr WPARAM VK_F10 = 0x79;
inline constexpr WPARAM VK_F11 = 0x7A;
inline constexpr WPARAM VK_F12 = 0x7B;
inline constexpr WPARAM VK_F13 = 0x7C;
inline constexpr WPARAM VK_F14 = 0x7D;
inline constexpr WPARAM VK_F15 = 0x7E;
inline constexpr WPARAM VK_F16 = 0x7F;
inline constexpr WPARAM VK_F17 = 0x80;
inline constexpr WPARAM VK_F18 = 0x81;
inline constexpr WPARAM VK_F19 = 0x82;
inline constexpr WPARAM VK_F20 = 0x83;
inline constexpr WPARAM VK_F21 = 0x84;
inline constexpr WPARAM VK_F22 = 0x85;
inline constexpr WPARAM VK_F23 = 0x86;
inline constexpr WPARAM VK_F24 = 0x87;
inline constexpr WPARAM VK_NUMLOCK = 0x90;
inline constexpr WPARAM VK_SCROLL = 0x91;
inline constexpr WPARAM VK_LSHIFT = 0xA0;
inline constexpr WPARAM VK_RSHIFT = 0xA1;
inline constexpr WPARAM VK_LCONTROL = 0xA2;
inline constexpr WPARAM VK_RCONTROL = 0xA3;
inline constexpr WPARAM VK_LMENU = 0xA4;
inline constexpr WPARAM VK_RMENU = 0xA5;
inline constexpr WPARAM VK_OEM_1 = 0xBA;
inline constexpr WPARAM VK_OEM_PLUS = 0xBB;
inline constexpr WPARAM VK_OEM_COMMA = 0xBC;
inline constexpr WPARAM VK_OEM_MINUS = 0xBD;
inline constexpr WPARAM VK_OEM_PERIOD = 0xBE;
inline constexpr WPARAM VK_OEM_2 = 0xBF;
inline constexpr WPARAM VK_OEM_3 = 0xC0;
inline constexpr WPARAM VK_OEM_4 = 0xDB;
inline constexpr WPARAM VK_OEM_5 = 0xDC;
inline constexpr WPARAM VK_OEM_6 = 0xDD;
inline constexpr WPARAM VK_OEM_7 = 0xDE;
inline constexpr WPARAM VK_OEM_102 = 0xE2;
/// @}

}  // namespace ziru::platform

#pragma GCC visibility pop
