// The passenger's state machine on the collision ground (what it shares with the visitors'
// is PersonStatesTest's): the stations of the journey (its player's check-in desk, the lounge
// door or the information desk, the gangway), the needs it leaves for its flight, rest, the
// walk along a passage piece that moves, and the end of a dead passenger's decay.
#include <functional>

#include <gtest/gtest.h>

#include "base/gameobject/ObjectLinkManager.h"
#include "tests/game/people/PersonTestSupport.h"

namespace passengerstatestest
{
using motiontest::Anim;
using persontest::kHere;
using persontest::kTicksPerMinute;

// Counts the need searches and starts none.
class NeedCountingPassengers : public PassengerAIController
{
public:
    // Returning true makes the caller believe that a target was found, while passenger and need
    // stay as they were. The tests can thus count searches without any object to use.
    bool ChooseNeedTarget(GameObjectPtr, int32&, bool) override
    {
        ++searches;
        return true;
    }
    int32 searches = 0;
};

// Adds to PersonTest what is particular to a passenger: desks that belong to a player and the time
// left in its schedule state. Objects get fixed ids, so a test that loops clears the world before
// it makes them again.
class PassengerStatesTest : public persontest::PersonTest
{
protected:
    // A check-in desk of the player, a little east and north of the passenger.
    GameObjectPtr Desk(uint32 id, uint32 player, const NiPoint3& at)
    {
        const GameObjectPtr desk = Thing(id, at);
        // Service, kind and owner must all fit for GoToCheckIn to accept the desk; a later test
        // changes them one at a time.
        desk->AddVariable<bool>("service", true);
        desk->AddVariable<String>("kind", String("checkin"));
        desk->AddVariable<uint32>("playerowned", player);
        desk->AddVariable<bool>("interactoranydirection", true);
        return desk;
    }
    static void SetMinutesLeft(const GameObjectPtr& passenger, int32 minutes)
    {
        // The countdown runs in ticks, so minutes have to be converted before they are stored.
        passenger->GetVariable<int32>(SCHEDULESTATECOUNTDOWN) = minutes * kTicksPerMinute;
    }
    static uint32 Interactor(const GameObjectPtr& passenger) { return passenger->GetVariable<uint32>(INTERACTORID); }
    static uint32 WalkAnimation(const GameObjectPtr& passenger)
    {
        return passenger->GetVariable<uint32>(WALKANIMATION);
    }
};

// Player 1's desk stands nearer than player 0's; the booked passenger of player 0 walks to
// its own, running when it has less than 90 minutes.
TEST_F(PassengerStatesTest, ABookedPassengerWalksToItsPlayersDeskAndHurriesWhenLate)
{
    // 114 is the walking animation and 121 the running one. 100 minutes is above the limit of 90
    // and 89 just below it.
    const struct
    {
        int32 minutes;
        uint32 walk;
    } cases[] = {{100, 114}, {89, 121}};
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(1, 2, 1);
        SetMinutesLeft(passenger, c.minutes);
        // The wrong player's desk is 80 away and the right one 200, so a search by distance alone
        // would end at id 2.
        Desk(2, 1, kHere + NiPoint3(80.0f, 0.0f, 0.0f));
        Desk(3, 0, kHere + NiPoint3(0.0f, 200.0f, 0.0f));
        Tick(m_passengers, passenger);
        // State 5 is the walk. The interactor is set at its start, so the passenger knows its desk
        // before it gets there.
        EXPECT_EQ(State(passenger), 5) << c.minutes;
        EXPECT_EQ(Interactor(passenger), 3u) << c.minutes;
        EXPECT_EQ(TargetAnimation(passenger), Anim(107)) << c.minutes;
        EXPECT_EQ(WalkAnimation(passenger), c.walk) << c.minutes;
        ClearWorld(3);
    }

    // Without a player, or checked in, no desk is looked for.
    for (const int32 player : {-1, 0})
    {
        // Each round breaks one condition: player -1 stays booked in state 1, while player 0 is
        // already in state 4. The desk itself would do in both.
        const GameObjectPtr passenger = AddPassenger(1, 2, player < 0 ? 1 : 4);
        passenger->GetVariable<int32>(PLAYERNUMBER) = player;
        Desk(3, 0, kHere + NiPoint3(0.0f, 200.0f, 0.0f));
        EXPECT_FALSE(m_passengers.GoToCheckIn(passenger)) << player;
        ClearWorld(3);
    }
}

// The desks are looked for among objects kept while the world is unchanged: what a desk is
// counts as it is now, and one gone is never walked to.
TEST_F(PassengerStatesTest, ADeskCountsAsItIsNowAndOneGoneIsNotWalkedTo)
{
    const GameObjectPtr passenger = AddPassenger(1, 2, 1);
    SetMinutesLeft(passenger, 100);
    Desk(2, 1, kHere + NiPoint3(0.0f, 200.0f, 0.0f));
    // Looks the desk up by id at each use, so the test keeps no pointer to an object that a later
    // row removes and replaces.
    const auto desk = []
    {
        GameObjectPtr found;
        GameObjectManager::GetInstance()->GetObject(2, &found);
        return found;
    };
    // The rows build on one another and must stay in this order: each starts from the desk as the
    // row before left it. Nearly every change flips the result, so an answer remembered from the
    // previous search would fail.
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool found;
    } cases[] = {
        {"another player's desk", [] {}, false},
        {"handed to the passenger's player", [&] { desk()->GetVariable<uint32>(PLAYEROWNED) = 0; }, true},
        {"no longer a check-in desk", [&] { desk()->GetVariable<String>(KIND) = "shop"; }, false},
        {"a check-in desk again", [&] { desk()->GetVariable<String>(KIND) = "checkin"; }, true},
        {"no longer a service", [&] { desk()->GetVariable<bool>(SERVICE) = false; }, false},
        {"a service again", [&] { desk()->GetVariable<bool>(SERVICE) = true; }, true},
        {"removed", [] { GameObjectManager::GetInstance()->RemoveObject(2); }, false},
        {"another made under its id", [&] { Desk(2, 0, kHere + NiPoint3(0.0f, -200.0f, 0.0f)); }, true},
    };
    for (const auto& c : cases)
    {
        c.change();
        // Cleared so that an id left by a successful row cannot pass for a find in the next one.
        passenger->GetVariable<uint32>(INTERACTORID) = 0;
        EXPECT_EQ(m_passengers.GoToCheckIn(passenger), c.found) << c.what;
        EXPECT_EQ(Interactor(passenger), c.found ? 2u : 0u) << c.what;
        // Drops the path that a successful search has set, so the next row starts with a passenger
        // that is not under way.
        passenger->SetPath(nullptr);
    }
}

TEST_F(PassengerStatesTest, ACheckedInPassengerHeadsForTheLoungeDoorOrTheInformationDesk)
{
    // A door 200 away can be reached, one 2,000 away cannot. The information desk is present in
    // the first row too, which shows that it is second choice.
    const struct
    {
        const char* what;
        NiPoint3 door; // from the passenger
        bool info;
        uint32 interactor;
        int32 next;
    } cases[] = {
        {"the lounge door", NiPoint3(0.0f, 200.0f, 0.0f), true, 2, 5},
        {"the door out of reach: the information desk", NiPoint3(2000.0f, 0.0f, 0.0f), true, 3, 5},
        {"neither reached: it walks about", NiPoint3(2000.0f, 0.0f, 0.0f), false, 0, 5},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(1, 2, 2);
        // Ten minutes is under the fifteen from which needs are served, so the tick is not spent
        // on a need search.
        SetMinutesLeft(passenger, 10);
        Station(2, u"door", u"locationexit_lounge", kHere + c.door);
        if (c.info)
            Station(3, u"special", u"infopoint", kHere + NiPoint3(-150.0f, 100.0f, 0.0f));
        Tick(m_passengers, passenger);
        // The schedule state moves from 2 to 3 in every row, even when neither station is reached.
        // The next tick therefore does not start from the checked-in state again.
        EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), 3) << c.what;
        EXPECT_EQ(State(passenger), c.next) << c.what;
        EXPECT_EQ(Interactor(passenger), c.interactor) << c.what;
        ClearWorld(3);
    }
}

TEST_F(PassengerStatesTest, ABoardingPassengerWalksToTheGangwayElseTheTicketCheckElseTheInformationDesk)
{
    const NiPoint3 reachable(0.0f, 200.0f, 0.0f);
    const NiPoint3 beyond(2000.0f, 0.0f, 0.0f);
    // The stations form a chain: gangway door 2, ticket check 3, information desk 4. The chain
    // hangs on the door, though: if none exists, the last row expects no station, although check
    // and desk are both within reach.
    const struct
    {
        const char* what;
        bool door;
        NiPoint3 doorAt;
        bool check;
        uint32 interactor;
    } cases[] = {
        {"the gangway door", true, reachable, true, 2},
        {"the door out of reach: the ticket check", true, beyond, true, 3},
        {"no ticket check: the information desk", true, beyond, false, 4},
        {"no gangway door, no station", false, beyond, true, 0},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(1, 2, 5);
        SetMinutesLeft(passenger, 10);
        if (c.door)
            Station(2, u"door", u"locationexit_gangway", kHere + c.doorAt);
        if (c.check)
            Station(3, u"location\\lounge", u"lounge_ticketcheck", kHere + NiPoint3(150.0f, 100.0f, 0.0f));
        Station(4, u"special", u"infopoint", kHere + NiPoint3(-150.0f, 100.0f, 0.0f));
        // The return value and the interactor have to agree: true comes with a station id, false
        // with 0.
        EXPECT_EQ(m_passengers.GoToGangway(passenger), c.interactor != 0) << c.what;
        EXPECT_EQ(Interactor(passenger), c.interactor) << c.what;
        passenger->SetPath(nullptr);
        ClearWorld(4);
    }
}

// Seated outdoors the seat's activity animates (a cabin seat keeps the passenger sitting),
// else the passenger stands up; at its desk a booked passenger goes to check in.
TEST_F(PassengerStatesTest, ASeatedPassengerSitsOnOrStandsUpAndABookedOneAtItsDeskChecksIn)
{
    for (const bool cabin : {true, false})
    {
        // Schedule state 4 with no needs met by the seat: what happens next depends on the cabin
        // flag of the seat's parent alone.
        const GameObjectPtr passenger = AddPassenger(1, 2, 4);
        const GameObjectPtr airplane = Thing(2, kHere + NiPoint3(0.0f, 40.0f, 0.0f));
        airplane->AddVariable<bool>("cabin", cabin);
        const GameObjectPtr seat = Thing(3, kHere);
        seat->AddVariable<bool>("mountable", true);
        seat->AddVariable<int32>("interactorcount", 1);
        seat->AddVariable<uint32>("animmounted", 349);
        seat->AddVariable<uint32>("parentid", 2u);
        ActorController::Interact(passenger, seat, Anim(349));
        // No animation plays in this test, so the current one is set by hand. It marks the
        // passenger as seated already and not just about to sit.
        passenger->GetVariable<AnimCode>(ANIMATION) = Anim(349);
        Tick(m_passengers, passenger);
        // 16 is the animating state, in which the passenger keeps the seat's 349. Outside a cabin
        // it goes to 2 with the standing animation 110.
        EXPECT_EQ(State(passenger), cabin ? 16 : 2) << cabin;
        EXPECT_EQ(TargetAnimation(passenger), Anim(cabin ? 349 : 110)) << cabin;
        ClearWorld(3);
    }

    // Both passengers have the desk as interactor; only the booked one, schedule state 1, sets off
    // for it, with the check-in animation 437 as its target. The other stays in state 3.
    for (const int32 schedule : {1, 2})
    {
        const GameObjectPtr passenger = AddPassenger(1, 3, schedule, kHere - NiPoint3(100.0f, 0.0f, 0.0f));
        const GameObjectPtr desk = Desk(2, 0, kHere + NiPoint3(20.0f, 0.0f, 0.0f));
        // The desk is 20 east of kHere and its spot 30 west of the desk, so the passenger,
        // starting 100 west of kHere, has 90 to walk.
        desk->AddVariable<NiPoint3>("interactoroffsetcheckin", NiPoint3(-30.0f, 0.0f, 0.0f));
        SetInteractor(passenger, desk);
        Tick(m_passengers, passenger);
        EXPECT_EQ(State(passenger), schedule == 1 ? 5 : 3) << schedule;
        EXPECT_EQ(TargetAnimation(passenger), Anim(schedule == 1 ? 437 : 110)) << schedule;
        passenger->SetPath(nullptr);
        ClearWorld(2);
    }
}

TEST_F(PassengerStatesTest, APassengerServesItsNeedsOnlyWithFifteenMinutesOrMoreLeft)
{
    NeedCountingPassengers passengers;
    // Fifteen minutes still counts as enough; the search stops at fourteen.
    const struct
    {
        int32 minutes;
        int32 searches;
    } cases[] = {{20, 1}, {15, 1}, {14, 0}};
    uint32 id = 0;
    for (const auto& c : cases)
    {
        passengers.searches = 0;
        // Takes a fresh id in each round, and ClearWorld gets the last one used.
        const GameObjectPtr passenger = AddPassenger(++id, 2, 4);
        SetMinutesLeft(passenger, c.minutes);
        passengers.HandleMessage(passenger, PeopleFrame::kEventTick, nullptr);
        EXPECT_EQ(passengers.searches, c.searches) << c.minutes;
        passenger->SetPath(nullptr);
        ClearWorld(id);
    }
}

TEST_F(PassengerStatesTest, ATiredPassengerRestsAndARestingOneKeepsResting)
{
    const GameObjectPtr tired = AddPassenger(1, 2);
    tired->AddVariable<float>("satrest", 0.1f);
    Tick(m_passengers, tired);
    EXPECT_EQ(State(tired), 5);
    // 202 is the resting animation. It is only the target so far, as the passenger first walks, in
    // state 5.
    EXPECT_EQ(TargetAnimation(tired), Anim(202));

    // Now the rest has begun. TryRest is called twice because it must go on answering true while
    // the passenger rests, not just when the rest starts.
    tired->GetVariable<AnimCode>(ANIMATION) = Anim(202);
    EXPECT_TRUE(m_passengers.TryRest(tired));
    EXPECT_TRUE(m_passengers.TryRest(tired));

    const GameObjectPtr rested = AddPassenger(2, 2);
    // The limit for tiredness lies between 0.1, which sends a passenger to rest, and 0.3, which
    // does not.
    rested->AddVariable<float>("satrest", 0.3f);
    EXPECT_FALSE(m_passengers.TryRest(rested));

    // An animating passenger is not sent to rest.
    const GameObjectPtr busy = AddPassenger(3, 16);
    busy->AddVariable<float>("satrest", 0.1f);
    // As tired as the first passenger, but in state 16. The message counts as handled, and the
    // target state stays 16 and does not become the walk to a resting place.
    EXPECT_TRUE(m_passengers.HandleState(busy, PeopleFrame::kEventTick, nullptr, 0));
    EXPECT_EQ(busy->GetVariable<int32>(AISTATETARGET), 16);
    tired->SetPath(nullptr);
}

// A passage 30 east with its bridge piece 60 east: on the piece the passenger walks on even
// when the piece moves under it.
TEST_F(PassengerStatesTest, AlongABridgePieceThePassengerWalksOnWhileThePieceMoves)
{
    const GameObjectPtr passenger = AddPassenger(1, 12);
    const GameObjectPtr passage = Thing(2, kHere + NiPoint3(30.0f, 0.0f, 0.0f));
    passage->AddVariable<bool>("bridge", true);
    const GameObjectPtr piece = Thing(3, kHere + NiPoint3(60.0f, 0.0f, 5.0f));
    piece->AddVariable<bool>("bridge", true);
    // The link is how the piece is found from the passage, which is the only one of the two the
    // passenger is given as its interactor.
    ObjectLinkManager::GetInstance()->Link(passage, piece);
    SetInteractor(passenger, passage);
    Tick(m_passengers, passenger);
    // ASSERT, because the second half says something only if the passenger has already gone from
    // state 12 to 13.
    ASSERT_EQ(State(passenger), 13);
    EXPECT_EQ(passenger->GetVariable<int32>(INTERACTORDIFF), -1);

    passage->GetVariable<cPosition>(POSITION) = At(300, 300);
    Tick(m_passengers, passenger);
    EXPECT_EQ(State(passenger), 13);
    passenger->SetPath(nullptr);
}

TEST_F(PassengerStatesTest, ADeadPassengerWhoseDecayReachesItsLimitGoes)
{
    // At speed 10 one tick adds 0.1. 0.4 reaches the limit of 0.5 and the passenger goes; 0.3
    // becomes 0.4 and it stays. One that starts at 0.5 stays too and decays no further: it is
    // reaching the limit that removes it, not being there.
    const struct
    {
        float decay;
        float speed;
        bool gone;
        float after;
    } cases[] = {{0.4f, 10.0f, true, 0.5f}, {0.3f, 10.0f, false, 0.4f}, {0.5f, 10.0f, false, 0.5f}};
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr dead = AddPassenger(++id, 18);
        dead->AddVariable<float>("decay", c.decay);
        dead->AddVariable<float>("decayspeed", c.speed);
        dead->AddVariable<float>("maxdecay", 0.5f);
        Tick(m_passengers, dead);
        EXPECT_EQ(Exists(dead), !c.gone) << c.decay;
        // Can be read even after the removal, because the test's own pointer keeps the object
        // alive.
        EXPECT_FLOAT_EQ(dead->GetVariable<float>(DECAY), c.after) << c.decay;
        ClearWorld(id);
    }
}
} // namespace passengerstatestest
