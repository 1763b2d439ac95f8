#pragma once
// The location service's store for its users' avatars: the database's settings and the two
// queues a worker would share with the main thread, each under its own lock. No worker is
// started and no query is made; the main thread drains the results on a timer. The settings
// come from "objectdatabase" only: no host, user or password is built in, and none is logged.
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "base/utils/Types.h"

struct EventData;

class ObjectDatabase
{
public:
    static constexpr const char* kProcessName = "ObjectDatabase::ProcessFetchedQueries";

    struct Query
    {
        String text;
    };
    struct Result
    {
        STDvector<uint8> data;
    };

    ObjectDatabase() = default;
    ~ObjectDatabase();
    ObjectDatabase(const ObjectDatabase&) = delete;
    ObjectDatabase& operator=(const ObjectDatabase&) = delete;

    // Registers the timer handler and reads the settings; true.
    bool Initialize();
    // False when there is no "objectdatabase"; a key that is missing keeps its value.
    bool ReadConfig();
    // Frees every fetched result; false, so the tick goes on.
    bool ProcessFetchedQueries(const EventData& event);
    // Ends a running worker and waits for it; true.
    bool StopWorker();

    String m_sHost;
    String m_sUser;
    String m_sPassword;
    String m_sDatabase;
    std::atomic<uint32> m_uStopRequest{0};
    std::thread m_worker;
    std::mutex m_queryLock;
    std::list<Query> m_queries;
    std::mutex m_resultLock;
    std::list<Result> m_results;

private:
    bool m_bRegistered = false;
};
