// A ewe gives birth on a small terrain with a lamb in the data: the litter's size and its
// bounds, the messages, the lambs' place and texture, and a seed that repeats a litter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleHost.h"
#include "support/ObjectHostDouble.h"
#include "tests/game/people/PeopleTestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace animalbirthtest
{
// Set as the host double's newObject hook, so the ewe and the lambs carry these variables from the
// start. That is why Ewe writes the translation and the name through GetVariable and does not add
// them.
bool DeclareYoung(GameObject* object)
{
    peopletest::DeclarePlacement(object);
    object->AddVariable<WString>("objectname", u"Lamb");
    object->AddVariable<int32>("textureindex", 0);
    return true;
}

// Keeps the label alone, which shows which messages came and how many.
class LabelHost : public PeopleHost
{
public:
    void AddMessage(const String&, const String& label, const WString&, uint32) override
    {
        labels.push_back(std::string(label));
    }
    std::vector<std::string> labels;
};

class AnimalBirthTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        // Declares the types of actor and texturelist, which the lamb's file uses; both files are
        // written before StartData.
        WriteData("datatypes.ini",
                  std::string(terraintest::kTerrainTypes) + "actor = bool\ntexturelist = string_vector\n");
        WriteData("animal/lamb.ini", "actor = 1\ntexturelist = lamb_white, lamb_black, lamb_brown\n");
        StartData();
        m_hostScope = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &DeclareYoung;
        PeopleHost::Install(&m_host);
        // A fixed seed gives the same litter sizes on each run.
        MTRAND()->Seed(11);
    }
    void TearDown() override
    {
        // Null is installed so that no pointer to m_host outlives the fixture.
        PeopleHost::Install(nullptr);
        m_hostScope.reset();
        TerrainCellsTest::TearDown();
    }

    // A pregnant ewe at (400, 400), 30 x 20 in size, with white fleece.
    GameObjectPtr Ewe(int32 fewest, int32 most)
    {
        GameObjectPtr ewe(new GameObject(u"sheep", u"animal", false));
        ewe->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(ewe));
        ewe->AddVariable<int32, VAR_INT>("cell", -1);
        // The object model's host has declared its placement, name and texture index.
        ewe->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
        ewe->AddVariable<NiPoint3>("dimension", NiPoint3(30.0f, 20.0f, 15.0f));
        ewe->AddVariable<bool>("actor", true);
        // State 19 and the count 15000 differ from the 2 and -1 that a birth leaves, so the test
        // can see that both were written.
        ewe->AddVariable<int32>("aistatetarget", 19);
        ewe->AddVariable<int64>("gestationcount", 15000);
        ewe->AddVariable<int32>("minbirth", fewest);
        ewe->AddVariable<int32>("maxbirth", most);
        ewe->AddVariable<STDvector<String>>("successorlist", {"lamb"});
        // The colours stand in the same order as in the lamb's list, so an index means the same
        // fleece in both. The ewe's own index is 0, white.
        ewe->AddVariable<STDvector<String>>("texturelist", {"sheep_white", "sheep_black", "sheep_brown"});
        ewe->GetVariable<WString>(OBJECTNAME) = u"Ewe";
        // A second registration beside the manager's, made once position and size are set. A test
        // that drops the ewe takes her out of both.
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(ewe));
        return ewe;
    }
    // The lambs made so far, by id.
    static std::vector<GameObjectPtr> Lambs()
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"animal", u"lamb");
        std::vector<GameObjectPtr> lambs;
        for (const uint32 id : ids)
        {
            GameObjectPtr lamb;
            if (id != 0 && GameObjectManager::GetInstance()->GetObject(id, &lamb))
                lambs.push_back(lamb);
        }
        return lambs;
    }
    void RemoveLambs()
    {
        // Lambs returns its own list, so removing objects does not disturb the loop. The labels go
        // too, so the next row starts without messages.
        for (const GameObjectPtr& lamb : Lambs())
            GameObjectManager::GetInstance()->RemoveObject(lamb->GetId());
        m_host.labels.clear();
    }

    std::unique_ptr<ObjectHostScope> m_hostScope;
    LabelHost m_host;
};

TEST_F(AnimalBirthTest, TheLitterKeepsToItsBoundsAndEveryBirthEndsTheGestation)
{
    // low and high bound the litter. From 3 to 1 is an empty range, so exactly 3 are born;
    // 2000000000 is cut to 16; -5 to -3 gives 0.
    const struct
    {
        const char* what;
        int32 fewest, most;
        std::size_t low, high;
        bool wild;
    } rows[] = {
        {"one or two", 1, 2, 1, 2, false},
        {"none", 0, 0, 0, 0, false},
        {"a range below its start counts as none", 3, 1, 3, 3, false},
        {"a damaged count is capped", 0, 2000000000, 0, 16, false},
        {"a huge fewest is capped", 2000000000, 2000000000, 16, 16, false},
        {"a negative count makes none", -5, -3, 0, 0, false},
        {"wild: silent", 2, 2, 2, 2, true},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr ewe = Ewe(row.fewest, row.most);
        if (row.wild)
            ewe->AddVariable<bool>("environmentanimal", true);
        AnimalAIController::GiveBirth(ewe);
        const std::size_t born = Lambs().size();
        EXPECT_GE(born, row.low) << row.what;
        EXPECT_LE(born, row.high) << row.what;
        EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), -1) << row.what;
        EXPECT_EQ(ewe->GetVariable<int32>(AISTATETARGET), 2) << row.what;
        // One message covers the whole litter, so two lambs still give a single label.
        const std::vector<std::string> expected =
            born > 0 && !row.wild ? std::vector<std::string>{"offspring"} : std::vector<std::string>{};
        EXPECT_EQ(m_host.labels, expected) << row.what;
        RemoveLambs();
        CELLPARTITIONSYSTEM()->RemoveObject(ewe->GetId());
        GameObjectManager::GetInstance()->RemoveObject(ewe->GetId());
    }

    // A successor the data lacks: no young, but the pregnancy still ends.
    const GameObjectPtr ewe = Ewe(1, 1);
    // Bounds of 1 and 1 ask for exactly one lamb, so the empty result comes from the unknown
    // successor.
    ewe->GetVariable<STDvector<String>>(SUCCESSORLIST) = {"unicorn"};
    AnimalAIController::GiveBirth(ewe);
    EXPECT_TRUE(Lambs().empty());
    EXPECT_EQ(ewe->GetVariable<int64>(GESTATIONCOUNT), -1);
}

TEST_F(AnimalBirthTest, LambsLieBesideTheirMotherInHerFleeceAndASeedRepeatsThem)
{
    // Bears four lambs from a given seed and writes each as text: place, turn and texture index.
    // Ids are left out, as they may differ between equal litters. The index stands last so that
    // back() can read it; three textures need one digit.
    const auto litter = [this](uint32 seed, float chance)
    {
        MTRAND()->Seed(seed);
        const GameObjectPtr ewe = Ewe(4, 4);
        ewe->AddVariable<float>("chancetexturechange", chance);
        AnimalAIController::GiveBirth(ewe);
        std::vector<std::string> trace;
        for (const GameObjectPtr& lamb : Lambs())
        {
            const NiPoint3 at = lamb->GetVariable<NiPoint3>(TRANSLATION);
            // The reach is the ewe's own dimension, 30 in x and 20 in y, so x lies in 370 to 430
            // and y in 380 to 420.
            EXPECT_LE(std::abs(at.x - 400.0f), 30.0f);
            EXPECT_LE(std::abs(at.y - 400.0f), 20.0f);
            EXPECT_FLOAT_EQ(at.z, 10.0f);
            const float turn = lamb->GetVariable<NiPoint3>(ROTATION).z;
            EXPECT_TRUE(turn >= 0.0f && turn < 3.1416f) << turn;
            EXPECT_TRUE(lamb->GetVariable<bool>(GRAVITYMODE));
            trace.push_back(std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(turn) +
                            " " + std::to_string(lamb->GetVariable<int32>(TEXTUREINDEX)));
        }
        RemoveLambs();
        CELLPARTITIONSYSTEM()->RemoveObject(ewe->GetId());
        GameObjectManager::GetInstance()->RemoveObject(ewe->GetId());
        return trace;
    };
    const std::vector<std::string> first = litter(5, 0.0f);
    // Stops the test if the count is off, since two empty litters would also compare equal.
    ASSERT_EQ(first.size(), 4u);
    for (const std::string& lamb : first)
        EXPECT_EQ(lamb.back(), '0') << "the mother's fleece: " << lamb;
    EXPECT_EQ(litter(5, 0.0f), first) << "the same seed, the same litter";
    EXPECT_NE(litter(6, 0.0f), first);

    // With a sure change each lamb draws its own fleece among the list.
    bool other = false;
    // A lamb may draw index 0 again, so one white lamb proves nothing; the test asks for at least
    // one other fleece among the four.
    for (const std::string& lamb : litter(5, 1.0f))
    {
        const char index = lamb.back();
        EXPECT_TRUE(index >= '0' && index <= '2') << lamb;
        other = other || index != '0';
    }
    EXPECT_TRUE(other);
}
} // namespace animalbirthtest
