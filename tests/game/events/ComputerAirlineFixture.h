#pragma once
// The computer airlines' world: the four airports of the airline tests (bkk, fra, jfk, sin;
// pairs bkk-fra, bkk-jfk, bkk-sin and fra-jfk), the airport statistics computed from them, the
// user's mission route as the events' host answers it, airlines with their leanings, and on
// demand the airline tests' jet for sale: 100 or 150 seats, each at the cost index 0 or 1.
#include <cmath>

#include "base/utils/UserFolders.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/PortController.h"
#include "game/events/PlayerController.h"
#include "tests/game/airline/AirplaneVariantFixture.h"
#include "tests/game/events/EventWorldFixture.h"

namespace computerairline
{
struct MissionDouble : eventworld::EventsDouble
{
    String missionStart;
    String missionTarget;
    int32 players = 4;

    bool GetMissionRoute(int32, String& start, String& target) override
    {
        start = missionStart;
        target = missionTarget;
        return !missionStart.empty() || !missionTarget.empty();
    }
    int32 GetPlayerCount() override { return players; }
};

// The airline host's cost factor for the rents of the network; purchases and sales are
// filed and paid on the economy's avatars.
struct CostHost : AirlineHost
{
    economytest::EconomyDouble* economy = nullptr;
    float costFactor = 1.0f;

    float GetDifficultyCostFactor() override { return costFactor; }
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        return economy->GetAvatarByPlayerNumber(player);
    }
    bool AddUserObject(uint32, uint32) override { return true; }
    void Book(int32 player, int64 amount, const char* account) override
    {
        BALANCE()->Book(player, amount, account);
    }
    void SellAirplane(int32 player, const GameObjectPtr& airplane) override
    {
        BALANCE()->SellAirplane(player, airplane);
    }
};

class ComputerAirlineWorld : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        m_mission.economy = &m_host;
        m_airline.economy = &m_host;
        EventsHost::Install(&m_mission);
        AirlineHost::Install(&m_airline);
    }
    void TearDown() override
    {
        if (m_stocked)
        {
            ObjectHostDouble::Shared().newObject = nullptr;
            AirplaneCtrl::ClearAirplaneVariants();
            AirplaneCtrl::ResetSeatBounds();
            AirplaneCtrl::ReleaseAirplaneNamePools();
        }
        AirlineHost::Remove(&m_airline);
        EventsHost::Remove(&m_mission);
        EventWorld::TearDown();
    }

    // The statistics the ratings measure against, from the airports as they stand.
    void ComputeStatistics() { PortController::CreatePorts(); }

    // The jet's parts in the data and its catalogue read from the cache.
    void StockAirplanes()
    {
        std::string types = varianttest::kDataTypes;
        types.erase(types.find("airplane = bool\n"), 16);
        Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + types);
        for (const auto& [path, text] : varianttest::kEntries)
            Write(std::string("data/") + path, text);
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
        const char16_t* names[kUserFolderCount] = {u"Fleet Test", u"fleettest",   u"",
                                                   u"",           u"Settings",    u"Log",
                                                   u"Save",       u"Screenshots", u"Photoalbum"};
        for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
            SetUserFolderName(names[slot], slot);
        ASSERT_TRUE(CreateUserFolders(true));
        std::string bytes;
        for (char c : std::to_string(DATA()->GetNewestFileTime()) + " c \n" + kCatalogue)
            bytes += std::string{c, '\0'};
        testsupport::WriteFile(
            win32::ToFileSystemPath(GetUserFolder(kUserFolderSettings, true) + u"airplanes.csv"), bytes);
        m_stocked = true;
        // Bought airplanes carry the game's standard variables.
        ObjectHostDouble::Shared().newObject = [](GameObject* object)
        { return AppGameObject::AddStandardVariables(object); };
        AirplaneCtrl::InitAirplaneVariants();
        AirplaneCtrl::BuildSeatIndex();
        ASSERT_EQ(AirplaneCtrl::GetLargestVariantSeats(), 150u);
    }

    GameObjectPtr Airline(int32 player, bool computer, float aggression = 0.0f)
    {
        const GameObjectPtr avatar = AddAirline(player);
        avatar->AddVariable<WString>("objectname", ToWide(std::string("Airline ") + std::to_string(player)));
        avatar->AddVariable<bool>("npc", computer);
        avatar->AddVariable<float>("addictionaggression", aggression);
        return avatar;
    }

    static inline const char* const kCatalogue =
        "jet, 100, 15000, 800, 0, 5000000, jet_body_s, jet_engine_a, jet_tank\n"
        "jet, 100, 15000, 800, 1, 6000000, jet_body_s, jet_engine_b, jet_tank\n"
        "jet, 150, 15000, 800, 0, 9000000, jet_body_l, jet_engine_a, jet_tank\n"
        "jet, 150, 15000, 800, 1, 10000000, jet_body_l, jet_engine_b, jet_tank\n";
    MissionDouble m_mission;
    CostHost m_airline;
    bool m_stocked = false;
};
} // namespace computerairline
