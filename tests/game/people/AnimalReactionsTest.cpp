// How an animal's partner answers the action it starts, when a running action ends, what
// follows a satisfied need (care rooms, a mother about to give birth, conception), and what
// an animal does mounted or inside a building.
#include <string>
#include <vector>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/MTRand.h"
#include "game/people/AnimalAIController.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace animalreactionstest
{
using namespace peopletest;

// Codes that go both into an animal's need list and into NeedKey, which joins them with a prefix
// such as "need", "sat" or "offer" to name a variable. A test has to use the same code in both
// places, or the offer and the need do not meet.
constexpr int32 kForage = 17;
constexpr int32 kRelax = 38;

// Stores each message as its label, a space and the parameter, so one string comparison covers
// both: a pregnancy of the ewe named Dolly is kept as "pregnant Dolly". The id is dropped. The
// list grows until a test clears it.
class ReactionsHost : public RecordingPeopleHost
{
public:
    void AddMessage(const String&, const String& label, const WString& parameter, uint32) override
    {
        messages.push_back(std::string(label) + " " + Narrow(parameter));
    }
    std::vector<std::string> messages;
};

// Calls the controller's callbacks one at a time and reads their effect from the variables left on
// the objects: requested state, requested animation, interactor, counters.
class AnimalReactionsTest : public PeopleTest
{
protected:
    void SetUp() override
    {
        // The base runs first, so m_host is the host in place when a test body starts. The fixed
        // seed makes random draws repeat from run to run.
        PeopleTest::SetUp();
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_host);
        MTRand::Instance()->Seed(5);
    }

    // An animal in state 16 indoors (where the stand test looks at nothing around it).
    static GameObjectPtr Animal(const char16_t* name, std::initializer_list<int32> pressing = {})
    {
        GameObjectPtr animal = AddInState(name, 16);
        SetVariable(animal, "animal", true);
        SetVariable(animal, "active", true);
        SetVariable(animal, "indoor", true);
        SetVariable(animal, "kind", String("sheep"));
        SetVariable(animal, "sex", int16(1));
        STDvector<NeedCode> list;
        for (const int32 need : pressing)
        {
            // A satisfaction of 0.1 leaves the need due. The last test raises the same variable to
            // 0.99 and expects the need to be no longer due.
            SetVariable(animal, NeedKey("need", need).c_str(), 0.01f);
            SetVariable(animal, NeedKey("sat", need).c_str(), 0.1f);
            list.push_back(NeedCode(need));
        }
        // Set even when nothing is pressing, so such an animal has an empty list rather than no
        // list.
        SetVariable(animal, "needlist", list);
        return animal;
    }
    // Hides the base's Target, which gives the requested state. Here the plain name gives the
    // requested animation, and a test has to write PeopleTest::Target to reach the state.
    static AnimCode Target(const GameObjectPtr& object) { return object->GetVariable<AnimCode>(TARGETANIM); }
    static uint32 InteractorOf(const GameObjectPtr& object) { return object->GetVariable<uint32>(INTERACTORID); }

    ReactionsHost m_host;
    AnimalAIController m_controller;
};

// The partner's answer is read from four variables. For grooming, a partner in animation 113 meets
// action 208 with animation 209, takes the animal as its interactor with difference -1, and is
// sent to state 5, while the animal itself stays in state 16.
TEST_F(AnimalReactionsTest, TheWaitingPartnerPlaysItsSideOfTheAction)
{
    const struct
    {
        const char* name;
        int32 action;
        bool partnerWaits;
        bool obstacle;
        int32 partnerAnimation; // 0: left as it was
        // Compared just for rows whose partner goes to state 5; in the other rows the 0 is a
        // filler.
        int32 difference;
        int32 partnerState;
        // The callback may exchange the action it was given: 355 comes back as 478, the other
        // actions come back unchanged.
        int32 actionAfter;
    } rows[] = {
        {"grooming amuses", 208, true, false, 209, -1, 5, 208},
        {"stroking amuses", 412, true, false, 209, -1, 5, 412},
        {"play impresses", 210, true, false, 211, 20, 5, 210},
        {"play works an obstacle", 210, false, true, 410, 0, 16, 210},
        {"mating", 218, true, false, 219, 20, 5, 218},
        {"the young enters its parent", 355, true, false, 209, -1, 5, 478},
        {"a partner that does not wait", 218, false, false, 0, 0, 16, 218},
        {"rest just runs", 202, true, false, 0, 0, 16, 202},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr animal = Animal(u"lamb");
        const GameObjectPtr partner = Animal(u"ewe");
        // Out in the open: the stand test takes no busy partner.
        SetVariable(partner, "indoor", false);
        SetVariable(partner, "gravitymode", true);
        if (row.obstacle)
            SetVariable(partner, "obstacle", true);
        // Animation 113 is what marks a partner as waiting. The obstacle row uses 110 and still
        // expects an answer, so an obstacle works without waiting.
        partner->GetVariable<AnimCode>(ANIMATION) = AnimCode(row.partnerWaits ? 113 : 110);
        // Cleared so that the 0 in the table can be checked as "not touched" by the same
        // comparison as the real animations.
        partner->GetVariable<AnimCode>(TARGETANIM) = AnimCode(0);
        // A local copy, because OnStartAction writes its replacement back into the argument.
        AnimCode action = AnimCode(row.action);
        m_controller.OnStartAction(animal, partner, action);
        EXPECT_EQ(action, AnimCode(row.actionAfter)) << row.name;
        EXPECT_EQ(PeopleTest::Target(animal), 16) << row.name;
        EXPECT_EQ(Target(partner), AnimCode(row.partnerAnimation)) << row.name;
        if (row.partnerState == 5)
        {
            EXPECT_EQ(InteractorOf(partner), animal->GetId()) << row.name;
            EXPECT_EQ(partner->GetVariable<int32>(INTERACTORDIFF), row.difference) << row.name;
        }
        EXPECT_EQ(PeopleTest::Target(partner), row.partnerState) << row.name;
    }
}

// The return value and the requested state have to agree: true leaves the animal in 16, false goes
// with a request for state 3, the indoor choice, since Animal sets "indoor".
TEST_F(AnimalReactionsTest, ARunningActionGoesOnWhileItsPartnerKeepsItsSide)
{
    const struct
    {
        const char* name;
        int32 action;
        // What the partner aims at decides, so its running animation is not set here. Action 202
        // goes on beside a partner aiming at 320, and 209 beside one aiming at 208; with 110 both
        // end.
        int32 partnerTarget;
        // Matters for the waiting rows alone, where the limit itself already ends the wait: 19.9
        // goes on, 20.0 does not.
        float moveTime;
        bool goesOn;
    } rows[] = {
        {"the vet heals", 202, 320, 0.0f, true},
        {"the vet left", 202, 110, 0.0f, false},
        {"the young still drinks", 424, 169, 0.0f, true},
        {"the young has drunk", 424, 110, 0.0f, false},
        {"still groomed", 209, 208, 0.0f, true},
        {"no longer groomed", 209, 110, 0.0f, false},
        {"waiting 19.9 s", 113, 110, 19.9f, true},
        {"waiting 20 s", 113, 110, 20.0f, false},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr animal = Animal(u"ewe");
        const GameObjectPtr partner = Animal(u"vet");
        animal->GetVariable<AnimCode>(ANIMATION) = AnimCode(row.action);
        animal->GetVariable<AnimCode>(TARGETANIM) = AnimCode(row.action);
        animal->GetVariable<float>(MOVETIME) = row.moveTime;
        animal->GetVariable<uint32>(INTERACTORID) = partner->GetId();
        animal->GetVariable<int32>(INTERACTORDIFF) = -1;
        partner->GetVariable<AnimCode>(TARGETANIM) = AnimCode(row.partnerTarget);
        EXPECT_EQ(m_controller.OnInteractionTick(animal, partner, AnimCode(row.action)), row.goesOn) << row.name;
        EXPECT_EQ(PeopleTest::Target(animal), row.goesOn ? 16 : 3) << row.name << ": indoors it chooses inside";
    }

    // Eating goes on while the feeder has something left.
    const GameObjectPtr sheep = Animal(u"sheep", {kForage});
    sheep->GetVariable<AnimCode>(TARGETANIM) = AnimCode(170);
    GameObjectPtr feeder = AddActor(u"feeder", false);
    SetVariable(feeder, "active", true);
    SetVariable(feeder, NeedKey("offer", kForage).c_str(), 1.0f);
    // Half used up: the feeder still feeds. At 1.0 the same call returns false, although the offer
    // and the sheep's hunger have not changed.
    SetVariable(feeder, "decay", 0.5f);
    EXPECT_TRUE(m_controller.OnInteractionTick(sheep, feeder, AnimCode(170)));
    feeder->GetVariable<float>(DECAY) = 1.0f;
    EXPECT_FALSE(m_controller.OnInteractionTick(sheep, feeder, AnimCode(170)));
}

// The room is taken from the host's state name. In "stabling", "training" and "medicroom" the
// sheep keeps state 16 and animation 170 after its need is met; at the "airport" it is sent to
// state 3 and aims at 110.
TEST_F(AnimalReactionsTest, ASatisfiedNeedEndsTheActionOutsideTheCareRooms)
{
    for (const char* state : {"airport", "stabling", "training", "medicroom"})
    {
        m_host.state = state;
        const GameObjectPtr sheep = Animal(u"sheep", {kForage});
        sheep->GetVariable<AnimCode>(TARGETANIM) = AnimCode(170);
        sheep->GetVariable<AnimCode>(ANIMATION) = AnimCode(170);
        m_controller.OnNeedSatisfied(sheep, kForage);
        const bool careRoom = std::string(state) != "airport";
        EXPECT_EQ(PeopleTest::Target(sheep), careRoom ? 16 : 3) << state;
        EXPECT_EQ(Target(sheep), AnimCode(careRoom ? 170 : 110)) << state;
    }

    // Rested, a mother whose young are due keeps lying until she gives birth.
    m_host.state = "airport";
    const GameObjectPtr ewe = Animal(u"ewe");
    ewe->GetVariable<AnimCode>(TARGETANIM) = AnimCode(202);
    SetVariable(ewe, "durationgestation", int32(5));
    // 5 * 30 * 100 = 15000 is a count that has reached the duration of 5, so the satisfied rest
    // need, code 10, does not make her stand up.
    SetVariable(ewe, "gestationcount", int64(5 * 30 * 100));
    m_controller.OnNeedSatisfied(ewe, 10);
    EXPECT_EQ(Target(ewe), AnimCode(202));
    // -1 means not pregnant. With nothing else changed, the same call now ends the lying and aims
    // at 110.
    ewe->GetVariable<int64>(GESTATIONCOUNT) = -1;
    m_controller.OnNeedSatisfied(ewe, 10);
    EXPECT_EQ(Target(ewe), AnimCode(110));
}

// Satisfying need 34 on the ram does two things to the ewe: it may start her pregnancy, and it
// releases her to state 2 whether she conceived or not.
TEST_F(AnimalReactionsTest, MatingMakesTheWillingPartnerPregnantOnce)
{
    const struct
    {
        const char* name;
        float chance;
        // The pregnant column is needed just for the wild ewe, who conceives without a message; in
        // the other rows a message already implies conception.
        bool sterileRam, sterileEwe, wild, pregnant;
        const char* message;
    } rows[] = {
        {"chance 1", 1.0f, false, false, false, false, "pregnant Dolly"},
        {"chance 0", 0.0f, false, false, false, false, nullptr},
        {"a sterile ram", 1.0f, true, false, false, false, nullptr},
        {"a sterile ewe", 1.0f, false, true, false, false, nullptr},
        {"a wild ewe: no message", 1.0f, false, false, true, true, nullptr},
    };
    for (const auto& row : rows)
    {
        // The host is shared by all rows, so a message of the row before would otherwise be
        // counted again.
        m_host.messages.clear();
        const GameObjectPtr ram = Animal(u"ram");
        const GameObjectPtr ewe = Animal(u"ewe");
        SetVariable(ram, "sterile", row.sterileRam);
        SetVariable(ewe, "sterile", row.sterileEwe);
        SetVariable(ewe, "environmentanimal", row.wild);
        SetVariable(ewe, "chancegestation", row.chance);
        SetVariable(ewe, "gestationcount", int64(-1));
        SetVariable(ewe, "objectname", WString(u"Dolly"));
        // The ewe is not passed to the controller; it finds her through the ram's interactor id.
        ram->GetVariable<uint32>(INTERACTORID) = ewe->GetId();
        ram->GetVariable<AnimCode>(TARGETANIM) = AnimCode(218);
        m_controller.OnNeedSatisfied(ram, 34);
        const bool conceived = row.message != nullptr || row.pregnant;
        EXPECT_EQ(AnimalAIController::IsPregnant(ewe), conceived) << row.name;
        EXPECT_EQ(m_host.messages, row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{})
            << row.name;
        EXPECT_EQ(PeopleTest::Target(ewe), 2) << row.name << ": the partner is released";

        // Pregnant already: neither again nor a second message.
        m_host.messages.clear();
        // A value no fresh start would leave behind, so finding 7 afterwards shows that the
        // running count was not begun again.
        ewe->GetVariable<int64>(GESTATIONCOUNT) = 7;
        m_controller.OnNeedSatisfied(ram, 34);
        EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), 7) << row.name;
        EXPECT_TRUE(m_host.messages.empty()) << row.name;
    }
}

// Each call moves the heat by 0.01 towards 0 and stops there: 0.015 becomes 0.005, then 0 and not
// -0.005. From the cold side -0.015 goes the same way upwards.
TEST_F(AnimalReactionsTest, InShelterTheHeatGoesBackToZeroAndThenTheAnimalLeaves)
{
    const struct
    {
        const char* name;
        bool roofing, enclosed;
        float heat;
        // The heat after each call that keeps the animal in place. An empty list means the
        // building does not help, so the first call already sends the animal away.
        std::vector<float> after;
    } rows[] = {
        {"hot under a roof", true, false, 0.015f, {0.005f, 0.0f}},
        {"hot in a closed stable", false, true, 0.015f, {0.005f, 0.0f}},
        {"cold in a closed stable", false, true, -0.015f, {-0.005f, 0.0f}},
        {"cold under a roof only", true, false, -0.015f, {}},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr building = AddActor(u"stable", false);
        SetVariable(building, "building", true);
        SetVariable(building, "roofing", row.roofing);
        SetVariable(building, "enclosed", row.enclosed);
        const GameObjectPtr straw = AddActor(u"straw", false);
        // The sheep sits on the straw, but "roofing" and "enclosed" are on the building; the
        // parent id is the link between them.
        SetVariable(straw, "parentid", building->GetId());
        // Stands for the sheep's own seat. Leaving has to give it back, which the check for 0 at
        // the end of the row proves.
        SetVariable(straw, "interactorcount", int32(1));
        const GameObjectPtr sheep = Animal(u"sheep");
        SetVariable(sheep, "heat", row.heat);
        for (const float heat : row.after)
        {
            EXPECT_TRUE(m_controller.StartIndoorMountedAction(sheep, straw)) << row.name;
            EXPECT_EQ(Target(sheep), AnimCode(349)) << row.name;
            // A tolerance, because 0.015 less 0.01 is not exact in float.
            EXPECT_NEAR(sheep->GetVariable<float>(HEAT), heat, 1e-6f) << row.name;
        }
        // At 0, with nothing due in fair weather, it leaves its place.
        EXPECT_FALSE(m_controller.StartIndoorMountedAction(sheep, straw)) << row.name;
        EXPECT_EQ(straw->GetVariable<int32>(INTERACTORCOUNT), 0) << row.name;
    }
}

TEST_F(AnimalReactionsTest, InsideTheAnimalTakesAFreeMountablePlaceOrNothingElse)
{
    const GameObjectPtr building = AddActor(u"stable", false);
    SetVariable(building, "building", true);
    SetVariable(building, "active", true);
    SetVariable(building, NeedKey("offer", kForage).c_str(), 1.0f);
    std::vector<GameObjectPtr> places;
    STDvector<uint32> ids;
    for (int i = 0; i < 2; ++i)
    {
        const GameObjectPtr place = AddActor(u"straw", false);
        SetVariable(place, "mountable", true);
        SetVariable(place, "active", true);
        // Both places start as taken. A count of 0 is what makes a place free.
        SetVariable(place, "interactorcount", int32(1));
        SetVariable(place, "animmounted", uint32(215));
        SetVariable(place, NeedKey("offer", kRelax).c_str(), 1.0f);
        ids.push_back(place->GetId());
        places.push_back(place);
    }
    // Present but empty: the places are listed as children of the building, not as limbs.
    SetVariable(building, "limbidlist", STDvector<uint32>());
    SetVariable(building, "childidlist", ids);
    const GameObjectPtr sheep = Animal(u"sheep", {kForage, kRelax});
    // The sheep is hungry and the building offers forage, yet the answer is false: mountable
    // places that are all taken still keep the building's own offer from being used.
    EXPECT_FALSE(m_controller.StartIndoorAction(sheep, building)) << "all taken: not even the building's food";

    // Freeing the second place rather than the first shows that the search passes over a taken
    // one. The sheep then aims at that place's "animmounted", 215, and the count goes back to 1.
    places[1]->GetVariable<int32>(INTERACTORCOUNT) = 0;
    EXPECT_TRUE(m_controller.StartIndoorAction(sheep, building));
    EXPECT_EQ(InteractorOf(sheep), places[1]->GetId());
    EXPECT_EQ(Target(sheep), AnimCode(215));
    EXPECT_EQ(places[1]->GetVariable<int32>(INTERACTORCOUNT), 1);

    // Without mountable places the building's own due need: the walk to eat there.
    const GameObjectPtr barn = AddActor(u"barn", false);
    SetVariable(barn, "building", true);
    SetVariable(barn, "active", true);
    SetVariable(barn, NeedKey("offer", kForage).c_str(), 1.0f);
    SetVariable(barn, "limbidlist", STDvector<uint32>());
    SetVariable(barn, "childidlist", STDvector<uint32>());
    const GameObjectPtr hungry = Animal(u"sheep", {kForage});
    EXPECT_TRUE(m_controller.StartIndoorAction(hungry, barn));
    SetVariable(hungry, NeedKey("sat", kForage).c_str(), 0.99f);
    EXPECT_FALSE(m_controller.StartIndoorAction(hungry, barn)) << "not due";
    SetVariable(hungry, "disease", String("cough"));
    EXPECT_FALSE(m_controller.StartIndoorAction(hungry, barn));
}
} // namespace animalreactionstest
