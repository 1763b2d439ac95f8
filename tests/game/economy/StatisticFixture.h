#pragma once
// The statistics' scene: objects of the counted groups made with their variables, a location
// economy of two account types, a recording economy host, and a calendar stepped minute by
// minute with the day cycle's month and day steps bound as the game binds them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "tests/game/economy/EconomyHostDouble.h"
#include "tests/game/economy/EconomyTestData.h"

namespace statistictest
{
// The economy tests' host, whose animals of the listed names are pregnant.
struct RecordingEconomyHost : EconomyHostDouble
{
    std::set<WString> pregnant;
    bool IsPregnant(const GameObjectPtr& animal) override { return animal && pregnant.count(animal->GetName()); }
};

template <class T> void Set(GameObject& object, const char* name, const T& value)
{
    if (object.HasVariable<T>(name))
        object.GetVariable<T>(name) = value;
    else
        object.AddVariable<T>(name, value);
}

// The day cycle's calendar steps, as the airline's callbacks call them.
struct DayCycle
{
    void Month() { STATISTIC()->OnMonthChange(false); }
    void Day() { STATISTIC()->OnDayChange(); }
};

class StatisticFixture : public economytest::EconomyDataFixture
{
protected:
    void SetUp() override
    {
        EconomyDataFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (HashKey key : {OPEN, ANIMAL, VISITOR, STAFF, PLANT, ANIMALDEVICE, SERVICE, DECORATION})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        ECOSIM()->Configure({"building", "staff"}, {-1000000000, -1000000000}, {-1000000000, -1000000000});
        CalendarLogic* calendar = CALENDARLOGIC();
        calendar->SetTicksPerMinute(1);
        calendar->SetDate(2011, 1, 1);
        STATISTIC()->Reset();
        ASSERT_TRUE(STATISTIC()->Init());
    }
    void TearDown() override
    {
        CALENDARLOGIC()->SetMonthCallback(nullptr);
        CALENDARLOGIC()->SetDayCallback(nullptr);
        EconomyDataFixture::TearDown();
    }
    void WriteSettings() override { Write("data/statistic/..ini", Settings()); }
    virtual std::string Settings() const
    {
        return "attractivenessweighting = 1\nvisitorweighting = 2\nguestbookweighting = 1\nmaxparkvalue = 100\n";
    }

    // An active object of the group (a bool key set true) with its own variables.
    static GameObjectPtr Add(const char* group, const char16_t* name,
                             const std::function<void(GameObject&)>& more = [](GameObject&) {})
    {
        return AddAirlineTestObject(
            [&](GameObject& object)
            {
                Set<bool>(object, group, true);
                Set<bool>(object, "active", true);
                more(object);
            },
            name);
    }

    // Whole days of the calendar, one minute a tick, with the month and day steps bound.
    void RunDays(uint32 days)
    {
        CalendarLogic* calendar = CALENDARLOGIC();
        calendar->SetMonthCallback(NewCallback<MethodCallback<DayCycle>>(&m_cycle, &DayCycle::Month));
        calendar->SetDayCallback(NewCallback<MethodCallback<DayCycle>>(&m_cycle, &DayCycle::Day));
        for (uint32 minute = 0; minute < days * 1440; ++minute)
            calendar->Update(false);
    }

    RecordingEconomyHost m_host;
    DayCycle m_cycle;
};
} // namespace statistictest
