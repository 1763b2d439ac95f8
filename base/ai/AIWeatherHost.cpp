/*
 * Holds an unowned pointer to the weather host; while null, a do-nothing host answers.
 */
#include "base/ai/AIWeatherHost.h"

namespace
{
NoWeatherHost g_noWeatherHost;
AIWeatherHost* g_pWeatherHost = nullptr;
} // namespace

void SetAIWeatherHost(AIWeatherHost* host)
{
    g_pWeatherHost = host;
}

AIWeatherHost& GetAIWeatherHost()
{
    return g_pWeatherHost ? *g_pWeatherHost : g_noWeatherHost;
}
