#pragma once
// The AI tick counts that the date, the calendar and the weather follow, read in this one
// place. Until the AI clock keeps them itself they are held here; whoever moves the clock
// stores them (tests store them directly).
#include "base/utils/Types.h"

int64 ReadAICount();
int64 ReadAIIntegrationTicks();
void StoreAICount(int64 count);
void StoreAIIntegrationTicks(int64 ticks);
