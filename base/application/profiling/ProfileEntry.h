#pragma once
// The statistics of one profiled section name (durations in seconds).
#include "base/utils/Types.h"

struct ProfileEntry
{
    double last = 0.0;
    double max = 0.0;
    uint32 calls = 0;
    double total = 0.0;
};
