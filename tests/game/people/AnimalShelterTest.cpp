// A hot animal goes into a roofed building, a cold one into an enclosed one, before it looks
// for anything else: on the movement tests' flat ground with a building east of its door.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/people/AnimalAIController.h"
#include "tests/game/actors/MotionFixture.h"

namespace animalsheltertest
{
// Sheep, door and building get the fixed ids 1, 2 and 3. They refer to one another by id, so the
// helpers have to keep these numbers in step.
class AnimalShelterTest : public motiontest::MotionTest
{
protected:
    GameObjectPtr Sheep(float heat)
    {
        GameObjectPtr sheep = MakeMover(1, NiPoint3(200.5f, 400.5f, 10.0f));
        sheep->GetVariable<bool>(GRAVITYMODE) = true;
        sheep->AddVariable<bool>("animal", true);
        sheep->AddVariable<float>("heat", heat);
        sheep->AddVariable<float>("influenceradius", 500.0f);
        // The door is known to the sheep by its id 2, with a value at the same index in the second
        // list. The list may name the door before Stable makes it, as the choice comes later.
        sheep->AddVariable<STDvector<uint32>>("listdoor", STDvector<uint32>{2});
        sheep->AddVariable<STDvector<float>>("listdoorvalue", STDvector<float>{1.0f});
        sheep->AddVariable<uint32>("listdoorpos", 0u);
        return sheep;
    }
    GameObjectPtr Stable(bool roofing, bool enclosed, bool vendor)
    {
        // 200 units east of the sheep, well inside its influence radius of 500.
        GameObjectPtr door = Thing(2, NiPoint3(400.5f, 400.5f, 10.0f));
        door->AddVariable<bool>("door", true);
        door->AddVariable<float>("interactionpostolerance", 5.0f);
        door->AddVariable<float>("navigationpostolerance", 40.0f);
        GameObjectPtr building = Building(3, door, 0, 4);
        building->AddVariable<bool>("roofing", roofing);
        building->AddVariable<bool>("enclosed", enclosed);
        building->AddVariable<bool>("vendor", vendor);
        return building;
    }
    AnimalAIController m_controller;
};

TEST_F(AnimalShelterTest, HeatSendsTheAnimalIntoTheBuildingThatHelps)
{
    const struct
    {
        const char* name;
        float heat;
        bool roofing, enclosed, vendor, ill, skip;
        bool goesIn;
    } rows[] = {
        {"hot, a roof", 0.3f, true, false, false, false, false, true},
        {"hot, walls without a roof", 0.3f, false, true, false, false, false, false},
        {"cold, walls", -0.3f, false, true, false, false, false, true},
        {"cold, a roof only", -0.3f, true, false, false, false, false, false},
        {"warm enough", 0.25f, true, true, false, false, false, false},
        {"a shop is no shelter", 0.3f, true, true, true, false, false, false},
        {"an ill animal", 0.3f, true, true, false, true, false, false},
        {"told to skip it", 0.3f, true, true, false, false, true, false},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr sheep = Sheep(row.heat);
        Stable(row.roofing, row.enclosed, row.vendor);
        if (row.ill)
            sheep->AddVariable<String>("disease", String("cough"));
        // Starts at -1 so that the 0 expected below must have been written by the call. Shelter
        // answers no need, so it reports 0 even when the sheep goes in.
        int32 need = -1;
        EXPECT_EQ(m_controller.ChooseNeedTarget(sheep, need, row.skip), row.goesIn) << row.name;
        EXPECT_EQ(need, 0) << row.name;
        EXPECT_EQ(TargetAnimation(sheep), row.goesIn ? motiontest::Anim(107) : motiontest::Anim(0)) << row.name;
        // Removes the three objects, as the next row makes new ones under the same ids.
        ClearWorld(3);
    }
}
} // namespace animalsheltertest
