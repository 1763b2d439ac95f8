// What a waiting passenger does with seats, shops, bins, the check-in desk and the items it
// holds: what it does seated, how it rates what it could use, when it looks for needs at all,
// and what the end of binning, buying and checking in leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/VisitorUseTestSupport.h"

namespace passengerseatstest
{
// Needs as plain numbers. NeedName turns one into a variable name behind a prefix such as "offer",
// and NeedCode wraps one for NeedCodes::GetAnimation, so a changed value here changes which
// variables the objects below get.
constexpr int32 kEat = 36;
constexpr int32 kDrink = 37;
constexpr int32 kRelax = 38;
constexpr int32 kWatch = 40;
constexpr int32 kGarbage = 51;
constexpr int32 kInfo = 52;

// Builds passengers, seats and held items out of bare variables. The objects live in the
// GameObjectManager singleton, and the controller under test finds them there by id, through
// variables such as INTERACTORID or "parentid".
class PassengerSeatsTest : public visitorusetest::VisitorUseTest
{
protected:
    // A passenger outdoors in the schedule state, wanting the needs (and able to sit).
    static GameObjectPtr AddPassenger(std::initializer_list<int32> needs, int32 schedule = 4)
    {
        // AddVisitor creates the satisfaction variables of the listed needs. Tests that want a
        // content passenger raise them to 1.0 later through GetVariable, so a need has to be
        // listed here before its "sat" variable is written.
        const GameObjectPtr passenger = AddVisitor(needs, 0.2f);
        // The default, 4, is the lounge wait. It is one of the two states in which
        // ChooseNeedTarget lets a passenger look for something to use, so tests about other states
        // must pass their own number.
        passenger->AddVariable<int32>("schedulestate", schedule);
        for (const char* move : {"movesit", "movestandmounted"})
            passenger->AddVariable<NiPoint3>(move, NiPoint3(0.0f, 0.0f, 0.0f));
        return passenger;
    }
    // A "sit" seat offering watching and relaxing.
    static GameObjectPtr AddSeat(uint32 sitting = 129)
    {
        // The seat starts active and with no interactor. The value of "animmounted" decides what
        // can be done on it: on 129 a passenger can eat, drink and read, while on 349 it leaves
        // even a drink in its hand alone and watches.
        const GameObjectPtr seat = AddActor(u"bench", false);
        seat->AddVariable<bool>("active", true);
        seat->AddVariable<bool>("mountable", true);
        seat->AddVariable<int32>("interactorcount", 0);
        seat->AddVariable<uint32>("animmounted", sitting);
        seat->AddVariable<float>("offerwatch", 1.0f);
        seat->AddVariable<float>("offerrelax", 1.0f);
        return seat;
    }
    // An item in the owner's hand of that slot, offering each of the needs.
    static GameObjectPtr Hold(const GameObjectPtr& owner, const char* slot, std::initializer_list<int32> offers)
    {
        const GameObjectPtr item = AddActor(u"snack", false);
        item->AddVariable<bool>("active", true);
        item->AddVariable<bool>("ware", true);
        // The slot has to be in the item's own list as well as the item in the inventory. The two
        // calls at the end therefore run in this order: first the item joins the inventory, then
        // it is equipped from there.
        item->AddVariable<STDvector<String>>("parentslotlist", {slot});
        item->AddVariable<String>("parentnodename", "hand");
        for (const int32 need : offers)
            item->AddVariable<float>(NeedName("offer", need).c_str(), 1.0f);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns the item.
        EXPECT_TRUE(Inventory::AddItemToInventory(owner->GetId(), item->GetId(), false));
        EXPECT_TRUE(Inventory::EquipItem(owner->GetId(), item->GetId(), owner->GetId(), true, true, true));
        return item;
    }
    static AnimCode TargetAnim(const GameObjectPtr& actor) { return actor->GetVariable<AnimCode>(TARGETANIM); }
    static uint32 Interactor(const GameObjectPtr& actor) { return actor->GetVariable<uint32>(INTERACTORID); }

    PassengerAIController m_passengers;
};

TEST_F(PassengerSeatsTest, ASeatedPassengerDrinksBeforeItEatsReadsOrWatches)
{
    // The rows fall in order of preference: each of the first three drops the offer that won
    // before, so 236 (drinking) gives way to 231 (eating) and that to 234 (reading). 354 is
    // watching, which needs nothing in the hand.
    const struct
    {
        const char* what;
        // The lists stay valid through the loop because the array is aggregate-initialised, which
        // extends the life of their backing arrays. A constructor on this struct would end that
        // and leave them dangling.
        std::initializer_list<int32> offers; // of the held item; none: nothing held
        bool held;
        bool inHand; // else carried, to be taken in hand in the same call
        uint32 sitting;
        AnimCode expected;
    } cases[] = {
        {"drink, food and paper: drinks", {kDrink, kEat, kInfo}, true, true, 129, AnimCode(236)},
        {"food and paper: eats", {kEat, kInfo}, true, true, 129, AnimCode(231)},
        {"paper: reads", {kInfo}, true, true, 129, AnimCode(234)},
        {"a carried drink is taken in hand and drunk at once", {kDrink}, true, false, 129, AnimCode(236)},
        {"nothing to hold: watches", {}, false, true, 129, AnimCode(354)},
        {"a drink on a seat that is not for sitting: watches", {kDrink}, true, true, 349, AnimCode(354)},
    };
    for (const auto& c : cases)
    {
        // The passenger wants all five needs in every row, so what it does is settled by the held
        // item and the seat alone.
        const GameObjectPtr passenger = AddPassenger({kDrink, kEat, kInfo, kWatch, kRelax});
        const GameObjectPtr seat = AddSeat(c.sitting);
        if (c.held)
        {
            const GameObjectPtr item = Hold(passenger, "righthand", c.offers);
            // Takes the item out of the hand but leaves it with the passenger.
            // ChooseSeatedActivity must then equip it and start drinking in one call; no second
            // call follows here.
            if (!c.inHand)
                Inventory::UnequipItem(passenger->GetId(), item->GetId(), passenger->GetId(), false, 0, true);
        }
        EXPECT_TRUE(m_passengers.ChooseSeatedActivity(passenger, seat)) << c.what;
        EXPECT_EQ(TargetAnim(passenger), c.expected) << c.what;
        // The passenger stays on its seat whatever it does there.
        EXPECT_EQ(Interactor(passenger), seat->GetId()) << c.what;
    }
}

TEST_F(PassengerSeatsTest, WithNothingToDoOnASeatAPassengerSitsOnInACabinIdlesInTheLoungeElseGetsUp)
{
    // The cabin flag is enough by itself. Without it the passenger stays only if it is both in the
    // lounge and in schedule state 4: the third row fails on the state, the fourth on the place.
    const struct
    {
        const char* what;
        bool cabin;
        const char* state;
        int32 schedule;
        bool expected;
    } cases[] = {
        {"in a cabin", true, "airport", 6, true},
        {"waiting in the lounge", false, "lounge", 4, true},
        {"in the lounge before its time", false, "lounge", 3, false},
        {"in the hall", false, "airport", 4, false},
    };
    for (const auto& c : cases)
    {
        // Content: neither watching nor relaxing is wanted.
        const GameObjectPtr passenger = AddPassenger({kWatch, kRelax}, c.schedule);
        // At full satisfaction the seat's watch and relax offers no longer attract, which leaves
        // the fallback as the only way to get true.
        passenger->GetVariable<float>(HashKey("satwatch")) = 1.0f;
        passenger->GetVariable<float>(HashKey("satrelax")) = 1.0f;
        passenger->AddVariable<String>("appstate", c.state);
        // The same text is needed as a wide string too. Copying it character by character is
        // enough because the names in the table are plain ASCII.
        const std::string location = c.state;
        passenger->AddVariable<WString>("applocation", WString(location.begin(), location.end()));
        const GameObjectPtr seat = AddSeat(349);
        const GameObjectPtr parent = AddActor(u"airplane", false);
        parent->AddVariable<bool>("cabin", c.cabin);
        // The cabin is recognised by the seat's parent, not by the seat: the flag sits on the
        // airplane and is reached through this id.
        seat->AddVariable<uint32>("parentid", parent->GetId());
        EXPECT_EQ(m_passengers.ChooseSeatedActivity(passenger, seat), c.expected) << c.what;
        if (c.cabin)
        {
            // 349 is the seat's own "animmounted" value, so the passenger goes on with the pose of
            // the seat it is on.
            EXPECT_EQ(TargetAnim(passenger), AnimCode(349)) << c.what;
        }
    }
}

TEST_F(PassengerSeatsTest, IndoorsAPassengerBuysWhatItDrinksSeatedStaysOnARideAndKeepsItsSeatWithoutADoor)
{
    const GameObjectPtr shop = AddShop({"cola"});
    shop->AddVariable<bool>("building", true);
    const GameObjectPtr seat = AddSeat();
    seat->AddVariable<uint32>("parentid", shop->GetId());
    // Counts the passenger as already on the seat, so that a wrongly released seat would show as 0
    // further down.
    seat->GetVariable<int32>(INTERACTORCOUNT) = 1;

    const GameObjectPtr thirsty = AddPassenger({kDrink});
    // One call both buys and consumes: the cola comes from the shop that is the seat's parent, and
    // the seated drinking animation is set at once.
    ASSERT_TRUE(m_passengers.ChooseSeatedActivityIndoors(thirsty, seat));
    EXPECT_EQ(Carried(thirsty), "cola");
    EXPECT_EQ(TargetAnim(thirsty), AnimCode(236));

    // Nothing more to do and no door to leave by: it stays seated, its seat taken.
    const GameObjectPtr content = AddPassenger({kDrink});
    content->GetVariable<float>(HashKey("satdrink")) = 1.0f;
    // The call is repeated because a failed attempt to leave must not release the seat. If each
    // one lowered the count, it would no longer be 1 after three rounds.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_passengers.ChooseSeatedActivityIndoors(content, seat));
    EXPECT_EQ(seat->GetVariable<int32>(INTERACTORCOUNT), 1);

    // A ride's waiting seat keeps it.
    shop->AddVariable<float>("offerride", 1.0f);
    // The offer is on the seat's parent and the passenger is as content as before, so the ride
    // alone turns the result from false to true.
    EXPECT_TRUE(m_passengers.ChooseSeatedActivityIndoors(content, seat));
}

TEST_F(PassengerSeatsTest, ABuildingSeatsAPassengerWhoWantsToRelaxAndAShopSellsWithoutSeats)
{
    // This building has children but sells nothing, while the shop at the end sells but is given
    // no seats here. UseBuilding has to serve a passenger in both.
    const GameObjectPtr lounge = AddActor(u"lounge", false);
    lounge->AddVariable<STDvector<uint32>>("childidlist", {});
    // Seats only to relax on, listed highest id first: a visitor would not sit down.
    const GameObjectPtr first = AddSeat();
    const GameObjectPtr second = AddSeat();
    for (const GameObjectPtr& seat : {first, second})
        seat->GetVariable<float>(HashKey("offerwatch")) = 0.0f;
    // Both seats offer the same, so nothing but their order tells them apart. The first one made
    // is expected although it is listed last, which shows that the pick does not simply follow the
    // list.
    lounge->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {second->GetId(), first->GetId()};
    const GameObjectPtr tired = AddPassenger({kRelax});
    ASSERT_TRUE(m_passengers.UseBuilding(tired, lounge));
    EXPECT_EQ(Interactor(tired), first->GetId());
    // Taking the seat raises its count from 0 to 1, and the target animation becomes the seat's
    // "animmounted", 129.
    EXPECT_EQ(first->GetVariable<int32>(INTERACTORCOUNT), 1);
    EXPECT_EQ(TargetAnim(tired), AnimCode(129));

    const GameObjectPtr thirsty = AddPassenger({kDrink});
    EXPECT_TRUE(m_passengers.UseBuilding(thirsty, AddShop({"cola"})));
    EXPECT_EQ(Carried(thirsty), "cola");
}

TEST_F(PassengerSeatsTest, BinsRateByWhatTheyCanStillTakeAndFarCandidatesServeOnlyWatching)
{
    // A used-up cup in the hand: only a bin with room serves it.
    const GameObjectPtr passenger = AddPassenger({kGarbage, kDrink, kRelax, kWatch});
    // Decay runs in opposite senses here: 1.0 on the cup means used up, while on a bin it is the
    // room left, so 1.0 is an empty bin and 0.0 a full one.
    Hold(passenger, "righthand", {})->AddVariable<float>("decay", 1.0f);
    const struct
    {
        const char* what;
        float decay;
        // The offer scaled by the room left: 2.0 * 0.5 gives 1.0 for the half full bin.
        float expected;
    } bins[] = {{"full", 0.0f, 0.0f}, {"half full", 0.5f, 1.0f}, {"empty", 1.0f, 2.0f}};
    for (const auto& c : bins)
    {
        const GameObjectPtr bin = AddActor(u"bin", false);
        bin->AddVariable<bool>("active", true);
        bin->AddVariable<float>("offergarbage", 2.0f);
        bin->AddVariable<float>("decay", c.decay);
        // Starts at a value no row expects, so a result of 0 shows that the call wrote it.
        float value = -1.0f;
        // Even a full bin returns the binning animation. A caller has to look at the value, not
        // the returned code, to see that the bin is of no use.
        EXPECT_EQ(m_passengers.EvaluateNeedObject(passenger, bin, kGarbage, value), AnimCode(407)) << c.what;
        EXPECT_FLOAT_EQ(value, c.expected) << c.what;
    }

    // The reach ends somewhere between 1,400 and 1,600. Beyond it the value drops to 0 outdoors,
    // except for watching; indoors the distance does not count.
    const struct
    {
        const char* what;
        int32 need;
        float x;
        bool indoor;
        float expected;
    } reach[] = {
        {"a bin 1,600 away", kGarbage, 1600.0f, false, 0.0f},
        {"a bench 1,600 away", kRelax, 1600.0f, false, 0.0f},
        {"a show 1,600 away is watched", kWatch, 1600.0f, false, 1.0f},
        {"a bench 1,400 away", kRelax, 1400.0f, false, 1.0f},
        {"indoors any distance", kRelax, 1600.0f, true, 1.0f},
    };
    for (const auto& c : reach)
    {
        // The one passenger serves all rows, so the flag is written each time and does not carry
        // over from the row before.
        passenger->GetVariable<bool>(INDOOR) = c.indoor;
        const GameObjectPtr thing = AddActor(u"thing", false);
        thing->AddVariable<bool>("active", true);
        thing->AddVariable<float>(NeedName("offer", c.need).c_str(), 1.0f);
        thing->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(c.x, 0.0f, 0.0f);
        float value = -1.0f;
        EXPECT_NE(m_passengers.EvaluateNeedObject(passenger, thing, c.need, value), AnimCode(0)) << c.what;
        EXPECT_FLOAT_EQ(value, c.expected) << c.what;
    }
}

TEST_F(PassengerSeatsTest, ADoorIsRatedForItsBuildingAndOnlyWithOne)
{
    const GameObjectPtr passenger = AddPassenger({kRelax});
    const GameObjectPtr door = AddActor(u"door", false);
    door->AddVariable<bool>("active", true);
    door->AddVariable<bool>("door", true);
    door->AddVariable<float>("offerrelax", 1.0f);
    float value = -1.0f;
    // A door without a linked building gives neither an animation nor a value, although it carries
    // an offer of 1.0 itself.
    EXPECT_EQ(m_passengers.EvaluateNeedObject(passenger, door, kRelax, value), AnimCode(0)) << "no building";
    EXPECT_EQ(value, 0.0f);

    const GameObjectPtr hall = AddActor(u"hall", false);
    hall->AddVariable<bool>("building", true);
    // Differs from the door's 1.0 on purpose of the check: a result of 0.5 can only come from the
    // building's offer.
    hall->AddVariable<float>("offerrelax", 0.5f);
    ObjectLinkManager::GetInstance()->Link(hall, door);
    EXPECT_EQ(m_passengers.EvaluateNeedObject(passenger, door, kRelax, value), NeedCodes::GetAnimation(NeedCode(kRelax)));
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The distance is the door's, not the building's.
    hall->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(5000.0f, 0.0f, 0.0f);
    m_passengers.EvaluateNeedObject(passenger, door, kRelax, value);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(PassengerSeatsTest, OnlyUnbookedPassengersAndThoseWaitingInTheLoungeUseWhatTheyHold)
{
    // 0 and 4 are the states that look. In the others the drink in the hand is left alone, no
    // interactor is set and the target animation is 110, standing.
    for (const int32 schedule : {0, 1, 2, 3, 4, 5, 8})
    {
        const GameObjectPtr passenger = AddPassenger({kDrink}, schedule);
        const GameObjectPtr cup = Hold(passenger, "righthand", {kDrink});
        // The call resets this to 0 whether or not it finds something, so a caller cannot keep an
        // earlier need in it.
        int32 need = -1;
        const bool looks = schedule == 0 || schedule == 4;
        EXPECT_EQ(m_passengers.ChooseNeedTarget(passenger, need, false), looks) << schedule;
        EXPECT_EQ(need, 0) << schedule;
        EXPECT_EQ(Interactor(passenger), looks ? cup->GetId() : 0u) << schedule;
        EXPECT_EQ(TargetAnim(passenger), looks ? AnimCode(203) : AnimCode(110)) << schedule;
    }
    // Seated, it looks for nothing.
    const GameObjectPtr seated = AddPassenger({kDrink});
    Hold(seated, "righthand", {kDrink});
    // The current animation is what marks the passenger as seated; it needs no seat object or
    // interactor for that.
    seated->GetVariable<AnimCode>(ANIMATION) = AnimCode(129);
    int32 need = -1;
    EXPECT_FALSE(m_passengers.ChooseNeedTarget(seated, need, false));
}

TEST_F(PassengerSeatsTest, TheCheckInEndsCheckedInAndWithoutLuggage)
{
    // Only state 1, booked, moves on, to 2. The others keep their state, yet the rest of the
    // ending, losing the suitcase and standing up, is the same for all three.
    const struct
    {
        int32 before;
        int32 after;
    } cases[] = {{1, 2}, {0, 0}, {3, 3}};
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger({}, c.before);
        const GameObjectPtr suitcase = Hold(passenger, "lefthand", {});
        const GameObjectPtr desk = AddActor(u"desk", false);
        passenger->GetVariable<uint32>(INTERACTORID) = desk->GetId();
        passenger->GetVariable<AnimCode>(TARGETANIM) = AnimCode(437);
        // Goes in as the animation that has just ended and comes back as the next one.
        AnimCode animation = AnimCode(437);
        m_passengers.ChooseNextAnimation(passenger, animation);
        EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), c.after) << c.before;
        EXPECT_EQ(Carried(passenger), "") << c.before;
        // The suitcase can no longer be found by its id, so it is removed from the world and not
        // just put down.
        EXPECT_FALSE(Object(suitcase->GetId())) << c.before;
        EXPECT_EQ(animation, AnimCode(110)) << c.before << ": then it stands";
    }
}

TEST_F(PassengerSeatsTest, ADroppedCupLeavesLitterAndABinTakesItAndHasLessRoom)
{
    for (const bool bin : {false, true})
    {
        // The litter search below covers the whole world, so a can left by one round would be
        // counted in the next.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        const GameObjectPtr passenger = AddPassenger({kGarbage});
        passenger->AddVariable<float>("satcleanness", 1.0f);
        const GameObjectPtr cola = Give(passenger, u"cola");
        ASSERT_TRUE(cola);
        cola->GetVariable<float>(DECAY) = 1.0f;
        const GameObjectPtr container = AddActor(u"bin", false);
        container->AddVariable<float>("decay", 0.5f);
        container->AddVariable<float>("decayspeed", 0.2f);
        // The container exists in both rounds, but without this link it is not used and keeps its
        // 0.5. With it, one binning takes off "decayspeed": 0.5 - 0.2 = 0.3.
        if (bin)
            passenger->GetVariable<uint32>(INTERACTORID) = container->GetId();
        AnimCode animation = AnimCode(407);
        m_passengers.ChooseNextAnimation(passenger, animation);
        EXPECT_EQ(passenger->GetVariable<float>(HashKey("satgarbage")), 1.0f) << bin;
        EXPECT_EQ(Carried(passenger), "") << bin;
        EXPECT_FALSE(Object(cola->GetId())) << bin;
        EXPECT_FLOAT_EQ(container->GetVariable<float>(DECAY), bin ? 0.3f : 0.5f) << bin;
        STDvector<uint32> litter;
        // The cola itself is gone in both rounds. Without a bin a new object, the can, takes its
        // place on the ground.
        GameObjectManager::GetInstance()->FindObjectIds(litter, u"item", u"can");
        EXPECT_EQ(litter.size(), bin ? 0u : 1u) << bin;
        EXPECT_EQ(animation, AnimCode(110)) << bin << ": then it stands";
    }
}

TEST_F(PassengerSeatsTest, AfterBuyingAtACounterAPassengerWalksAway)
{
    const GameObjectPtr passenger = AddPassenger({kDrink});
    const GameObjectPtr shop = AddShop({"cola"});
    passenger->GetVariable<uint32>(INTERACTORID) = shop->GetId();
    AnimCode animation = AnimCode(417);
    m_passengers.ChooseNextAnimation(passenger, animation);
    EXPECT_EQ(Carried(passenger), "cola");
    // The purchase sets the next state itself, so the animation passed in stays 417, unlike after
    // binning or checking in, where it becomes 110.
    EXPECT_EQ(Target(passenger), 5);
    EXPECT_EQ(animation, AnimCode(417)) << "the actor base's next animation does not follow";
}

// The desk needs the ground under its check-in spot.
class PassengerDeskTest : public motiontest::MotionTest
{
protected:
    // The controller is the same as in the other fixture; what differs is the world around it.
    PassengerAIController m_passengers;
};

TEST_F(PassengerDeskTest, ADeskChecksInOnlyABookedPassenger)
{
    for (const int32 schedule : {0, 1, 2, 3, 4})
    {
        const GameObjectPtr passenger = MakeMover(1, NiPoint3(300.5f, 400.5f, 10.0f));
        passenger->AddVariable<int32>("schedulestate", schedule);
        const GameObjectPtr desk = Thing(2, NiPoint3(420.5f, 400.5f, 10.0f));
        desk->AddVariable<String>("kind", "checkin");
        // For an unturned desk the spot is at x 420.5 - 30 = 390.5, which is 90 east of the
        // passenger and on its side of the desk.
        desk->AddVariable<NiPoint3>("interactoroffsetcheckin", NiPoint3(-30.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_passengers.UseBuilding(passenger, desk), schedule == 1) << schedule;
        // No animation was set before the call, so 0 here means that UseBuilding left a refused
        // passenger untouched.
        EXPECT_EQ(passenger->GetVariable<AnimCode>(TARGETANIM), schedule == 1 ? AnimCode(437) : AnimCode(0))
            << schedule;
        EXPECT_EQ(passenger->GetVariable<uint32>(INTERACTORID), schedule == 1 ? 2u : 0u) << schedule;
        // Ids 1 and 2 are used again in the next round, so both objects have to go first.
        ClearWorld(2);
    }
}
} // namespace passengerseatstest
