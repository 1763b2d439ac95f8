#pragma once
// Frame rates, object counts and memory figures over the run, written at the end.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CPerformanceStatistics : public Singleton<CPerformanceStatistics>
{
public:
    bool Initialize();
    // Samples the current figures; text receives a one-line summary.
    void Update(WString& text);
    void WriteReport(const WString& /*path*/) {}
    void WriteMemoryLog(const WString& /*path*/) {}
    // Around device resets.
    void ReleaseDeviceQuery() {}
    void CreateDeviceQuery() {}
    void Shutdown() { m_bEnabled = false; }

    bool m_bEnabled = false;
};

CPerformanceStatistics* PERFORMANCESTATISTICS();
