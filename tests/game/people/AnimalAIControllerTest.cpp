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
