#include "base/application/JobManager.h"

#include <list>

#include "base/application/Job.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

namespace
{
// Lives for the whole process; the application's shutdown deletes the jobs still listed.
std::list<Job*>& Jobs()
{
    static std::list<Job*> s_jobs;
    return s_jobs;
}
} // namespace

bool JobManager::Initialize()
{
    auto* callback = NewCallback<FunctionCallback1Param<bool, const EventData&>>(&JobManager::Update);
    EVENTSYSTEM()->RegisterCallback("JobManager::Update", callback, evtTimer, 0, 0, 1, 0);
    return true;
}

void JobManager::AddJob(Job* job)
{
    if (!job)
    {
        ErrorAt(u"JobManager", __LINE__)->Debug(u"Null job refused");
        return;
    }
    job->m_uStartTick = EVENTSYSTEM()->GetTicks();
    Jobs().push_back(job);
}

bool JobManager::Update(const EventData&)
{
    std::list<Job*>& jobs = Jobs();
    if (jobs.empty())
        return false;
    const uint32 ticks = EVENTSYSTEM()->GetTicks();
    // Jobs added by an Execute are appended and reached in this same walk.
    for (auto it = jobs.begin(); it != jobs.end();)
    {
        Job* job = *it;
        if (!job)
        {
            it = jobs.erase(it);
            continue;
        }
        if (job->m_uInterval > 1)
        {
            const uint32 elapsed = ticks >= job->m_uStartTick
                                       ? ticks - job->m_uStartTick
                                       : ticks + EventSystem::kTickWrap - job->m_uStartTick;
            if (elapsed % job->m_uInterval != 0)
            {
                ++it;
                continue;
            }
        }
        if (job->Execute())
        {
            it = jobs.erase(it);
            delete job;
        }
        else
        {
            ++it;
        }
    }
    return false;
}

void JobManager::DeleteAll()
{
    std::list<Job*>& jobs = Jobs();
    // Off the list before it goes, so that a destructor never meets itself there.
    while (!jobs.empty())
    {
        Job* job = jobs.front();
        jobs.pop_front();
        delete job;
    }
}
