#include "engine/main/Engine.h"

#include "platform/win32/Win32.h"

void EngineStartup() {}

void EngineShutdown() {}

float EngineClockSeconds()
{
    static const std::int64_t s_start = win32::QueryPerformanceCounter();
    const std::int64_t ticks = win32::QueryPerformanceCounter() - s_start;
    return static_cast<float>(static_cast<double>(ticks) /
                              static_cast<double>(win32::QueryPerformanceFrequency()));
}
