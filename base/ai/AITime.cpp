#include "base/ai/AITime.h"

#include <cstdio>

#include "base/ai/AIEventHost.h"
#include "base/terrain/TerrainImpl.h"

AITime* AITIME()
{
    return AITime::Instance();
}

void AITime::IncCount()
{
    ++m_iCount;
    ++m_iIntegrationTicks;
    AILogAction("AITIME().IncCount");
}

void AITime::SetCount(int64 count)
{
    char text[48];
    std::snprintf(text, sizeof text, "AITime::SetCount(%i)", static_cast<int>(static_cast<int32>(count)));
    AILogAction(text);
    m_iCount = count;
    SyncTerrainTime();
}

void AITime::SyncTerrainTime()
{
    TERRAINIMPL()->SetTime(static_cast<float>(m_iIntegrationTicks) * AISecondsPerTick());
}
