#pragma once
// Runs the jobs of the process-wide job list on the event system's timer.
#include "base/utils/EventData.h"

class Job;

class JobManager
{
public:
    // Registers the timer handler "JobManager::Update".
    static bool Initialize();
    // Stamps the job with the current tick count and appends it; the list owns it then.
    // A null job is refused.
    static void AddJob(Job* job);
    // The timer handler: runs every job that is due and deletes the finished ones.
    // Always false, so the tick goes on to the other handlers.
    static bool Update(const EventData& event);
    // Deletes every job still listed, unfinished: the application's shutdown, while the
    // systems their destructors may use still stand.
    static void DeleteAll();
};
