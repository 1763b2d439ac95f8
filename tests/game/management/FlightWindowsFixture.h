#pragma once
// The flight and maintenance info windows' test ground: the management fixture with the
// sample layouts of both windows and the event rows, their texts, the calendar at a chosen
// number of ticks per game minute (the game's 100 and the slow 1), airplanes of player 0 whose
// plans are stored in the flight plans directly, and the schedule tab's airplane.
#include "ManagementFixture.h"

#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace managementtest
{
class FlightWindowsFixture : public ManagementFixture, public testing::WithParamInterface<int64>
{
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        CALENDARLOGIC()->SetTicksPerMinute(GetParam());
        AITIME()->SetCount(0);
        for (const char* layout : {"flightinfo", "flightinfoentry", "maintenanceinfo"})
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
        std::string rows = "port\tbkk\tBangkok\t\t\nport\tfra\tFrankfurt\t\t\n"
                           "orderinfo\tprize\tPrize\t\t\norderinfo\tpenalty\tPenalty\t\t\n"
                           "maintenanceinfo\tcost\tCosts\t\t\nmaintenanceinfo\tduration\tDuration\t\t\n";
        for (const char* label : {"?", "caption", "routeflight", "orderflight", "autoflight", "maintenanceflight",
                                  "passengernumber", "expectedmaintenancecondition", "delaytime", "satisfaction",
                                  "attractiveness", "ticketrevenue", "costs", "surplus", "profit", "emergencyevent"})
            rows += std::string("flightinfo\t") + label + "\t<" + label + ">\t\t\n";
        for (const char* stage : {"embark", "takeoff", "ascend", "fly", "descend", "touchdown", "disembark"})
            rows += std::string("flightmessage\t") + stage + "_default\t" + stage + "\t\t\n";
        Texts(rows + "flightmessage\tfly_enginefailure\tEngine failure\t\t\n");
    }
    void TearDown() override
    {
        GUIAIRPLANEINFOSCHEDULE()->m_pAirplane = GameObjectPtr();
        GUIAIRPLANEINFOSCHEDULE()->m_iSelectedFlight = 0;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ManagementFixture::TearDown();
    }

    static int64 Minutes(int64 minutes) { return minutes * GetParam(); }

    // An airplane of player 0 on the ground with a plan of the given numbers.
    GameObjectPtr Airplane(const std::vector<uint32>& plan = {})
    {
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<float>("maintenancecondition", 0.8f);
                o.AddVariable<STDvector<uint32>>("flightentrylist", STDvector<uint32>(plan.begin(), plan.end()));
            },
            u"airplane");
    }
    // A flight of player 0 under its number, bkk to fra, times in game minutes.
    static FlightEntry_t* Flight(uint32 number, const GameObjectPtr& airplane, int32 type, int64 departure,
                                 int64 arrival)
    {
        FlightEntry_t entry;
        entry.m_uFlightNumber = number;
        entry.m_iType = type;
        if (type != FlightEntry_t::kMaintenanceFlight)
        {
            entry.m_sStartPort = "bkk";
            entry.m_sTargetPort = "fra";
        }
        entry.m_iDeparture = Minutes(departure);
        entry.m_iArrival = Minutes(arrival);
        entry.m_uPlaneInstanceId = airplane ? airplane->GetId() : 0;
        return FLIGHTPLANMANAGER()->StoreFlightEntry(0, entry);
    }
    static void Now(int64 minutes) { AITIME()->SetCount(Minutes(minutes)); }
};

inline std::string Text8(const WString& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace managementtest
