#pragma once
// The statistics of the current location scene, counted as a park: every game day the
// visitors, staff, animals, plants and facilities are counted, their satisfaction averaged and
// a park value computed; the park level rises from it month by month and picks the marketing's
// level campaign. One record per calendar month keeps the counts with the location economy's
// money and its totals per account type; the last record is the running month's, rewritten
// daily. The records are dated by the calendar (CALENDARLOGIC), whose callbacks drive the day
// and month steps. The location file keeps the block "monthdata".
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObjectPtr;
class XMLFile;

// One month of the statistics; the saved tags are the field names.
struct MonthData
{
    float animalsatisfaction = 0.0f;
    float visitorsatisfaction = 0.0f;
    float staffsatisfaction = 0.0f;
    float plantsatisfaction = 0.0f;
    uint32 visitors = 0;
    uint32 staffs = 0;
    uint32 animals = 0;
    uint32 plants = 0;
    double parkvalue = 0.0;
    int32 parklevel = 0;
    double parksellvalue = 0.0;
    int64 moneyaccount = 0;
    int64 totalincome = 0;
    int64 totaloutgo = 0;
    uint16 monthcounter = 0;
    uint16 year = 0;
    uint16 month = 0;
    std::map<String, int32> incomeaccounts;
    std::map<String, int32> outgoaccounts;
};

class Statistic : public Singleton<Statistic>
{
public:
    Statistic();

    // --- configuration and state (Statistic.cpp) ---
    // The data entry "." of the folder "statistic"; an absent key keeps its value.
    struct Settings
    {
        float attractivenessWeighting = 0.0f;
        float sellValueWeighting = 0.0f;
        float visitorWeighting = 0.0f;
        float guestbookWeighting = 0.0f;
        // The park value's factor at park level i + 1 is entry i.
        STDvector<float> parkValueWeightingList;
        // The cap of the park value for levels and progress; 0 switches park levels off.
        float maxParkValue = 0.0f;
        // Months between level evaluations; 0 never.
        uint32 parkLevelInterval = 1;
    };
    // False, and nothing read, without the entry.
    bool Init();
    // Values, counts, records and the date back to a fresh park; the settings, the highest park
    // level and the visitors' maximum stay.
    void Reset();
    // The park value capped at the settings' maximum, truncated; 0 with park levels off.
    int32 GetCappedParkValue() const;
    // The percentage of the current level's band of 20 points that the capped value covers: 100
    // from 100 on, above 100 when the level lags behind the value.
    int32 GetParkLevelProgress() const;
    void CountBirth(const GameObjectPtr& animal);
    // The record at index (0 the oldest). Past the end: a debug record and a shared empty record.
    MonthData& GetMonthData(uint32 index);
    const MonthData& GetMonthData(uint32 index) const;
    uint32 GetMonthDataCount() const { return static_cast<uint32>(m_MonthData.size()); }
    // The quests' say over the park levels: the highest one reachable and the current one.
    void SetMaxParkLevel(uint16 level) { m_usMaxParkLevel = level; }
    void SetParkLevel(int32 level) { m_iParkLevel = level; }

    Settings m_Settings;
    // The last daily step's counts per folder and object name, and the pregnant animals' per name.
    std::map<WString, std::map<WString, uint32>> m_DailyCounts;
    std::map<WString, uint32> m_PregnantCounts;
    // Births per animal name since the last Reset; saved.
    std::map<WString, uint32> m_BirthCounts;
    uint16 m_usMaxParkLevel = 5;
    float m_fAnimalSatisfaction = 0.0f;
    float m_fVisitorSatisfaction = 0.0f;
    // Staff satisfaction is not averaged: the staff's mood shows in their own windows.
    float m_fStaffSatisfaction = 0.0f;
    float m_fPlantSatisfaction = 0.0f;
    double m_dParkValue = 0.0;
    int32 m_iParkLevel = 1;
    double m_dParkSellValue = 0.0;
    uint32 m_uNumAnimals = 0;
    uint32 m_uNumVisitors = 0;
    uint32 m_uNumStaff = 0;
    uint32 m_uNumPlants = 0;
    uint32 m_uMaxVisitors = 100;
    STDvector<MonthData> m_MonthData;
    // The calendar's year and month at the last month step or refresh.
    uint16 m_usStoredYear = 0;
    uint16 m_usStoredMonth = 0;

    // --- the daily step (StatisticDay.cpp) ---
    // Counts the scene, keeps the level campaign, accrues maintenance, computes the park value
    // and refreshes the running record.
    void OnDayChange();

    // --- the month step (StatisticMonth.cpp) ---
    // refresh false: closes the month (maintenance and salaries booked, the level evaluated, the
    // closing record and a fresh running one); true: rewrites the running record.
    void OnMonthChange(bool refresh);

    // --- the location file's block (StatisticSave.cpp) ---
    // A version below 27 reads nothing; below 39 no birth counts. False without the block or
    // after a missing value; what was read before it stays.
    bool Load(XMLFile& file, int32 version);
    bool Save(XMLFile& file);

private:
    void StoreCalendarDate();
    void FillMonthData(MonthData& record) const;
    void KeepLevelCampaign();
    void StepParkLevel();
};

Statistic* STATISTIC();
