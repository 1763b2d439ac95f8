// Animals age on a small terrain with a sheep and a lamb in the data: the dead stand still,
// a lamb grows into a sheep only outdoors, never once it can breed, and only where the sheep
// fits; the sheep keeps the lamb's levels, marker and the texture of its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/people/PeopleTestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace
{
// The placement, with a name, marker, texture and rest level.
bool DeclareAnimal(GameObject* object)
{
    peopletest::DeclarePlacement(object);
    object->AddVariable<WString>("objectname", u"");
    object->AddVariable<WString>("objectmarker", u"");
    object->AddVariable<int32>("textureindex", 0);
    object->AddVariable<float>("satrest", 0.0f);
    return true;
}

class MessageHost : public PeopleHost
{
public:
    void AddMessage(const String& reporter, const String& label, const WString& parameter, uint32 id) override
    {
        messages.push_back(std::string(reporter) + " " + std::string(label) + " " +
                           std::string(parameter.begin(), parameter.end()) + " " + std::to_string(id));
    }
    std::vector<std::string> messages;
};

class AnimalLifeCycleTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                       "actor = bool\ntexturelist = string_vector\n");
        WriteData("animal/sheep.ini",
                  "actor = 1\ntexturelist = sheep_white, sheep_black, sheep_blackface\n");
        StartData();
        m_hostScope = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &DeclareAnimal;
        PeopleHost::Install(&m_host);
        NeedCodes::InitializeTables();
        GLOBALDATE()->SetTicksPerDay(1);
        m_controller.m_iInterval = 10;
    }
    void TearDown() override
    {
        PeopleHost::Install(nullptr);
        m_hostScope.reset();
        TerrainCellsTest::TearDown();
    }

    // A lamb at (400, 400) in the state, of age one year of 360 one-tick days less short_
    // ticks; the object model's host has declared its placement, name, marker and rest.
    GameObjectPtr Lamb(int32 state, int64 short_)
    {
        GameObjectPtr lamb(new GameObject(u"lamb", u"animal", false));
        lamb->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(lamb));
        lamb->AddVariable<int32, VAR_INT>("cell", -1);
        lamb->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
        lamb->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 1.0f);
        lamb->AddVariable<bool>("actor", true);
        lamb->AddVariable<int32>("aistatetarget", state);
        lamb->AddVariable<int64>("lifecount", 360 - short_);
        lamb->AddVariable<int64>("gestationcount", -1);
        lamb->AddVariable<int32>("agepubescence", 1);
        lamb->AddVariable<STDvector<String>>("successorlist", {"sheep"});
        lamb->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(10), NeedCode(54)});
        lamb->GetVariable<float>(HashKeyCache::GetKey("satrest")) = 0.75f;
        lamb->AddVariable<float>("satmilk", 0.5f);
        lamb->GetVariable<WString>(OBJECTMARKER) = u"flock";
        lamb->GetVariable<WString>(OBJECTNAME) = u"Lamb 3";
        lamb->AddVariable<STDvector<String>>("texturelist", {"lamb_white", "lamb_black"});
        lamb->GetVariable<int32>(TEXTUREINDEX) = 1;
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(lamb));
        return lamb;
    }
    // The sheep made last (the data's own entry is listed too, with id 0).
    static GameObjectPtr Sheep()
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"animal", u"sheep");
        GameObjectPtr sheep;
        for (const uint32 id : ids)
            if (id != 0)
                GameObjectManager::GetInstance()->GetObject(id, &sheep);
        return sheep;
    }
    static bool Exists(const GameObjectPtr& object)
    {
        return GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr;
    }

    std::unique_ptr<ObjectHostScope> m_hostScope;
    MessageHost m_host;
    AnimalAIController m_controller;
};

TEST_F(AnimalLifeCycleTest, OnlyTheLivingAgeAndOnlyYoungOutdoorsGrowUp)
{
    const struct
    {
        int32 state;
        bool canBreed;
        int64 age, gestation; // after one update
    } rows[] = {
        {18, false, 360, 0},  // dead: neither age nor gestation moves
        {3, false, 370, 10},  // indoors: ages, stays a lamb
        {5, false, 370, 10},  // under way: the same
        {2, true, 370, 10},   // outdoors but able to breed: never turns
    };
    for (const auto& row : rows)
    {
        GameObjectPtr lamb = Lamb(row.state, 0);
        lamb->GetVariable<int64>(GESTATIONCOUNT) = 0;
        if (row.canBreed)
            lamb->AddVariable<float>("needcopulate", 0.1f);
        m_controller.UpdateLifeCycle(lamb);
        EXPECT_EQ(lamb->GetVariable<int64>(LIFECOUNT), row.age) << row.state;
        EXPECT_EQ(lamb->GetVariable<int64>(GESTATIONCOUNT), row.gestation) << row.state;
        EXPECT_TRUE(Exists(lamb)) << row.state;
        EXPECT_FALSE(Sheep()) << row.state;
        CELLPARTITIONSYSTEM()->RemoveObject(lamb->GetId());
        GameObjectManager::GetInstance()->RemoveObject(lamb->GetId());
    }

    // A day short of puberty after this update: still a lamb.
    GameObjectPtr young = Lamb(2, 11);
    m_controller.UpdateLifeCycle(young);
    EXPECT_TRUE(Exists(young));
    EXPECT_FALSE(Sheep());
}

TEST_F(AnimalLifeCycleTest, TheSheepTakesTheLambsPlaceWhenItFitsThere)
{
    GameObjectPtr lamb = Lamb(2, 0);
    GameObjectPtr post = aitest::MakeObject(GameObjectManager::GetInstance()->NextId());
    post->AddVariable<int32, VAR_INT>("cell", -1);
    post->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
    post->AddVariable<bool>("obstacle", true);
    post->AddVariable<NiPoint3>("dimension", NiPoint3(2.0f, 2.0f, 1.0f));
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(post));

    // A post where the lamb stands: no room, and the lamb tries again on each update.
    for (int update = 0; update < 2; ++update)
    {
        m_controller.UpdateLifeCycle(lamb);
        EXPECT_TRUE(Exists(lamb));
        EXPECT_FALSE(Sheep());
    }
    EXPECT_EQ(lamb->GetVariable<int64>(LIFECOUNT), 380);

    CELLPARTITIONSYSTEM()->RemoveObject(post->GetId());
    m_controller.UpdateLifeCycle(lamb);
    EXPECT_FALSE(Exists(lamb));
    const GameObjectPtr sheep = Sheep();
    ASSERT_TRUE(sheep);
    const NiPoint3& at = sheep->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_FLOAT_EQ(at.x, 400.0f);
    EXPECT_FLOAT_EQ(at.y, 400.0f);
    EXPECT_FLOAT_EQ(sheep->GetVariable<NiPoint3>(ROTATION).z, 1.0f);
    EXPECT_TRUE(sheep->GetVariable<bool>(GRAVITYMODE));
    EXPECT_FLOAT_EQ(sheep->GetVariable<float>(HashKeyCache::GetKey("satrest")), 0.75f) << "the levels of the needs both have";
    EXPECT_FALSE(sheep->HasVariable<float>(HashKeyCache::GetKey("satmilk")));
    EXPECT_EQ(sheep->GetVariable<WString>(OBJECTMARKER), u"flock");
    EXPECT_NE(sheep->GetVariable<WString>(OBJECTNAME), u"Lamb 3") << "a name the user did not choose is not kept";
    // "black" matches two of the sheep's textures; the sheep's id picks one of them.
    EXPECT_EQ(sheep->GetVariable<int32>(TEXTUREINDEX), static_cast<int32>(1 + sheep->GetId() % 2));
    const WString name = sheep->GetVariable<WString>(OBJECTNAME);
    EXPECT_EQ(m_host.messages, std::vector<std::string>{"reporter pubescent " + std::string(name.begin(), name.end()) +
                                                         " " + std::to_string(sheep->GetId())});
}

TEST_F(AnimalLifeCycleTest, ASuccessorMissingFromTheDataMakesNothing)
{
    GameObjectPtr lamb = Lamb(2, 0);
    lamb->GetVariable<STDvector<String>>(SUCCESSORLIST) = {"unicorn"};
    m_controller.UpdateLifeCycle(lamb);
    EXPECT_TRUE(Exists(lamb));
    EXPECT_FALSE(Sheep());
    EXPECT_TRUE(m_host.messages.empty());
}
} // namespace
