#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/SystemTimeAnimController.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
std::time_t g_clockNow = 0;
std::time_t ClockNow()
{
    return g_clockNow;
}

// 19 December 2026 at the time of day, in UTC.
std::time_t UtcAt(int hour, int minute, int second)
{
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 19;
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = second;
    return timegm(&day);
}

// The float nearest to 1 / 43200, as the clock's dial counts a second.
constexpr float kDialSecond = 1.0f / 43200.0f;

// Runs with its own clock and time zone, and gives both back afterwards.
class SystemTimeAnimTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        if (const char* zone = std::getenv("TZ"))
            m_savedZone = zone;
        SetZone("UTC0");
        SystemTimeAnimController::SetClock(&ClockNow);
    }
    void TearDown() override
    {
        SystemTimeAnimController::SetClock(nullptr);
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    static void SetZone(const char* zone) { setenv("TZ", zone, 1); }
    static GameObjectPtr AddClock(uint32 id)
    {
        GameObjectPtr clock(new GameObject(u"clock", u"test", false));
        clock->SetId(id);
        clock->AddVariable<float>("time", -1.0f);
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(clock));
        return clock;
    }
    SystemTimeAnimController m_controller;
    std::optional<std::string> m_savedZone;
};

// The fraction of the twelve-hour dial: noon is a whole round, the second after it one second.
TEST_F(SystemTimeAnimTest, TheTimeIsTheFractionOfTheTwelveHourDial)
{
    const struct
    {
        int hour, minute, second;
        float expected;
    } cases[] = {
        {0, 0, 0, 0.0f},
        {3, 0, 0, 0.25f},
        {9, 0, 0, 0.75f},
        {12, 0, 0, 1.0f},
        {12, 0, 1, kDialSecond},
        {23, 59, 59, 43199.0f * kDialSecond},
    };
    const GameObjectPtr clock = AddClock(10);
    for (const auto& c : cases)
    {
        g_clockNow = UtcAt(c.hour, c.minute, c.second);
        m_controller.OnUpdate(clock);
        EXPECT_EQ(clock->GetVariable<float>(TIME), c.expected) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// The hand is set when the clock joins and at every step; a change of the clock or of the
// time zone shows at the next one.
TEST_F(SystemTimeAnimTest, JoiningAndEveryStepShowTheClockAndTheZoneOfNow)
{
    const GameObjectPtr clock = AddClock(11);
    g_clockNow = UtcAt(3, 0, 0);
    m_controller.AddObject(11);
    EXPECT_EQ(clock->GetVariable<float>(TIME), 0.25f) << "set on joining";

    g_clockNow = UtcAt(9, 0, 0);
    m_controller.Update();
    EXPECT_EQ(clock->GetVariable<float>(TIME), 0.75f) << "the clock moved";

    SetZone("ABC-3"); // three hours east: 12:00 local
    m_controller.Update();
    EXPECT_EQ(clock->GetVariable<float>(TIME), 1.0f) << "the zone changed";
}
} // namespace
