// The month step of the statistics: the month's bookings, the park level and the records.
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/Statistic.h"
#include "game/objects/FindVariable.h"

namespace statisticmonth
{
// A level spans this many points of the capped park value.
constexpr uint32 kLevelBand = 20;
// The daily accruals of a month are divided by this.
constexpr int32 kMaintenanceDays = 30;

// The objects of the group whose ACTIVE is present and true, lowest id first: their bookings
// reach the economy in the same order every run.
STDvector<GameObjectPtr> ActiveObjects(HashKey group)
{
    STDvector<GameObjectPtr> objects;
    GameObjectManager::GetInstance()->GetFlaggedObjects(objects, group);
    std::erase_if(objects, [](const GameObjectPtr& object) { return !object || !object->GetBoolVariable(ACTIVE); });
    return objects;
}

String AccountTypeOf(const GameObject& object)
{
    const String* type = FindVariable<String>(object, ACCOUNTTYPE);
    return type ? *type : String();
}
} // namespace statisticmonth

void Statistic::OnMonthChange(bool refresh)
{
    using namespace statisticmonth;
    if (refresh)
    {
        if (m_MonthData.empty())
            m_MonthData.emplace_back();
        FillMonthData(m_MonthData.back());
        StoreCalendarDate();
        return;
    }
    // The closing month's running record gives way to its closing record.
    if (!m_MonthData.empty() && m_MonthData.back().year == m_usStoredYear && m_MonthData.back().month == m_usStoredMonth)
        m_MonthData.pop_back();
    MARKETING()->AgeCampaigns();

    EcoSimImpl* economy = ECOSIM();
    for (const GameObjectPtr& facility : ActiveObjects(OPEN))
    {
        int32* accrued = FindVariable<int32>(*facility, MAINTENANCEMONTH);
        if (!facility->HasVariable<int32>(MAINTENANCE) || !accrued)
            continue;
        const int32 maintenance = *accrued / kMaintenanceDays;
        *accrued = 0;
        if (int64* total = FindVariable<int64>(*facility, MAINTENANCETOTAL))
            *total += maintenance;
        economy->Transaction(AccountTypeOf(*facility), maintenance, 1.0f, true, false);
    }
    for (const GameObjectPtr& staff : ActiveObjects(STAFF))
    {
        const int32* salary = FindVariable<int32>(*staff, SALARY);
        if (salary && *salary > 0)
            economy->Transaction(AccountTypeOf(*staff), *salary, 1.0f, true, false);
    }
    for (const GameObjectPtr& facility : ActiveObjects(OPEN))
    {
        if (int32* income = FindVariable<int32>(*facility, INCOME))
            *income = 0;
        if (int32* outgo = FindVariable<int32>(*facility, OUTGO))
            *outgo = 0;
    }
    StepParkLevel();

    m_MonthData.emplace_back();
    FillMonthData(m_MonthData.back());
    economy->ClearTotals();
    m_MonthData.emplace_back();
    StoreCalendarDate();
}

// One level up at most per evaluation, however far the value lies above.
void Statistic::StepParkLevel()
{
    using namespace statisticmonth;
    const uint32 interval = m_Settings.parkLevelInterval;
    if (interval == 0 || (uint32(m_usStoredMonth) + 1) % interval != 0)
        return;
    const uint32 value = static_cast<uint32>(GetCappedParkValue());
    uint32 candidate = value / kLevelBand + 1;
    if (candidate > m_usMaxParkLevel)
        candidate = m_usMaxParkLevel;
    if (static_cast<int64>(candidate) <= static_cast<int64>(m_iParkLevel))
        return;
    ++m_iParkLevel;
    EconomyHost::Get()->QueueNotice(u"newparklevel", WString());
}

void Statistic::FillMonthData(MonthData& record) const
{
    record.animalsatisfaction = m_fAnimalSatisfaction;
    record.visitorsatisfaction = m_fVisitorSatisfaction;
    record.staffsatisfaction = m_fStaffSatisfaction;
    record.plantsatisfaction = m_fPlantSatisfaction;
    record.visitors = m_uNumVisitors;
    record.staffs = m_uNumStaff;
    record.animals = m_uNumAnimals;
    record.plants = m_uNumPlants;
    record.parkvalue = m_dParkValue;
    record.parklevel = m_iParkLevel;
    record.parksellvalue = m_dParkSellValue;
    const EcoSimImpl* economy = ECOSIM();
    record.moneyaccount = economy->GetDeposit();
    record.monthcounter = static_cast<uint16>(CALENDARLOGIC()->m_uElapsedMonths);
    record.year = m_usStoredYear;
    record.month = m_usStoredMonth;
    record.totalincome = 0;
    for (const auto& [type, total] : economy->GetIncomeTotals())
    {
        record.incomeaccounts[type] = total;
        record.totalincome += total;
    }
    record.totaloutgo = 0;
    for (const auto& [type, total] : economy->GetOutgoTotals())
    {
        record.outgoaccounts[type] = total;
        record.totaloutgo += total;
    }
}
