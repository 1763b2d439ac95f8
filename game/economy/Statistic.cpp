/*
 * Holds the park statistics' settings and state and answers queries about park value, level
 * progress and monthly records. Init reads the settings once from the data, while Reset clears the
 * counted state and leaves those settings alone. The daily and monthly steps fill the members that
 * the getters here read, so a getter shows the state of the last step and computes no new count.
 */
#include "game/economy/Statistic.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"

Statistic* STATISTIC()
{
    return Statistic::Instance();
}

Statistic::Statistic()
{
    Reset();
}

bool Statistic::Init()
{
    // As the balance: without a data service (the start-up's own tests) there is nothing to
    // read; with one, a missing entry stops the start-up.
    if (!DataImpl::Exists())
        return true;
    if (!Config::Exists(u".", u"statistic"))
        return false;
    Config config(u".", u"statistic");
    const auto read = [&config](const char* name, auto& out) {
        using T = std::remove_reference_t<decltype(out)>;
        // The type comes from the field, so an entry stored as another type counts as absent and
        // the field keeps its value.
        if (config.HasValue<T>(name))
            out = config.GetValue<T>(name, nullptr, out);
    };
    read("attractivenessweighting", m_Settings.attractivenessWeighting);
    read("sellvalueweighting", m_Settings.sellValueWeighting);
    read("visitorweighting", m_Settings.visitorWeighting);
    read("guestbookweighting", m_Settings.guestbookWeighting);
    if (const STDvector<float>* list = config.FindValue<STDvector<float>>("parkvalueweightinglist"))
        m_Settings.parkValueWeightingList = *list;
    read("maxparkvalue", m_Settings.maxParkValue);
    read("parklevelinterval", m_Settings.parkLevelInterval);
    return true;
}

void Statistic::Reset()
{
    m_fAnimalSatisfaction = m_fVisitorSatisfaction = m_fStaffSatisfaction = m_fPlantSatisfaction = 0.0f;
    m_dParkValue = m_dParkSellValue = 0.0;
    m_iParkLevel = 1;
    m_uNumAnimals = m_uNumVisitors = m_uNumStaff = m_uNumPlants = 0;
    // Reads the calendar, and the constructor comes through here too, so the calendar must exist
    // before the first use of the statistics.
    StoreCalendarDate();
    m_DailyCounts.clear();
    m_PregnantCounts.clear();
    m_BirthCounts.clear();
    m_MonthData.clear();
}

void Statistic::StoreCalendarDate()
{
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    m_usStoredYear = static_cast<uint16>(date.m_uYear);
    m_usStoredMonth = static_cast<uint16>(date.m_uMonth);
}

int32 Statistic::GetCappedParkValue() const
{
    const double cap = m_Settings.maxParkValue;
    if (cap == 0.0)
        return 0;
    // Clamped into range first: a loaded value may be anything.
    const double value = std::min(m_dParkValue, cap);
    // A NaN passes through std::min unchanged, and converting it to an integer would be undefined,
    // so it is turned into 0 first.
    return std::isnan(value) ? 0 : static_cast<int32>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int32 Statistic::GetParkLevelProgress() const
{
    if (m_Settings.maxParkValue == 0.0f)
        return 0;
    // Level 3 starts at 40 points. A capped value of 47 is 7 points into its band of 20, which
    // gives 7 * 5 = 35 percent.
    const uint32 base = m_iParkLevel > 0 ? 20u * static_cast<uint32>(m_iParkLevel - 1) : 0u;
    const uint32 value = static_cast<uint32>(GetCappedParkValue());
    if (value >= 100)
        return 100;
    return value > base ? static_cast<int32>((value - base) * 5) : 0;
}

void Statistic::CountBirth(const GameObjectPtr& animal)
{
    // A null animal is ignored, and the first birth under a name creates its entry at 0 before
    // counting.
    if (animal)
        ++m_BirthCounts[animal->GetName()];
}

MonthData& Statistic::GetMonthData(uint32 index)
{
    if (index < m_MonthData.size())
        return m_MonthData[index];
    ErrorAt(u"Statistic", __LINE__)->Debug(u"Monthnumber is Out of Range");
    // A caller's write past the end must not reach the next caller.
    static MonthData s_empty;
    s_empty = MonthData();
    return s_empty;
}

const MonthData& Statistic::GetMonthData(uint32 index) const
{
    // Shares the range check with the other overload, which never changes the statistics
    // themselves.
    return const_cast<Statistic*>(this)->GetMonthData(index);
}
