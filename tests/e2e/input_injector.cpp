// Test-only input for the end-to-end replay test, loaded into the real program with
// LD_PRELOAD. It stands in front of SDL_PollEvent: once the file named by
// SKYROUTE_INJECT_GO exists it hands out a fixed short session of keys, characters, mouse
// moves, clicks and wheel turns at set times, then creates that file name + ".done".
// Everything else comes from SDL as usual.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

struct Step
{
    int atMs;
    Uint32 type;
    SDL_Keycode key; // keys: the key; buttons: the button; wheel: the notches
    int x, y;
    const char* text;
};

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

SDL_Event Make(const Step& step)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = step.type;
    switch (step.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key.state = step.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = step.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(step.key);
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
        event.button.clicks = 1;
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

struct Injector
{
    std::string go;
    bool started = false;
    Clock::time_point start;
    std::size_t next = 0;

    Injector()
    {
        if (const char* file = std::getenv("SKYROUTE_INJECT_GO"))
            go = file;
    }

    bool Next(SDL_Event& out)
    {
        if (go.empty() || next >= std::size(kSession))
            return false;
        if (!started)
        {
            if (access(go.c_str(), F_OK) != 0)
                return false;
            started = true;
            start = Clock::now();
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (elapsed.count() < kSession[next].atMs)
            return false;
        out = Make(kSession[next++]);
        if (next == std::size(kSession))
            if (std::FILE* done = std::fopen((go + ".done").c_str(), "w"))
                std::fclose(done);
        return true;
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
