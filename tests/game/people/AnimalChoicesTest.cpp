// What an animal does on its own on the collision world: flight from a predator, rest,
// keeping by its mother, and the order of its idle choices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleHost.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace animalchoicestest
{
using motiontest::Anim;

// Default spot for Sheep(). Further animals are placed by an offset from it, mostly 200 along y,
// which keeps them apart from the first one.
const NiPoint3 kPasture(400.5f, 400.5f, 10.0f);

// Each test calls one choice of m_controller directly, or OnActionUpdate for the order of choices,
// and then reads the outcome off the animal: its path, TARGETANIM, TARGETPOS, INTERACTORID or
// AISTATETARGET. No test lets the animal walk, so a position read after a choice is still the one
// it started from.
class AnimalChoicesTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        NeedCodes::InitializeTables();
        // A fixed seed makes the random choices repeat from run to run. The tests that loop over
        // 20 ticks depend on this for a stable result.
        MTRAND()->Seed(7);
    }
    void TearDown() override
    {
        // The shelter test changes the current weather on this system, and destroying it keeps
        // that value out of the next test.
        if (CAIWeatherSystemImpl::Exists())
            AIWEATHERSYSTEM()->Destroy();
        // Paths are released while the base fixture is still up, and the animals are dropped
        // before the base is torn down.
        for (const GameObjectPtr& animal : m_animals)
            animal->SetPath(nullptr);
        m_animals.clear();
        MotionTest::TearDown();
    }

    // Builds an animal that meets the conditions for flight: outdoors, under gravity and with
    // state target 2. The tests calculate with its numbers: an escape distance of 60 puts a fox at
    // 61 out of reach, and an influence radius of 200 gives a wander ring from 50 to 180. No
    // target animation is chosen here, which is why a refused flight can be checked against 0.
    GameObjectPtr Sheep(uint32 id, const NiPoint3& at = kPasture)
    {
        GameObjectPtr sheep = MakeMover(id, at);
        sheep->AddVariable<uint16>("smoothmode", 0);
        sheep->AddVariable<bool>("active", true);
        sheep->AddVariable<bool>("indoor", false);
        sheep->AddVariable<String>("kind", "sheep");
        sheep->AddVariable<float>("strength", 1.0f);
        sheep->AddVariable<float>("escapedistance", 60.0f);
        sheep->AddVariable<float>("influenceradius", 200.0f);
        sheep->AddVariable<int32>("aistatetarget", 2);
        sheep->AddVariable<int64>("lifecount", 0);
        // TryFlee refuses an animal without gravity, so the baseline must have it on.
        sheep->GetVariable<bool>(GRAVITYMODE) = true;
        // Registers the animal for TearDown, which takes its path away. An animal made by other
        // means would miss that step.
        m_animals.push_back(sheep);
        return sheep;
    }
    // A fox dx to the east of the sheep, in its escape list.
    GameObjectPtr Fox(uint32 id, const GameObjectPtr& sheep, int32 dx)
    {
        // The place is worked out once from the sheep's translation at this moment; moving the
        // sheep later does not bring the fox along. With dx 30 the fox is well within the escape
        // distance of 60.
        GameObjectPtr fox =
            Thing(id, sheep->GetVariable<NiPoint3>(TRANSLATION) + NiPoint3(float(dx), 0.0f, 0.0f));
        peopletest::MakeThreat(sheep, fox);
        return fox;
    }
    static cPosition Here(const GameObjectPtr& actor) { return actor->GetVariable<cPosition>(POSITION); }
    static AnimCode Aim(const GameObjectPtr& actor) { return actor->GetVariable<AnimCode>(TARGETANIM); }

    AnimalAIController m_controller;
    std::vector<GameObjectPtr> m_animals;
};

TEST_F(AnimalChoicesTest, ASheepFleesANearPredatorByPathElseRunsWithinAQuarterTurn)
{
    const GameObjectPtr sheep = Sheep(1);
    Fox(2, sheep, 30);
    ASSERT_TRUE(m_controller.TryFlee(sheep));
    ASSERT_NE(sheep->GetPath(), nullptr);
    // The fox stands to the east, at a larger x, so a flight target must have a smaller x than the
    // sheep.
    EXPECT_LT(sheep->GetVariable<cPosition>(TARGETPOS).x, Here(sheep).x) << "away from the fox";

    // Refusals: each leaves the sheep as it is.
    const struct
    {
        const char* what;
        // Breaks exactly one condition for flight. Whatever a row changes here has to be restored
        // at the end of the loop, otherwise the next row would be refused for the earlier reason.
        void (*arrange)(const GameObjectPtr& sheep, const GameObjectPtr& fox);
    } refusals[] = {
        {"indoors",
         [](const GameObjectPtr& s, const GameObjectPtr&) { s->GetVariable<bool>(INDOOR) = true; }},
        {"without gravity",
         [](const GameObjectPtr& s, const GameObjectPtr&) { s->GetVariable<bool>(GRAVITYMODE) = false; }},
        {"running already", [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(ANIMATION) = Anim(121); }},
        {"the fox beyond reach", [](const GameObjectPtr& s, const GameObjectPtr& f)
         { f->GetVariable<cPosition>(POSITION) = cPosition(Here(s).x + 61, Here(s).y, Here(s).cell); }},
        {"the fox dead",
         [](const GameObjectPtr&, const GameObjectPtr& f) { f->GetVariable<int32>(AISTATETARGET) = 18; }},
    };
    // A fresh sheep is needed because the first one already has a path and a target, while every
    // refusal is checked against no path and target animation 0.
    const GameObjectPtr calm = Sheep(10, kPasture + NiPoint3(0.0f, 200.0f, 0.0f));
    const GameObjectPtr near = Fox(11, calm, 30);
    // Remembered so that the row which moves the fox to 61 can be undone.
    const cPosition nearAt = Here(near);
    for (const auto& row : refusals)
    {
        row.arrange(calm, near);
        EXPECT_FALSE(m_controller.TryFlee(calm)) << row.what;
        EXPECT_EQ(calm->GetPath(), nullptr) << row.what;
        EXPECT_EQ(Aim(calm), 0) << row.what;
        calm->GetVariable<bool>(INDOOR) = false;
        calm->GetVariable<bool>(GRAVITYMODE) = true;
        calm->GetVariable<AnimCode>(ANIMATION) = Anim(110);
        near->GetVariable<cPosition>(POSITION) = nearAt;
        near->GetVariable<int32>(AISTATETARGET) = 2;
    }
    // Shows that the refusals came from the arranged conditions and not from something this sheep
    // lacked all along.
    EXPECT_TRUE(m_controller.TryFlee(calm)) << "restored, it flees";

    // Without paths the sheep runs on the spot within a quarter turn of its heading.
    m_world->SetQueryLimit(0);
    // The direction is drawn at random, so one run would say little about its limits.
    for (int32 run = 0; run < 20; ++run)
    {
        // A sheep whose ANIMATION is already 121 is refused, so each run begins from 110.
        sheep->GetVariable<AnimCode>(ANIMATION) = Anim(110);
        ASSERT_TRUE(m_controller.TryFlee(sheep));
        EXPECT_EQ(Aim(sheep), 121);
        const float turn = sheep->GetVariable<float>(TARGETDIR);
        // The window is centred on direction 0 and wraps round at a full turn: about 0 to 1.571 or
        // from 4.712 up. A turn of 0.3 or 6.0 passes, 3.0 does not. The 1e-4 allows for float
        // rounding at the edges.
        EXPECT_TRUE(turn <= HALF_PI + 1e-4f || turn >= 3.0f * HALF_PI - 1e-4f) << turn;
    }
}

TEST_F(AnimalChoicesTest, ATiredSheepLiesDownWhereItStands)
{
    const GameObjectPtr sheep = Sheep(1);
    // 0.6 is refused and 0.5 accepted, so 0.5 itself already counts as tired.
    sheep->AddVariable<float>("satrest", 0.6f);
    EXPECT_FALSE(m_controller.TryRest(sheep)) << "not tired yet";
    sheep->GetVariable<float>("satrest") = 0.5f;
    ASSERT_TRUE(m_controller.TryRest(sheep));
    EXPECT_EQ(Aim(sheep), 202);
    EXPECT_EQ(sheep->GetVariable<cPosition>(TARGETPOS), Here(sheep));
    // A second call on a lying sheep still reports success, so the rest holds its place among the
    // choices instead of giving way to a later one.
    EXPECT_TRUE(m_controller.TryRest(sheep)) << "lying already";
    // Without a satrest variable there is no need to judge, and the answer is no.
    EXPECT_FALSE(m_controller.TryRest(Sheep(2, kPasture + NiPoint3(0.0f, 200.0f, 0.0f)))) << "no rest need";
}

TEST_F(AnimalChoicesTest, AYoungKeepsByItsMotherButNotByTheEmitterThatMadeIt)
{
    const GameObjectPtr mother = Sheep(1);
    const GameObjectPtr lamb = Sheep(2, kPasture + NiPoint3(150.0f, 0.0f, 0.0f));
    // The mother is the first id and the young the second; the lamb finds her through this link.
    ObjectLinkManager::GetInstance()->AddLink(mother->GetId(), lamb->GetId());
    ASSERT_TRUE(m_controller.FollowLinkedObject(lamb)) << "strayed: back beside her";
    EXPECT_EQ(Aim(lamb), 110);
    const cPosition beside = lamb->GetVariable<cPosition>(TARGETPOS);
    // Distance is taken as the sum of both axes. The lamb starts at 150, which would fail, while a
    // goal 60 off in x and 30 in y gives 90 and passes.
    EXPECT_LT(std::abs(beside.x - Here(mother).x) + std::abs(beside.y - Here(mother).y), 100);

    // The emitter that made it names it: the young stays free.
    lamb->SetPath(nullptr);
    // The first call gave the lamb a path and a goal. Both are reset so that the next call decides
    // from a standing animal again.
    lamb->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
    // The list holds object names in narrow characters, so the lamb's wide name is converted
    // before it can match.
    mother->AddVariable<STDvector<String>>("emittertarget", {ToNarrow(lamb->GetName())});
    EXPECT_FALSE(m_controller.FollowLinkedObject(lamb));
    // The link stays as it was and only the listed name changes, so it is the name that decides
    // between following and staying free.
    mother->GetVariable<STDvector<String>>(EMITTERTARGET) = {"egg"};
    EXPECT_TRUE(m_controller.FollowLinkedObject(lamb)) << "another kind's emitter";

    // Waiting, or under way to something else: no following.
    lamb->GetVariable<AnimCode>(TARGETANIM) = Anim(113);
    EXPECT_FALSE(m_controller.FollowLinkedObject(lamb));
    lamb->GetVariable<AnimCode>(TARGETANIM) = Anim(170);
    // Animation 170 together with state target 5 stands for an errand of its own, which following
    // must not break off.
    lamb->GetVariable<int32>(AISTATETARGET) = 5;
    EXPECT_FALSE(m_controller.FollowLinkedObject(lamb));
}

TEST_F(AnimalChoicesTest, IdleChoicesKeepIdlingFollowOnlyARealHerdAndWander)
{
    const GameObjectPtr sheep = Sheep(1);
    // The list stores animation names, not codes, hence the lookup by GetName.
    sheep->AddVariable<STDvector<String>>("idleanimlist", STDvector<String>{AnimCodes::GetName(Anim(210))});
    // The current target is one of the listed idle animations, so the update returns true and
    // leaves the sheep without a path.
    sheep->GetVariable<AnimCode>(TARGETANIM) = Anim(210);
    EXPECT_TRUE(m_controller.OnActionUpdate(sheep)) << "idling goes on";
    EXPECT_EQ(sheep->GetPath(), nullptr);
    sheep->GetVariable<AnimCode>(TARGETANIM) = Anim(110);

    // An older herd member: followed only with MINHERDSIZE above 1.
    const GameObjectPtr elder = Sheep(2, kPasture + NiPoint3(100.0f, 0.0f, 0.0f));
    // Age is compared by LIFECOUNT: 1000 against the sheep's 0 makes this one the elder.
    elder->GetVariable<int64>(LIFECOUNT) = 1000;
    sheep->AddVariable<STDvector<uint32>>("listherd", {elder->GetId()});
    // Runs parallel to listherd, with the value at an index belonging to the id at the same index.
    sheep->AddVariable<STDvector<float>>("listherdvalue", {1.0f});
    sheep->AddVariable<int32>("minherdsize", 1);
    sheep->GetVariable<AnimCode>(TARGETANIM) = Anim(113); // no wandering either
    // Following is left to chance, so a single tick without a path would prove nothing.
    for (int32 tick = 0; tick < 20; ++tick)
        m_controller.OnActionUpdate(sheep);
    EXPECT_EQ(sheep->GetPath(), nullptr) << "a herd of one is no herd";
    sheep->GetVariable<int32>(MINHERDSIZE) = 3;
    bool followed = false;
    // The loop ends at the first success. At even odds, 20 misses in a row come about once in a
    // million. The x test is needed since a true result alone could come from another choice; the
    // elder stands 100 to the east.
    for (int32 tick = 0; tick < 20 && !followed; ++tick)
        followed = m_controller.OnActionUpdate(sheep) &&
                   sheep->GetVariable<cPosition>(TARGETPOS).x > Here(sheep).x;
    EXPECT_TRUE(followed) << "behind the elder, half the time";

    // The elder does not follow the younger.
    elder->AddVariable<STDvector<uint32>>("listherd", {sheep->GetId()});
    elder->AddVariable<STDvector<float>>("listherdvalue", {1.0f});
    elder->AddVariable<int32>("minherdsize", 3);
    // As with the sheep above, 113 rules out wandering, so a path could only come from following.
    elder->GetVariable<AnimCode>(TARGETANIM) = Anim(113);
    for (int32 tick = 0; tick < 20; ++tick)
        m_controller.OnActionUpdate(elder);
    EXPECT_EQ(elder->GetPath(), nullptr);

    // Standing with nothing due, it wanders within its influence ring.
    const GameObjectPtr stray = Sheep(3, kPasture + NiPoint3(0.0f, 200.0f, 0.0f));
    // Standing at 110 leaves wandering open, unlike 113.
    stray->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
    bool wandered = false;
    for (int32 tick = 0; tick < 20 && !wandered; ++tick)
        wandered = m_controller.OnActionUpdate(stray) && stray->GetPath() != nullptr;
    ASSERT_TRUE(wandered);
    const cPosition to = stray->GetVariable<cPosition>(TARGETPOS);
    const double dx = to.x - Here(stray).x;
    const double dy = to.y - Here(stray).y;
    // The ring runs from a quarter to nine tenths of the influence radius: 50 to 180 for 200, with
    // 2 units of slack at either edge.
    EXPECT_GE(std::sqrt(dx * dx + dy * dy), 0.25 * 200.0 - 2.0);
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 0.9 * 200.0 + 2.0);
}
TEST_F(AnimalChoicesTest, BadWeatherSendsASheepIntoTheFirstRoofedBuildingThatIsNoShop)
{
    const GameObjectPtr sheep = Sheep(1, NiPoint3(250.5f, 400.5f, 10.0f));
    // The limit lies between the two weather values used below: 0.3 is fair and 0.6 is bad.
    sheep->AddVariable<float>("maxweather", 0.4f);
    const GameObjectPtr door = Thing(2, NiPoint3(400.5f, 400.5f, 10.0f));
    door->AddVariable<bool>("door", true);
    door->AddVariable<float>("interactionpostolerance", 5.0f);
    door->AddVariable<float>("navigationpostolerance", 40.0f);
    const GameObjectPtr barn = Building(3, door, 0, 2);
    barn->AddVariable<bool>("roofing", true);
    barn->AddVariable<bool>("vendor", false);
    // The sheep knows the door and not the barn; the building and its flags are reached through
    // the door.
    sheep->AddVariable<STDvector<uint32>>("listdoor", {door->GetId()});
    sheep->AddVariable<STDvector<float>>("listdoorvalue", {1.0f});

    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.3f;
    EXPECT_FALSE(m_controller.SeekShelter(sheep)) << "fair weather";
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.6f;
    // From here each refusal changes one condition and undoes it before the next, so the final
    // call succeeds with all of them met.
    barn->GetVariable<bool>(VENDOR) = true;
    EXPECT_FALSE(m_controller.SeekShelter(sheep)) << "a shop";
    barn->GetVariable<bool>(VENDOR) = false;
    barn->GetVariable<bool>(ROOFING) = false;
    EXPECT_FALSE(m_controller.SeekShelter(sheep)) << "no roof";
    barn->GetVariable<bool>(ROOFING) = true;
    sheep->AddVariable<String>("disease", "scab");
    EXPECT_FALSE(m_controller.SeekShelter(sheep)) << "ill";
    // The variable stays on the sheep; clearing its text is enough to count as healthy again.
    sheep->GetVariable<String>(DISEASE).clear();
    ASSERT_TRUE(m_controller.SeekShelter(sheep));
    EXPECT_EQ(sheep->GetVariable<uint32>(INTERACTORID), door->GetId()) << "in through its door";
}

TEST_F(AnimalChoicesTest, AnUnhappySheepTriesOnlyTheFirstFourFencesAndAHotOneSeeksARoof)
{
    const GameObjectPtr sheep = Sheep(1);
    // Against this limit a fence with a z dimension of 20 can be jumped and one of 20.5 cannot.
    sheep->AddVariable<float>("maxjumpheight", 40.0f);
    // Low enough to look for a way out, so the first refusal below is due to the fences and not to
    // the mood.
    sheep->AddVariable<float>("satisfaction", 0.2f);
    sheep->GetVariable<AnimCode>(TARGETANIM) = Anim(113); // nothing else to choose
    STDvector<uint32> fences;
    for (uint32 id = 2; id <= 7; ++id)
    {
        // The fences stand in a row 60 to the east, from y offset -40 for id 2 to 60 for id 7.
        // Only id 7 is low enough.
        const GameObjectPtr fence = Thing(id, kPasture + NiPoint3(60.0f, 20.0f * float(id) - 80.0f, 0.0f),
                                          NiPoint3(4.0f, 40.0f, id == 7 ? 20.0f : 20.5f));
        fence->AddVariable<bool>("interactoranydirection", true);
        fences.push_back(fence->GetId());
    }
    // The second entry is known at 0 and does not count; the low fence is the sixth.
    sheep->AddVariable<STDvector<uint32>>("listfence", fences);
    // Entries with value 0 are skipped before counting. Ids 2, 4, 5 and 6 use up the four tries
    // here, and the low fence 7 would be the fifth.
    sheep->AddVariable<STDvector<float>>("listfencevalue", {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(m_controller.OnActionUpdate(sheep));
    EXPECT_EQ(Aim(sheep), 113);
    // With id 4 also at 0, the counted fences are 2, 5, 6 and 7, so the low one is now the fourth
    // and gets its try.
    sheep->GetVariable<STDvector<float>>(LISTFENCEVALUE) = {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    sheep->GetVariable<float>(SATISFACTION) = 0.3f;
    EXPECT_FALSE(m_controller.OnActionUpdate(sheep)) << "not unhappy enough";
    // The limit is strict: 0.3 was refused, and just below it the sheep acts.
    sheep->GetVariable<float>(SATISFACTION) = 0.29f;
    ASSERT_TRUE(m_controller.OnActionUpdate(sheep));
    EXPECT_EQ(Aim(sheep), 404);
    EXPECT_EQ(sheep->GetVariable<uint32>(INTERACTORID), 7u);

    const GameObjectPtr hot = Sheep(10, kPasture + NiPoint3(0.0f, 200.0f, 0.0f));
    // Keeps wandering out of the choice, so a true result has to come from the roof.
    hot->GetVariable<AnimCode>(TARGETANIM) = Anim(113);
    const GameObjectPtr roof = Thing(11, kPasture + NiPoint3(60.0f, 200.0f, 0.0f));
    roof->AddVariable<bool>("interactoranydirection", true);
    hot->AddVariable<STDvector<uint32>>("listroofing", {roof->GetId()});
    hot->AddVariable<STDvector<float>>("listroofingvalue", {1.0f});
    hot->AddVariable<float>("heat", 0.0f);
    EXPECT_FALSE(m_controller.OnActionUpdate(hot)) << "not warm";
    hot->GetVariable<float>(HEAT) = 0.1f;
    ASSERT_TRUE(m_controller.OnActionUpdate(hot));
    EXPECT_EQ(hot->GetVariable<uint32>(INTERACTORID), roof->GetId());
    EXPECT_EQ(Aim(hot), 110);
}
} // namespace animalchoicestest
