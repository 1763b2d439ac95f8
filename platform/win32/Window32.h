#pragma once
// Our own layer in place of the Win32 window services: one window class registry, top-level
// windows on SDL2, a message queue that turns SDL events into the window messages a window
// procedure expects, timers, cursor confinement and the mouse cursor.
//
// Message numbers, virtual-key codes and the layout of wParam and lParam are those of Win32,
// because the system's window procedure and its stored data depend on them.
//
// Without a display (DISPLAY and WAYLAND_DISPLAY unset) or with SKYROUTE_HEADLESS=1 the
// windows live in SDL's "offscreen" video driver ("dummy" when that is missing); everything
// else runs the same. Main thread only, except PostMessage, which any thread may call.
#include <cstdint>
#include <string>
#include <string_view>

namespace win32
{
struct WindowObject;
using HWND = WindowObject*;
using HINSTANCE = void*;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RECT
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::uint32_t time = 0; // milliseconds since the layer started
    POINT pt;               // cursor position in screen coordinates
};

// --- message numbers ---------------------------------------------------------------------
enum : UINT
{
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_DEADCHAR = 0x0103,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// wParam of WM_ACTIVATE and WM_SIZE.
enum : WPARAM
{
    WA_INACTIVE = 0,
    WA_ACTIVE = 1,
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Button and modifier bits in the low word of wParam of mouse messages.
enum : WPARAM
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

constexpr int WHEEL_DELTA = 120;

// lParam of key messages: bits 0-15 repeat count, 16-23 scan code, 24 extended key,
// 29 Alt held, 30 key was already down, 31 key is being released.
constexpr LPARAM kKeyExtendedBit = LPARAM(1) << 24;
constexpr LPARAM kKeyAltBit = LPARAM(1) << 29;
constexpr LPARAM kKeyPreviousStateBit = LPARAM(1) << 30;
constexpr LPARAM kKeyTransitionBit = LPARAM(1) << 31;

// --- virtual-key codes ----------------------------------------------------------------------
enum : std::uint8_t
{
    VK_BACK = 8,
    VK_TAB = 9,
    VK_CLEAR = 12,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_SNAPSHOT = 44,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_LWIN = 91,
    VK_RWIN = 92,
    VK_APPS = 93,
    VK_NUMPAD0 = 96,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F10 = 121,
    VK_F24 = 135,
    VK_NUMLOCK = 144,
    VK_SCROLL = 145,
    VK_OEM_1 = 186,      // ;
    VK_OEM_PLUS = 187,   // =
    VK_OEM_COMMA = 188,  // ,
    VK_OEM_MINUS = 189,  // -
    VK_OEM_PERIOD = 190, // .
    VK_OEM_2 = 191,      // /
    VK_OEM_3 = 192,      // `
    VK_OEM_4 = 219,      // [
    VK_OEM_5 = 220,      // backslash
    VK_OEM_6 = 221,      // ]
    VK_OEM_7 = 222,      // '
    VK_OEM_102 = 226,    // the extra key beside the left Shift
};

// --- window classes and windows -------------------------------------------------------------
enum : std::uint32_t
{
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,

    WS_POPUP = 0x80000000u,
    WS_CAPTION = 0x00C00000u,
    WS_SYSMENU = 0x00080000u,
    WS_MINIMIZEBOX = 0x00020000u,

    WS_EX_TOPMOST = 0x00000008u,
};

struct IconObject;
using HICON = IconObject*;

struct WindowClass
{
    std::uint32_t style = 0;
    WNDPROC windowProc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr; // null: the application icon
    int menuId = -1;      // menus are not drawn; kept for the record
    std::u16string className;
};

// The module instance token the window calls take (never null).
HINSTANCE GetModuleHandle();

// Starts opening the library the window layer runs on (SDL, SdlLibrary.h) on a thread of its
// own, for the steps before the first window; later calls do nothing.
// first: another library's opening, done on the same thread just before SDL's (short ones,
// whose users can then go on beside SDL's loading); its failure is its users' to report.
void BeginLoadingSdl(bool (*first)(std::string& why) = nullptr);

// Registers or replaces the class of that name. False when the name is empty, the
// procedure is null or the window layer cannot start.
bool RegisterClass(const WindowClass& windowClass);
// Replaces the class icon (the windows of that class show it). False for an unknown class.
bool SetClassIcon(std::u16string_view className, HICON icon);

// Creates a top-level window of a registered class; x, y, width and height give its outer
// rectangle in screen coordinates (with a caption, the client area is that less the frame).
// The procedure receives WM_GETMINMAXINFO and WM_CREATE before this returns; a window whose
// WM_CREATE answers -1 is destroyed. Null on failure. The first window made is the main
// window.
HWND CreateWindow(std::uint32_t exStyle, std::u16string_view className, std::u16string_view title,
                  std::uint32_t style, int x, int y, int width, int height);
// Sends WM_DESTROY, then frees the window; its timers die with it. False for a stale handle.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
HWND GetMainWindow();

enum ShowCommand : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_MINIMIZE = 6,
    SW_SHOW = 5,
    SW_RESTORE = 9,
};
bool ShowWindow(HWND hwnd, int command);
// Sends WM_PAINT to the procedure at once.
bool UpdateWindow(HWND hwnd);
// Moves and sizes the outer rectangle (screen coordinates).
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
bool SetWindowText(HWND hwnd, std::u16string_view title);
bool IsIconic(HWND hwnd);
// The window that has the keyboard focus, or null when another program has it.
HWND GetForegroundWindow();

// Outer rectangle (screen coordinates) and client rectangle (0, 0, width, height).
bool GetWindowRect(HWND hwnd, RECT& rect);
bool GetClientRect(HWND hwnd, RECT& rect);
// Widens a client rectangle to the outer rectangle of a window of that style. The frame
// is measured on hwnd when it is a window with a caption; without one it is empty.
bool AdjustWindowRect(HWND hwnd, RECT& rect, std::uint32_t style);

enum SystemMetric : int
{
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CYCAPTION = 4,
    SM_CXSIZE = 30,
};
int GetSystemMetrics(int metric);

// --- icons -----------------------------------------------------------------------------------
// Loads the first image of an icon file (.ico with uncompressed 1, 4, 8, 24 or 32-bit images)
// at its own size. System path. Null when the file is missing or not such an icon.
HICON LoadIconFromFile(std::u16string_view path);
bool GetIconSize(HICON icon, int& width, int& height);
void DestroyIcon(HICON icon);

// --- messages ---------------------------------------------------------------------------------
// Takes the next message (remove true) or looks at it. Order: posted messages and input (one
// SDL event at a time, each turned into its messages; messages such as WM_SETFOCUS and WM_SIZE
// are sent to the procedure on the way), WM_QUIT after PostQuitMessage, then due timers.
// False when nothing is pending.
bool PeekMessage(MSG& msg, bool remove);
// Key downs of Backspace, Tab, Return and Escape, and Control with a letter, post the WM_CHAR
// the keyboard's character would give (SDL reports no text for them). True when it posted.
bool TranslateMessage(const MSG& msg);
// Calls the procedure of msg.hwnd; 0 for a message without a live window.
LRESULT DispatchMessage(const MSG& msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Appends to the queue (any thread); null hwnd posts a message for the thread. Messages of a
// window destroyed meanwhile are dropped.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window; everything else is answered 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Posts WM_TIMER (wParam = id) whenever elapseMs passed and the queue is otherwise empty;
// one pending tick at most per timer. Setting an existing id restarts it. Returns id, or 0.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t elapseMs);
bool KillTimer(HWND hwnd, std::uintptr_t id);

// SIGINT and SIGTERM post the thread's WM_QUIT at the next PeekMessage.
void InstallCloseSignals();

// --- mouse cursor -----------------------------------------------------------------------------
// Confines the cursor to a screen rectangle of the window with the keyboard focus (the main
// window when none has it); null releases it.
bool ClipCursor(const RECT* rect);
// True while the cursor is confined; rect receives the confining rectangle.
bool GetClipCursor(RECT& rect);
// Display counter: the cursor shows while it is 0 or more. Returns the new counter.
int ShowCursor(bool show);
bool GetCursorPos(POINT& point);
bool ScreenToClient(HWND hwnd, POINT& point);
bool ClientToScreen(HWND hwnd, POINT& point);
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();

// --- the layer itself ---------------------------------------------------------------------------
// Starts SDL video on first use of any call above (also callable directly). With a real
// display it installs message boxes drawn by SDL. False when no video driver starts.
bool StartWindowLayer();
// Destroys every window and timer, empties the queue and stops SDL video.
void StopWindowLayer();
// The driver in use ("x11", "wayland", "offscreen", "dummy"), or empty before the start.
std::string GetVideoDriverName();
// The SDL_Window* behind a window, for the renderer layers; null for a stale handle.
void* GetNativeWindow(HWND hwnd);
// The X window behind a window on the X11 driver; 0 on any other and for a stale handle.
std::uint64_t GetX11Window(HWND hwnd);

// Input layers that read the devices themselves see every SDL event the message queue takes,
// before it becomes window messages; sdlEvent points to an SDL_Event. Main thread only.
using RawEventListener = void (*)(const void* sdlEvent, void* context);
void AddRawEventListener(RawEventListener listener, void* context);
void RemoveRawEventListener(RawEventListener listener, void* context);
} // namespace win32
