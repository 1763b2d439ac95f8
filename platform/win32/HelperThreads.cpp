#include "platform/win32/HelperThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>


namespace win32
{
struct HelperTask::Job
{
    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;

    void Run()
    {
        work();
        work = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_all();
    }
};

namespace
{
// SDL's loading, the fonts' configuration, the audio output and the shaders' preparation.
constexpr int kHelperThreads = 4;

struct HelperPool
{
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::shared_ptr<HelperTask::Job>> jobs;
    int waiting = 0; // begun and given no work yet
    bool begun = false;
    bool ending = false;
};

// Never destroyed: a helper may still wait on it while the program exits.
HelperPool& Pool()
{
    static HelperPool* pool = new HelperPool;
    return *pool;
}

// Each helper does one piece of work and ends: what a piece sets for its thread (its
// priority, which threads it begins inherit) goes with it.
void HelperMain()
{
    HelperPool& pool = Pool();
    std::unique_lock<std::mutex> lock(pool.mutex);
    pool.posted.wait(lock, [&pool] { return !pool.jobs.empty() || pool.ending; });
    if (pool.jobs.empty())
        return;
    const std::shared_ptr<HelperTask::Job> job = std::move(pool.jobs.front());
    pool.jobs.pop_front();
    lock.unlock();
    job->Run();
}

// Hands job to a waiting helper; false when none is left.
bool Post(const std::shared_ptr<HelperTask::Job>& job)
{
    HelperPool& pool = Pool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.waiting == 0 || pool.ending)
            return false;
        --pool.waiting;
        pool.jobs.push_back(job);
    }
    pool.posted.notify_one();
    return true;
}
} // namespace

void BeginHelperThreads()
{
    HelperPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.begun)
        return;
    pool.begun = true;
    for (int i = 0; i < kHelperThreads; ++i)
    {
        try
        {
            std::thread(HelperMain).detach();
            ++pool.waiting;
        }
        catch (const std::system_error&)
        {
            break; // the tasks begin their own threads, or run where they are started
        }
    }
}

void EndIdleHelperThreads()
{
    HelperPool& pool = Pool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.ending = true;
        pool.waiting = 0;
    }
    pool.posted.notify_all();
}

HelperTask::~HelperTask()
{
    Wait();
}

void HelperTask::Start(std::function<void()> work)
{
    Wait();
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    if (Post(job))
    {
        m_job = std::move(job);
        return;
    }
    try
    {
        m_own = std::thread([job] { job->Run(); });
    }
    catch (const std::system_error&)
    {
        job->Run(); // no thread to spare: done here and now
    }
}

void HelperTask::Wait()
{
    if (m_own.joinable())
        m_own.join();
    if (!m_job)
        return;
    std::unique_lock<std::mutex> lock(m_job->mutex);
    m_job->ended.wait(lock, [this] { return m_job->done; });
    lock.unlock();
    m_job.reset();
}
} // namespace win32
