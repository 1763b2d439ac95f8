// The animals' state machine on the collision world: the order of state 0's checks and the
// states they request, the choice outdoors with its partner, the start, indoor and walking
// states, death with its causes, the decay into a cadaver, and a partner's conception.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/actors/MessageController.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleHost.h"
#include "support/ObjectHostDouble.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/PeopleTestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace animalstatestest
{
using motiontest::Anim;

// The default spot for Sheep; the other objects are placed relative to it.
const NiPoint3 kPasture(400.5f, 400.5f, 10.0f);

// Records a message as its label and the object's id, such as "dieofthirst 1", which shows whom it
// is about. canDie is the switch the controller asks through AnimalsCanDie before it lets an
// animal die.
class LabelHost : public PeopleHost
{
public:
    void AddMessage(const String&, const String& label, const WString&, uint32 id) override
    {
        messages.push_back(std::string(label) + " " + std::to_string(id));
    }
    bool AnimalsCanDie() override { return canDie; }
    std::vector<std::string> messages;
    bool canDie = true;
};

// The decisions of the other rooms answer as a case says, and record that they were asked.
class ScriptedAnimals : public AnimalAIController
{
public:
    // HandleState is the real one and reaches these decisions through virtual calls, so a test
    // sees which it asked, in what order, and where it stopped, without the world a real decision
    // would need.
    bool CheckDeath(const GameObjectPtr&) override { return Ask("death", dies); }
    bool TryFlee(const GameObjectPtr&) override { return Ask("flee", flees); }
    bool SeekShelter(const GameObjectPtr&) override { return Ask("shelter", shelters); }
    bool TryRest(const GameObjectPtr&) override { return Ask("rest", rests); }
    bool FollowLinkedObject(const GameObjectPtr&) override { return Ask("follow", follows); }
    bool OnActionUpdate(const GameObjectPtr&) override { return Ask("action", acts); }
    void ReportStatus(const GameObjectPtr&, int32) override { calls += "status "; }
    // Writes down the pace and starts no walk, so "run" or "walk" in an expected string means that
    // a path start was requested.
    void OnPathStart(GameObjectPtr, bool hurry) override { calls += hurry ? "run " : "walk "; }
    // Keeps to what the state machine relies on: on success the target is the animal's interactor
    // and need holds its code; on failure neither is touched.
    bool ChooseNeedTarget(GameObjectPtr animal, int32& need, bool) override
    {
        calls += "need ";
        if (!target)
            return false;
        SetInteractorId(animal, target->GetId());
        need = targetNeed;
        return true;
    }

    // By default each decision says no, so a row has to switch on just what it is about.
    bool dies = false, flees = false, shelters = false, rests = false, follows = false, acts = false;
    GameObjectPtr target;
    int32 targetNeed = 0;
    std::string calls;

private:
    // Logs the question before answering, whatever the answer. A refused decision therefore shows
    // in the string, and a missing name means it was not asked.
    bool Ask(const char* what, bool answer)
    {
        calls += std::string(what) + " ";
        return answer;
    }
};

// Runs the state machine on the motion tests' world, with the people host and the global date set
// for these tests.
class AnimalStatesTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The tables have to be filled before a test asks NeedCodes::GetKey for a need's variable.
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_people);
        // A day of 100 ticks makes the counts in the tests easy to work out: a gestation of 5 is
        // due at 5 * 30 * 100 = 15000.
        GLOBALDATE()->SetTicksPerDay(100);
        MTRAND()->Seed(5);
    }
    void TearDown() override
    {
        // m_people ends with the fixture, so the installed pointer has to go first. The ticks per
        // day are global too and are put back to 1 for the tests that follow.
        PeopleHost::Install(nullptr);
        GLOBALDATE()->SetTicksPerDay(1);
        ClearWorld(20);
        MotionTest::TearDown();
    }

    // A sheep on its feet outdoors in state, with nothing under way.
    GameObjectPtr Sheep(uint32 id, int32 state, const NiPoint3& at = kPasture)
    {
        GameObjectPtr sheep = MakeMover(id, at);
        sheep->AddVariable<uint16>("smoothmode", 0);
        // Declares the flags as false, then turns on "animal" alone, so a test can change any of
        // them through GetVariable.
        for (const char* flag : {"watermode", "waternavigator", "flymode", "divemode", "animal"})
            sheep->AddVariable<bool>(flag, false);
        sheep->GetVariable<bool>(ANIMAL) = true;
        // State and requested state start equal, which means no change is pending. A different
        // requested state after a tick is therefore the tick's own doing.
        sheep->AddVariable<int32>("aistate", state);
        sheep->AddVariable<int32>("aistatetarget", state);
        sheep->AddVariable<bool>("aistatechange", false);
        sheep->AddVariable<float>("targetdir", -1.0f);
        // -1 is the count of an animal that is not pregnant; a count of 0 or more would already be
        // a pregnancy under way.
        sheep->AddVariable<int64>("gestationcount", -1);
        sheep->AddVariable<int32>("durationgestation", 5);
        sheep->AddVariable<WString>("objectname", u"Dolly");
        sheep->GetVariable<bool>(GRAVITYMODE) = true;
        return sheep;
    }
    // What one tick of the state did: the decisions asked, in order, and the state requested.
    std::string Tick(ScriptedAnimals& animals, const GameObjectPtr& sheep, int32 state)
    {
        // Cleared for each tick, so one ScriptedAnimals can serve several ticks without mixing
        // their records.
        animals.calls.clear();
        // The 1 is the event: a tick. Events 2, a message, and 3, entering a state, are tried at
        // the end of the test on starting and walking.
        animals.HandleState(sheep, 1, nullptr, state);
        return animals.calls + "-> " + std::to_string(Target(sheep));
    }
    static int32 Target(const GameObjectPtr& object) { return object->GetVariable<int32>(AISTATETARGET); }

    LabelHost m_people;
};

// The expected string gives the decisions in order and then the requested state. In "status death
// walk -> 18" fleeing was also possible, but death is asked first and ends the round, so "flee"
// does not appear.
TEST_F(AnimalStatesTest, StateZeroAsksInOrderAndTheFirstThatStartsChoosesTheState)
{
    const struct
    {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; what they need
        // comes in as arguments.
        void (*arrange)(ScriptedAnimals& animals, const GameObjectPtr& sheep);
        const char* expected;
        // The requested animation. Anim(0) means that state 0 left it alone; the birth, which asks
        // for 202, is the one row that differs.
        AnimCode aim;
    } rows[] = {
        {"nothing to do", [](ScriptedAnimals&, const GameObjectPtr&) {},
         "status death flee shelter rest -> 2", Anim(0)},
        {"death", [](ScriptedAnimals& a, const GameObjectPtr&) { a.dies = a.flees = true; },
         "status death walk -> 18", Anim(0)},
        {"a flight without a way animates",
         [](ScriptedAnimals& a, const GameObjectPtr&) { a.flees = a.shelters = true; },
         "status death flee run -> 16", Anim(0)},
        {"a due mother gives birth",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         {
             // 15000 is exactly due and leads to state 19 before shelter is asked. The next row
             // has one day less, 14900, and goes through the whole round.
             s->GetVariable<int64>(GESTATIONCOUNT) = 5 * 30 * 100;
             a.shelters = true;
         },
         "status death flee walk -> 19", Anim(202)},
        {"a mother not yet due",
         [](ScriptedAnimals&, const GameObjectPtr& s)
         { s->GetVariable<int64>(GESTATIONCOUNT) = 5 * 30 * 100 - 100; },
         "status death flee shelter rest -> 2", Anim(0)},
        {"shelter", [](ScriptedAnimals& a, const GameObjectPtr&) { a.shelters = a.rests = true; },
         "status death flee shelter run -> 5", Anim(0)},
        {"rest", [](ScriptedAnimals& a, const GameObjectPtr&) { a.rests = true; },
         "status death flee shelter rest walk -> 5", Anim(0)},
        {"an action under way does not rest",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         {
             // A requested state of 16 that is not yet the current one marks the action as under
             // way; rest is then left out while death, flight and shelter are still asked.
             s->GetVariable<int32>(AISTATETARGET) = 16;
             a.rests = true;
         },
         "status death flee shelter -> 16", Anim(0)},
        // Not idle: indoors (a due mother waits there), without gravity, animating, blending,
        // in a transition, attached.
        {"a due mother indoors",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         {
             // Indoors the sheep is not idle, so neither the due birth nor the death that a.dies
             // would grant is considered; the string stops after "status".
             s->GetVariable<bool>(INDOOR) = true;
             s->GetVariable<int64>(GESTATIONCOUNT) = 5 * 30 * 100;
             a.dies = true;
         },
         "status -> 2", Anim(0)},
        {"without gravity",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         { s->GetVariable<bool>(GRAVITYMODE) = false, a.dies = true; },
         "status -> 2", Anim(0)},
        {"an animation running",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         { s->GetVariable<float>(ANIMTIME) = 1.0f, a.dies = true; },
         "status -> 2", Anim(0)},
        {"blending",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         { s->GetVariable<float>(BLENDTIME) = 1.0f, a.dies = true; },
         "status -> 2", Anim(0)},
        {"jumping",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         { s->GetVariable<AnimCode>(ANIMATION) = Anim(404), a.dies = true; },
         "status -> 2", Anim(0)},
        {"attached",
         [](ScriptedAnimals& a, const GameObjectPtr& s)
         { s->GetVariable<AnimCode>(ANIMATION) = Anim(349), a.dies = true; },
         "status -> 2", Anim(0)},
    };
    for (const auto& row : rows)
    {
        ScriptedAnimals animals;
        // The sheep stands in state 2 while the handler is run for state 0, so "-> 2" in the table
        // reads as "nothing requested".
        const GameObjectPtr sheep = Sheep(1, 2);
        row.arrange(animals, sheep);
        EXPECT_EQ(Tick(animals, sheep, 0), row.expected) << row.what;
        EXPECT_EQ(TargetAnimation(sheep), row.aim) << row.what;
        ClearWorld(1);
    }
    // Waiting, parked, dead and the other held states only report.
    for (const int32 held : {4, 10, 11, 18, 22})
    {
        ScriptedAnimals animals;
        // With death ready to be granted, a held state that asked for it would show "death" in the
        // string and move to 18.
        animals.dies = true;
        const GameObjectPtr sheep = Sheep(1, held);
        EXPECT_EQ(Tick(animals, sheep, 0), "status -> " + std::to_string(held)) << held;
        ClearWorld(1);
    }
}

// State 2 asks to follow first, then for a need, then for an idle action. The requested state
// depends on what was found: 5 for walking to a thing or an idle spot, 6 for approaching a living
// animal.
TEST_F(AnimalStatesTest, OutdoorsTheAnimalFollowsChoosesANeedWithItsPartnerOrIdles)
{
    const struct
    {
        const char* what;
        void (*arrange)(ScriptedAnimals& animals, const GameObjectPtr& sheep, const GameObjectPtr& other);
        const char* expected;
        AnimCode aim;
        // The other object's requested state and animation, which prove whether it was told to
        // wait: 5 and 113 for a partner, unchanged for a thing, a prey or a dead animal.
        int32 otherTarget;
        AnimCode otherAim;
    } rows[] = {
        {"no target, no idle choice", [](ScriptedAnimals&, const GameObjectPtr&, const GameObjectPtr&) {},
         "follow need action -> 2", Anim(110), 2, Anim(0)},
        {"an idle choice",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr&) { a.acts = true; },
         "follow need action walk -> 5", Anim(110), 2, Anim(0)},
        {"keeping by its mother",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr&) { a.follows = a.acts = true; },
         "follow run -> 5", Anim(110), 2, Anim(0)},
        {"without gravity",
         [](ScriptedAnimals& a, const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<bool>(GRAVITYMODE) = false, a.follows = true; },
         "-> 2", Anim(110), 2, Anim(0)},
        {"another animation stands first",
         [](ScriptedAnimals& a, const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(TARGETANIM) = Anim(202), a.acts = true; },
         "follow -> 2", Anim(110), 2, Anim(0)},
        {"an idle animation of its own goes on",
         [](ScriptedAnimals& a, const GameObjectPtr& s, const GameObjectPtr&)
         {
             s->GetVariable<AnimCode>(TARGETANIM) = Anim(202);
             // The same 202 as in the row before, but now covered by the animal's own idle list.
             // It is therefore not replaced by 110, and the choice goes on.
             s->AddVariable<STDvector<String>>("idleanimlist", {"rest"});
             a.acts = true;
         },
         "follow need action walk -> 5", Anim(202), 2, Anim(0)},
        {"a feeder is run to",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         {
             // The flag alone changes the pace: with the same need 17, the row after it has a
             // target without "feeder" and is walked to.
             o->AddVariable<bool>("feeder", true);
             a.target = o, a.targetNeed = 17;
         },
         "follow need run -> 5", Anim(110), 2, Anim(0)},
        {"the lawn is walked to",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         { a.target = o, a.targetNeed = 17; },
         "follow need walk -> 5", Anim(110), 2, Anim(0)},
        {"a partner waits for the animal",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         {
             // Need 34 with a living animal as target is the case that involves two. The partner
             // is sent to state 5 with animation 113 and gets the sheep as its interactor, while
             // the sheep goes to 6.
             o->GetVariable<bool>(ANIMAL) = true;
             a.target = o, a.targetNeed = 34;
         },
         "follow need run -> 6", Anim(110), 5, Anim(113)},
        {"a waiting partner is not started again",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         {
             o->GetVariable<bool>(ANIMAL) = true;
             // Already aiming at 113, so the partner's requested state stays 2: a second start
             // would disturb a wait that is under way.
             o->GetVariable<AnimCode>(TARGETANIM) = Anim(113);
             a.target = o, a.targetNeed = 34;
         },
         "follow need run -> 6", Anim(110), 2, Anim(113)},
        {"a prey is approached, not made to wait",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         {
             o->GetVariable<bool>(ANIMAL) = true;
             // Need 21 still approaches the animal in state 6 but leaves it untouched, unlike need
             // 34.
             a.target = o, a.targetNeed = 21;
         },
         "follow need run -> 6", Anim(110), 2, Anim(0)},
        {"a dead partner neither waits nor is approached",
         [](ScriptedAnimals& a, const GameObjectPtr&, const GameObjectPtr& o)
         {
             o->GetVariable<bool>(ANIMAL) = true;
             // 18 is the dead state. Such a target is treated like a thing: the sheep walks in
             // state 5 rather than running in 6.
             o->GetVariable<int32>(AISTATETARGET) = 18;
             a.target = o, a.targetNeed = 34;
         },
         "follow need walk -> 5", Anim(110), 18, Anim(0)},
    };
    for (const auto& row : rows)
    {
        ScriptedAnimals animals;
        const GameObjectPtr sheep = Sheep(1, 2);
        // State 2 wants the animal standing, animation 110, before it chooses. Starting there
        // keeps the rows free of that step, except those that set another animation on purpose.
        sheep->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        // Any object; an animal only where the case makes it one.
        const GameObjectPtr other = Sheep(2, 2, kPasture + NiPoint3(60.0f, 0.0f, 0.0f));
        // Sheep makes every object an animal, so the flag is taken back here before the row
        // decides.
        other->GetVariable<bool>(ANIMAL) = false;
        row.arrange(animals, sheep, other);
        EXPECT_EQ(Tick(animals, sheep, 2), row.expected) << row.what;
        EXPECT_EQ(TargetAnimation(sheep), row.aim) << row.what;
        EXPECT_EQ(Target(other), row.otherTarget) << row.what;
        EXPECT_EQ(TargetAnimation(other), row.otherAim) << row.what;
        // The interactor is checked just where the wait began in this tick; the partner that was
        // already waiting is not given a new one.
        if (row.otherAim == Anim(113) && row.otherTarget == 5)
        {
            EXPECT_EQ(other->GetVariable<uint32>(INTERACTORID), sheep->GetId()) << row.what;
        }
        ClearWorld(2);
    }

    // Attached with no mounted action due, it stands where it is and keeps its interactor.
    ScriptedAnimals animals;
    const GameObjectPtr sheep = Sheep(1, 2);
    const GameObjectPtr bar = Thing(3, kPasture + NiPoint3(10.0f, 0.0f, 0.0f));
    // Running animation 349 counts as attached. The sheep asks to follow and then stops: no need
    // is looked for, and the link to the bar is kept.
    sheep->GetVariable<AnimCode>(ANIMATION) = Anim(349);
    sheep->GetVariable<uint32>(INTERACTORID) = bar->GetId();
    EXPECT_EQ(Tick(animals, sheep, 2), "follow -> 2");
    EXPECT_EQ(TargetAnimation(sheep), Anim(110));
    EXPECT_EQ(sheep->GetVariable<uint32>(INTERACTORID), bar->GetId());
}

// Covers states 1, 3, 5 and 6. Apart from waiting, a trap or a path still being walked, each leads
// back to a choice: 2 outdoors, 3 indoors.
TEST_F(AnimalStatesTest, StartIndoorsAndUnderWayLeadBackToChoosing)
{
    // Shared by the rows, as no flag is switched on here and Tick empties the record each time.
    ScriptedAnimals animals;
    const struct
    {
        const char* what;
        int32 state;
        void (*arrange)(const GameObjectPtr& sheep, const GameObjectPtr& thing);
        const char* expected;
    } rows[] = {
        {"a start outdoors", 1, [](const GameObjectPtr&, const GameObjectPtr&) {}, "-> 2"},
        {"a start indoors", 1,
         [](const GameObjectPtr& s, const GameObjectPtr&) { s->GetVariable<bool>(INDOOR) = true; }, "-> 3"},
        {"a hanging start waits", 1,
         [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(TARGETANIM) = Anim(161); },
         "-> 1"},
        {"indoors with nothing to use", 3, [](const GameObjectPtr&, const GameObjectPtr&) {}, "-> 2"},
        {"in a trap", 3,
         [](const GameObjectPtr& s, const GameObjectPtr& t)
         {
             t->AddVariable<bool>("trap", true);
             // A trap holds the animal: it stays in state 3 and takes its animation from the trap,
             // 300 here.
             t->AddVariable<uint32>("interactoranim", 300u);
             // The interactor id is what connects the sheep to the trap; without it the row would
             // be the one with nothing to use, which ends in 2.
             s->GetVariable<uint32>(INTERACTORID) = t->GetId();
         },
         "-> 3"},
        {"under way, the interactor gone", 5,
         [](const GameObjectPtr& s, const GameObjectPtr&) { s->GetVariable<uint32>(INTERACTORID) = 99; },
         "follow walk -> 2"},
        {"under way, arrived", 5,
         [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(TARGETANIM) = Anim(110); },
         "follow walk -> 2"},
        {"under way, arrived indoors", 5,
         [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(TARGETANIM) = Anim(110), s->GetVariable<bool>(INDOOR) = true; },
         "follow walk -> 3"},
        {"under way on its path, idle, looks for a need", 5,
         [](const GameObjectPtr& s, const GameObjectPtr& t)
         {
             // A path of two points, from the sheep to the thing. With a path left, the walk is
             // not over: the state stays 5, and a need may still be looked for on the way.
             s->SetPath(new collisionquerytest::ListedPath(
                 {s->GetVariable<cPosition>(POSITION), t->GetVariable<cPosition>(POSITION)}));
         },
         "follow need -> 5"},
        {"approaching, the partner gone", 6,
         [](const GameObjectPtr& s, const GameObjectPtr&) { s->GetVariable<uint32>(INTERACTORID) = 99; },
         "walk -> 2"},
        {"approaching, the partner gone on a stand", 6,
         [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<uint32>(INTERACTORID) = 99, s->GetVariable<AnimCode>(TARGETANIM) = Anim(110); },
         "walk -> 2"},
        {"approaching, arrived", 6,
         [](const GameObjectPtr& s, const GameObjectPtr&)
         { s->GetVariable<AnimCode>(TARGETANIM) = Anim(110); },
         "walk -> 2"},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr sheep = Sheep(1, row.state);
        // Leaving state 1 is expected to turn on "watermode" for an animal that can move in water,
        // so the ability is given to every row's sheep.
        sheep->GetVariable<bool>(WATERNAVIGATOR) = true;
        const GameObjectPtr thing = Thing(2, kPasture + NiPoint3(30.0f, 0.0f, 0.0f));
        row.arrange(sheep, thing);
        EXPECT_EQ(Tick(animals, sheep, row.state), row.expected) << row.what;
        // Excludes the hanging start, which stays in state 1 and so has not done the set-up that
        // leaving it brings.
        if (row.state == 1 && Target(sheep) != 1)
        {
            EXPECT_TRUE(sheep->GetVariable<bool>(WATERMODE)) << row.what;
            EXPECT_EQ(sheep->GetVariable<uint16>(SMOOTHMODE), 2) << row.what;
        }
        if (thing->GetBoolVariable(TRAP))
        {
            EXPECT_EQ(TargetAnimation(sheep), Anim(300)) << row.what;
        }
        ClearWorld(2);
    }

    // Waiting and parked take the tick and do nothing; an unknown state leaves it to state 0.
    const GameObjectPtr sheep = Sheep(1, 4);
    // The return value tells whether the tick was taken, not whether anything happened: states 4
    // and 22 do nothing and still answer true, while the unknown 9 answers false.
    EXPECT_TRUE(animals.HandleState(sheep, 1, nullptr, 4));
    EXPECT_TRUE(animals.HandleState(sheep, 1, nullptr, 22));
    EXPECT_FALSE(animals.HandleState(sheep, 1, nullptr, 9));
    EXPECT_FALSE(animals.HandleState(sheep, 3, nullptr, 2)) << "enter is not handled";
    // For event 2 the message kind and the state both count: kind 3 is accepted in state 0, but
    // refused in state 2, and kind 4 is refused in state 0.
    ActorMessage accepted;
    accepted.kind = 3;
    ActorMessage other;
    other.kind = 4;
    EXPECT_TRUE(animals.HandleState(sheep, 2, &accepted, 0));
    EXPECT_FALSE(animals.HandleState(sheep, 2, &other, 0));
    EXPECT_FALSE(animals.HandleState(sheep, 2, &accepted, 2));
}

// Here the real controller decides. A satisfaction of 0 for rest is what allows death; the causes
// are then tried in a fixed order, and the first that fits gives the message its label.
TEST_F(AnimalStatesTest, AnAnimalWhoseRestRanOutDiesOfItsFirstCause)
{
    const struct
    {
        const char* what;
        void (*arrange)(const GameObjectPtr& sheep);
        // Heat of 1 or -1 is a cause, -0.5 is not. A heat that is not a number fails every
        // comparison and ends at the last label, "dieofdebility".
        const char* label;
    } rows[] = {
        {"too hot", [](const GameObjectPtr& s) { s->AddVariable<float>("heat", 1.0f); }, "dieofsunstroke"},
        {"too cold", [](const GameObjectPtr& s) { s->AddVariable<float>("heat", -1.0f); }, "dieoffreeze"},
        {"old, and cold only by half",
         [](const GameObjectPtr& s)
         {
             s->AddVariable<float>("heat", -0.5f);
             s->AddVariable<int32>("agedead", 1);
             // 360 * 100 = 36000 ticks is one year of 360 days, which reaches the "agedead" of 1.
             // The heat of -0.5 is there to show that being cold by half does not come first.
             s->AddVariable<int64>("lifecount", 360 * 100);
         },
         "dieofsenility"},
        {"thirsty before starving",
         [](const GameObjectPtr& s)
         {
             // Water and forage are both at 0, so the label shows which is asked first. The
             // starving row needs water at 0.5 to get past it.
             s->AddVariable<float>("satwater", 0.0f);
             s->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(17)});
             s->AddVariable<float>("satforage", 0.0f);
         },
         "dieofthirst"},
        {"starving",
         [](const GameObjectPtr& s)
         {
             s->AddVariable<float>("satwater", 0.5f);
             s->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(17)});
             s->AddVariable<float>("satforage", 0.0f);
         },
         "dieofstarvation"},
        {"a heat that is no number",
         [](const GameObjectPtr& s)
         { s->AddVariable<float>("heat", std::numeric_limits<float>::quiet_NaN()); },
         "dieofdebility"},
    };
    for (const auto& row : rows)
    {
        AnimalAIController animals;
        const GameObjectPtr sheep = Sheep(1, 2);
        sheep->AddVariable<float>("satrest", 0.0f);
        row.arrange(sheep);
        m_people.messages.clear();
        // Goes in through state 0 rather than CheckDeath, so the row also covers the step from the
        // decision to state 18 and animation 200.
        animals.HandleState(sheep, 1, nullptr, 0);
        EXPECT_EQ(Target(sheep), 18) << row.what;
        EXPECT_EQ(TargetAnimation(sheep), Anim(200)) << row.what;
        EXPECT_EQ(m_people.messages, std::vector<std::string>{std::string(row.label) + " 1"}) << row.what;
        ClearWorld(1);
    }

    // Who does not die: with "animalscandie" off, while rested, without a rest need, once dead.
    // A wild animal dies without a word.
    AnimalAIController animals;
    const GameObjectPtr sheep = Sheep(1, 2);
    sheep->AddVariable<float>("satrest", 0.0f);
    m_people.messages.clear();
    // Each refusal below changes one thing and then puts it back. The same sheep dies at the end,
    // so the refusals come from the thing changed and not from the way the sheep was made.
    m_people.canDie = false;
    EXPECT_FALSE(animals.CheckDeath(sheep));
    m_people.canDie = true;
    // The key for need 10 is the "satrest" variable added above. As little as 0.01 keeps the
    // animal alive: the value has to have run out completely.
    sheep->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(10))) = 0.01f;
    EXPECT_FALSE(animals.CheckDeath(sheep));
    sheep->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(10))) = 0.0f;
    sheep->GetVariable<int32>(AISTATETARGET) = 18;
    EXPECT_FALSE(animals.CheckDeath(sheep));
    // This sheep never got a "satrest" variable, and a missing need is not read as one that has
    // run out.
    EXPECT_FALSE(animals.CheckDeath(Sheep(2, 2))) << "no rest need";
    sheep->GetVariable<int32>(AISTATETARGET) = 2;
    sheep->AddVariable<bool>("environmentanimal", true);
    EXPECT_TRUE(animals.CheckDeath(sheep));
    EXPECT_TRUE(m_people.messages.empty());
}

// Calls TryConception directly, without the end of an action around it, so the conditions on ram
// and ewe can be tried one by one.
TEST_F(AnimalStatesTest, TheMatingPartnerConceivesByChanceUnlessEitherIsSterile)
{
    AnimalAIController animals;
    const struct
    {
        const char* what;
        float chance;
        // Dead and parked are set on the ewe's current state, 18 and 22, not on the requested one.
        // A chance beyond 1 acts as certain, and one that is not a number as no chance.
        void (*arrange)(const GameObjectPtr& ram, const GameObjectPtr& ewe);
        bool pregnant;
        // Separate from pregnant because of the wild ewe, who conceives without a message.
        bool told;
    } rows[] = {
        {"chance 1", 1.0f, [](const GameObjectPtr&, const GameObjectPtr&) {}, true, true},
        {"chance 0", 0.0f, [](const GameObjectPtr&, const GameObjectPtr&) {}, false, false},
        {"a chance beyond 1", 7.0f, [](const GameObjectPtr&, const GameObjectPtr&) {}, true, true},
        {"a chance that is no number", std::numeric_limits<float>::quiet_NaN(),
         [](const GameObjectPtr&, const GameObjectPtr&) {}, false, false},
        {"a sterile ram", 1.0f,
         [](const GameObjectPtr& r, const GameObjectPtr&) { r->AddVariable<bool>("sterile", true); }, false,
         false},
        {"a sterile ewe", 1.0f,
         [](const GameObjectPtr&, const GameObjectPtr& e) { e->AddVariable<bool>("sterile", true); }, false,
         false},
        {"a wild ewe", 1.0f,
         [](const GameObjectPtr&, const GameObjectPtr& e)
         { e->AddVariable<bool>("environmentanimal", true); },
         true, false},
        {"a dead ewe", 1.0f,
         [](const GameObjectPtr&, const GameObjectPtr& e) { e->GetVariable<int32>(AISTATE) = 18; }, false,
         false},
        {"a parked ewe", 1.0f,
         [](const GameObjectPtr&, const GameObjectPtr& e) { e->GetVariable<int32>(AISTATE) = 22; }, false,
         false},
        {"a ewe without the wish", 1.0f,
         [](const GameObjectPtr&, const GameObjectPtr& e)
         { e->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(34))) = 0.0f; },
         false, false},
        {"no partner", 1.0f,
         [](const GameObjectPtr& r, const GameObjectPtr&) { r->GetVariable<uint32>(INTERACTORID) = 0; },
         false, false},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr ram = Sheep(1, 16);
        const GameObjectPtr ewe = Sheep(2, 16);
        ewe->AddVariable<float>("chancegestation", row.chance);
        // The satisfaction of need 34. At 0.5 the ewe is willing; the row without the wish sets
        // this same variable to 0 through its key.
        ewe->AddVariable<float>("satcopulate", 0.5f);
        // The link by which TryConception finds the ewe, as it is given the ram alone. Setting it
        // to 0 makes the row with no partner.
        ram->GetVariable<uint32>(INTERACTORID) = ewe->GetId();
        row.arrange(ram, ewe);
        m_people.messages.clear();
        animals.TryConception(ram);
        EXPECT_EQ(AnimalAIController::IsPregnant(ewe), row.pregnant) << row.what;
        EXPECT_EQ(m_people.messages.size(), row.told ? 1u : 0u) << row.what;
        if (row.pregnant)
        {
            // Already pregnant: neither a new count nor a second message.
            ewe->GetVariable<int64>(GESTATIONCOUNT) = 700;
            m_people.messages.clear();
            animals.TryConception(ram);
            EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), 700) << row.what;
            EXPECT_TRUE(m_people.messages.empty()) << row.what;
        }
        ClearWorld(2);
    }

    // Chance one half over a seeded run: about half conceive.
    int32 conceived = 0;
    // With 400 runs at one half, 200 conceptions are expected with a standard deviation of 10, so
    // the bounds 150 and 250 lie five deviations away. The seed set in SetUp keeps the result the
    // same from run to run.
    for (int32 run = 0; run < 400; ++run)
    {
        const GameObjectPtr ram = Sheep(1, 16);
        const GameObjectPtr ewe = Sheep(2, 16);
        ewe->AddVariable<float>("chancegestation", 0.5f);
        ewe->AddVariable<float>("satcopulate", 0.5f);
        ram->GetVariable<uint32>(INTERACTORID) = ewe->GetId();
        animals.TryConception(ram);
        conceived += AnimalAIController::IsPregnant(ewe) ? 1 : 0;
        // The pair has to go before the next run makes its own under ids 1 and 2, and a ewe left
        // pregnant could not conceive again.
        ClearWorld(2);
    }
    EXPECT_GT(conceived, 150);
    EXPECT_LT(conceived, 250);
}

// A dead animal's decay on a small terrain with a cadaver in the data.
bool DeclareBody(GameObject* object)
{
    // Set as the double's newObject hook, so a cadaver made during a test gets the placement
    // variables that the decay has to fill in.
    peopletest::DeclarePlacement(object);
    return true;
}

// Death ends in a new object, so this fixture needs game data on disk as well as a world: the
// cadaver's file may or may not be there, depending on withCadaver.
class AnimalDecayTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        // The cadaver's file uses the key "actor", so its type has to be declared. Both files must
        // be written before StartData.
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + "actor = bool\n");
        if (withCadaver)
            WriteData("special/cadaver.ini", "actor = 0\n");
        StartData();
        // The scope comes before the hook is set on the shared double, and TearDown ends it before
        // the base's data is taken down.
        m_hostScope = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &DeclareBody;
        PeopleHost::Install(&m_people);
        GLOBALDATE()->SetTicksPerDay(100);
    }
    void TearDown() override
    {
        PeopleHost::Install(nullptr);
        GLOBALDATE()->SetTicksPerDay(1);
        m_hostScope.reset();
        TerrainCellsTest::TearDown();
    }
    // Without DECAY for a negative decay.
    GameObjectPtr DeadSheep(float decay, float speed)
    {
        // Built directly rather than from data. It therefore needs an id of its own and has to be
        // added to the manager, from which the tests later expect it to vanish.
        GameObjectPtr sheep(new GameObject(u"sheep", u"animal", false));
        sheep->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(sheep));
        sheep->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(350.0f, 420.0f, 10.0f);
        // The position and the turn of 1.25 are uncommon values, so finding them on the cadaver
        // shows that they were carried over from the sheep.
        sheep->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 1.25f);
        sheep->AddVariable<int32>("aistatetarget", 18);
        // A negative argument leaves the variable out altogether, which is not the same as a decay
        // of 0: an animal without it does not decay.
        if (decay >= 0.0f)
            sheep->AddVariable<float>("decay", decay);
        sheep->AddVariable<float>("decayspeed", speed);
        return sheep;
    }
    static std::vector<GameObjectPtr> Cadavers()
    {
        // The search gives ids, so each is turned into an object; a 0 or an id that no longer has
        // an object is passed over.
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"special", u"cadaver");
        std::vector<GameObjectPtr> found;
        for (const uint32 id : ids)
            if (GameObjectPtr body; id != 0 && GameObjectManager::GetInstance()->GetObject(id, &body))
                found.push_back(body);
        return found;
    }

    // Read while SetUp runs, so a derived fixture has to change it before calling this class's
    // SetUp.
    bool withCadaver = true;
    std::unique_ptr<ObjectHostScope> m_hostScope;
    LabelHost m_people;
};

TEST_F(AnimalDecayTest, ADeadAnimalDecaysByTheDayAndBecomesACadaverAtOne)
{
    AnimalAIController animals;
    // Each tick stands for 50 of the 100 ticks in a day. At a speed of 0.4 a day that adds 0.2, so
    // the decay reads 0.2, 0.4, 0.6, 0.8 and reaches 1 on the fifth tick.
    animals.m_iInterval = 50;
    const GameObjectPtr sheep = DeadSheep(0.0f, 0.4f);
    animals.HandleState(sheep, 1, nullptr, 18);
    EXPECT_FLOAT_EQ(sheep->GetVariable<float>(DECAY), 0.2f) << "half a day at 0.4 a day";
    for (int32 tick = 0; tick < 3; ++tick)
        animals.HandleState(sheep, 1, nullptr, 18);
    EXPECT_FLOAT_EQ(sheep->GetVariable<float>(DECAY), 0.8f);
    EXPECT_TRUE(Cadavers().empty());
    animals.HandleState(sheep, 1, nullptr, 18);
    // The manager has let go of the sheep, but the test's own pointer keeps the object alive, so
    // its id can still be asked for.
    EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(sheep->GetId()), nullptr);
    const std::vector<GameObjectPtr> bodies = Cadavers();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FLOAT_EQ(bodies[0]->GetVariable<NiPoint3>(TRANSLATION).x, 350.0f);
    EXPECT_FLOAT_EQ(bodies[0]->GetVariable<NiPoint3>(TRANSLATION).y, 420.0f);
    EXPECT_FLOAT_EQ(bodies[0]->GetVariable<NiPoint3>(ROTATION).z, 1.25f);
    EXPECT_TRUE(bodies[0]->GetVariable<bool>(GRAVITYMODE));

    // Already at its end (MAXDECAY absent: 1), it goes at the next tick; without DECAY never.
    const GameObjectPtr done = DeadSheep(1.0f, 0.0f);
    // With a speed of 0 nothing is added; the decay of 1 is enough by itself to end the body.
    animals.HandleState(done, 1, nullptr, 18);
    EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(done->GetId()), nullptr);
    // Two, because the cadaver of the first sheep is still in the world.
    EXPECT_EQ(Cadavers().size(), 2u);
    const GameObjectPtr lasting = DeadSheep(-1.0f, 1.0f);
    // Ten ticks are five days. At a speed of 1 a day, an animal with a decay variable would have
    // been gone after two ticks.
    for (int32 tick = 0; tick < 10; ++tick)
        animals.HandleState(lasting, 1, nullptr, 18);
    EXPECT_NE(GameObjectManager::GetInstance()->PeekObject(lasting->GetId()), nullptr);
}

// The same world without the cadaver's file, so making the new object cannot succeed.
class AnimalDecayWithoutCadaverTest : public AnimalDecayTest
{
protected:
    void SetUp() override
    {
        // Has to come before the base's SetUp, which writes the data files according to this flag.
        withCadaver = false;
        AnimalDecayTest::SetUp();
    }
};

TEST_F(AnimalDecayWithoutCadaverTest, TheBodyGoesEvenWithoutACadaverInTheData)
{
    AnimalAIController animals;
    const GameObjectPtr sheep = DeadSheep(1.0f, 0.0f);
    // The dead animal is removed whether or not a cadaver could take its place, so a failed
    // creation does not leave a body that tries again on each tick.
    animals.HandleState(sheep, 1, nullptr, 18);
    EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(sheep->GetId()), nullptr);
    EXPECT_TRUE(Cadavers().empty());
}
} // namespace animalstatestest
