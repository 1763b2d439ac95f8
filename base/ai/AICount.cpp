/*
 * Keeps two independent process-wide tick counts, each zero until stored; storing one leaves the
 * other unchanged.
 */
#include "base/ai/AICount.h"

namespace
{
int64 g_aiCount = 0;
int64 g_aiIntegrationTicks = 0;
} // namespace

int64 ReadAICount()
{
    return g_aiCount;
}

int64 ReadAIIntegrationTicks()
{
    return g_aiIntegrationTicks;
}

void StoreAICount(int64 count)
{
    g_aiCount = count;
}

void StoreAIIntegrationTicks(int64 ticks)
{
    g_aiIntegrationTicks = ticks;
}
