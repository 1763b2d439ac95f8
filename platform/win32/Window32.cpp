/*
 * Presents windows, messages, timers and cursor calls in the Win32 manner on top of SDL.
 * PeekMessage polls SDL, Translate turns input into MSG entries on one queue, and the caller hands
 * those back through TranslateMessage and DispatchMessage to the window's procedure; focus and
 * size changes skip the queue and call the procedure during the poll. The state is held in one
 * Layer, and a handle is the address of a WindowObject that Live looks up before it is used. A
 * class must be registered before a window of it is created, and both calls start the layer
 * themselves. The queue has a lock and the cursor position is atomic so that other threads can
 * post; the windows, timers and focus have no lock and belong to the thread that runs the message
 * loop.
 */
#include "platform/win32/Window32.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win32/IconObject.h"
#include "platform/win32/SdlKeys.h"
#include "platform/win32/SdlLibrary.h"
#include "platform/win32/Win32.h"

namespace win32
{
// What a handle points at. Layer::windows holds each one through a unique_ptr, so its address, and
// with it the handle, stays the same when the vector grows.
struct WindowObject
{
    SDL_Window* sdl = nullptr;
    // SDL events name their window by this number; FindBySdlId turns it back into a handle.
    std::uint32_t sdlId = 0;
    // The class name as ClassKey folds it, so that SetClassIcon can find the windows of a class.
    std::u16string classKey;
    // Copied from the class at creation: registering the class again leaves existing windows with
    // the procedure they have.
    WNDPROC proc = nullptr;
    std::uint32_t classStyle = 0;
    std::uint32_t style = 0;
    bool visible = false;
    // Set by ShowWindow or by SDL's event, whichever comes first; the other then finds it set and
    // sends no second WM_SIZE.
    bool minimized = false;
    bool destroyStarted = false; // WM_DESTROY is on its way; the window still answers
    bool destroying = false;     // gone for every call
};

namespace
{
// A type that a signal handler may write; PeekMessage looks at it through CheckCloseSignal.
volatile std::sig_atomic_t g_closeSignal = 0;

// Sets a flag and leaves the rest to the message loop, as taking the queue's lock or allocating is
// not allowed inside a signal handler.
extern "C" void OnCloseSignal(int)
{
    g_closeSignal = 1;
}

// A timer is known by its window and id together, so two windows may use the same id. A null
// window marks a thread timer.
struct Timer
{
    HWND hwnd = nullptr;
    std::uintptr_t id = 0;
    std::uint32_t elapse = 0;
    // On the steady clock, so that setting the system's time neither fires nor delays a timer.
    std::chrono::steady_clock::time_point due;
};

// Typical values of a 96-dpi desktop; the layer draws no caption of its own.
constexpr int kCaptionHeight = 23;
constexpr int kCaptionButtonWidth = 36;
// Windows raises shorter timer intervals to this.
constexpr std::uint32_t kMinimumTimerInterval = 10;

// The whole state of the window layer. StopWindowLayer resets it field by field, so a new field
// that must not survive a restart has to be reset there too.
struct Layer
{
    bool started = false;
    bool headless = false; // offscreen or dummy driver: no focus or window-manager events
    bool ownsMessageBoxes = false;
    std::map<std::u16string, WindowClass> classes; // by lower-cased name
    std::vector<std::unique_ptr<WindowObject>> windows;
    HWND mainWindow = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;

    std::mutex queueLock; // PostMessage may come from any thread
    // The front is the next message to be taken. Read and changed under queueLock.
    std::deque<MSG> queue;
    // A flag rather than a queued message, so that WM_QUIT comes out after everything already
    // waiting.
    bool quitPosted = false;
    int quitCode = 0;

    std::vector<Timer> timers;
    // Starts at 1 because SetTimer answers 0 for failure.
    std::uintptr_t nextThreadTimerId = 1;

    bool clipped = false;
    // In screen coordinates, as the caller gave it; GetClipCursor hands it back unchanged.
    RECT clip;
    HWND clipWindow = nullptr;
    // The cursor shows while this is 0 or more, so two hides need two shows.
    int cursorCount = 0;

    // By virtual key. It follows the events as they are translated, which may be ahead of the
    // messages the program has taken.
    bool keyDown[256] = {};
    WPARAM mouseButtons = 0; // MK_ button bits
    // Registrations of other layers: they outlive StopWindowLayer.
    std::vector<std::pair<RawEventListener, void*>> rawListeners;
    // The last known cursor position on the screen. Atomic because MakeMessage reads it on
    // whichever thread posts.
    std::atomic<std::int32_t> cursorX{0};
    std::atomic<std::int32_t> cursorY{0};
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
};

// Never destroyed: windows and SDL may still be touched from exit handlers.
Layer& TheLayer()
{
    static Layer* layer = new Layer;
    return *layer;
}

// Folds the letters A to Z and leaves other characters as they are: "MainWnd" and "MAINWND" both
// become "mainwnd".
std::u16string ClassKey(std::u16string_view name)
{
    std::u16string key(name);
    for (char16_t& c : key)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return key;
}

// The handle is compared with the known addresses and not followed, so one kept after its window
// was destroyed can be asked about. A window past its WM_DESTROY counts as gone although its entry
// is still in the list.
WindowObject* Live(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    for (const auto& window : TheLayer().windows)
        if (window.get() == hwnd)
            return window->destroying ? nullptr : window.get();
    return nullptr;
}

HWND FindBySdlId(std::uint32_t id)
{
    for (const auto& window : TheLayer().windows)
        if (window->sdlId == id && !window->destroying)
            return window.get();
    return nullptr;
}

std::uint32_t NowMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - TheLayer().startTime;
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// x goes in the low 16 bits and y in the next 16. The casts to 16 bits keep the sign bits of a
// negative x out of y's half: (-1, 2) gives 0x0002FFFF.
LPARAM PackPoint(int x, int y)
{
    return LPARAM(std::uint32_t(std::uint16_t(x)) | std::uint32_t(std::uint16_t(y)) << 16);
}

// The variable forces headless mode with the value "1"; with any other value the displays decide.
// A display variable that is set but empty counts as not set.
bool EnvironmentIsHeadless()
{
    const char* forced = std::getenv("SKYROUTE_HEADLESS");
    if (forced && std::string_view(forced) == "1")
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (!x11 || !*x11) && (!wayland || !*wayland);
}

// The frame around the client area: left, top, right, bottom.
RECT FrameOf(const WindowObject& window)
{
    RECT frame;
    // Popups are left out even when they carry a caption style, since CreateWindow makes them
    // borderless.
    if (!(window.style & WS_CAPTION) || (window.style & WS_POPUP))
        return frame;
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL fills in top, left, bottom, right, while RECT takes left, top, right, bottom.
    if (SDL_GetWindowBordersSize(window.sdl, &top, &left, &bottom, &right) == 0)
        frame = RECT{left, top, right, bottom};
    return frame;
}

void ApplyIcon(WindowObject& window, HICON icon)
{
    if (!icon || icon->pixels.empty())
        return;
    // The surface borrows the icon's pixels instead of copying them. The row length is width * 4
    // bytes, so an icon 32 pixels wide has rows of 128.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                              32, icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window.sdl, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once; the pixels stay with the
    // icon.
    SDL_FreeSurface(surface);
}

// Takes queueLock itself, and the mutex is not recursive: a caller that already holds it would
// deadlock.
void Enqueue(const MSG& msg, bool front = false)
{
    Layer& layer = TheLayer();
    std::lock_guard<std::mutex> lock(layer.queueLock);
    if (front)
        layer.queue.push_front(msg);
    else
        layer.queue.push_back(msg);
}

// Stamps the message with the time and cursor position of this moment, not of the moment it is
// taken. Callers that move the cursor must call TrackCursor first.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = NowMs();
    msg.pt.x = TheLayer().cursorX.load();
    msg.pt.y = TheLayer().cursorY.load();
    return msg;
}

// Folds repaints together: while a WM_PAINT for the window is waiting, another exposure adds
// nothing.
void PostPaint(HWND hwnd)
{
    Layer& layer = TheLayer();
    {
        // The inner block ends the lock before Enqueue takes the same mutex.
        std::lock_guard<std::mutex> lock(layer.queueLock);
        for (const MSG& queued : layer.queue)
            if (queued.hwnd == hwnd && queued.message == WM_PAINT)
                return;
    }
    Enqueue(MakeMessage(hwnd, WM_PAINT, 0, 0));
}

// Without remove the message stays at the front, and the next call answers the same one again.
bool TakeQueued(MSG& msg, bool remove)
{
    Layer& layer = TheLayer();
    std::lock_guard<std::mutex> lock(layer.queueLock);
    if (layer.queue.empty())
        return false;
    msg = layer.queue.front();
    if (remove)
        layer.queue.pop_front();
    return true;
}

bool QueueEmpty()
{
    Layer& layer = TheLayer();
    std::lock_guard<std::mutex> lock(layer.queueLock);
    return layer.queue.empty();
}

void ClearKeyState()
{
    std::fill(std::begin(TheLayer().keyDown), std::end(TheLayer().keyDown), false);
}

// Moves the keyboard focus, with the activation messages Windows sends on the way.
void SetFocusWindow(HWND hwnd)
{
    Layer& layer = TheLayer();
    const HWND old = layer.focus;
    if (old == hwnd)
        return;
    // Stored before any message goes out, so a procedure that asks for the foreground window while
    // it handles them sees the new state.
    layer.focus = hwnd;
    if (Live(old))
    {
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
        // The program as a whole loses activation when no window of its own takes over; a move
        // between two of its windows sends WM_ACTIVATE without WM_ACTIVATEAPP.
        if (!hwnd)
            SendMessage(old, WM_ACTIVATEAPP, 0, 0);
        SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
    }
    if (!hwnd)
        ClearKeyState(); // keys released elsewhere never reach us
    // Looked up now rather than at the start, because the old window's procedure has just run and
    // may have destroyed this one.
    if (Live(hwnd))
    {
        if (!old)
            SendMessage(hwnd, WM_ACTIVATEAPP, 1, 0);
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        SendMessage(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    }
}

// Finds the receiver of keyboard, text and mouse events: the window SDL names, else the focused
// one, else the main one. Null when none of them is alive, and the callers then drop the event.
HWND KeyboardTarget(std::uint32_t sdlWindowId)
{
    if (const HWND hwnd = FindBySdlId(sdlWindowId))
        return hwnd;
    Layer& layer = TheLayer();
    return Live(layer.focus) ? layer.focus : Live(layer.mainWindow);
}

WPARAM ModifierBits()
{
    const Layer& layer = TheLayer();
    return (layer.keyDown[VK_SHIFT] ? WPARAM(MK_SHIFT) : 0) |
           (layer.keyDown[VK_CONTROL] ? WPARAM(MK_CONTROL) : 0);
}

// AltGr counts as Control and Alt together, so text typed with it must stay WM_CHAR instead of
// becoming a system character.
bool AltWithoutControl()
{
    const Layer& layer = TheLayer();
    return layer.keyDown[VK_MENU] && !layer.keyDown[VK_CONTROL];
}

// SDL gives positions within the window, so its origin is added: (10, 20) in a window at (100, 50)
// is stored as (110, 70).
void TrackCursor(HWND hwnd, int clientX, int clientY)
{
    int originX = 0, originY = 0;
    if (WindowObject* window = Live(hwnd))
        SDL_GetWindowPosition(window->sdl, &originX, &originY);
    TheLayer().cursorX.store(originX + clientX);
    TheLayer().cursorY.store(originY + clientY);
}

void TranslateKey(const SDL_KeyboardEvent& key)
{
    const HWND hwnd = KeyboardTarget(key.windowID);
    KeyInfo info;
    if (!hwnd || !KeyFromSdl(key.keysym.sym, key.keysym.scancode, key.keysym.mod, info))
        return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const std::uint8_t vk = info.virtualKey;
    // Updated for presses and releases alike, before the message is queued; ModifierBits and
    // AltWithoutControl read it for the events that follow.
    TheLayer().keyDown[vk] = down;

    // F10 and keys with Alt (but not AltGr, which is Control+Alt) are system keys.
    bool system = vk == VK_F10 || (alt && !control);
    // When Alt itself is let go, the event's modifiers may no longer include it, so the release is
    // recognised by the key.
    if (!down && vk == VK_MENU && !control)
        system = true;
    // The low 16 bits hold a repeat count of 1 and the scan code starts at bit 16: scan code 0x1E
    // gives 0x001E0001.
    LPARAM lParam = 1 | LPARAM(info.scanCode) << 16;
    if (info.extended)
        lParam |= kKeyExtendedBit;
    if (alt)
        lParam |= kKeyAltBit;
    // Tells that the key was down before this message: true of a release and of an automatic
    // repeat, not of a first press.
    if (!down || key.repeat)
        lParam |= kKeyPreviousStateBit;
    if (!down)
        lParam |= kKeyTransitionBit;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    Enqueue(MakeMessage(hwnd, message, vk, lParam));
}

void PostUnit(HWND hwnd, std::uint32_t unit)
{
    Enqueue(MakeMessage(hwnd, AltWithoutControl() ? WM_SYSCHAR : WM_CHAR, unit, 1));
}

// Each character of the UTF-8 text becomes one message per UTF-16 unit.
void TranslateText(const SDL_TextInputEvent& text)
{
    const HWND hwnd = KeyboardTarget(text.windowID);
    if (!hwnd)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(text.text);
    // Bounded by the array, so text that fills it without a terminator is not read past its end.
    const auto* end = p + ::strnlen(text.text, sizeof(text.text));
    while (p < end)
    {
        // The lead byte tells how many bytes follow and gives the top bits. For E2 82 AC, cp
        // starts as 0x02, becomes 0x82 and then 0x20AC, the euro sign. C0, C1 and F5 upwards
        // cannot begin a valid character and are skipped with the stray bytes.
        std::uint32_t cp = *p;
        int extra = 0;
        if (cp >= 0xF0 && cp < 0xF5)
            cp &= 0x07, extra = 3;
        else if (cp >= 0xE0 && cp < 0xF0)
            cp &= 0x0F, extra = 2;
        else if (cp >= 0xC2 && cp < 0xE0)
            cp &= 0x1F, extra = 1;
        else if (cp >= 0x80)
        {
            ++p; // a stray continuation or invalid lead byte
            continue;
        }
        ++p;
        // A sequence cut off by the end of the text is refused before any of its missing bytes is
        // read.
        bool valid = end - p >= extra;
        for (int i = 0; valid && i < extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                cp = cp << 6 | (p[i] & 0x3F);
        }
        // Just the lead byte has been passed, so the byte that broke the sequence is looked at
        // again as a possible start and a good character after it is kept.
        if (!valid)
            continue;
        p += extra;
        // Refuses lone surrogates, values past the last code point and characters written in more
        // bytes than they need. Two-byte forms need no such test, as their lead bytes start at C2.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || (extra == 2 && cp < 0x800) ||
            (extra == 3 && cp < 0x10000))
            continue;
        if (cp < 0x10000)
            PostUnit(hwnd, cp);
        else
        {
            // Splits the character into a surrogate pair, high half first. U+1F600 leaves 0xF600
            // here, which gives 0xD83D and then 0xDE00.
            cp -= 0x10000;
            PostUnit(hwnd, 0xD800 + (cp >> 10));
            PostUnit(hwnd, 0xDC00 + (cp & 0x3FF));
        }
    }
}

void TranslateButton(const SDL_MouseButtonEvent& button)
{
    const HWND hwnd = KeyboardTarget(button.windowID);
    WindowObject* window = Live(hwnd);
    if (!window)
        return;
    WPARAM bit = 0;
    UINT downMessage = 0;
    switch (button.button)
    {
    case SDL_BUTTON_LEFT:
        bit = MK_LBUTTON, downMessage = WM_LBUTTONDOWN;
        break;
    case SDL_BUTTON_RIGHT:
        bit = MK_RBUTTON, downMessage = WM_RBUTTONDOWN;
        break;
    case SDL_BUTTON_MIDDLE:
        bit = MK_MBUTTON, downMessage = WM_MBUTTONDOWN;
        break;
    // Further buttons, such as those on the side of a mouse, produce no message.
    default:
        return;
    }
    Layer& layer = TheLayer();
    // Comes before MakeMessage, so that the message carries the position of this click.
    TrackCursor(hwnd, button.x, button.y);
    // The code relies on the message numbers of a button lying together: up is one after down, and
    // the double click two after.
    UINT message = downMessage + 1; // up
    if (button.type == SDL_MOUSEBUTTONDOWN)
    {
        layer.mouseButtons |= bit;
        // SDL counts clicks on; Windows starts over after each double click.
        const bool doubleClick = button.clicks >= 2 && button.clicks % 2 == 0;
        // For a class with CS_DBLCLKS, clicks 1, 2, 3 and 4 in a row give down, double, down,
        // double; for other classes each is a plain down.
        message = doubleClick && (window->classStyle & CS_DBLCLKS) ? downMessage + 2 : downMessage;
    }
    else
        layer.mouseButtons &= ~bit;
    // The button state already includes this change: a down message contains its own bit and an up
    // message lacks it.
    Enqueue(MakeMessage(hwnd, message, layer.mouseButtons | ModifierBits(), PackPoint(button.x, button.y)));
}

void TranslateMotion(const SDL_MouseMotionEvent& motion)
{
    const HWND hwnd = KeyboardTarget(motion.windowID);
    if (!hwnd)
        return;
    TrackCursor(hwnd, motion.x, motion.y);
    // The buttons come from the motion event itself and not from the layer's record of presses.
    WPARAM buttons = 0;
    if (motion.state & SDL_BUTTON_LMASK)
        buttons |= MK_LBUTTON;
    if (motion.state & SDL_BUTTON_RMASK)
        buttons |= MK_RBUTTON;
    if (motion.state & SDL_BUTTON_MMASK)
        buttons |= MK_MBUTTON;
    Enqueue(MakeMessage(hwnd, WM_MOUSEMOVE, buttons | ModifierBits(), PackPoint(motion.x, motion.y)));
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel)
{
    const HWND hwnd = KeyboardTarget(wheel.windowID);
    if (!hwnd)
        return;
    // Positive is away from the user, as with Windows.
    std::int64_t notches = wheel.y;
    // SDL reports flipped scrolling with the sign reversed; this turns it back so that one
    // direction has one meaning.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    // The distance must fit the signed upper half of a 32-bit value, hence the limits. With the
    // Win32 step of 120, one notch towards the user is -120, stored as 0xFF88.
    const std::int64_t delta = std::clamp<std::int64_t>(notches * WHEEL_DELTA, -32768, 32767);
    if (delta == 0)
        return;
    const WPARAM wParam = WPARAM(std::uint32_t(std::uint16_t(std::int16_t(delta))) << 16) |
                          TheLayer().mouseButtons | ModifierBits();
    // The position of a wheel message is in screen coordinates.
    Enqueue(MakeMessage(hwnd, WM_MOUSEWHEEL, wParam, PackPoint(TheLayer().cursorX, TheLayer().cursorY)));
}

// Calls the procedure at once instead of queueing. A minimized window reports 0 by 0; otherwise
// the size is the client area's.
void SendSize(HWND hwnd, WPARAM kind)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return;
    int width = 0, height = 0;
    if (kind != SIZE_MINIMIZED)
        SDL_GetWindowSize(window->sdl, &width, &height);
    SendMessage(hwnd, WM_SIZE, kind, PackPoint(width, height));
}

// Focus and size changes reach the procedure before the poll returns, while close and paint
// requests wait in the queue. Procedures must therefore expect calls from within PeekMessage.
void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    const HWND hwnd = FindBySdlId(event.windowID);
    WindowObject* window = Live(hwnd);
    if (!window)
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetFocusWindow(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // When focus moves between two windows, the gain may be reported before the loss. A late
        // loss for the old window must not clear the new focus.
        if (TheLayer().focus == hwnd)
            SetFocusWindow(nullptr);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // A request and not an order: the window stays until its procedure, or DefWindowProc on
        // its behalf, destroys it.
        Enqueue(MakeMessage(hwnd, WM_CLOSE, 0, 0));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!window->minimized)
            SendSize(hwnd, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!window->minimized)
        {
            window->minimized = true;
            SendSize(hwnd, SIZE_MINIMIZED);
        }
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        window->minimized = false;
        SendSize(hwnd, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Coming back from maximized finds the flag clear and sends nothing here; the change of
        // size has an event of its own.
        if (window->minimized)
        {
            window->minimized = false;
            SendSize(hwnd, SIZE_RESTORED);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        PostPaint(hwnd);
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text);
        break;
    case SDL_MOUSEMOTION:
        TranslateMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    default:
        break; // SDL_QUIT follows the window's own close request, which is WM_CLOSE
    }
}

void CheckCloseSignal()
{
    if (!g_closeSignal)
        return;
    // Cleared before the quit is posted, so that a signal arriving from here on is seen by the
    // next call.
    g_closeSignal = 0;
    // A signal cannot wait for an answer: the thread quits rather than the window closing.
    PostQuitMessage(0);
}

// Posts at most one timer message per call, for the first timer in the list that is due.
bool PostDueTimer()
{
    Layer& layer = TheLayer();
    const auto now = std::chrono::steady_clock::now();
    for (Timer& timer : layer.timers)
        if (now >= timer.due)
        {
            // Counted from now rather than from the missed time, so late ticks are not made up: a
            // 10 ms timer looked at after 55 ms posts one message, not five.
            timer.due = now + std::chrono::milliseconds(timer.elapse);
            Enqueue(MakeMessage(timer.hwnd, WM_TIMER, timer.id, 0));
            return true;
        }
    return false;
}

// With anyMessage set, message and wParam are ignored and everything waiting for the window is
// dropped.
void RemoveQueued(HWND hwnd, UINT message, WPARAM wParam, bool anyMessage)
{
    Layer& layer = TheLayer();
    std::lock_guard<std::mutex> lock(layer.queueLock);
    std::erase_if(
        layer.queue, [&](const MSG& msg)
        { return msg.hwnd == hwnd && (anyMessage || (msg.message == message && msg.wParam == wParam)); });
}

int SdlMessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t flags)
{
    const std::string utf8Text = WideToUtf8(text);
    const std::string utf8Caption = WideToUtf8(caption);
    // The buttons of each style, left to right.
    struct Style
    {
        std::uint32_t style;
        int count;
        SDL_MessageBoxButtonData buttons[3];
    };
    // Plain MB_OK has no row: the single OK button set up below stays when nothing matches.
    static const Style kStyles[] = {
        {MB_OKCANCEL, 2, {{0, IDOK, "OK"}, {0, IDCANCEL, "Cancel"}, {}}},
        {MB_ABORTRETRYIGNORE, 3, {{0, IDABORT, "Abort"}, {0, IDRETRY, "Retry"}, {0, IDIGNORE, "Ignore"}}},
        {MB_YESNO, 2, {{0, IDYES, "Yes"}, {0, IDNO, "No"}, {}}},
        {MB_RETRYCANCEL, 2, {{0, IDRETRY, "Retry"}, {0, IDCANCEL, "Cancel"}, {}}},
    };
    SDL_MessageBoxButtonData buttons[3] = {{0, IDOK, "OK"}, {}, {}};
    int count = 1;
    for (const Style& style : kStyles)
        if ((flags & 0xF) == style.style)
        {
            count = style.count;
            std::copy(style.buttons, style.buttons + 3, buttons);
        }
    // The second button becomes the default only if the box has one, so MB_DEFBUTTON2 on a plain
    // OK box still marks OK.
    const int defaultIndex = (count >= 2 && (flags & MB_DEFBUTTON2)) ? 1 : 0;
    buttons[defaultIndex].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // Escape presses the last button: Cancel, Ignore or No, or OK when it stands alone.
    buttons[count - 1].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

    Uint32 boxFlags = SDL_MESSAGEBOX_INFORMATION;
    switch (flags & 0xF0)
    {
    case MB_ICONERROR:
        boxFlags = SDL_MESSAGEBOX_ERROR;
        break;
    case MB_ICONWARNING:
        boxFlags = SDL_MESSAGEBOX_WARNING;
        break;
    default:
        break;
    }
    WindowObject* parent = Live(TheLayer().mainWindow);
    const SDL_MessageBoxData data = {boxFlags | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                     parent ? parent->sdl : nullptr,
                                     utf8Caption.c_str(),
                                     utf8Text.c_str(),
                                     count,
                                     buttons,
                                     nullptr};
    int pressed = -1;
    // When SDL cannot show the box, its text goes to the debug output and the caller gets the
    // default button's answer instead of waiting for one.
    if (SDL_ShowMessageBox(&data, &pressed) < 0)
    {
        OutputDebugString(std::u16string(caption) + u": " + std::u16string(text) + u"\n");
        return MessageBoxDefaultButton(flags);
    }
    // SDL leaves -1 when the box was closed without a button; that counts as the last button, the
    // same as Escape.
    return pressed < 0 ? buttons[count - 1].buttonid : pressed;
}

// Without a driver name the hint is reset, so that an earlier choice does not carry over and SDL
// picks for itself.
bool StartVideo(const char* driver)
{
    if (driver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
} // namespace

HINSTANCE GetModuleHandle()
{
    // Its address is a unique non-null value to serve as the handle; the content is not used.
    static char s_module;
    return &s_module;
}

// Safe to repeat: once started it answers true at once, which is why RegisterClass, CreateWindow
// and GetSystemMetrics can each call it.
bool StartWindowLayer()
{
    Layer& layer = TheLayer();
    if (layer.started)
        return true;
    std::string why;
    // SDL's functions come from a library loaded at run time, so this has to succeed before the
    // first SDL call.
    if (!g_sdl.Load(why))
    {
        OutputDebugStringA(why + "\n");
        return false;
    }
    // Signals are ours (InstallCloseSignals), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A real display is tried first. If there is none or it fails to start, the offscreen driver
    // and then the dummy one take its place.
    bool ok = !EnvironmentIsHeadless() && StartVideo(nullptr);
    if (!ok)
        ok = StartVideo("offscreen") || StartVideo("dummy");
    if (!ok)
    {
        OutputDebugStringA(std::string("No video driver: ") + SDL_GetError() + "\n");
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Judged by the driver that actually runs, so a failed real display counts as headless too.
    layer.headless = driver == "offscreen" || driver == "dummy";
    layer.started = true;
    SDL_StartTextInput();
    // Headless, no handler is installed: a box that nobody could answer would hold up the program.
    if (!layer.headless)
    {
        SetMessageBoxHandler(&SdlMessageBox);
        layer.ownsMessageBoxes = true;
    }
    return true;
}

// Tears everything down without sending WM_DESTROY, so window procedures do not run here. Raw
// listeners stay registered, and the layer can be started again afterwards.
void StopWindowLayer()
{
    Layer& layer = TheLayer();
    if (!layer.started)
        return;
    // The SDL windows go first, while the video subsystem that owns them is still running.
    for (auto& window : layer.windows)
        SDL_DestroyWindow(window->sdl);
    layer.windows.clear();
    for (auto& [key, windowClass] : layer.classes)
        DestroyIcon(windowClass.icon);
    layer.classes.clear();
    {
        std::lock_guard<std::mutex> lock(layer.queueLock);
        layer.queue.clear();
    }
    layer.timers.clear();
    layer.mainWindow = layer.focus = layer.capture = layer.clipWindow = nullptr;
    layer.quitPosted = false;
    layer.clipped = false;
    layer.cursorCount = 0;
    layer.mouseButtons = 0;
    ClearKeyState();
    // Removes the handler if this layer put one in; a headless layer leaves alone whatever another
    // part installed.
    if (layer.ownsMessageBoxes)
        SetMessageBoxHandler(nullptr);
    layer.ownsMessageBoxes = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    layer.started = false;
}

std::string GetVideoDriverName()
{
    if (!TheLayer().started)
        return {};
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void* GetNativeWindow(HWND hwnd)
{
    WindowObject* window = Live(hwnd);
    return window ? window->sdl : nullptr;
}

// Function and context together identify a listener: the same pair is added once, while one
// function with two contexts is called twice per event.
void AddRawEventListener(RawEventListener listener, void* context)
{
    auto& listeners = TheLayer().rawListeners;
    if (listener &&
        std::find(listeners.begin(), listeners.end(), std::pair{listener, context}) == listeners.end())
        listeners.emplace_back(listener, context);
}

void RemoveRawEventListener(RawEventListener listener, void* context)
{
    std::erase(TheLayer().rawListeners, std::pair{listener, context});
}

// The class owns its icon from here on: it is destroyed when replaced and when the layer stops.
// Registering a known name overwrites the class but does not reach into windows already made from
// it.
bool RegisterClass(const WindowClass& windowClass)
{
    if (windowClass.className.empty() || !windowClass.windowProc || !StartWindowLayer())
        return false;
    auto& slot = TheLayer().classes[ClassKey(windowClass.className)];
    // Registering again with the same icon must not destroy the one about to be stored.
    if (slot.icon && slot.icon != windowClass.icon)
        DestroyIcon(slot.icon);
    slot = windowClass;
    return true;
}

bool SetClassIcon(std::u16string_view className, HICON icon)
{
    Layer& layer = TheLayer();
    const std::u16string key = ClassKey(className);
    auto it = layer.classes.find(key);
    if (it == layer.classes.end())
        return false;
    if (it->second.icon && it->second.icon != icon)
        DestroyIcon(it->second.icon);
    it->second.icon = icon;
    // Windows already open get the new icon too. A null icon changes the class alone, as ApplyIcon
    // then returns early.
    for (auto& window : layer.windows)
        if (window->classKey == key)
            ApplyIcon(*window, icon);
    return true;
}

HWND CreateWindow(std::uint32_t exStyle, std::u16string_view className, std::u16string_view title,
                  std::uint32_t style, int x, int y, int width, int height)
{
    if (!StartWindowLayer())
        return nullptr;
    Layer& layer = TheLayer();
    const std::u16string key = ClassKey(className);
    auto it = layer.classes.find(key);
    if (it == layer.classes.end())
        return nullptr;
    const WindowClass& windowClass = it->second;

    // Hidden until ShowWindow, so the frame correction and WM_CREATE are done before the user sees
    // anything.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    if (exStyle & WS_EX_TOPMOST)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // A width or height of zero or less becomes 1.
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    const std::string utf8Title = WideToUtf8(title);
    SDL_Window* sdl = nullptr;
    // A window a renderer can draw into with OpenGL, where the display offers it.
    // Its framebuffer has the depth and stencil of the renderer's usual depth surface, so that
    // frames can be drawn straight into it.
    if (!layer.headless)
    {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        sdl = SDL_CreateWindow(utf8Title.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
    }
    // Reached headless, or when the display would not give an OpenGL window: a plain one is better
    // than none.
    if (!sdl)
        sdl = SDL_CreateWindow(utf8Title.c_str(), x, y, w, h, flags);
    if (!sdl)
    {
        OutputDebugStringA(std::string("Window creation failed: ") + SDL_GetError() + "\n");
        return nullptr;
    }

    auto window = std::make_unique<WindowObject>();
    window->sdl = sdl;
    window->sdlId = SDL_GetWindowID(sdl);
    window->classKey = key;
    window->proc = windowClass.windowProc;
    window->classStyle = windowClass.style;
    window->style = style;
    // Taken before the move below, which leaves the local pointer empty.
    const HWND hwnd = window.get();
    // The window must be in the list before the first message, because SendMessage finds it
    // through Live.
    layer.windows.push_back(std::move(window));
    // The first window becomes the main one and stays so until it is destroyed; the next one
    // created then takes the place.
    if (!layer.mainWindow)
        layer.mainWindow = hwnd;
    ApplyIcon(*hwnd, windowClass.icon);
    // The rectangle asked for is the outer one.
    const RECT frame = FrameOf(*hwnd);
    // SDL places and sizes the client area, so the frame is taken off. 800 by 600 at (100, 50)
    // with a frame of 4, 30, 4, 4 becomes a client area of 792 by 566 at (104, 80).
    if (frame.left || frame.top || frame.right || frame.bottom)
    {
        SDL_SetWindowPosition(sdl, x + frame.left, y + frame.top);
        SDL_SetWindowSize(sdl, std::max(1, w - frame.left - frame.right),
                          std::max(1, h - frame.top - frame.bottom));
    }

    MINMAXINFO info;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    info.ptMaxSize = POINT{screenWidth, screenHeight};
    info.ptMaxTrackSize = POINT{screenWidth, screenHeight};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // An answer of -1 to WM_CREATE refuses the window, which is then destroyed in the usual way,
    // WM_DESTROY included.
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1)
    {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Looked up again, since the procedure may have destroyed the window while handling WM_CREATE.
    return Live(hwnd);
}

bool DestroyWindow(HWND hwnd)
{
    WindowObject* window = Live(hwnd);
    if (!window || window->destroyStarted)
        return false;
    // Stops a second call made from the WM_DESTROY handler, or from the focus messages just below,
    // from destroying the window twice.
    window->destroyStarted = true;
    Layer& layer = TheLayer();
    // Done while the window still counts as alive, so that it receives its deactivation messages
    // before WM_DESTROY.
    if (layer.focus == hwnd)
        SetFocusWindow(nullptr);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // From here Live answers null for the handle. It must follow WM_DESTROY, which would otherwise
    // not be delivered.
    window->destroying = true;
    if (layer.clipWindow == hwnd)
    {
        layer.clipped = false;
        layer.clipWindow = nullptr;
    }
    std::erase_if(layer.timers, [&](const Timer& timer) { return timer.hwnd == hwnd; });
    // Drops what is still queued, including anything the procedure posted to itself during
    // WM_DESTROY.
    RemoveQueued(hwnd, 0, 0, true);
    if (layer.capture == hwnd)
        layer.capture = nullptr;
    if (layer.mainWindow == hwnd)
        layer.mainWindow = nullptr;
    SDL_DestroyWindow(window->sdl);
    // Frees the object, so window and hwnd must not be followed after this; the SDL window had to
    // be destroyed first, as its pointer is stored there.
    std::erase_if(layer.windows, [&](const auto& entry) { return entry.get() == hwnd; });
    return true;
}

bool IsWindow(HWND hwnd)
{
    return Live(hwnd) != nullptr;
}

HWND GetMainWindow()
{
    return Live(TheLayer().mainWindow);
}

// Answers whether the window was visible before the call, not whether the call worked; a dead
// handle also gives false.
bool ShowWindow(HWND hwnd, int command)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    const bool wasVisible = window->visible;
    switch (command)
    {
    case SW_HIDE:
        SDL_HideWindow(window->sdl);
        window->visible = false;
        return wasVisible;
    case SW_MINIMIZE:
        SDL_MinimizeWindow(window->sdl);
        window->visible = true;
        // The message is sent now rather than at SDL's event, which a headless driver may not
        // report; the flag keeps that event from repeating it.
        if (!window->minimized)
        {
            window->minimized = true;
            SendSize(hwnd, SIZE_MINIMIZED);
        }
        return wasVisible;
    case SW_RESTORE:
        SDL_ShowWindow(window->sdl);
        SDL_RestoreWindow(window->sdl);
        window->visible = true;
        if (window->minimized)
        {
            window->minimized = false;
            SendSize(hwnd, SIZE_RESTORED);
        }
        return wasVisible;
    default:
        SDL_ShowWindow(window->sdl);
        window->visible = true;
        // Showing activates; without a window manager nobody else reports it.
        if (TheLayer().headless && !wasVisible)
            SetFocusWindow(hwnd);
        return wasVisible;
    }
}

bool UpdateWindow(HWND hwnd)
{
    if (!Live(hwnd))
        return false;
    // The paint below covers the one that was waiting; left in the queue, it would draw the window
    // a second time.
    RemoveQueued(hwnd, WM_PAINT, 0, false);
    SendMessage(hwnd, WM_PAINT, 0, 0);
    return true;
}

// Takes the outer rectangle, frame included, and gives SDL the client area within it, at least 1
// by 1.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    const RECT frame = FrameOf(*window);
    SDL_SetWindowPosition(window->sdl, x + frame.left, y + frame.top);
    SDL_SetWindowSize(window->sdl, std::max(1, width - frame.left - frame.right),
                      std::max(1, height - frame.top - frame.bottom));
    if (repaint)
        PostPaint(hwnd);
    return true;
}

bool SetWindowText(HWND hwnd, std::u16string_view title)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    SDL_SetWindowTitle(window->sdl, WideToUtf8(title).c_str());
    return true;
}

bool IsIconic(HWND hwnd)
{
    WindowObject* window = Live(hwnd);
    // SDL is asked as well, because its event may not have been polled yet.
    return window && (window->minimized || (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED));
}

HWND GetForegroundWindow()
{
    return Live(TheLayer().focus);
}

bool GetWindowRect(HWND hwnd, RECT& rect)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &width, &height);
    const RECT frame = FrameOf(*window);
    // Adds the frame back: a client area of 792 by 566 at (104, 80) with a frame of 4, 30, 4, 4
    // gives 100, 50, 900, 650.
    rect = RECT{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    return true;
}

bool GetClientRect(HWND hwnd, RECT& rect)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdl, &width, &height);
    rect = RECT{0, 0, width, height};
    return true;
}

bool AdjustWindowRect(HWND hwnd, RECT& rect, std::uint32_t style)
{
    RECT frame;
    if (WindowObject* window = Live(hwnd))
    {
        // FrameOf decides by the style, so a copy carries the style asked about and the window
        // itself stays unchanged. The thickness is that of the window's present frame.
        WindowObject probe = *window;
        probe.style = style;
        frame = FrameOf(probe);
    }
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right += frame.right;
    rect.bottom += frame.bottom;
    return true;
}

int GetSystemMetrics(int metric)
{
    switch (metric)
    {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    {
        SDL_DisplayMode mode;
        // Starts the layer when needed, so the screen size can be asked before any window exists;
        // 0 means it is unknown.
        if (!StartWindowLayer() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return 0;
        return metric == SM_CXSCREEN ? mode.w : mode.h;
    }
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXSIZE:
        return kCaptionButtonWidth;
    default:
        return 0;
    }
}

// Does not wait: false means nothing is ready. Sources are tried in a fixed order: queued
// messages, new SDL events, a posted quit, then timers.
bool PeekMessage(MSG& msg, bool remove)
{
    CheckCloseSignal();
    if (TakeQueued(msg, remove))
        return true;
    if (TheLayer().started)
    {
        SDL_Event event;
        // Stops as soon as an event has left a message, so later input stays with SDL until this
        // one is taken. Events that queue nothing, such as a focus change, are used up on the way.
        while (QueueEmpty() && SDL_PollEvent(&event))
        {
            // A copy: a listener may add or remove listeners.
            const auto listeners = TheLayer().rawListeners;
            for (const auto& [listener, context] : listeners)
                listener(&event, context);
            Translate(event);
        }
        if (TakeQueued(msg, remove))
            return true;
    }
    Layer& layer = TheLayer();
    // Reached with an empty queue. A look without removal leaves the flag set, so the quit is
    // reported again.
    if (layer.quitPosted)
    {
        msg = MakeMessage(nullptr, WM_QUIT, WPARAM(layer.quitCode), 0);
        if (remove)
            layer.quitPosted = false;
        return true;
    }
    // Timers come last, so ticks do not crowd out input.
    return PostDueTimer() && TakeQueued(msg, remove);
}

// Makes the control characters alone: printable text arrives as SDL's text events through
// TranslateText, and translating it here would type it twice.
bool TranslateMessage(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    const Layer& layer = TheLayer();
    // Control with Alt is left out, as that is how AltGr appears.
    const bool control = layer.keyDown[VK_CONTROL] && !layer.keyDown[VK_MENU];
    WPARAM character = 0;
    switch (msg.wParam)
    {
    case VK_BACK:
        character = control ? 0x7F : 0x08;
        break;
    case VK_TAB:
        character = control ? 0 : 0x09;
        break;
    case VK_RETURN:
        character = control ? 0x0A : 0x0D;
        break;
    case VK_ESCAPE:
        character = 0x1B;
        break;
    default:
        // Control with a letter gives its place in the alphabet: Ctrl+C is 'C' - 'A' + 1 = 3.
        if (control && msg.wParam >= 'A' && msg.wParam <= 'Z')
            character = msg.wParam - 'A' + 1;
        break;
    }
    if (!character)
        return false;
    // Taken right after the key message, as the keyboard's own character would be.
    Enqueue(MakeMessage(msg.hwnd, WM_CHAR, character, msg.lParam), true);
    return true;
}

LRESULT DispatchMessage(const MSG& msg)
{
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Runs the procedure directly on the calling thread, past the queue. A dead or null handle answers
// 0, so a message whose window has gone does no harm when dispatched.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject* window = Live(hwnd);
    if (!window || !window->proc)
        return 0;
    return window->proc(hwnd, message, wParam, lParam);
}

// The handle is not checked here, since the window list has no lock and the caller may be on
// another thread; DispatchMessage sorts out dead ones.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Enqueue(MakeMessage(hwnd, message, wParam, lParam));
    return true;
}

// A second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    TheLayer().quitPosted = true;
    TheLayer().quitCode = exitCode;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow(hwnd);
    return 0;
}

// Setting a window timer that exists restarts it with the new interval instead of adding another.
// The answer is the id to kill a thread timer by, or 0 for a dead window.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t elapseMs)
{
    Layer& layer = TheLayer();
    if (hwnd && !Live(hwnd))
        return 0;
    if (!hwnd)
    {
        // Thread timers get a fresh id, as the caller's is ignored.
        id = layer.nextThreadTimerId++;
    }
    const std::uint32_t elapse = std::max(elapseMs, kMinimumTimerInterval);
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(elapse);
    for (Timer& timer : layer.timers)
        if (timer.hwnd == hwnd && timer.id == id)
        {
            timer.elapse = elapse;
            timer.due = due;
            // Id 0 is allowed for a window timer but would read as failure, so 1 is answered; the
            // timer itself stays under 0.
            return id ? id : 1;
        }
    layer.timers.push_back(Timer{hwnd, id, elapse, due});
    return id ? id : 1;
}

bool KillTimer(HWND hwnd, std::uintptr_t id)
{
    Layer& layer = TheLayer();
    const auto removed =
        std::erase_if(layer.timers, [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
    if (removed == 0)
        return false;
    // A tick already queued is dropped too, so the procedure gets none after the timer was killed.
    RemoveQueued(hwnd, WM_TIMER, id, false);
    return true;
}

void InstallCloseSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that can be restarted carry on after the signal instead of failing as
    // interrupted.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool ClipCursor(const RECT* rect)
{
    Layer& layer = TheLayer();
    // The earlier confinement is lifted first, since focus may have moved and the new one may land
    // on another window.
    if (WindowObject* previous = Live(layer.clipWindow))
    {
        SDL_SetWindowMouseRect(previous->sdl, nullptr);
        SDL_SetWindowMouseGrab(previous->sdl, SDL_FALSE);
    }
    layer.clipped = false;
    layer.clipWindow = nullptr;
    if (!rect)
        return true;
    layer.clipped = true;
    layer.clip = *rect;
    layer.clipWindow = Live(layer.focus) ? layer.focus : Live(layer.mainWindow);
    if (WindowObject* window = Live(layer.clipWindow))
    {
        // The rectangle is shifted into the window and cut to it: from 0 to 800 across, with the
        // window at 100 and 500 wide, left is max(-100, 0) = 0 and right is min(700, 500) = 500.
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window->sdl, &x, &y);
        SDL_GetWindowSize(window->sdl, &width, &height);
        // The confinement within the client area, in client coordinates.
        const int left = std::max(rect->left - x, 0);
        const int top = std::max(rect->top - y, 0);
        const int right = std::min(rect->right - x, width);
        const int bottom = std::min(rect->bottom - y, height);
        // A rectangle that misses the window sets no area, and the grab below then holds the
        // cursor to the window as a whole.
        if (right > left && bottom > top)
        {
            const SDL_Rect area{left, top, right - left, bottom - top};
            SDL_SetWindowMouseRect(window->sdl, &area);
        }
        SDL_SetWindowMouseGrab(window->sdl, SDL_TRUE);
    }
    return true;
}

// Without a confinement the answer is false and rect is left untouched.
bool GetClipCursor(RECT& rect)
{
    const Layer& layer = TheLayer();
    if (layer.clipped)
        rect = layer.clip;
    return layer.clipped;
}

int ShowCursor(bool show)
{
    Layer& layer = TheLayer();
    // Counted even before the layer starts, when there is no SDL to call yet.
    layer.cursorCount += show ? 1 : -1;
    if (layer.started)
        SDL_ShowCursor(layer.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return layer.cursorCount;
}

bool GetCursorPos(POINT& point)
{
    Layer& layer = TheLayer();
    // A real display is asked directly, as the cursor may be outside our windows; headless, the
    // position from the last translated event has to do.
    if (layer.started && !layer.headless)
    {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        point = POINT{x, y};
        return true;
    }
    point = POINT{layer.cursorX.load(), layer.cursorY.load()};
    return true;
}

bool ScreenToClient(HWND hwnd, POINT& point)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    int x = 0, y = 0;
    // SDL's window position is the corner of the client area, so the frame plays no part here.
    SDL_GetWindowPosition(window->sdl, &x, &y);
    point.x -= x;
    point.y -= y;
    return true;
}

bool ClientToScreen(HWND hwnd, POINT& point)
{
    WindowObject* window = Live(hwnd);
    if (!window)
        return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    point.x += x;
    point.y += y;
    return true;
}

HWND SetCapture(HWND hwnd)
{
    Layer& layer = TheLayer();
    // Null when the window that had the capture has since been destroyed.
    const HWND previous = Live(layer.capture);
    layer.capture = Live(hwnd);
    if (layer.capture)
        SDL_CaptureMouse(SDL_TRUE); // unsupported without a window system; harmless
    return previous;
}

bool ReleaseCapture()
{
    Layer& layer = TheLayer();
    layer.capture = nullptr;
    // SDL's functions can be called only once its library is loaded, and this may run before the
    // layer starts.
    if (layer.started)
        SDL_CaptureMouse(SDL_FALSE);
    return true;
}
} // namespace win32
