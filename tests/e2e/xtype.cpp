// Types into a window of the X server for the end-to-end runs: the editor's windows and
// their file choosers, which run modally and so stop the injector that lives in the game's
// own loop. The window named NAME comes to the top and gets the keyboard focus, as a click
// into it would give them under a window manager, then the keys (none: only the raise).
//   e2e_xtype NAME KEYS    KEYS: letters (capitals with Shift), digits, ".", "-", "/", "_"; "^a" is
//                          Ctrl+A, "\n" Return
//   e2e_xtype --selection  prints the text of the primary selection (a toolkit entry's selected
//                          text) and a newline; exit code 1 when nobody holds it
//   e2e_xtype --click X Y  a left click at the point of the screen (a modal dialog's button)
//   e2e_xtype --wheel X Y NOTCHES   the wheel turned there (positive: down), which moves a
//                          combo box's choice by a row a notch
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
Window FindNamed(Display* display, Window window, const char* name)
{
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title)
    {
        const bool same = std::strcmp(title, name) == 0;
        XFree(title);
        if (same)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = FindNamed(display, children[i], name);
        if (children)
            XFree(children);
    }
    return found;
}

// The focus is on the window or one of its children.
bool HoldsFocus(Display* display, Window window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus && focus != PointerRoot)
    {
        if (focus == window)
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

KeySym SymbolOf(char c)
{
    switch (c)
    {
    case '.': return XK_period;
    case '-': return XK_minus;
    case '/': return XK_slash;
    case '_': return XK_underscore;
    default: return XStringToKeysym(std::string(1, c).c_str());
    }
}

void Press(Display* display, KeySym symbol, KeySym modifier)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const KeyCode held = modifier ? XKeysymToKeycode(display, modifier) : 0;
    if (held)
        XTestFakeKeyEvent(display, held, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (held)
        XTestFakeKeyEvent(display, held, False, 0);
    XFlush(display);
    usleep(20000);
}

// The primary selection's text, asked of its owner as UTF-8; its owner answers from its own
// event loop, which a loaded machine may run late: up to 5 s.
int PrintSelection(Display* display)
{
    const Atom primary = XA_PRIMARY;
    if (XGetSelectionOwner(display, primary) == None)
        return 1;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom into = XInternAtom(display, "E2E_XTYPE_SELECTION", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, primary, utf8, into, window, CurrentTime);
    XFlush(display);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    XEvent event = {};
    while (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event))
    {
        if (std::chrono::steady_clock::now() > until)
            return 1;
        usleep(10000);
    }
    if (event.xselection.property == None)
        return 1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* text = nullptr;
    if (XGetWindowProperty(display, window, into, 0, 65536, True, AnyPropertyType, &type, &format, &count,
                           &left, &text) != Success)
        return 1;
    std::printf("%.*s\n", static_cast<int>(count), text ? reinterpret_cast<const char*>(text) : "");
    if (text)
        XFree(text);
    return 0;
}

// The pointer moved to (x, y), then the button pressed and released count times.
int ClickAt(Display* display, int x, int y, unsigned int button, int count)
{
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XFlush(display);
    // The toolkit sees the pointer enter before the press.
    usleep(100000);
    for (int i = 0; i < count; ++i)
    {
        XTestFakeButtonEvent(display, button, True, 0);
        XTestFakeButtonEvent(display, button, False, 0);
        XFlush(display);
        usleep(50000);
    }
    XCloseDisplay(display);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const bool click = argc == 4 && std::strcmp(argv[1], "--click") == 0;
    const bool wheel = argc == 5 && std::strcmp(argv[1], "--wheel") == 0;
    if (click || wheel)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return 1;
        const int notches = wheel ? std::atoi(argv[4]) : 1;
        return ClickAt(display, std::atoi(argv[2]), std::atoi(argv[3]), click ? 1 : notches < 0 ? 4 : 5,
                       std::abs(notches));
    }
    const bool selection = argc == 2 && std::strcmp(argv[1], "--selection") == 0;
    if (argc != 3 && !selection)
    {
        std::fprintf(stderr, "usage: e2e_xtype NAME KEYS | --selection | --click X Y | --wheel X Y NOTCHES\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    if (selection)
    {
        const int status = PrintSelection(display);
        XCloseDisplay(display);
        return status;
    }
    const Window window = FindNamed(display, DefaultRootWindow(display), argv[1]);
    if (!window)
    {
        std::fprintf(stderr, "e2e_xtype: no window \"%s\"\n", argv[1]);
        return 1;
    }
    // A window found by name may not be mapped yet: keys sent to a toolkit window before it
    // is realized are dropped. Wait until it is viewable and holds the focus (for up to 30 s).
    bool focused = false;
    for (int attempt = 0; attempt < 300 && !focused; ++attempt)
    {
        XWindowAttributes attributes = {};
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        {
            XRaiseWindow(display, window);
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            focused = HoldsFocus(display, window);
        }
        if (!focused)
            usleep(100000);
    }
    if (!focused)
    {
        std::fprintf(stderr, "e2e_xtype: window \"%s\" never took the keyboard focus\n", argv[1]);
        return 1;
    }
    // The toolkit learns of the focus from its own event queue: let it see the change
    // before the first key.
    usleep(100000);
    const std::string keys = argv[2];
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i] == '^' && i + 1 < keys.size())
            Press(display, SymbolOf(keys[++i]), XK_Control_L);
        else if (keys[i] == '\\' && i + 1 < keys.size() && keys[i + 1] == 'n' && ++i)
            Press(display, XK_Return, 0);
        else if (keys[i] == '_')
            Press(display, XK_minus, XK_Shift_L);
        // Capitals with Shift: the file choosers find a path only in its own case.
        else if (keys[i] >= 'A' && keys[i] <= 'Z')
            Press(display, SymbolOf(static_cast<char>(keys[i] - 'A' + 'a')), XK_Shift_L);
        else
            Press(display, SymbolOf(keys[i]), 0);
    }
    XCloseDisplay(display);
    return 0;
}
