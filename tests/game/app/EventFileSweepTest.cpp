// Damaged copies of the shipped event and notice definitions in a running free game: the
// events' data entries, their actions and countermeasures are read again as the controller's
// start reads them, then every event strikes where its type fits (the player's home airport,
// its start airplane, its airline, a route from home), each player event is commissioned by
// a rival against the player, each marketing event is started by the player, and every
// countermeasure is booked and charged; the notice settings are read again as the game's start
// reads them and every notice is shown. The saves' round trip then holds what the events left
// (airport events, delays, flights' events, accounts, route images) and the game plays on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/PortController.h"
#include "game/events/NoticeSystem.h"
#include "game/events/RandomEventController.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/NoticeData.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/game/app/GameFileSweep.h"

namespace eventfilesweep
{
std::string Stem(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

// The registries as the controller's start fills them.
void ReadEvents()
{
    RandomEventController::ClearRegistries();
    RandomEventController::LoadEvents();
    RandomEventController::LoadCountermeasures();
    RandomEventController::LoadActions();
}

GameObjectPtr Avatar(int32 player)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    return avatar;
}

GameObjectPtr FirstAirplaneOf(int32 player)
{
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        int32 owner = -1;
        if (AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == player)
            return airplane;
    }
    return GameObjectPtr();
}

GameObjectPtr Port(const String& name)
{
    GameObjectPtr port;
    GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
    return port;
}

// Every event where it fits, every countermeasure booked and charged.
void StrikeEverywhere()
{
    const GameObjectPtr player = Avatar(0);
    const GameObjectPtr airplane = FirstAirplaneOf(0);
    const String home = player && player->HasVariable<String>(HOMEPORTNAME) ? player->GetVariable<String>(HOMEPORTNAME)
                                                                             : String("bkk");
    const GameObjectPtr port = Port(home);
    const String other = home == "fra" ? "bkk" : "fra";
    for (const GameObjectPtr& event : RandomEventController::EventList(RandomEventController::GetLoadedEvents()))
    {
        const String type = event->HasVariable<String>(EVENTTYPE) ? event->GetVariable<String>(EVENTTYPE) : String();
        const String name = ToNarrow(event->GetName());
        if (event->GetBoolVariable(MARKETING_KEY))
            RandomEventController::StartMarketingCampaign(0, event->GetName(), home, other, 1);
        else if (event->GetBoolVariable(PLAYERTRIGGERED))
            RandomEventController::PlanSabotage(name, 1, 0,
                                                type == "flightevent"    ? airplane
                                                : type == "airportevent" ? port
                                                                         : player);
        if (!event->GetBoolVariable(RANDOMTRIGGERED) || !player)
            continue;
        if (type == "airportevent" && port)
            RandomEventController::StartAirportEvent(event, port);
        else if (type == "flightevent" && airplane)
            RandomEventController::ApplyFlightEvent(event, airplane);
        else if (type == "magnateevent")
            RandomEventController::ExecuteMagnateEvent(event, player, -1);
        else if (type == "routeevent")
            RandomEventController::ExecuteRouteEvent(-1, home, other, event, player);
    }
    for (const auto& [name, countermeasure] : RandomEventController::CountermeasureRegistry(
             RandomEventController::GetCountermeasures()))
        RandomEventController::BookCountermeasure(0, name);
    RandomEventController::ChargeCountermeasureUpkeep();
    if (port)
        RandomEventController::ApplyAirportEvents(0, port);
}

// A data entry of the events below init: read again, the registries filled, the events struck.
apptest::GameFile EventEntry(const std::string& relative, const char16_t* folder)
{
    const WString entry = ToWide(Stem(relative));
    const auto reload = [entry, folder] {
        DATA()->ReloadEntry(DataEntryName(entry), DataFolderName(folder));
        ReadEvents();
    };
    return {relative.substr(5), relative,
            [reload] {
                reload();
                StrikeEverywhere();
                return true;
            },
            reload};
}

// An action file: the registries filled again, the events struck; refused when it makes no action.
apptest::GameFile ActionFile(const std::string& relative)
{
    const String name = ToNarrow(ToWide(Stem(relative)));
    return {relative.substr(5), relative,
            [name] {
                ReadEvents();
                StrikeEverywhere();
                return RandomEventController::FindAction(name) != nullptr;
            },
            &ReadEvents};
}

// The notice settings as the game's start reads them, and a notice of every key they name.
apptest::GameFile NoticeFile(const WStringList& initFolders)
{
    const auto read = [initFolders] {
        NOTICESYSTEM()->ClearNotices();
        NOTICESYSTEM()->Load(initFolders, true);
        return NOTICESYSTEM()->Load(initFolders, false);
    };
    return {"notice.ini", "init/notice.ini",
            [read] {
                const bool loaded = read();
                for (const NoticeSettings& settings : STDvector<NoticeSettings>(NOTICESYSTEM()->m_settings))
                    GUINOTICE()->AddNotice(NoticeData(settings.m_sName), WString(u"sweep"));
                return loaded;
            },
            [read] { read(); }};
}

TEST(EventFileSweep, DamagedEventAndNoticeDefinitionsAreRefusedOrStrikeSaveTheSameBytesTwiceAndPlayOn)
{
    apptest::GameFileSweep sweep("eventfilesweep");
    ASSERT_TRUE(sweep.Start());
    std::vector<apptest::GameFile> files;
    for (const std::string& relative : apptest::ShippedFiles("events", ".ini"))
        files.push_back(EventEntry(relative, u"events"));
    for (const std::string& relative : apptest::ShippedFiles("events/countermeasure", ".ini"))
        files.push_back(EventEntry(relative, u"events\\countermeasure"));
    for (const std::string& relative : apptest::ShippedFiles("events/action", ".act"))
    {
        files.push_back(ActionFile(relative));
        // A fog whose delay overflowed 32 bits on its second strike.
        if (Stem(relative) == "fog_delay")
            files.back().kept = {{"<minutes.l>90<", "<minutes.l>21474836<"}};
    }
    files.push_back(NoticeFile(sweep.Game().m_game.m_initFolders));
    ASSERT_GE(files.size(), 20u);
    const std::size_t cases = sweep.RunAll(files, 1362, 12);
    std::printf("event and notice sweep: %zu cases, %zu saved games loaded back\n", cases, sweep.Restarts());
    EXPECT_GT(cases, 0u);
}
} // namespace eventfilesweep
