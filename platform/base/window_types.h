/// @file
/// Windows as the window manager knows them: classes, styles, show
/// commands, system metrics, painting, display settings, cursors and icons,
/// system colours and stock objects, message boxes, the status bar and
/// menus. Part of platform/base/types.h.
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
// CS_OWNDC, CS_CLASSDC and CS_PARENTDC are accepted and without effect:
// every window here has a device context of its own, and no class shares one.
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;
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
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_TILED = WS_OVERLAPPED;
inline constexpr DWORD WS_ICONIC = WS_MINIMIZE;
inline constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
inline constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

/// @}

/// @name Extended window styles
/// The frame of a window is its style's or the window manager's; the edges
/// these name draw nothing more. A dialog's frame (WS_EX_DLGMODALFRAME)
/// tells the manager what the window is, and WS_EX_TOPMOST keeps a window
/// above all others.
/// @{
inline constexpr DWORD WS_EX_LEFT = 0x00000000;  ///< Extended window styles.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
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
inline constexpr int SW_NORMAL = SW_SHOWNORMAL;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = SW_SHOWMAXIMIZED;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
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

// ===== Display settings ====================================================

/// @name Sizes of DEVMODEA's names
/// @{
inline constexpr int CCHDEVICENAME = 32;  ///< Sizes of DEVMODEA's names.
inline constexpr int CCHFORMNAME = 32;
/// @}

/// A point, plain, as it lives in a union (DEVMODEA::dmPosition).
struct POINTL {
    LONG x;  ///< x, rightwards.
    LONG y;  ///< y, downwards.
};

/// A display's (or printer's) mode, laid out as the original platform lays
/// it out (156 bytes); dmSize says how much of it the caller filled, and
/// dmFields which members count. Of a display mode the size (dmPelsWidth,
/// dmPelsHeight), the depth (dmBitsPerPel) and the refresh rate
/// (dmDisplayFrequency) are read and written here
/// (ChangeDisplaySettingsA(), EnumDisplaySettingsA()).
struct DEVMODEA {
    /// @name The record's head
    /// @{
    BYTE dmDeviceName[CCHDEVICENAME];  ///< The device's name ("\\.\DISPLAY1").
    WORD dmSpecVersion;                ///< DM_SPECVERSION.
    WORD dmDriverVersion;              ///< The driver's version (0).
    WORD dmSize;                       ///< This record's size: sizeof(DEVMODEA).
    WORD dmDriverExtra;                ///< Bytes of driver data after it (0).
    DWORD dmFields;                    ///< Which members count (DM_ flags).
    /// @}
    union {
        /// A printer's.
        struct {
            /// @name A printer's page
            /// @{
            short dmOrientation;  ///< A printer's page.
            short dmPaperSize;
            short dmPaperLength;
            short dmPaperWidth;
            short dmScale;
            short dmCopies;
            short dmDefaultSource;
            short dmPrintQuality;
            /// @}
        };
        /// A display's.
        struct {
            POINTL dmPosition;           ///< The display's place on the desktop.
            DWORD dmDisplayOrientation;  ///< Its rotation (0).
            DWORD dmDisplayFixedOutput;  ///< How a smaller mode is shown (0).
        };
    };
    /// @name A printer's colour, sides, resolution and form
    /// @{
    short dmColor;  ///< A printer's colour, sides, resolution and form.
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    /// @}
    DWORD dmBitsPerPel;  ///< Bits per pixel (DM_BITSPERPEL).
    DWORD dmPelsWidth;   ///< The width in pixels (DM_PELSWIDTH).
    DWORD dmPelsHeight;  ///< The height in pixels (DM_PELSHEIGHT).
    union {
        DWORD dmDisplayFlags;  ///< A display's flags (0).
        DWORD dmNup;           ///< A printer's pages per sheet.
    };
    DWORD dmDisplayFrequency;  ///< The refresh rate in hertz (0: not known).
    /// @name Colour management, media and the rest, not used by displays
    /// @{
    DWORD dmICMMethod;  ///< Colour management, media and the rest, not used by displays.
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
    /// @}
};
static_assert(sizeof(DEVMODEA) == 156);

/// The version of DEVMODEA this layer fills in (dmSpecVersion).
inline constexpr WORD DM_SPECVERSION = 0x0401;

/// @name DEVMODEA::dmFields: which members count
/// @{
inline constexpr DWORD DM_POSITION = 0x00000020;  ///< DEVMODEA::dmFields: which members count.
inline constexpr DWORD DM_DISPLAYORIENTATION = 0x00000080;
inline constexpr DWORD DM_BITSPERPEL = 0x00040000;
inline constexpr DWORD DM_PELSWIDTH = 0x00080000;
inline constexpr DWORD DM_PELSHEIGHT = 0x00100000;
inline constexpr DWORD DM_DISPLAYFLAGS = 0x00200000;
inline constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
inline constexpr DWORD DM_DISPLAYFIXEDOUTPUT = 0x20000000;
/// @}

/// @name ChangeDisplaySettingsA()'s flags
/// @{
inline constexpr DWORD CDS_UPDATEREGISTRY = 0x00000001;  ///< ChangeDisplaySettingsA()'s flags.
inline constexpr DWORD CDS_TEST = 0x00000002;
inline constexpr DWORD CDS_FULLSCREEN = 0x00000004;
inline constexpr DWORD CDS_GLOBAL = 0x00000008;
inline constexpr DWORD CDS_SET_PRIMARY = 0x00000010;
inline constexpr DWORD CDS_NORESET = 0x10000000;
inline constexpr DWORD CDS_RESET = 0x40000000;
/// @}

/// @name ChangeDisplaySettingsA()'s results
/// @{
inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;  ///< ChangeDisplaySettingsA()'s results.
inline constexpr LONG DISP_CHANGE_RESTART = 1;
inline constexpr LONG DISP_CHANGE_FAILED = -1;
inline constexpr LONG DISP_CHANGE_BADMODE = -2;
inline constexpr LONG DISP_CHANGE_NOTUPDATED = -3;
inline constexpr LONG DISP_CHANGE_BADFLAGS = -4;
inline constexpr LONG DISP_CHANGE_BADPARAM = -5;
/// @}

/// @name EnumDisplaySettingsA()'s mode numbers besides 0, 1, 2, ...
/// @{
inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;   ///< The mode in force.
inline constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFEu;  ///< The desktop's own mode.
/// @}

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
inline constexpr std::uint32_t IDI_HAND = 32513;
inline constexpr std::uint32_t IDI_QUESTION = 32514;
inline constexpr std::uint32_t IDI_EXCLAMATION = 32515;
inline constexpr std::uint32_t IDI_ASTERISK = 32516;
inline constexpr std::uint32_t IDI_WINLOGO = 32517;
inline constexpr std::uint32_t IDI_SHIELD = 32518;
inline constexpr std::uint32_t IDI_WARNING = IDI_EXCLAMATION;
inline constexpr std::uint32_t IDI_ERROR = IDI_HAND;
inline constexpr std::uint32_t IDI_INFORMATION = IDI_ASTERISK;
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
