// The animals' controller taking an animal in: the actor base's start and the look of its
// fur, by cleanliness and by the application's state.
#include "base/ai/NeedCodes.h"
#include "engine/main/NiColorA.h"
#include "game/people/AnimalAIController.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace
{
using namespace peopletest;

class AnimalAITest : public PeopleTest
{
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_recording);
    }

    GameObjectPtr Pony(float cleanliness)
    {
        GameObjectPtr pony = AddActor(u"pony");
        pony->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(201)).c_str(), cleanliness);
        pony->AddVariable<NiColorA>("colorfortexset2", NiColorA(0.2f, 0.3f, 0.4f, 0.5f));
        pony->AddVariable<float>("glossiness", 0.25f);
        return pony;
    }

    AnimalAIController m_controller;
    RecordingPeopleHost m_recording;
};

TEST_F(AnimalAITest, TakingAnAnimalInStartsItAndShowsItsDirt)
{
    const struct
    {
        float cleanliness;
        const char* state;
        float dirt;
    } rows[] = {
        {0.3f, "airport", 0.7f},  // dirt shows as the fur's lack of cleanliness
        {0.0f, "airport", 1.0f},
        {0.9f, "airport", 0.0f},  // clean enough: none
        {0.3f, "stabling", 0.0f}, // the stable shows every animal clean
    };
    for (const auto& row : rows)
    {
        m_recording.state = row.state;
        const GameObjectPtr pony = Pony(row.cleanliness);
        EXPECT_TRUE(m_controller.OnAddObject(pony));
        const NiColorA& colour = pony->GetVariable<NiColorA>(COLORFORTEXSET2);
        EXPECT_FLOAT_EQ(colour.a, row.dirt) << row.cleanliness << " " << row.state;
        EXPECT_FLOAT_EQ(colour.r, 0.2f) << "only the dirt layer's alpha is written";
        EXPECT_FLOAT_EQ(pony->GetVariable<float>(GLOSSINESS), 1.0f);
        EXPECT_TRUE(pony->HasVariable<int32>(AISTATE)) << "the actor base's start ran";
    }

    // Without a fur's cleanliness the look is left as it is.
    const GameObjectPtr bare = AddActor(u"pony");
    bare->AddVariable<float>("glossiness", 0.25f);
    EXPECT_TRUE(m_controller.OnAddObject(bare));
    EXPECT_FLOAT_EQ(bare->GetVariable<float>(GLOSSINESS), 0.25f);
}
} // namespace

namespace
{
using namespace peopletest;

// Days of 100 ticks (the people tests' date), months of 30 days, years of 360.
TEST_F(AnimalAITest, QueriesOnAgePregnancyKindAndNeeds)
{
    const GameObjectPtr ewe = AddActor(u"sheep");
    ewe->AddVariable<int32>("durationgestation", 5);
    ewe->AddVariable<int64>("gestationcount", -1);
    ewe->AddVariable<int64>("lifecount", 0);
    ewe->AddVariable<int32>("agedead", 0);
    ewe->AddVariable<String>("kind", "sheep");
    ewe->AddVariable<int16>("sex", 1);
    EXPECT_FALSE(AnimalAIController::IsPregnant(ewe));
    AnimalAIController::AdvanceGestation(ewe, 50);
    EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), -1) << "no gestation runs";
    AnimalAIController::StartGestation(ewe);
    AnimalAIController::AdvanceGestation(ewe, 250);
    EXPECT_TRUE(AnimalAIController::IsPregnant(ewe));
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(ewe), 147) << "15000 - 250 ticks, whole days";
    ewe->GetVariable<int64>(GESTATIONCOUNT) = 20000;
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(ewe), 0) << "overdue";
    AnimalAIController::EndGestation(ewe);
    EXPECT_FALSE(AnimalAIController::IsPregnant(ewe));

    ewe->GetVariable<int64>(LIFECOUNT) = int64(1) << 40;
    EXPECT_FALSE(AnimalAIController::IsPastLifeSpan(ewe)) << "AGEDEAD 0: no end";
    ewe->GetVariable<int32>(AGEDEAD) = 8;
    ewe->GetVariable<int64>(LIFECOUNT) = 8 * 36000 - 1;
    EXPECT_FALSE(AnimalAIController::IsPastLifeSpan(ewe));
    ewe->GetVariable<int64>(LIFECOUNT) += 1;
    EXPECT_TRUE(AnimalAIController::IsPastLifeSpan(ewe));

    const GameObjectPtr egg = AddActor(u"egg");
    egg->AddVariable<int32>("durationhatch", 1);
    egg->AddVariable<int64>("lifecount", 1000);
    egg->AddVariable<String>("kind", "duck");
    egg->AddVariable<int16>("sex", 1);
    EXPECT_TRUE(AnimalAIController::IsUnhatched(egg));
    EXPECT_EQ(AnimalAIController::GetHatchDaysLeft(egg), 20);
    egg->GetVariable<int64>(LIFECOUNT) = 3000;
    EXPECT_FALSE(AnimalAIController::IsUnhatched(egg));
    EXPECT_EQ(AnimalAIController::GetHatchDaysLeft(egg), 0);
    EXPECT_FALSE(AnimalAIController::IsUnhatched(ewe)) << "no DURATIONHATCH: never an egg";

    EXPECT_FALSE(AnimalAIController::IsSameKind(ewe, egg));
    EXPECT_TRUE(AnimalAIController::IsSameKind(ewe, ewe));
    EXPECT_FALSE(AnimalAIController::IsSameKind(ewe, AddActor(u"stone"))) << "one without KIND";
    EXPECT_TRUE(AnimalAIController::IsSameSex(ewe, egg));
    egg->GetVariable<int16>(SEX) = 0;
    EXPECT_FALSE(AnimalAIController::IsSameSex(ewe, egg));

    // The means over the levels present; none present: nothing unmet.
    EXPECT_FLOAT_EQ(AnimalAIController::GetFoodSatisfaction(ewe), 1.0f);
    EXPECT_FLOAT_EQ(AnimalAIController::GetCareSatisfaction(ewe), 1.0f);
    ewe->AddVariable<float>("satforage", 0.2f);
    ewe->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(30)).c_str(), 0.6f);
    ewe->AddVariable<float>("satmilk", 1.0f);
    ewe->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(201)).c_str(), 0.5f);
    EXPECT_NEAR(AnimalAIController::GetCareSatisfaction(ewe), 0.5f, 1e-6f);
    const float adult = AnimalAIController::GetFoodSatisfaction(ewe);
    ewe->AddVariable<int32>("durationlactation", 3);
    ewe->GetVariable<int64>(LIFECOUNT) = 10;
    EXPECT_TRUE(AnimalAIController::HasLactation(ewe));
    EXPECT_FLOAT_EQ(AnimalAIController::GetFoodSatisfaction(ewe), 1.0f) << "a suckling counts its milk alone";
    EXPECT_NEAR(adult, 0.6f, 1e-6f) << "forage, need 30 and milk";

    EXPECT_FALSE(AnimalAIController::HasCopulateNeed(ewe));
    ewe->AddVariable<float>("needcopulate", 0.1f);
    EXPECT_TRUE(AnimalAIController::HasCopulateNeed(ewe));
    ewe->AddVariable<bool>("sheltered", true);
    EXPECT_TRUE(AnimalAIController::HasVariableNamed(ewe, "sheltered"));
    EXPECT_FALSE(AnimalAIController::HasVariableNamed(ewe, "kind"));

    const GameObjectPtr none;
    EXPECT_FALSE(AnimalAIController::IsPregnant(none));
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(none), 0);
    EXPECT_FALSE(AnimalAIController::IsMountedByLinked(none));
}
} // namespace
