/// @file
/// Windows as the window manager knows them: classes, styles, show
/// commands, system metrics, painting, cursors and icons, system colours and
/// stock objects, message boxes, the status bar and menus. Part of
/// platform/base/types.h.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::platform {

// ===== Window classes and windows ==========================================

/// A window class (RegisterClassA()).
struct WNDCLASSA {
    /// @{
    UINT style = 0;  ///< Fields as the original platform declares them, in its order.
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    /// @}
};

/// A window class with its size and small icon (RegisterClassExA(),
/// GetClassInfoExA()).
struct WNDCLASSEXA {
    /// @{
    UINT cbSize = 0;  ///< Fields as the original platform declares them, in its order.
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm;
    /// @}
};

/// @name Class styles (WNDCLASSA::style)
/// @{
inline constexpr UINT CS_VREDRAW = 0x0001;  ///< Class styles (WNDCLASSA::style).
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
/// @}

/// @name Window styles (CreateWindowExA)
/// @{
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;  ///< Window styles (CreateWindowExA).
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
/// Extended style: a dialog's frame.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
/// Extended style: a window kept above all others.
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
/// @}

/// @name Default position (CreateWindowExA)
/// @{
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
///< Default position (CreateWindowExA).
/// @}

/// @name Window long values (SetWindowLongPtrA, GetWindowLongPtrA)
/// @{
inline constexpr int GWLP_WNDPROC = -4;    ///< The window's procedure.
inline constexpr int GWLP_USERDATA = -21;  ///< A value of the program's own.
/// @}

/// @name ShowWindow
/// @{
inline constexpr int SW_HIDE = 0;  ///< ShowWindow.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;
/// @}

/// @name GetSystemMetrics
/// @{
inline constexpr int SM_CXSCREEN = 0;  ///< GetSystemMetrics.
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
/// @}

/// What BeginPaint() gives: the context to paint with and the area that was
/// invalid.
struct PAINTSTRUCT {
    /// @{
    HDC hdc;  ///< Fields as the original platform declares them, in its order.
    BOOL fErase = 0;
    RECT rcPaint;
    BOOL fRestore = 0;
    BOOL fIncUpdate = 0;
    BYTE rgbReserved[32] = {};
    /// @}
};

// ===== Cursors, icons, system colours and stock objects ====================

/// @name Standard cursors and icons (resource identifiers)
/// @{
inline constexpr std::uint32_t IDC_ARROW = 32512;
///< Standard cursors and icons (resource identifiers).
inline constexpr std::uint32_t IDC_IBEAM = 32513;
inline constexpr std::uint32_t IDC_WAIT = 32514;
inline constexpr std::uint32_t IDC_CROSS = 32515;
inline constexpr std::uint32_t IDC_UPARROW = 32516;
inline constexpr std::uint32_t IDC_SIZE = 32640;
inline constexpr std::uint32_t IDC_ICON = 32641;
inline constexpr std::uint32_t IDC_SIZENWSE = 32642;
inline constexpr std::uint32_t IDC_SIZENESW = 32643;
inline constexpr std::uint32_t IDC_SIZEWE = 32644;
inline constexpr std::uint32_t IDC_SIZENS = 32645;
inline constexpr std::uint32_t IDC_SIZEALL = 32646;
inline constexpr std::uint32_t IDC_NO = 32648;
inline constexpr std::uint32_t IDC_HAND = 32649;
inline constexpr std::uint32_t IDC_APPSTARTING = 32650;
inline constexpr std::uint32_t IDC_HELP = 32651;
inline constexpr std::uint32_t IDI_APPLICATION = 32512;
/// @}

/// @name System colours (GetSysColor, GetSysColorBrush)
/// @{
inline constexpr int COLOR_MENU = 4;  ///< System colours (GetSysColor, GetSysColorBrush).
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;
/// @}

/// @name GetStockObject: brushes, fonts and the palette every device context starts with
/// @{
inline constexpr int WHITE_BRUSH = 0;
///< GetStockObject: brushes, fonts and the palette every device context starts with.
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int DEFAULT_GUI_FONT = 17;
/// @}

// ===== Message boxes =======================================================

/// @name Message box types (MessageBoxA)
/// @{
inline constexpr UINT MB_OK = 0x00000000;  ///< Message box types (MessageBoxA).
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
/// @}

/// @name Message box answers (MessageBoxA)
/// @{
inline constexpr int IDOK = 1;  ///< Message box answers (MessageBoxA).
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;
/// @}

// ===== Common controls: the status bar =====================================

/// @name Status bar style and messages (CreateStatusWindowA)
/// @{
inline constexpr UINT SBARS_SIZEGRIP = 0x0100;
///< Status bar style and messages (CreateStatusWindowA).
inline constexpr UINT SB_SETTEXTA = WM_USER + 1;
inline constexpr UINT SB_SETTEXT = SB_SETTEXTA;
inline constexpr UINT SB_GETTEXTA = WM_USER + 2;
/// The length of a part's text (low word) and its drawing type (high word).
inline constexpr UINT SB_GETTEXTLENGTHA = WM_USER + 3;
inline constexpr UINT SB_SETPARTS = WM_USER + 4;
inline constexpr UINT SB_GETPARTS = WM_USER + 6;
/// The rectangle of a part.
inline constexpr UINT SB_GETRECT = WM_USER + 10;
/// @}

// ===== Menus ===============================================================

/// @name AppendMenuA, InsertMenuA, ModifyMenuA, CheckMenuItem, EnableMenuItem, GetMenuState
/// @{
inline constexpr UINT MF_INSERT = 0x0000;
///< AppendMenuA, InsertMenuA, ModifyMenuA, CheckMenuItem, EnableMenuItem, GetMenuState.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
/// WM_MENUSELECT: the item was highlighted with the mouse.
inline constexpr UINT MF_MOUSESELECT = 0x8000;
/// @}

/// @name TrackPopupMenu
/// @{
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;  ///< TrackPopupMenu.
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
/// @}

/// A menu item (InsertMenuItemA()); fMask says which fields count.
struct MENUITEMINFOA {
    /// @{
    UINT cbSize = 0;  ///< Fields as the original platform declares them, in its order.
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    std::uintptr_t dwItemData = 0;
    char* dwTypeData = nullptr;
    UINT cch = 0;
    HBITMAP hbmpItem;
    /// @}
};

/// @name Menu item record masks, types and states (MENUITEMINFOA)
/// @{
inline constexpr UINT MIIM_STATE = 0x0001;
///< Menu item record masks, types and states (MENUITEMINFOA).
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;
inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
/// @}

}  // namespace ziru::platform

#pragma GCC visibility pop
