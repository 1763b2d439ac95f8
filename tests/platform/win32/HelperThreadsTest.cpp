#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/win32/HelperThreads.h"
#include "platform/win32/Win32.h"

namespace
{
int OwnNice()
{
    // The calling thread's own value on this system.
    return getpriority(PRIO_PROCESS, 0);
}
} // namespace

TEST(HelperTask, MoreTasksThanHelpersAllRunAtOnceBesideTheCaller)
{
    win32::BeginHelperThreads();
    // Each task waits until all have begun: tasks run one after the other, or on the
    // caller, would never get there.
    constexpr int kTasks = 7;
    std::mutex mutex;
    std::condition_variable all;
    int begun = 0;
    std::set<std::thread::id> threads;
    std::vector<std::unique_ptr<win32::HelperTask>> tasks;
    for (int i = 0; i < kTasks; ++i)
    {
        tasks.push_back(std::make_unique<win32::HelperTask>());
        tasks.back()->Start(
            [&]
            {
                std::unique_lock<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
                ++begun;
                all.notify_all();
                all.wait_for(lock, std::chrono::seconds(10), [&] { return begun == kTasks; });
            });
        EXPECT_TRUE(tasks.back()->Started());
    }
    for (auto& task : tasks)
        task->Wait();
    EXPECT_EQ(begun, kTasks);
    EXPECT_EQ(threads.size(), static_cast<std::size_t>(kTasks));
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_FALSE(tasks.front()->Started());
}

TEST(HelperTask, WhatATaskSetsForItsThreadEndsWithIt)
{
    win32::BeginHelperThreads();
    const int callers = OwnNice();
    // A thread whose work lowered its priority must not hand that to later work (nor to the
    // threads that work begins, such as an audio mixer).
    for (int round = 0; round < 6; ++round)
    {
        win32::HelperTask lowered;
        lowered.Start([] { setpriority(PRIO_PROCESS, 0, 10); });
        lowered.Wait();
        int seen = -100;
        win32::HelperTask next;
        next.Start([&seen] { seen = OwnNice(); });
        next.Wait();
        EXPECT_EQ(seen, callers) << "round " << round;
    }
}

TEST(HelperTask, WorkStartedAfterTheIdleHelpersEndedStillRunsAndIsWaitedFor)
{
    win32::BeginHelperThreads();
    win32::EndIdleHelperThreads();
    std::atomic<bool> ran{false};
    {
        win32::HelperTask task;
        task.Start(
            [&ran]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ran = true;
            });
    } // the destructor waits
    EXPECT_TRUE(ran);

    win32::HelperTask unused;
    unused.Wait(); // nothing started: returns at once
    EXPECT_FALSE(unused.Started());
}
