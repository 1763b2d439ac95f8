// The airline path's widebody over the world map: it flies bkk->fra as the schedule window
// plans it, and its game is written as a save game half way and again the morning after it
// has landed at fra, for the real program's pictures of the map (tests/e2e/worldmap.sh); then
// with an event at bkk that has no indication of its own, and with fog there. Written beside
// the user's saves without becoming the last one, so that continuing still takes "first".
#include <gtest/gtest.h>

#include <string>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/PortController.h"
#include "game/events/RandomEventController.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
constexpr int32 kMapSpeed = 100;

GameObjectPtr WidebodyOf(int32 player)
{
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (airplane->HasVariable<int32>(PLAYERNUMBER) && airplane->GetVariable<int32>(PLAYERNUMBER) == player &&
            airplane->GetName() == u"widebody")
            return airplane;
    return GameObjectPtr();
}

int32 PhaseOf(const GameObjectPtr& airplane)
{
    return airplane->HasVariable<int32>(SCHEDULESTATE) ? airplane->GetVariable<int32>(SCHEDULESTATE) : 0;
}

float LeftToFly(const GameObjectPtr& airplane)
{
    return airplane->HasVariable<float>(TARGETPORTDISTANCE) ? airplane->GetVariable<float>(TARGETPORTDISTANCE) : 0.0f;
}

void SaveGameFile(Path& path, const char* name)
{
    const std::string file = path.saves + "/" + name + ".qv2";
    ASSERT_TRUE(USERMANAGER()->SaveUser(ToWString16(win32::FromFileSystemPath(file)))) << file;
}
} // namespace

void QuietTheAirports(Path& path)
{
    ASSERT_TRUE(path.avatar);
    if (!path.avatar->HasVariable<bool>(NORANDOMEVENTS))
        path.avatar->AddVariable<bool>("norandomevents", true);
    path.avatar->GetVariable<bool>(NORANDOMEVENTS) = true;
    for (const GameObjectPtr& port : GetIndexedObjects(PORT))
    {
        if (port->HasVariable<STDvector<String>>(PORTEVENTLIST))
            port->GetVariable<STDvector<String>>(PORTEVENTLIST).clear();
        if (port->HasVariable<STDvector<int64>>(PORTEVENTENDTIMELIST))
            port->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).clear();
    }
}

void SaveTheWidebodyOverTheMap(Path& path)
{
    const GameObjectPtr widebody = WidebodyOf(path.player);
    ASSERT_TRUE(widebody) << "the bought widebody";
    ASSERT_EQ(widebody->GetVariable<String>(LASTPORTNAME), "bkk");
    path.game->SetTimeScale(1.0f);
    AITIME()->SetTimeSpeed(kMapSpeed);

    AirplaneFlightList list;
    list.SetAirplane(widebody);
    const int64 now = AITIME()->GetCount();
    FlightEntry_t flight;
    flight.Set("bkk", "fra", now, now + AirplaneController::CalcFlightDuration(widebody, "bkk", false, "fra"),
               FlightEntry_t::kRouteFlight, false);
    ASSERT_TRUE(list.InsertFlight(flight));

    // Half way, flying and on the world map's list.
    const float distance = PortController::GetDistance("bkk", "fra");
    ASSERT_TRUE(path.RunUntil(
        [&] { return PhaseOf(widebody) == 4 && LeftToFly(widebody) <= 0.5f * distance; }, 2000))
        << "phase " << PhaseOf(widebody) << ", " << LeftToFly(widebody) << " km left";
    EXPECT_GT(LeftToFly(widebody), 0.45f * distance) << "no more than a step past half way";
    EXPECT_TRUE(AirplaneController::IsFlying(widebody));
    SaveGameFile(path, "worldmap_flying");

    // Landed: at fra, idle, off the list.
    ASSERT_TRUE(path.RunUntil(
        [&] { return PhaseOf(widebody) == 0 && widebody->GetVariable<String>(LASTPORTNAME) == "fra"; }, 3000))
        << "phase " << PhaseOf(widebody);
    EXPECT_FALSE(AirplaneController::IsFlying(widebody));
    // It lands after closing time: saved the next morning, so that the map opens without the
    // closing-time box over it.
    ASSERT_TRUE(path.RunUntilState("meeting", 3000));
    BackToTheAirport(path);
    EXPECT_EQ(widebody->GetVariable<String>(LASTPORTNAME), "fra");
    SaveGameFile(path, "worldmap_landed");
}

void SaveBkkInFog(Path& path)
{
    GameObjectPtr bkk;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &bkk));
    STDvector<String>& events = bkk->GetVariable<STDvector<String>>(PORTEVENTLIST);
    ASSERT_TRUE(events.empty()) << "no running event at bkk";
    for (const char* event : {"strike", "fog"})
    {
        GameObjectPtr made(new GameObject(ToWide(event), u"events", false));
        made->AddVariable<int32>("duration", 1440);
        ASSERT_TRUE(RandomEventController::StartAirportEvent(made, bkk));
        EXPECT_EQ(events, STDvector<String>{event});
        SaveGameFile(path, (std::string("worldmap_") + event).c_str());
        events.clear();
        bkk->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).clear();
    }
}
} // namespace airlinepath
