// The animals' controller taking an animal in: the actor base's start and the look of its
// fur, by cleanliness and by the application's state.
#include "base/ai/NeedCodes.h"
#include "engine/main/NiColorA.h"
#include "game/economy/MarketplaceController.h"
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
        // Done before a test asks SatisfactionKeyName for the variable name of a need code.
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_recording);
    }

    // The start values differ from the expected ones: alpha 0.5 is none of 0.7, 1 and 0, and
    // glossiness 0.25 is not 1. A controller that wrote nothing would therefore fail the test.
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
    // The expected alpha is 1 - 0.3 = 0.7 and 1 - 0 = 1, but a cleanliness of 0.9 gives 0 and not
    // 0.1. The limit for clean fur thus lies somewhere between 0.3 and 0.9.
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
        // Set before OnAddObject, which chooses the look by the state at that moment.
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
    // A missing level is no failure: the animal is still taken in.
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
    // Five months: 5 * 30 * 100 = 15000 ticks.
    ewe->AddVariable<int32>("durationgestation", 5);
    ewe->AddVariable<int64>("gestationcount", -1);
    ewe->AddVariable<int64>("lifecount", 0);
    ewe->AddVariable<int32>("agedead", 0);
    ewe->AddVariable<String>("kind", "sheep");
    ewe->AddVariable<int16>("sex", 1);
    EXPECT_FALSE(AnimalAIController::IsPregnant(ewe));
    // Advancing must leave the -1 alone; -1 + 50 = 49 would look like a running gestation.
    AnimalAIController::AdvanceGestation(ewe, 50);
    EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), -1) << "no gestation runs";
    AnimalAIController::StartGestation(ewe);
    AnimalAIController::AdvanceGestation(ewe, 250);
    EXPECT_TRUE(AnimalAIController::IsPregnant(ewe));
    // 14750 ticks are 147.5 days, and the half day is dropped.
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(ewe), 147) << "15000 - 250 ticks, whole days";
    // 5000 ticks beyond the term, which would be -50 days if the result did not stop at 0.
    ewe->GetVariable<int64>(GESTATIONCOUNT) = 20000;
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(ewe), 0) << "overdue";
    AnimalAIController::EndGestation(ewe);
    EXPECT_FALSE(AnimalAIController::IsPregnant(ewe));

    ewe->GetVariable<int64>(LIFECOUNT) = int64(1) << 40;
    EXPECT_FALSE(AnimalAIController::IsPastLifeSpan(ewe)) << "AGEDEAD 0: no end";
    ewe->GetVariable<int32>(AGEDEAD) = 8;
    // Eight years of 36000 ticks are 288000. An age of 287999 is still within the span, and 288000
    // itself already counts as past it.
    ewe->GetVariable<int64>(LIFECOUNT) = 8 * 36000 - 1;
    EXPECT_FALSE(AnimalAIController::IsPastLifeSpan(ewe));
    ewe->GetVariable<int64>(LIFECOUNT) += 1;
    EXPECT_TRUE(AnimalAIController::IsPastLifeSpan(ewe));

    const GameObjectPtr egg = AddActor(u"egg");
    // One month is 3000 ticks. At an age of 1000 the 2000 left make 20 days; at exactly 3000 the
    // egg counts as hatched.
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
    // Sex is compared without regard to kind: a sheep and a duck, both 1, match.
    EXPECT_TRUE(AnimalAIController::IsSameSex(ewe, egg));
    egg->GetVariable<int16>(SEX) = 0;
    EXPECT_FALSE(AnimalAIController::IsSameSex(ewe, egg));

    // The means over the levels present; none present: nothing unmet.
    EXPECT_FLOAT_EQ(AnimalAIController::GetFoodSatisfaction(ewe), 1.0f);
    EXPECT_FLOAT_EQ(AnimalAIController::GetCareSatisfaction(ewe), 1.0f);
    // Food is the mean of satforage, need 30 and satmilk: (0.2 + 0.6 + 1.0) / 3 = 0.6. Care finds
    // need 201 alone, so it stays at 0.5 whatever the food levels are.
    ewe->AddVariable<float>("satforage", 0.2f);
    ewe->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(30)).c_str(), 0.6f);
    ewe->AddVariable<float>("satmilk", 1.0f);
    ewe->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(201)).c_str(), 0.5f);
    EXPECT_NEAR(AnimalAIController::GetCareSatisfaction(ewe), 0.5f, 1e-6f);
    // Taken before durationlactation is added, while milk is still one level of three.
    const float adult = AnimalAIController::GetFoodSatisfaction(ewe);
    ewe->AddVariable<int32>("durationlactation", 3);
    // An age of 10 ticks makes the ewe a suckling, so 0.2 and 0.6 drop out of the mean and the
    // milk's 1.0 remains.
    ewe->GetVariable<int64>(LIFECOUNT) = 10;
    EXPECT_TRUE(AnimalAIController::HasLactation(ewe));
    EXPECT_FLOAT_EQ(AnimalAIController::GetFoodSatisfaction(ewe), 1.0f) << "a suckling counts its milk alone";
    EXPECT_NEAR(adult, 0.6f, 1e-6f) << "forage, need 30 and milk";

    EXPECT_FALSE(AnimalAIController::HasCopulateNeed(ewe));
    ewe->AddVariable<float>("needcopulate", 0.1f);
    EXPECT_TRUE(AnimalAIController::HasCopulateNeed(ewe));
    ewe->AddVariable<bool>("sheltered", true);
    EXPECT_TRUE(AnimalAIController::HasVariableNamed(ewe, "sheltered"));
    // The ewe has a kind, but as a String, so a variable of that name is not enough for a true
    // answer.
    EXPECT_FALSE(AnimalAIController::HasVariableNamed(ewe, "kind"));

    // A null animal is a valid argument to these queries and is answered with false or 0.
    const GameObjectPtr none;
    EXPECT_FALSE(AnimalAIController::IsPregnant(none));
    EXPECT_EQ(AnimalAIController::GetGestationDaysLeft(none), 0);
    EXPECT_FALSE(AnimalAIController::IsMountedByLinked(none));
}
} // namespace

namespace
{
using namespace peopletest;

TEST_F(AnimalAITest, StrongerPredatorsOfAnotherKindWithinReachThreaten)
{
    // Puts an animal at (100, 100). The needflesh variable marks a predator, and lifecount 0 lets
    // a row turn it into an unhatched egg by adding durationhatch.
    const auto animal = [](const char16_t* name, const char* kind, float strength, bool predator) {
        GameObjectPtr object = AddActor(name);
        object->AddVariable<String>("kind", kind);
        object->AddVariable<float>("strength", strength);
        object->AddVariable<int64>("lifecount", 0);
        object->GetVariable<cPosition>(POSITION) = cPosition(100, 100, 1);
        if (predator)
            object->AddVariable<float>("needflesh", 0.5f);
        return object;
    };
    GameObjectPtr sheep = animal(u"sheep", "sheep", 2.0f, false);
    sheep->AddVariable<float>("escapedistance", 50.0f);
    sheep->AddVariable<bool>("active", true);
    sheep->AddVariable<bool>("indoor", false);
    // Parallel lists: a value belongs to the id at the same index.
    sheep->AddVariable<STDvector<uint32>>("listescape", {});
    sheep->AddVariable<STDvector<float>>("listescapevalue", {});

    // threat is what IsThreatenedBy answers, which leaves distance out; near is what IsThreatened
    // answers, which also wants the other within escapedistance. From (100, 100) to (130, 140) is
    // 30 and 40, exactly 50, and still counts; (130, 141) is about 50.8 away. The "weaker" fox has
    // strength 2, the same as the sheep, so a threat must be strictly stronger.
    const struct
    {
        const char* what;
        const char* kind;
        float strength;
        bool predator, egg, dead;
        cPosition at;
        bool threat, near;
    } rows[] = {
        {"a fox", "fox", 3.0f, true, false, false, cPosition(130, 140, 1), true, true}, // exactly at 50
        {"a far fox", "fox", 3.0f, true, false, false, cPosition(130, 141, 1), true, false},
        {"a weaker fox", "fox", 2.0f, true, false, false, cPosition(110, 100, 1), false, false},
        {"a strong ram", "sheep", 9.0f, true, false, false, cPosition(110, 100, 1), false, false},
        {"a grazer", "cow", 9.0f, false, false, false, cPosition(110, 100, 1), false, false},
        {"a fox egg", "fox", 3.0f, true, true, false, cPosition(110, 100, 1), false, false},
        {"a dead fox", "fox", 3.0f, true, false, true, cPosition(110, 100, 1), false, false},
    };
    for (const auto& row : rows)
    {
        GameObjectPtr other = animal(u"other", row.kind, row.strength, row.predator);
        other->GetVariable<cPosition>(POSITION) = row.at;
        if (row.egg)
            other->AddVariable<int32>("durationhatch", 1);
        // State 18 is what makes the animal count as dead; 2 stands for a living one.
        other->AddVariable<int32>("aistatetarget", row.dead ? 18 : 2);
        // Replacing both lists leaves this row's animal as the sole entry, so a fox from an
        // earlier row cannot affect the answer.
        sheep->GetVariable<STDvector<uint32>>(LISTESCAPE) = {other->GetId()};
        sheep->GetVariable<STDvector<float>>(LISTESCAPEVALUE) = {1.0f};
        EXPECT_EQ(m_controller.IsThreatenedBy(sheep, other), row.threat) << row.what;
        EXPECT_EQ(m_controller.IsThreatened(sheep), row.near) << row.what;
    }

    // Listed with no value, or the sheep indoors: no threat to flee.
    sheep->GetVariable<STDvector<float>>(LISTESCAPEVALUE) = {0.0f};
    sheep->GetVariable<STDvector<uint32>>(LISTESCAPE) = {animal(u"fox", "fox", 3.0f, true)->GetId()};
    EXPECT_FALSE(m_controller.IsThreatened(sheep));
    sheep->GetVariable<STDvector<float>>(LISTESCAPEVALUE) = {1.0f};
    EXPECT_TRUE(m_controller.IsThreatened(sheep));
    sheep->GetVariable<bool>(INDOOR) = true;
    EXPECT_FALSE(m_controller.IsThreatened(sheep));

    // Without ESCAPEDISTANCE nothing threatens.
    GameObjectPtr lamb = animal(u"lamb", "sheep", 0.0f, false);
    // The fox is stronger, of another kind and on the same spot, so the missing distance decides.
    EXPECT_FALSE(m_controller.IsThreatenedBy(lamb, animal(u"fox", "fox", 3.0f, true)));
}

TEST_F(AnimalAITest, TheTrainLevelIsTheMeanOfTheTrainingNeeds)
{
    GameObjectPtr horse = AddActor(u"horse");
    // Starts at 0.7 to show that the 0 is written. With no training needs the level is 0, unlike
    // the food and care means, which give 1 when no level is present.
    horse->AddVariable<float>("trainlevel", 0.7f);
    m_controller.UpdateTrainLevel(horse);
    EXPECT_FLOAT_EQ(horse->GetVariable<float>(TRAINLEVEL), 0.0f) << "no training needs";
    horse->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(250)).c_str(), 0.2f);
    horse->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(274)).c_str(), 0.6f);
    // Code 261 lies between 250 and 274 and still does not count: (0.2 + 0.6) / 2 = 0.4, where
    // including it would give 0.6.
    horse->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(261)).c_str(), 1.0f); // no training need
    m_controller.UpdateTrainLevel(horse);
    EXPECT_NEAR(horse->GetVariable<float>(TRAINLEVEL), 0.4f, 1e-6f);
}

TEST_F(AnimalAITest, TheUpdateOffersTheMarketsCurrentPriceOfTheAnimalsType)
{
    GameObjectPtr ewe = AddActor(u"sheep");
    ewe->AddVariable<int32>("saleoffer", -1);
    GameObjectPtr goat = AddActor(u"goat");
    goat->AddVariable<int32>("saleoffer", -1);
    m_controller.OnUpdate(ewe);
    EXPECT_EQ(ewe->GetVariable<int32>(SALEOFFER), -1) << "no market, no offer";

    // The market is not handed to m_controller; once it exists, the next update finds it.
    MarketplaceController market;
    // Held by reference, so the later change of count reaches the market itself. With prices from
    // 1000 to 3000 and a volume of 3, the offer is 2000 at a count of 1 and 1000 at a count of 2.
    MarketplaceController::MarketType& sheep = market.GetType(MarketplaceController::TypeKey(ewe));
    sheep.minPrice = 1000;
    sheep.maxPrice = 3000;
    sheep.maxMarketVolume = 3;
    sheep.count = 1;
    // Has no saleoffer variable, and the update must not add one.
    GameObjectPtr unpriced = AddActor(u"sheep");
    for (const GameObjectPtr& animal : {ewe, goat, unpriced})
        m_controller.OnUpdate(animal);
    EXPECT_EQ(ewe->GetVariable<int32>(SALEOFFER), 2000) << "one of three in the market: half way up";
    EXPECT_EQ(goat->GetVariable<int32>(SALEOFFER), 0) << "a type the market does not price";
    EXPECT_FALSE(unpriced->HasVariable<int32>(SALEOFFER));
    // A fuller market offers less on the next update.
    sheep.count = 2;
    m_controller.OnUpdate(ewe);
    EXPECT_EQ(ewe->GetVariable<int32>(SALEOFFER), 1000);
}
} // namespace
