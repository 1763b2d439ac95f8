/*
 * Checks when the job manager runs its jobs, how it takes new ones in the middle of a walk and
 * when it deletes them. A counting job writes the event system's tick into a vector owned by the
 * test and adds to a global counter when destroyed, so both rhythm and lifetime can be compared.
 * Most tests set the tick and call the manager directly; one goes through the event system's
 * timer. The event system is destroyed around each test so that ticks start afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/application/Job.h"
#include "base/application/JobManager.h"
#include "base/application/input/EventSystem.h"

namespace
{
// Shows that the manager, which owns the jobs it is given, has deleted them; SetUp sets it back to
// zero.
int g_deleted = 0;

// Records the tick counts it ran on and finishes after `runs` calls.
class CountingJob : public Job
{
public:
    // The vector is held by reference and must outlive the job.
    CountingJob(uint32 interval, int runs, std::vector<uint32>& seen) : m_iRuns(runs), m_seen(seen)
    {
        m_uInterval = interval;
    }
    ~CountingJob() override { ++g_deleted; }
    bool Execute() override
    {
        m_seen.push_back(EVENTSYSTEM()->GetTicks());
        // The child is added while the manager is still walking its jobs. Clearing the pointer
        // hands over ownership and keeps a second run from adding it again.
        if (m_pChild)
        {
            JobManager::AddJob(m_pChild);
            m_pChild = nullptr;
        }
        // Returning true ends the job. The count is the vector's size, so jobs that share a vector
        // also share the count.
        return int(m_seen.size()) >= m_iRuns;
    }
    Job* m_pChild = nullptr;

private:
    int m_iRuns;
    std::vector<uint32>& m_seen;
};

class JobManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
        g_deleted = 0;
    }
    void TearDown() override
    {
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
    // Stands in for a timer event at the given tick. The event data is empty, as the time is taken
    // from the event system.
    static void RunTick(uint32 tick)
    {
        EVENTSYSTEM()->SetTicks(tick);
        EXPECT_FALSE(JobManager::Update(EventData{}));
    }
};
} // namespace

// A job first runs on the tick at which it was added, then every interval. Across the wrap, wrap -
// 1 plus 3 comes out as 2, and an interval of 0 acts like 1.
TEST_F(JobManagerTest, JobsKeepTheirRhythmFromTheStartTickAcrossTheWrap)
{
    const uint32 wrap = EventSystem::kTickWrap;
    struct Case
    {
        uint32 start;
        uint32 interval;
        std::vector<uint32> expected;
    };
    const Case cases[] = {
        {100, 3, {100, 103, 106, 109}},
        {wrap - 4, 3, {wrap - 4, wrap - 1, 2, 5}},
        {wrap - 2, 1, {wrap - 2, wrap - 1, 0, 1}},
        {7, 0, {7, 8, 9, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        std::vector<uint32> seen;
        // Must precede AddJob, because the rhythm counts from the tick at which the job is added.
        EVENTSYSTEM()->SetTicks(c.start);
        JobManager::AddJob(new CountingJob(c.interval, 4, seen));
        // With interval 3 the four runs fall on offsets 0, 3, 6 and 9; the two ticks after them
        // show that a finished job stays away.
        for (uint32 i = 0; i < 12; ++i)
            RunTick((c.start + i) % wrap);
        EXPECT_EQ(seen, c.expected);
    }
    EXPECT_EQ(g_deleted, 4);
}

TEST_F(JobManagerTest, FinishedJobsAreDeletedAtOnceAndNewJobsRunInTheSameWalk)
{
    std::vector<uint32> parentSeen, childSeen;
    auto* parent = new CountingJob(1, 1, parentSeen);
    // The child runs twice: in the walk that added it, at tick 5, and again at tick 6. The parent
    // is gone after its single run.
    parent->m_pChild = new CountingJob(1, 2, childSeen);
    EVENTSYSTEM()->SetTicks(5);
    JobManager::AddJob(parent);
    JobManager::AddJob(nullptr); // refused
    RunTick(5);
    EXPECT_EQ(parentSeen, std::vector<uint32>{5});
    EXPECT_EQ(childSeen, std::vector<uint32>{5});
    EXPECT_EQ(g_deleted, 1);
    RunTick(6);
    EXPECT_EQ(childSeen, (std::vector<uint32>{5, 6}));
    EXPECT_EQ(g_deleted, 2);
    RunTick(7);
    EXPECT_EQ(g_deleted, 2);
}

// The timer's first tick here is 1, so the run due at tick 0 does not happen and the job keeps to
// 2 and 4.
TEST_F(JobManagerTest, RunsOnTheEventSystemTimer)
{
    ASSERT_TRUE(JobManager::Initialize());
    std::vector<uint32> seen;
    JobManager::AddJob(new CountingJob(2, 2, seen)); // added at tick 0
    EVENTSYSTEM()->Update(0.09f);                    // ticks 1 .. 5
    EXPECT_EQ(seen, (std::vector<uint32>{2, 4}));
    EXPECT_EQ(g_deleted, 1);
}

// The shutdown deletes the jobs still under way; none of them runs again.
TEST_F(JobManagerTest, DeleteAllEndsTheUnfinishedJobs)
{
    std::vector<uint32> seen;
    JobManager::AddJob(new CountingJob(1, 100, seen));
    JobManager::AddJob(new CountingJob(3, 100, seen));
    // Tick 3 is due for both intervals counted from 0, and so is tick 6 below; a job that survived
    // DeleteAll would show up there.
    RunTick(3);
    JobManager::DeleteAll();
    EXPECT_EQ(g_deleted, 2);
    const std::size_t runs = seen.size();
    RunTick(6);
    EXPECT_EQ(seen.size(), runs);
}
