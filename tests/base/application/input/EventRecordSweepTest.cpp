// Damaged copies of an event record file replayed while a new record is written: the replay
// ends at the damage with a record, and what it wrote replays to the same bytes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/application/input/EventSystem.h"
#include "base/utils/StringConversion.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace
{
class EventRecordSweep : public testing::Test
{
protected:
    void SetUp() override
    {
        Fresh();
        m_folder = testsupport::MakeTempFolder("eventsweep");
    }
    void TearDown() override { Fresh(); }
    static void Fresh()
    {
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
    std::vector<std::uint8_t> Read(const char* name) const
    {
        const std::string text = testsupport::ReadFile(m_folder + "/" + name);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    // Replays "replay.rec" into "record.rec" frame by frame until the replay ends.
    void Replay(const std::vector<std::uint8_t>& bytes) const
    {
        testsupport::WriteFile(m_folder + "/replay.rec", std::string(bytes.begin(), bytes.end()));
        Fresh();
        ASSERT_TRUE(EVENTSYSTEM()->OpenRecordFile(ToWide(m_folder + "/record.rec")));
        ASSERT_TRUE(EVENTSYSTEM()->OpenReplayFile(ToWide(m_folder + "/replay.rec")));
        float now = 0.0f;
        for (int frame = 0; frame < 2000 && EVENTSYSTEM()->IsReplaying(); ++frame)
            EVENTSYSTEM()->Update(now += 0.01f);
        EVENTSYSTEM()->Clear();
    }

    std::string m_folder;
};

TEST_F(EventRecordSweep, DamagedRecordsEndTheReplayAndWhatItWroteReplaysTheSame)
{
    // A short session: key presses and releases, a character, mouse moves and the wheel.
    ASSERT_TRUE(EVENTSYSTEM()->OpenRecordFile(ToWide(m_folder + "/record.rec")));
    const struct
    {
        int32 type, key, value;
    } input[] = {
        {evtMouseMove, 0, 100 | 80 << 16}, {evtKeyPress, 'A', 0},        {evtChar, 0, 'A'},
        {evtKeyRelease, 'A', 0},           {evtMouseWheel, 0, -120},     {evtDoubleClick, 256, 0},
        {evtDirectMouseMoveX, 0, -7},      {evtMouseMove, 0, 320 | 240 << 16},
    };
    float now = 0.0f;
    for (const auto& event : input)
    {
        EventData data;
        data.type = event.type;
        data.key = event.key;
        data.value = event.value;
        EVENTSYSTEM()->PostEvent(data);
        EVENTSYSTEM()->Update(now += 0.05f);
    }
    EVENTSYSTEM()->Clear();

    testsupport::SweepFormat format{"event record", Read("record.rec")};
    format.load = [this](const std::vector<std::uint8_t>& bytes) {
        Replay(bytes);
        return !HasFatalFailure();
    };
    format.save = [this] { return Read("record.rec"); };
    format.options.seed = 9402;
    format.options.budget = testsupport::SweepBudget(3000);
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
