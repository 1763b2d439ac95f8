#pragma once
// One registered event handler; created and owned by the event system.
#include "base/utils/EventData.h"
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

struct EventHandler
{
    String name;
    EventCallback* callback = nullptr; // owned; released with FreeCallback
    uint32 id = 0;
    int32 type = 0;
    int32 key = 0;      // 0 accepts every key
    int32 modifier = 0; // 0 means none
    uint32 interval = 0;
    // For an interval above 1: 1 + (2^64 - 1) / interval. A tick count n is a multiple of the
    // interval exactly when n times this, wrapped to 64 bits, is below it; a multiplication
    // where a division would cost the timer's walk most of its time.
    uint64 intervalFactor = 0;
    uint16 level = 0;
    uint32 registrationTick = 0;
    bool removed = false;
    // Statistics for the handler time report.
    float maxCallTime = 0.0f;
    float totalCallTime = 0.0f;
    uint32 callCount = 0;
};
