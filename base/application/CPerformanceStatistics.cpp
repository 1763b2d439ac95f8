/*
 * Keeps an enabled flag that Initialize sets and Shutdown clears, and hands out an empty summary
 * text.
 */
#include "base/application/CPerformanceStatistics.h"

CPerformanceStatistics* PERFORMANCESTATISTICS()
{
    return CPerformanceStatistics::Instance();
}

bool CPerformanceStatistics::Initialize()
{
    m_bEnabled = true;
    return true;
}

void CPerformanceStatistics::Update(WString& text)
{
    text.clear();
}
