#include "base/application/Timer.h"

#include "platform/win32/Win32.h"

void Timer::Init()
{
    m_dSecondsPerTick = 1.0 / static_cast<double>(win32::QueryPerformanceFrequency());
    Restart();
}

void Timer::Restart()
{
    m_iLast = win32::QueryPerformanceCounter();
}

double Timer::GetElapsed()
{
    const int64 now = win32::QueryPerformanceCounter();
    m_dElapsed = static_cast<double>(now - m_iLast) * m_dSecondsPerTick;
    m_iLast = now;
    return m_dElapsed;
}
