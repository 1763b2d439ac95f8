// What an animal's need objects are worth to it (feeders, partners, prey, keepers, water),
// and what it consumes of them: a feeder's DECAY, a keeper's bottle booked as fodder, a lawn
// cell's wear, nothing of a suckling's mother.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/ObjectsHost.h"
#include "game/people/AnimalAIController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace animalneedtargetstest
{
using namespace peopletest;

// Need codes as plain numbers. NeedKey joins one with a prefix such as need, sat, offer or use to
// form a variable name, and NeedCode wraps one for the calls that want the type.
constexpr int32 kForage = 17;
constexpr int32 kFlesh = 21;
constexpr int32 kCopulate = 34;
constexpr int32 kMilk = 54;
constexpr int32 kSwim = 6;

// Answers the controller's questions about the world from fields a test sets beforehand, and keeps
// what the controller reports back.
class NeedsHost : public PeopleHost
{
public:
    bool AnimalsCanDie() override { return canDie; }
    // Every cell gets the same ground, whatever index is asked for, so a test that grazes needs to
    // fill only this one object.
    GameObjectPtr GetCellSurfaceObject(int32) override { return ground; }
    // Calls are kept in order with repeats, so the tests can check both which cell was restaged
    // and how often.
    void RestageCell(int32 cell) override { restaged.push_back(cell); }
    bool canDie = true;
    GameObjectPtr ground;
    std::vector<int32> restaged;
};

// Hands out each holder's right-hand items.
class HandsHost : public actortest::RecordingObjects
{
public:
    // The list is cleared first, so a null owner or one with empty hands yields an empty list and
    // not the items of an earlier call.
    void GetEquippedItems(GameObjectPtr owner, STDvector<GameObjectPtr>& out) override
    {
        out.clear();
        // Looking with count before indexing keeps the map from gaining a null item for each owner
        // asked about.
        if (owner && held.count(owner->GetId()))
            out.push_back(held[owner->GetId()]);
    }
    // Keyed by the holder's object id, with one item per holder: holding a second item replaces
    // the first.
    std::map<uint32, GameObjectPtr> held;
};

// Builds animals, feeders, keepers and their items from loose variables and hands them to a real
// controller. The controller sees the world through the two installed hosts, so a test steers it
// by setting host fields before the call and reads the effects from the objects or from the host
// afterwards. googletest makes a new fixture for each test, so host settings and controller scales
// do not carry over, while the terrain, economy and data singletons do and are torn down by the
// tests that fill them.
class AnimalNeedTargetsTest : public PeopleTest
{
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // Has to run before any test body, because the tests look up variables through
        // NeedCodes::GetKey.
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_host);
        ObjectsHost::Install(&m_hands);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so it is uninstalled before the fixture, and the
        // pointer to it, goes away.
        ObjectsHost::Install(nullptr);
        PeopleTest::TearDown();
    }

    // An active animal of the kind and sex with the needs, all of them pressing (level 0.1).
    static GameObjectPtr Animal(const char16_t* name, const char* kind, int16 sex, std::initializer_list<int32> needs)
    {
        GameObjectPtr animal = AddActor(name);
        animal->AddVariable<bool>("animal", true);
        SetVariable(animal, "active", true);
        animal->AddVariable<String>("kind", kind);
        animal->AddVariable<int16>("sex", sex);
        // A living state. Tests that want a dead animal overwrite it with 18.
        animal->AddVariable<int32>("aistate", 2);
        // Only the listed needs get variables. An animal made with an empty list has neither a
        // need rate nor a level, which is enough for a mother or for prey that is merely a
        // candidate.
        for (const int32 need : needs)
        {
            animal->AddVariable<float>(NeedKey("need", need).c_str(), 0.01f);
            // Low enough to count as pressing. The row with the ewe not in the mood raises this
            // same variable to 0.95 to get the opposite case.
            animal->AddVariable<float>(NeedKey("sat", need).c_str(), 0.1f);
        }
        return animal;
    }
    // A plain active object offering the need.
    static GameObjectPtr Offering(int32 need, float offer)
    {
        // The same plain object serves as feeder, keeper, water, straw and hand-held item; the
        // variables added later make the difference, not the name.
        GameObjectPtr object = AddActor(u"feeder", false);
        SetVariable(object, "active", true);
        object->AddVariable<float>(NeedKey("offer", need).c_str(), offer);
        return object;
    }
public:
    // Public, like Item, because the row lambdas reach the fixture through a reference from
    // outside its member functions.
    void Hold(const GameObjectPtr& holder, const GameObjectPtr& item) { m_hands.held[holder->GetId()] = item; }
    static GameObjectPtr Item(int32 need, float offer, int32 animation)
    {
        GameObjectPtr item = Offering(need, offer);
        // The animation an animal uses on this item. It has to agree with the one for the need:
        // for milk, 168 is accepted and 412 is refused.
        item->AddVariable<uint32>("interactoranim", static_cast<uint32>(animation));
        item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
        return item;
    }

protected:
    NeedsHost m_host;
    HandsHost m_hands;
    AnimalAIController m_controller;
};

TEST_F(AnimalNeedTargetsTest, WhatACandidateOffersForANeed)
{
    struct Row
    {
        const char* name;
        int32 need;
        // Makes the candidate after the animal exists and gets the animal by reference, so a row
        // can also give it a reach, a swimming depth or a current feeder.
        std::function<GameObjectPtr(AnimalNeedTargetsTest&, GameObjectPtr& animal)> make;
        float value;
        // Checked for worthless candidates too: a refusal shows in the value, while the code is
        // still that of the need.
        int32 animation;
    };
    const Row rows[] = {
        {"a feeder", kForage, [](auto&, auto&) { return Offering(kForage, 2.0f); }, 2.0f, 170},
        {"half eaten", kForage,
         [](auto&, auto&) {
             GameObjectPtr f = Offering(kForage, 2.0f);
             // A quarter is gone, so 2 x (1 - 0.25) = 1.5 is left.
             f->AddVariable<float>("decay", 0.25f);
             return f;
         },
         1.5f, 170},
        {"above the reach", kForage,
         [](auto&, GameObjectPtr& a) {
             a->AddVariable<float>("maxeatheight", 60.0f);
             GameObjectPtr f = Offering(kForage, 2.0f);
             // Just over the reach of 60, so the whole offer is lost.
             f->AddVariable<float>("minfeedheight", 61.0f);
             return f;
         },
         0.0f, 170},
        {"above half the reach: the high variant", kForage,
         [](auto&, GameObjectPtr& a) {
             a->AddVariable<float>("maxeatheight", 60.0f);
             GameObjectPtr f = Offering(kForage, 2.0f);
             // Half the reach is 30. At 31 the food is still within 60, so the value stays 2, but
             // the animation changes from 170 to 171.
             f->AddVariable<float>("minfeedheight", 31.0f);
             return f;
         },
         2.0f, 171},
        {"a full feeder", kForage,
         [](auto&, auto&) {
             GameObjectPtr f = Offering(kForage, 2.0f);
             f->AddVariable<int32>("maxinteractorcount", 2);
             // The count has reached the maximum of 2, so there is no place for one more.
             f->AddVariable<int32>("interactorcount", 2);
             return f;
         },
         0.0f, 170},
        {"a full feeder the animal already uses indoors", kForage,
         [](auto&, GameObjectPtr& a) {
             GameObjectPtr f = Offering(kForage, 2.0f);
             f->AddVariable<int32>("maxinteractorcount", 2);
             f->AddVariable<int32>("interactorcount", 2);
             // One of the two places is the animal's own: it is indoors and its interactor is this
             // feeder. Without this exception an animal would be turned away from the feeder it is
             // eating at.
             a->GetVariable<uint32>(INTERACTORID) = f->GetId();
             a->GetVariable<bool>(INDOOR) = true;
             return f;
         },
         2.0f, 170},
        {"a closed feeder", kForage,
         [](auto&, auto&) {
             GameObjectPtr f = Offering(kForage, 2.0f);
             // Only an explicit false closes a feeder. The other feeder rows have no such variable
             // and still count.
             f->AddVariable<bool>("open", false);
             return f;
         },
         0.0f, 170},
        {"a feeder with a fee", kForage,
         [](auto&, auto&) {
             GameObjectPtr f = Offering(kForage, 2.0f);
             f->AddVariable<int32>("fee", 3);
             return f;
         },
         0.0f, 170},
        {"a ewe's milk", kMilk,
         [](auto&, auto&) {
             // No milk need is listed: giving milk depends on the offer, not on a need of the
             // mother's own.
             GameObjectPtr ewe = Animal(u"ewe", "sheep", 1, {});
             ewe->AddVariable<float>(NeedKey("offer", kMilk).c_str(), 1.0f);
             return ewe;
         },
         1.0f, 168},
        {"a ram gives no milk", kMilk,
         [](auto&, auto&) {
             GameObjectPtr ram = Animal(u"ram", "sheep", 0, {});
             ram->AddVariable<float>(NeedKey("offer", kMilk).c_str(), 1.0f);
             ram->AddVariable<bool>("male", true);
             return ram;
         },
         0.0f, 168},
        {"a dead mother gives no milk", kMilk,
         [](auto&, auto&) {
             GameObjectPtr ewe = Animal(u"ewe", "sheep", 1, {});
             ewe->AddVariable<float>(NeedKey("offer", kMilk).c_str(), 1.0f);
             // The offer variable is still there, so it is the state alone that takes the milk
             // away.
             ewe->GetVariable<int32>(AISTATE) = 18;
             return ewe;
         },
         0.0f, 168},
        {"a ewe in the mood", kCopulate,
         [](auto&, auto&) {
             // The partner needs the need itself, at a pressing level, besides the offer: both
             // sides have to want it.
             GameObjectPtr ewe = Animal(u"ewe", "sheep", 1, {kCopulate});
             ewe->AddVariable<float>(NeedKey("offer", kCopulate).c_str(), 1.0f);
             return ewe;
         },
         1.0f, 218},
        {"a partner of the same sex", kCopulate,
         [](auto&, auto&) {
             // The animal in each row has sex 0, so this partner matches it. There is no male flag
             // here, which leaves the sex as the only reason for the refusal.
             GameObjectPtr ram = Animal(u"ram", "sheep", 0, {kCopulate});
             ram->AddVariable<float>(NeedKey("offer", kCopulate).c_str(), 1.0f);
             return ram;
         },
         0.0f, 218},
        {"a male partner", kCopulate,
         [](auto&, auto&) {
             GameObjectPtr ewe = Animal(u"ewe", "sheep", 1, {kCopulate});
             ewe->AddVariable<float>(NeedKey("offer", kCopulate).c_str(), 1.0f);
             // The reverse of the row before: the sex differs and would do, but the male flag
             // alone rules the partner out.
             ewe->AddVariable<bool>("male", true);
             return ewe;
         },
         0.0f, 218},
        {"a ewe not in the mood", kCopulate,
         [](auto&, auto&) {
             GameObjectPtr ewe = Animal(u"ewe", "sheep", 1, {kCopulate});
             ewe->AddVariable<float>(NeedKey("offer", kCopulate).c_str(), 1.0f);
             // Replaces the 0.1 set by Animal, so the ewe is nearly satisfied and refuses.
             ewe->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(kCopulate))) = 0.95f;
             return ewe;
         },
         0.0f, 218},
        {"a keeper with nothing in hand", kMilk,
         [](auto&, auto&) {
             // The keeper's own offer of 1 counts for nothing; with staff, the value comes from
             // the item in hand.
             GameObjectPtr keeper = Offering(kMilk, 1.0f);
             keeper->AddVariable<bool>("staff", true);
             return keeper;
         },
         0.0f, 168},
        {"a keeper holding out a bottle", kMilk,
         [](AnimalNeedTargetsTest& t, auto&) {
             GameObjectPtr keeper = Offering(kMilk, 1.0f);
             keeper->AddVariable<bool>("staff", true);
             SetVariable(keeper, "targetanim", AnimCode(424));
             // The expected 3 is the bottle's offer, not the keeper's 1.
             t.Hold(keeper, Item(kMilk, 3.0f, 168));
             return keeper;
         },
         3.0f, 168},
        {"a keeper with the bottle not held out", kMilk,
         [](AnimalNeedTargetsTest& t, auto&) {
             GameObjectPtr keeper = Offering(kMilk, 1.0f);
             keeper->AddVariable<bool>("staff", true);
             // The same bottle in the same hand, but under an animation other than 424 it is not
             // being offered.
             SetVariable(keeper, "targetanim", AnimCode(110));
             t.Hold(keeper, Item(kMilk, 3.0f, 168));
             return keeper;
         },
         0.0f, 168},
        {"a keeper with the wrong item", kMilk,
         [](AnimalNeedTargetsTest& t, auto&) {
             GameObjectPtr keeper = Offering(kMilk, 1.0f);
             keeper->AddVariable<bool>("staff", true);
             SetVariable(keeper, "targetanim", AnimCode(424));
             t.Hold(keeper, Item(kMilk, 3.0f, 412));
             return keeper;
         },
         0.0f, 168},
        {"water deeper than the animal swims", kSwim,
         [](auto&, GameObjectPtr& a) {
             // The depth is scaled by the animal's size: 20 x 2 = 40, and the water at 50 is
             // deeper than that.
             a->AddVariable<float>("swimdepth", 20.0f);
             a->AddVariable<float>("morphscale", 2.0f);
             GameObjectPtr water = Offering(kSwim, 1.0f);
             water->AddVariable<bool>("cellwater", true);
             water->AddVariable<float>("waterdepth", 50.0f);
             return water;
         },
         0.5f, 103},
        {"water too shallow", kSwim,
         [](auto&, GameObjectPtr& a) {
             // 25 x 2 = 50 equals the water's depth, and equal is not enough. Unscaled, 25 would
             // pass, so this row also pins the scaling.
             a->AddVariable<float>("swimdepth", 25.0f);
             a->AddVariable<float>("morphscale", 2.0f);
             GameObjectPtr water = Offering(kSwim, 1.0f);
             water->AddVariable<bool>("cellwater", true);
             water->AddVariable<float>("waterdepth", 50.0f);
             return water;
         },
         0.0f, 103},
    };
    for (const Row& row : rows)
    {
        // A new animal for each row, since some rows change it.
        GameObjectPtr animal = Animal(u"lamb", "sheep", 0, {row.need});
        const GameObjectPtr candidate = row.make(*this, animal);
        // Starts at a value no row expects, so a zero has to be written by the call and cannot be
        // left over.
        float value = -1.0f;
        const AnimCode code = m_controller.EvaluateNeedObject(animal, candidate, row.need, value);
        EXPECT_FLOAT_EQ(value, row.value) << row.name;
        EXPECT_EQ(code, AnimCode(row.animation)) << row.name;
    }
}

TEST_F(AnimalNeedTargetsTest, PredatorsHuntLivingPreyOnlyWhereAnimalsCanDie)
{
    // Dying matters only for prey that is alive: with it forbidden, a carcass may still be eaten
    // (178) while the hunt (117) is worth nothing.
    const struct
    {
        const char* name;
        bool canDie;
        bool dead;
        const char* preyKind;
        // The fox has strength 5 throughout, so the last row is a tie: prey has to be strictly
        // weaker to be hunted.
        float preyStrength;
        float value;
        int32 animation;
    } rows[] = {
        {"living prey", true, false, "sheep", 2.0f, 1.0f, 117},
        {"living prey, no one dies", false, false, "sheep", 2.0f, 0.0f, 117},
        {"dead prey, no one dies: eaten", false, true, "sheep", 2.0f, 1.0f, 178},
        {"its own kind", true, false, "fox", 2.0f, 0.0f, 117},
        {"stronger prey", true, false, "sheep", 5.0f, 0.0f, 117},
    };
    for (const auto& row : rows)
    {
        m_host.canDie = row.canDie;
        const GameObjectPtr fox = Animal(u"fox", "fox", 0, {kFlesh});
        fox->AddVariable<float>("strength", 5.0f);
        const GameObjectPtr prey = Animal(u"prey", row.preyKind, 1, {});
        prey->AddVariable<float>("strength", row.preyStrength);
        prey->AddVariable<float>(NeedKey("offer", kFlesh).c_str(), 1.0f);
        prey->GetVariable<int32>(AISTATE) = row.dead ? 18 : 2;
        float value = -1.0f;
        // This call also fills the value, so it has to come before the check on it.
        EXPECT_EQ(m_controller.EvaluateNeedObject(fox, prey, kFlesh, value), AnimCode(row.animation)) << row.name;
        EXPECT_FLOAT_EQ(value, row.value) << row.name;
    }
}

TEST_F(AnimalNeedTargetsTest, EatingWearsTheFeederAndASucklingTakesNothingOfItsMother)
{
    m_controller.m_fUseScale = 2.0f;
    const GameObjectPtr sheep = Animal(u"sheep", "sheep", 1, {kForage, kMilk});
    sheep->AddVariable<float>(NeedKey("use", kForage).c_str(), 0.5f);

    // 2 x 0.5 x 0.3 / (offer 2 x morphscale 1.5) = 0.1 a step, up to 1.
    const GameObjectPtr feeder = Offering(kForage, 2.0f);
    feeder->AddVariable<float>("decay", 0.0f);
    feeder->AddVariable<float>("morphscale", 1.5f);
    m_controller.ConsumeFrom(sheep, feeder, NeedCode(kForage), 0.3f);
    EXPECT_FLOAT_EQ(feeder->GetVariable<float>(DECAY), 0.1f);
    // Another step of 0.1 would reach 1.05, so this one shows the cap at 1.
    feeder->GetVariable<float>(DECAY) = 0.95f;
    m_controller.ConsumeFrom(sheep, feeder, NeedCode(kForage), 0.3f);
    EXPECT_FLOAT_EQ(feeder->GetVariable<float>(DECAY), 1.0f);

    const GameObjectPtr mother = Animal(u"ewe", "sheep", 1, {});
    mother->AddVariable<float>(NeedKey("offer", kMilk).c_str(), 1.0f);
    // Declared so that there is something to wear; it has to stay at zero although the mother
    // offers milk.
    mother->AddVariable<float>("decay", 0.0f);
    m_controller.ConsumeFrom(sheep, mother, NeedCode(kMilk), 0.3f);
    EXPECT_FLOAT_EQ(mother->GetVariable<float>(DECAY), 0.0f);

    // Resting is no consumption.
    const GameObjectPtr straw = Offering(10, 1.0f);
    straw->AddVariable<float>("decay", 0.0f);
    m_controller.ConsumeFrom(sheep, straw, NeedCode(10), 0.3f);
    EXPECT_FLOAT_EQ(straw->GetVariable<float>(DECAY), 0.0f);
}

// The keeper's milk bottle: a price of 40 gives 40 x 0.5 / 4 = 5 units of fodder; a bottle that
// offers no milk books nothing (the count would divide by zero) and wears by DECAYSPEED.
TEST_F(AnimalNeedTargetsTest, AKeepersBottleIsBookedAsFodderOnlyWhenItOffersMilk)
{
    const std::string folder = testsupport::MakeTempFolder("animalneedtargets");
    // The type of price is declared before the data starts, and the items are loaded only after
    // that.
    airlinetest::WriteTestFile(folder, "data/datatypes.ini", "price = long\n");
    airlinetest::WriteTestFile(folder, "data/item/milkbottle.ini", "price = 40\n");
    ASSERT_TRUE(airlinetest::StartTestData(folder));
    APPAI()->LoadItemData();
    ECOSIM()->Configure({"fodder"}, {}, {});

    const GameObjectPtr lamb = Animal(u"lamb", "sheep", 0, {kMilk});
    // Read from the animal that drinks, not from the bottle.
    lamb->AddVariable<float>("decayspeed", 0.1f);
    const GameObjectPtr keeper = Offering(kMilk, 1.0f);
    keeper->AddVariable<bool>("staff", true);
    const GameObjectPtr bottle = Item(kMilk, 4.0f, 168);
    bottle->AddVariable<float>("decay", 0.0f);
    Hold(keeper, bottle);
    m_controller.ConsumeFrom(lamb, keeper, NeedCode(kMilk), 0.5f);
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().at("fodder"), 5);
    // 0.5 / the bottle's offer 4 = 0.125.
    EXPECT_FLOAT_EQ(bottle->GetVariable<float>(DECAY), 0.125f);

    bottle->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, NeedCode(kMilk))) = 0.0f;
    m_controller.ConsumeFrom(lamb, keeper, NeedCode(kMilk), 0.5f);
    // The total accumulates over calls, so an unchanged 5 means the second call added nothing.
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().at("fodder"), 5) << "nothing booked";
    // With no offer to divide by, the step is 0.1 x 0.5 = 0.05, on top of 0.125.
    EXPECT_FLOAT_EQ(bottle->GetVariable<float>(DECAY), 0.175f);

    // These singletons outlive the test, and its items, fodder totals and data would otherwise
    // reach the next one.
    APPAI()->ClearItemData();
    ECOSIM()->Destroy();
    DATA()->Destroy();
}

// Grazing wears the lawn cell the animal stands on; the rating sees the wear, and the terrain
// is asked to give the cell the ground of its new wear.
TEST_F(AnimalNeedTargetsTest, GrazingWearsTheLawnCell)
{
    // Cells 0 to 24, so 12 lies inside the grid and 99 outside.
    TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells().resize(25);
    // Taken after the resize, which may move the cells and leave an earlier reference dangling.
    SurfaceData& surface = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells()[12];
    surface.m_fDecay = 0.5f;
    // Deliberately different from the lawn's own offer of 2: rating the lawn uses the lawn's
    // offer, while wearing it divides by the ground's.
    m_host.ground = Offering(kForage, 4.0f);

    GameObjectPtr lawn(new GameObject(u"celllawn", u"environment", false));
    lawn->SetId(static_cast<uint32>(-7));
    lawn->AddVariable<bool>("active", true);
    // Ties the lawn object to the surface above; both the rating and the wear go through this
    // index.
    lawn->AddVariable<int32, VAR_INT>("cell", 12);
    lawn->AddVariable<float>(NeedKey("offer", kForage).c_str(), 2.0f);
    const GameObjectPtr sheep = Animal(u"sheep", "sheep", 1, {kForage});
    float value = 0.0f;
    m_controller.EvaluateNeedObject(sheep, lawn, kForage, value);
    EXPECT_FLOAT_EQ(value, 1.0f) << "offer 2 x (1 - wear 0.5)";

    m_controller.ConsumeFrom(sheep, lawn, NeedCode(kForage), 0.8f);
    EXPECT_FLOAT_EQ(surface.m_fDecay, 0.7f) << "0.8 / the ground's offer 4";
    // One call, one restaging, of the lawn's own cell.
    EXPECT_EQ(m_host.restaged, std::vector<int32>{12});
    // 0.9 + 0.2 would be 1.1, so the wear stops at 1. It still changed, so this call restages the
    // cell a second time.
    surface.m_fDecay = 0.9f;
    m_controller.ConsumeFrom(sheep, lawn, NeedCode(kForage), 0.8f);
    EXPECT_FLOAT_EQ(surface.m_fDecay, 1.0f);
    m_controller.ConsumeFrom(sheep, lawn, NeedCode(kForage), 0.8f);
    EXPECT_EQ(m_host.restaged.size(), 2u) << "worn out: nothing more";

    // Past the 25 cells: the index has to be rejected before it is used to reach a surface.
    lawn->GetVariable<int32, VAR_INT>(CELL) = 99;
    m_controller.ConsumeFrom(sheep, lawn, NeedCode(kForage), 0.8f);
    EXPECT_EQ(m_host.restaged.size(), 2u) << "a cell outside the grid";
    TERRAINIMPL()->Destroy();
}
} // namespace animalneedtargetstest
