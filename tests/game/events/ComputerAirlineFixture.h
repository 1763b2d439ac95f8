#pragma once
// The computer airlines' world: the four airports of the airline tests (bkk, fra, jfk, sin;
// pairs bkk-fra, bkk-jfk, bkk-sin and fra-jfk), the airport statistics computed from them, the
// user's mission route as the events' host answers it, and airlines with their leanings.
#include <cmath>

#include "game/airline/PortController.h"
#include "game/events/PlayerController.h"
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

// The airline host's cost factor, for the rents of the network.
struct CostHost : AirlineHost
{
    float costFactor = 1.0f;
    float GetDifficultyCostFactor() override { return costFactor; }
};

class ComputerAirlineWorld : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        m_mission.economy = &m_host;
        EventsHost::Install(&m_mission);
        AirlineHost::Install(&m_airline);
    }
    void TearDown() override
    {
        AirlineHost::Remove(&m_airline);
        EventsHost::Remove(&m_mission);
        EventWorld::TearDown();
    }

    // The statistics the ratings measure against, from the airports as they stand.
    void ComputeStatistics() { PortController::CreatePorts(); }

    GameObjectPtr Airline(int32 player, bool computer, float aggression = 0.0f)
    {
        const GameObjectPtr avatar = AddAirline(player);
        avatar->AddVariable<WString>("objectname", ToWide(std::string("Airline ") + std::to_string(player)));
        avatar->AddVariable<bool>("npc", computer);
        avatar->AddVariable<float>("addictionaggression", aggression);
        return avatar;
    }

    MissionDouble m_mission;
    CostHost m_airline;
};
} // namespace computerairline
