#pragma once
// A piece of deferred work run on the event system's timer until it reports that it is
// finished. Owned by the job list once added.
#include "base/utils/Types.h"

class Job
{
public:
    Job() = default;
    virtual ~Job();
    // One step of work; true when the job is finished.
    virtual bool Execute() = 0;

    uint32 m_uInterval = 1;  // ticks between two Execute calls; 0 and 1 mean every tick
    uint32 m_uStartTick = 0; // the event system's tick count when the job was added
};
