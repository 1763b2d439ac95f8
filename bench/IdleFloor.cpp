// The floor of an idle frame: a program that wakes fifty times a second on a schedule of
// ticks and does nothing else. What it costs per wake is what any program drawing fifty
// frames a second pays for waking alone on this machine; bench/startup_idle.py measures
// it beside the game's idle main menu in the same run.
//
//   taskset -c 2,3 ./bench_IdleFloor [seconds]   (runs until killed without seconds)
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    const long seconds = argc > 1 ? std::atol(argv[1]) : 0;
    constexpr long kTick = 20000000; // nanoseconds
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    std::printf("ready\n");
    std::fflush(stdout);
    for (long wakes = 0; seconds <= 0 || wakes < seconds * 50; ++wakes)
    {
        next.tv_nsec += kTick;
        if (next.tv_nsec >= 1000000000)
        {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    return 0;
}
