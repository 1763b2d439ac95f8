/*
 * Ties the store to the event system's timer, loads its connection settings and throws away
 * fetched results at each tick. Initialize registers the handler at most once but reads the
 * settings at each call.
 */
#include "game/online/ObjectDatabase.h"

#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/utils/Callback.h"

namespace
{
using DatabaseTimer = MethodCallback1Param<ObjectDatabase, bool, const EventData&>;
} // namespace

ObjectDatabase::~ObjectDatabase()
{
    // The join comes first: destroying a std::thread that is still joinable ends the program.
    StopWorker();
    if (m_bRegistered && EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kProcessName);
}

bool ObjectDatabase::Initialize()
{
    // Without an event system the flag stays false, so a later call can still register.
    if (!m_bRegistered && EventSystem::Exists())
    {
        EVENTSYSTEM()->RegisterCallback(kProcessName, NewCallback<DatabaseTimer>(this, &ObjectDatabase::ProcessFetchedQueries),
                                        evtTimer, 0, 0, 20, 1);
        m_bRegistered = true;
    }
    ReadConfig();
    return true;
}

bool ObjectDatabase::ReadConfig()
{
    if (!Config::Exists(u"objectdatabase", u"."))
        return false;
    Config config(u"objectdatabase", u".");
    const std::pair<const char*, String*> keys[] = {
        {"netdatabaseip", &m_sHost},
        {"netdatabaseuser", &m_sUser},
        {"netdatabasepassword", &m_sPassword},
        {"netdatabasename", &m_sDatabase},
    };
    // A value that cannot be read is empty: there is no built-in server to fall back on.
    for (const auto& [name, field] : keys)
        if (config.HasValue<String>(name))
        {
            bool found = false;
            *field = config.GetValue<String>(name, &found, String());
        }
    return true;
}

bool ObjectDatabase::ProcessFetchedQueries(const EventData& /*event*/)
{
    const std::lock_guard<std::mutex> lock(m_resultLock);
    m_results.clear();
    return false;
}

bool ObjectDatabase::StopWorker()
{
    // A thread never started or already joined is not joinable, so a repeated call returns at
    // once.
    if (!m_worker.joinable())
        return true;
    // Set before the join, which blocks until the worker's function returns.
    m_uStopRequest = 1;
    m_worker.join();
    return true;
}
