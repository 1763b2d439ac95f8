#include "base/ai/AITime.h"

#include <cstdio>

#include "base/ai/AIHost.h"
#include "base/terrain/TerrainImpl.h"

AITime* AITIME()
{
    return AITime::Instance();
}

void AITime::IncCount()
{
    ++m_iCount;
    ++m_iIntegrationTicks;
    // Built once: the text is longer than a string holds without the heap, and this runs
    // every tick. Never freed, so no exit order can hand it back to a pool already gone.
    static const String& kIncCountAction = *new String("AITIME().IncCount");
    AILogAction(kIncCountAction);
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
