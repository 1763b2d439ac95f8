#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/d3d9/DeviceCallLock.h"

namespace
{
// Threads that share the lock take turns: a count raised under it by several threads at once
// loses no step, and a holder that re-enters and leaves again still holds it (the second raise
// runs under the outer hold alone).
TEST(DeviceCallLock, ThreadsTakeTurnsAndAnInnerHoldLeavesTheOuterOneHeld)
{
    DeviceCallLock lock;
    std::uint64_t count = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    const auto work = [&]
    {
        for (int i = 0; i < kRounds; ++i)
        {
            DeviceCallGuard outer(&lock);
            {
                DeviceCallGuard inner(&lock);
                ++count;
            }
            ++count;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(count, 2u * kThreads * kRounds);
}
} // namespace
