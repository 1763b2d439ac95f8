#pragma once
// The start-up's helper threads. No thread can begin while another one is inside the loader
// (the new thread's storage is set up under the loader's lock), and SDL's loading keeps the
// loader busy through most of the start-up's first steps. The helpers are therefore all begun
// at the program's start (BeginHelperThreads), before anything is loaded beside it; each then
// waits there for work, which a HelperTask hands over without beginning a thread.
#include <functional>
#include <memory>
#include <thread>

namespace win32
{
// Begins the helper threads; later calls do nothing.
void BeginHelperThreads();
// Lets the helpers that were given no work end, once the start-up no longer needs them; a
// task started later begins a thread of its own.
void EndIdleHelperThreads();

// One piece of work done beside the caller: on a waiting helper thread where one is left,
// else on a thread of its own; the thread ends with the work. Waited for by Wait and by the
// destructor.
class HelperTask
{
public:
    HelperTask() = default;
    ~HelperTask();
    HelperTask(const HelperTask&) = delete;
    HelperTask& operator=(const HelperTask&) = delete;

    // Starts work; a task already started is waited for first.
    void Start(std::function<void()> work);
    // Waits until the work has ended; returns at once when none was started.
    void Wait();
    bool Started() const { return m_job != nullptr || m_own.joinable(); }

    struct Job;

private:
    std::shared_ptr<Job> m_job;
    std::thread m_own;
};
} // namespace win32
