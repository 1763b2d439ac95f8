// Test-only input for the end-to-end tests, loaded into the real program with LD_PRELOAD.
// It stands in front of SDL_PollEvent: once the file named by SKYROUTE_INJECT_GO exists it
// hands out its steps at set times, then creates that file name + ".done". Everything else
// comes from SDL as usual. It counts the frames that SDL_GL_SwapWindow shows, too.
//
// The steps are a fixed short session of keys, characters, mouse moves, clicks and wheel
// turns, or, when SKYROUTE_INJECT_SCRIPT names a file, that file's steps, one a line:
//   DELAY move X Y              DELAY key down|up NAME (an SDL key name: Up, Escape, Return;
//                               the keypad's digits come with Num Lock on: "Keypad 6")
//   DELAY down|up left|middle|right X Y [CLICKS]
//     (CLICKS is SDL's click count of a press, 1 by default: 2 makes the press a double click)
//     (X Y may be @NAME: the point "X Y" that the file NAME beside the go file holds when the
//     step is due, for a place the test finds on screen while the program runs)
//   DELAY text CHARACTERS       DELAY wheel NOTCHES
//   DELAY close                 the window's close button
//   DELAY mark NAME             creates the file NAME beside the go file
//   DELAY wait NAME             holds the later steps until the file NAME beside it exists
//   DELAY frame                 holds the later steps until the program has shown a frame
//     (for a picture of the window drawn after what the test did to it: a window over it gone;
//     and before a button's release, before its press when the move to its point waited
//     already, and between the keys of a chord: each reaches the program in a frame of its
//     own, without a fixed wait, however slow the frames)
//   DELAY xclick CAPTION ID[:ROW] [double]   a click (or double click) through the X server
//     (XTest) at the middle of a dialog's control or list row, as the dialog layer's map
//     (SKYROUTE_DIALOG_MAP) places it: for the editor's windows, which take X input, not SDL's
//     ("_" in CAPTION stands for a space; ID@F clicks at the fraction F of the control's width,
//     where a track bar's thumb jumps to; CAPTION may be @NAME: the caption that the first line
//     of the file NAME beside the go file holds when the step is due, for one the program
//     makes up as it runs)
//   DELAY xwheel CAPTION ID NOTCHES   the wheel turned through the X server over that control
//     (positive: down), which scrolls a list that way and moves a combo box's choice by a row
//     a notch (NOTCHES may be @NAME: the number that the file NAME beside the go file holds
//     when the step is due, for a distance the test reads off the dialog map)
// DELAY is in milliseconds after the previous step (after the go file for the first); "#"
// starts a comment. A line that does not read ends the script there, with a message.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Step
{
    int atMs;
    Uint32 type;     // an SDL event type, or one of the script's own steps below
    SDL_Keycode key; // keys: the key; buttons: the button; wheel: the notches
    int x, y;
    const char* text;
    bool pointFromFile = false; // x and y from the file named by text
    Uint8 clicks = 1;
};

// Script steps that are not events: their text is a file name beside the go file.
constexpr Uint32 kMark = SDL_LASTEVENT - 1;
constexpr Uint32 kWait = SDL_LASTEVENT - 2;
constexpr Uint32 kClose = SDL_LASTEVENT - 3;
constexpr Uint32 kXClick = SDL_LASTEVENT - 4; // text: "CAPTION ID[:ROW]", clicks 2 for double
constexpr Uint32 kXWheel = SDL_LASTEVENT - 5; // text: "CAPTION ID [@NAME]", key the notches
constexpr Uint32 kFrame = SDL_LASTEVENT - 6;

// The frames shown so far (SDL_GL_SwapWindow calls).
unsigned g_frames = 0;

// The middle of a control ("ID") or row ("ID:ROW") of the shown dialog CAPTION in the map.
bool FindInDialogMap(std::string caption, std::string item, int& x, int& y)
{
    const char* path = std::getenv("SKYROUTE_DIALOG_MAP");
    std::ifstream map(path ? path : "");
    std::replace(caption.begin(), caption.end(), '_', ' ');
    double fraction = 0.5;
    if (const std::size_t at = item.find('@'); at != std::string::npos)
    {
        fraction = std::atof(item.c_str() + at + 1);
        item.resize(at);
    }
    const std::string kind = item.find(':') == std::string::npos ? "control" : "row";
    const std::string head = kind + " \"" + caption + "\" " + item + " ";
    std::string line;
    while (std::getline(map, line))
    {
        if (line.compare(0, head.size(), head) != 0)
            continue;
        std::istringstream in(line.substr(head.size()));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!(in >> x0 >> y0 >> x1 >> y1))
            return false;
        // Two pixels inside either end, where the control still takes the click.
        x = x0 + 2 + static_cast<int>(fraction * (x1 - x0 - 4));
        y = (y0 + y1) / 2;
        return true;
    }
    return false;
}

// The X server's pointer moved to a control or row of the dialog map; false without one.
Display* XPointTo(const std::string& target, const char* step)
{
    static Display* display = XOpenDisplay(nullptr);
    const std::size_t split = target.rfind(' ');
    int x = 0, y = 0;
    if (!display || split == std::string::npos || !FindInDialogMap(target.substr(0, split), target.substr(split + 1), x, y))
    {
        std::fprintf(stderr, "input_injector: no place for %s %s\n", step, target.c_str());
        return nullptr;
    }
    XTestFakeMotionEvent(display, -1, x, y, 0);
    return display;
}

void XClick(const std::string& target, int clicks)
{
    Display* display = XPointTo(target, "xclick");
    if (!display)
        return;
    for (int click = 0; click < clicks; ++click)
    {
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
    }
    XFlush(display);
}

// X's buttons 4 and 5 turn the wheel up and down.
void XWheel(const std::string& target, int notches)
{
    Display* display = XPointTo(target, "xwheel");
    if (!display)
        return;
    const unsigned int button = notches < 0 ? 4 : 5;
    for (int notch = 0; notch < std::abs(notches); ++notch)
    {
        XTestFakeButtonEvent(display, button, True, 0);
        XTestFakeButtonEvent(display, button, False, 0);
    }
    XFlush(display);
}

// An xwheel step's target and notches; "CAPTION ID @NAME" reads them from the file NAME
// beside the go file (none turned when it holds no number).
void XWheelStep(const std::string& text, int notches, const std::string& folder)
{
    const std::size_t split = text.rfind(' ');
    if (split == std::string::npos || text.compare(split + 1, 1, "@") != 0)
    {
        XWheel(text, notches);
        return;
    }
    const std::string path = folder + text.substr(split + 2);
    std::ifstream file(path);
    if (!(file >> notches))
    {
        std::fprintf(stderr, "input_injector: no notches in %s\n", path.c_str());
        return;
    }
    XWheel(text.substr(0, split), notches);
}

// Window id 0: the window layer gives the input to the main window.
const Step kSession[] = {
    {100, SDL_MOUSEMOTION, 0, 200, 150, nullptr},
    {200, SDL_MOUSEMOTION, 0, 220, 160, nullptr},
    {300, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 220, 160, nullptr},
    {350, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 220, 160, nullptr},
    {500, SDL_KEYDOWN, SDLK_a, 0, 0, nullptr},
    {510, SDL_TEXTINPUT, 0, 0, 0, "a"},
    {600, SDL_KEYUP, SDLK_a, 0, 0, nullptr},
    {700, SDL_MOUSEWHEEL, -1, 0, 0, nullptr},
    {800, SDL_KEYDOWN, SDLK_F12, 0, 0, nullptr},
    {850, SDL_KEYUP, SDLK_F12, 0, 0, nullptr},
    {900, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 200, nullptr},
    {950, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 300, 200, nullptr},
    {1000, SDL_KEYDOWN, SDLK_b, 0, 0, nullptr},
    {1010, SDL_TEXTINPUT, 0, 0, 0, "b"},
    {1300, SDL_KEYUP, SDLK_b, 0, 0, nullptr},
    {1400, SDL_MOUSEMOTION, 0, 400, 300, nullptr},
};

// The program's window: the close button is the only step that needs its id.
Uint32 MainWindowId()
{
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id))
            return id;
    return 0;
}

// The point "X Y" in the file at path; (0, 0) when it does not read.
void ReadPoint(const std::string& path, int& x, int& y)
{
    std::ifstream file(path);
    if (!(file >> x >> y))
    {
        std::fprintf(stderr, "input_injector: no point \"X Y\" in %s\n", path.c_str());
        x = y = 0;
    }
}

// An xclick's "CAPTION ID": "@NAME ID" takes the caption from the file NAME in the folder.
std::string XClickTarget(const std::string& target, const std::string& folder)
{
    const std::size_t split = target.rfind(' ');
    if (target.empty() || target[0] != '@' || split == std::string::npos)
        return target;
    std::ifstream file(folder + target.substr(1, split - 1));
    std::string caption;
    if (!std::getline(file, caption) || caption.empty())
        std::fprintf(stderr, "input_injector: no caption in %s\n", target.substr(1, split - 1).c_str());
    std::replace(caption.begin(), caption.end(), ' ', '_');
    return caption + target.substr(split);
}

SDL_Event Make(Step step, const std::string& folder)
{
    if (step.pointFromFile)
        ReadPoint(folder + step.text, step.x, step.y);
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = step.type;
    switch (step.type)
    {
    case kClose:
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = MainWindowId();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key.state = step.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = step.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(step.key);
        // The keypad's digits as a keyboard with Num Lock on sends them, not its arrows.
        if (event.key.keysym.scancode >= SDL_SCANCODE_KP_1 && event.key.keysym.scancode <= SDL_SCANCODE_KP_0)
            event.key.keysym.mod = KMOD_NUM;
        break;
    case SDL_TEXTINPUT:
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", step.text);
        break;
    case SDL_MOUSEMOTION:
        event.motion.x = step.x;
        event.motion.y = step.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.button.button = Uint8(step.key);
        event.button.state = step.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = step.clicks;
        event.button.x = step.x;
        event.button.y = step.y;
        break;
    case SDL_MOUSEWHEEL:
        event.wheel.y = step.key;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        break;
    default:
        break;
    }
    return event;
}

// The point of a mouse step: X Y, or @NAME for the file beside the go file.
bool ReadStepPoint(std::istringstream& in, std::vector<std::string>& texts, Step& step)
{
    std::string first;
    if (!(in >> first))
        return false;
    if (first.size() > 1 && first[0] == '@')
    {
        step.pointFromFile = true;
        texts.push_back(first.substr(1));
        return true;
    }
    std::istringstream number(first);
    return bool(number >> step.x) && bool(in >> step.y);
}

// One script line into a step; false when it does not read. Texts are kept in `texts`.
bool ReadStep(const std::string& line, std::vector<std::string>& texts, Step& step)
{
    std::istringstream in(line);
    std::string what;
    if (!(in >> step.atMs >> what) || step.atMs < 0)
        return false;
    static const struct
    {
        const char* name;
        Uint8 button;
    } kButtons[] = {{"left", SDL_BUTTON_LEFT}, {"middle", SDL_BUTTON_MIDDLE}, {"right", SDL_BUTTON_RIGHT}};
    std::string word;
    if (what == "move")
    {
        step.type = SDL_MOUSEMOTION;
        return ReadStepPoint(in, texts, step);
    }
    if (what == "down" || what == "up")
    {
        step.type = what == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        if (!(in >> word) || !ReadStepPoint(in, texts, step))
            return false;
        int clicks = 0;
        if (in >> clicks)
        {
            if (clicks < 1 || clicks > 255)
                return false;
            step.clicks = Uint8(clicks);
        }
        for (const auto& button : kButtons)
            if (word == button.name)
                step.key = button.button;
        return step.key != 0;
    }
    if (what == "key")
    {
        if (!(in >> word) || (word != "down" && word != "up"))
            return false;
        step.type = word == "down" ? SDL_KEYDOWN : SDL_KEYUP;
        std::getline(in >> std::ws, word);
        step.key = SDL_GetKeyFromName(word.c_str());
        return step.key != SDLK_UNKNOWN;
    }
    if (what == "wheel")
    {
        step.type = SDL_MOUSEWHEEL;
        return bool(in >> step.key);
    }
    if (what == "close")
    {
        step.type = kClose;
        return true;
    }
    if (what == "frame")
    {
        step.type = kFrame;
        return true;
    }
    if (what == "xwheel")
    {
        std::string caption, item, notches;
        if (!(in >> caption >> item >> notches))
            return false;
        step.type = kXWheel;
        // From a file: the name stays after the target, read when the step is due.
        if (notches.size() > 1 && notches[0] == '@')
        {
            texts.push_back(caption + " " + item + " " + notches);
            return true;
        }
        std::istringstream number(notches);
        if (!(number >> step.key) || step.key == 0)
            return false;
        texts.push_back(caption + " " + item);
        return true;
    }
    if (what == "xclick")
    {
        std::string caption, item, flag;
        if (!(in >> caption >> item))
            return false;
        if (in >> flag)
        {
            if (flag != "double")
                return false;
            step.clicks = 2;
        }
        step.type = kXClick;
        texts.push_back(caption + " " + item);
        return true;
    }
    const Uint32 named = what == "text" ? Uint32{SDL_TEXTINPUT} : what == "mark" ? kMark : what == "wait" ? kWait : 0;
    if (!named || !std::getline(in >> std::ws, word) || word.empty())
        return false;
    step.type = named;
    texts.push_back(word);
    return true;
}

std::vector<Step> ReadScript(const char* path, std::vector<std::string>& texts)
{
    std::vector<Step> steps;
    std::ifstream file(path);
    if (!file)
        std::fprintf(stderr, "input_injector: cannot read %s\n", path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        Step step{};
        if (!ReadStep(line, texts, step))
        {
            std::fprintf(stderr, "input_injector: %s:%d does not read: %s\n", path, number, line.c_str());
            break;
        }
        steps.push_back(step);
    }
    // Texts point into the kept strings once they no longer move.
    std::size_t text = 0;
    for (Step& step : steps)
        if (step.type == SDL_TEXTINPUT || step.type == kMark || step.type == kWait || step.type == kXClick ||
            step.type == kXWheel || step.pointFromFile)
            step.text = texts[text++].c_str();
    return steps;
}

struct Injector
{
    std::string go;
    std::string folder; // of the go file, where marks are made and waited for
    std::vector<std::string> texts;
    std::vector<Step> steps;
    bool scripted = false;
    bool started = false;
    Clock::time_point start;
    std::size_t next = 0;
    bool framing = false; // a frame step reached, waiting for the frame after g_frames was
    unsigned framedFrom = 0;

    Injector()
    {
        if (const char* file = std::getenv("SKYROUTE_INJECT_GO"))
            go = file;
        folder = go.substr(0, go.find_last_of('/') + 1);
        if (const char* script = std::getenv("SKYROUTE_INJECT_SCRIPT"))
        {
            steps = ReadScript(script, texts);
            scripted = true;
        }
        else
            steps.assign(std::begin(kSession), std::end(kSession));
    }

    static void Touch(const std::string& path)
    {
        if (std::FILE* file = std::fopen(path.c_str(), "w"))
            std::fclose(file);
    }

    // The session's times count from the go file; a script's from the step before.
    bool Due(const Step& step)
    {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (elapsed.count() < step.atMs)
            return false;
        if (scripted)
            start = Clock::now();
        return true;
    }

    bool Next(SDL_Event& out)
    {
        if (go.empty() || next >= steps.size())
            return false;
        if (!started)
        {
            if (access(go.c_str(), F_OK) != 0)
                return false;
            started = true;
            start = Clock::now();
        }
        for (;;)
        {
            const Step& step = steps[next];
            if (step.type == kWait && access((folder + step.text).c_str(), F_OK) != 0)
            {
                start = Clock::now();
                return false;
            }
            if (step.type == kFrame)
            {
                if (!framing)
                    framedFrom = g_frames;
                framing = g_frames == framedFrom;
                if (framing)
                {
                    start = Clock::now();
                    return false;
                }
            }
            if (!Due(step))
                return false;
            ++next;
            const bool event = step.type != kMark && step.type != kWait && step.type != kXClick &&
                               step.type != kXWheel && step.type != kFrame;
            if (step.type == kMark)
                Touch(folder + step.text);
            if (step.type == kXClick)
                XClick(XClickTarget(step.text, folder), step.clicks);
            if (step.type == kXWheel)
                XWheelStep(step.text, step.key, folder);
            if (event)
                out = Make(step, folder);
            if (next == steps.size())
                Touch(go + ".done");
            if (event)
                return true;
            if (next == steps.size())
                return false;
        }
    }
};
} // namespace

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using PollFunction = int (*)(SDL_Event*);
    static const auto real = reinterpret_cast<PollFunction>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    static Injector injector;
    if (event && injector.Next(*event))
        return 1;
    return real ? real(event) : 0;
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using SwapFunction = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real)
        real(window);
    ++g_frames;
}
