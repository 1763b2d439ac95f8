// The random turn: whose turn it is, what is drawn, which events fire, and which airplane,
// airport or airline an event strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/airline/FlightEntry.h"
#include "tests/game/events/RandomEventFixture.h"

namespace
{
constexpr uint32 kDrawOne = 0xFFFFFFFFu; // Rand() answers exactly 1

class TurnTest : public eventtest::RandomEventFixture
{
protected:
    void AddAirlines()
    {
        for (int32 player = 0; player < 4; ++player)
            m_avatars.push_back(AddAirline(player));
    }
    // An airplane of player 0 in cruise on flight number (none for 0) of that type.
    GameObjectPtr AddCruising(uint32 number, int32 type)
    {
        const GameObjectPtr airplane = AddAirplane(0);
        airplane->AddVariable<int32>("schedulestate", 4);
        if (number != 0)
        {
            airplane->AddVariable<int32>("carriernumber", int32(number));
            Store(0, number, Flight("bkk", "fra", type, 0, 100));
        }
        return airplane;
    }
    // The turn's choice as "event>target", or empty when nothing strikes.
    std::string Draw(const GameObjectPtr& object)
    {
        RandomEventController::RandomTurn turn;
        if (!m_controller.DrawRandomTurn(object, turn))
            return std::string();
        return std::string(ToNarrow(turn.event->GetName())) + ">" + std::string(ToNarrow(turn.target->GetName())) +
               std::to_string(turn.target->GetId());
    }
    std::string Target(const GameObjectPtr& object) const
    {
        return std::string(ToNarrow(object->GetName())) + std::to_string(object->GetId());
    }

    std::vector<GameObjectPtr> m_avatars;
};

TEST_F(TurnTest, TheAirlinesTakeTurnsByTickOverTheInterval)
{
    WriteEvent("hack", "eventtype = magnateevent\nrandomtriggered = 1\n");
    LoadEvents();
    AddAirlines();
    struct Case
    {
        int32 interval;
        int64 tick;
        int32 player;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{1, 5, 1}, Case{1, 6, 2}, Case{1, 7, 3}, Case{3, 2, 0}, Case{3, 3, 1},
                          Case{3, 11, 3}, Case{3, 12, 0}, Case{0, 6, 2}, Case{-2, 7, 3}})
    {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + ", tick " + std::to_string(c.tick));
        m_controller.m_iBasicUpdateInterval = c.interval;
        AITIME()->SetCount(c.tick);
        for (int32 player = 0; player < 4; ++player)
            EXPECT_EQ(!Draw(m_avatars[std::size_t(player)]).empty(), player == c.player) << "player " << player;
    }

    // No user, a user who wants no random events, an object without a player number: nothing.
    AITIME()->SetCount(0);
    m_avatars[0]->AddVariable<bool>("norandomevents", true);
    EXPECT_EQ(Draw(m_avatars[0]), "");
    m_avatars[0]->GetVariable<bool>(NORANDOMEVENTS) = false;
    m_host.user = 3;
    m_host.avatars.erase(3);
    EXPECT_EQ(Draw(m_avatars[0]), "");
    m_host.user = 0;
    EXPECT_EQ(Draw(AddObject(GameObject::New(u"thing", u"test", false))), "");
}

TEST_F(TurnTest, ProbabilityDecidesWithItsOwnDrawAndAnEmptyTypeDrawsNothing)
{
    WriteEvent("calm", "eventtype = magnateevent\nrandomtriggered = 1\nprobability = 0\n");
    WriteEvent("sure", "eventtype = magnateevent\nrandomtriggered = 1\nprobability = 1\n");
    LoadEvents();
    AddAirlines();
    const std::string first = Target(m_avatars[0]);
    const std::string last = Target(m_avatars[3]);
    struct Case
    {
        uint32 event, chance, target;
        std::string result;
    };
    for (const Case& c : {Case{0, 0, 0, "calm>" + first}, Case{0, 1, 0, ""}, Case{1, kDrawOne, 3, "sure>" + last},
                          Case{1, 0, 0, "sure>" + first}})
    {
        SCOPED_TRACE(c.result);
        // Draws: the type, the event, its chance, the airline.
        eventtest::InjectDraws({0, c.event, c.chance, c.target});
        EXPECT_EQ(Draw(m_avatars[0]), c.result);
    }

    // A type asked for without events comes in empty; drawing it ends the turn.
    EXPECT_TRUE(RandomEventController::GetRandomEventsOfType("airportevent").empty());
    eventtest::InjectDraws({0, 0, 0, 0});
    EXPECT_EQ(Draw(m_avatars[0]), "");
    eventtest::InjectDraws({1, 0, 0, 0});
    EXPECT_EQ(Draw(m_avatars[0]), "calm>" + first);
}

TEST_F(TurnTest, FlightEventsStrikeAirborneAirplanesAndRouteEventsNothing)
{
    WriteEvent("mystery", "randomtriggered = 1\n");
    WriteEvent("engine", "eventtype = flightevent\nrandomtriggered = 1\nrouteonlyevent = 1\n");
    WriteEvent("campaign", "eventtype = routeevent\nrandomtriggered = 1\n");
    LoadEvents();
    AddAirlines();
    // Types in order: "", "flightevent", "routeevent".
    eventtest::InjectDraws({0, 0});
    EXPECT_EQ(Draw(m_avatars[0]), "");
    EXPECT_TRUE(Logged("Unknown event type set for event 'mystery'"));
    // Nobody airborne: nothing.
    AddAirplane(0)->AddVariable<int32>("schedulestate", 0);
    ClearLogs();
    eventtest::InjectDraws({2, 0});
    EXPECT_EQ(Draw(m_avatars[0]), "");
    eventtest::InjectDraws({1, 0, 0});
    EXPECT_EQ(Draw(m_avatars[0]), "");
    EXPECT_TRUE(objecttest::LogCapture::Debug().empty());

    // A route-only event leaves out an airplane on an order flight; one without a flight stays.
    AddCruising(7, FlightEntry_t::kOrderFlight);
    const GameObjectPtr route = AddCruising(8, FlightEntry_t::kRouteFlight);
    const GameObjectPtr unplanned = AddCruising(0, 0);
    for (const auto& [draw, target] : {std::pair{0u, route}, std::pair{1u, unplanned}})
    {
        eventtest::InjectDraws({1, 0, draw});
        EXPECT_EQ(Draw(m_avatars[0]), "engine>" + Target(target));
    }
}

TEST_F(TurnTest, AirportEventsStrikeAListedAirportWithoutARunningEvent)
{
    WriteEvent("fog", "eventtype = airportevent\nrandomtriggered = 1\npossibleportlist = bkk, fra, jfk\n");
    WriteEvent("storm", "eventtype = airportevent\nrandomtriggered = 1\n");
    LoadEvents();
    AddAirlines();
    const auto port = [](const char* name) {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &object);
        return object;
    };
    port("jfk")->AddVariable<STDvector<String>>("porteventlist", {});
    // bkk has its events running, jfk none: of the listed airports fra and jfk are left.
    eventtest::InjectDraws({0, 0, 1});
    EXPECT_EQ(Draw(m_avatars[0]), "fog>" + Target(port("jfk")));
    eventtest::InjectDraws({0, 0, 2});
    EXPECT_EQ(Draw(m_avatars[0]), "fog>" + Target(port("fra")));
    // Without the list every quiet airport may be hit: fra, jfk and sin.
    eventtest::InjectDraws({0, 1, 2});
    EXPECT_EQ(Draw(m_avatars[0]), "storm>" + Target(port("sin")));
}

TEST_F(TurnTest, TheSameSeedRepeatsTheSameEvents)
{
    WriteEvent("hack", "eventtype = magnateevent\nrandomtriggered = 1\nprobability = 0.5\n");
    WriteEvent("fog", "eventtype = airportevent\nrandomtriggered = 1\nprobability = 0.5\n");
    LoadEvents();
    AddAirlines();
    const auto run = [&] {
        MTRAND()->Seed(4711u);
        std::vector<std::string> seen;
        for (int64 tick = 0; tick < 64; ++tick)
        {
            AITIME()->SetCount(tick);
            for (const GameObjectPtr& avatar : m_avatars)
                seen.push_back(Draw(avatar));
        }
        return seen;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(run(), first);
    EXPECT_NE(std::count(first.begin(), first.end(), std::string()), std::ptrdiff_t(first.size()));
}
} // namespace
