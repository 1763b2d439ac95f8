// The floor of the game's start-up: a program that does what any start-up must, and
// nothing else. It starts SDL's video on the offscreen driver (dummy where that is
// missing), opens an 800 x 600 window, opens OpenAL's default device and a context on it
// (run with ALSOFT_DRIVERS=null, as the headless game is), pumps the events once, then
// prints "ready" and its peak memory and closes everything.
//
// Compare it with the game's time from start to the main-menu record in the same run,
// both pinned to the same cores, e.g.
//   taskset -c 0,1 env SKYROUTE_HEADLESS=1 ALSOFT_DRIVERS=null ./bench_StartupFloor
#include <chrono>
#include <cstdio>
#include <cstring>

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <sys/resource.h>

int main()
{
    const auto start = std::chrono::steady_clock::now();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "no video: %s\n", SDL_GetError());
            return 1;
        }
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                          SDL_WINDOW_HIDDEN);
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context)
        alcMakeContextCurrent(context);
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("ready %.2f ms window %s audio %s peak %.1f MB\n", ms, window ? "yes" : "no",
                context ? "yes" : "no", static_cast<double>(usage.ru_maxrss) / 1024.0);

    alcMakeContextCurrent(nullptr);
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
