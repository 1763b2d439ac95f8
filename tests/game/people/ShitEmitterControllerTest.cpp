// The dung emitter on a small data tree: the drop after the blend, behind the animal and
// turned with it, with DECAY 0.98; later updates rot what lies within 10 units by 0.02, not
// below 0; other objects prevent a drop; client, replay and damaged emitters drop nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/ObjectsHost.h"
#include "game/people/ShitEmitterController.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace shitemittertest
{
// The world's search as a plane distance over every object, so the rules show without a mesh.
class PlainEmitter : public ShitEmitterController
{
protected:
    // Looks up just the three folder and name pairs below, so a test that places another template
    // must add its pair here or the emitter will not see it. The cow itself is not among them and
    // cannot block its own drop.
    std::set<uint32> FindObjectsAround(const NiPoint3& spot, float radius) const override
    {
        std::set<uint32> found;
        for (const auto& [folder, name] : {std::pair{u"animals", u"dung"}, {u"props", u"dung"}, {u"animals", u"stone"}})
        {
            STDvector<uint32> ids;
            GameObjectManager::GetInstance()->FindObjectIds(ids, folder, name);
            for (const uint32 id : ids)
            {
                GameObject* object = GameObjectManager::GetInstance()->PeekObject(id);
                const NiPoint3& at = object->GetVariable<NiPoint3>(TRANSLATION);
                // Height plays no part, and an object at exactly the radius still counts as found.
                if (std::hypot(at.x - spot.x, at.y - spot.y) <= radius)
                    found.insert(id);
            }
        }
        return found;
    }
};

class ShitEmitterTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "actor = bool\nshit = bool\ndecay = float\nshitlike = bool\n");
        // The template's decay of 0 differs from the 0.98 expected after a drop, so that check
        // proves that the emitter sets the value itself.
        WriteData("animals/dung.ini", "shit = 1\ndecay = 0\nshitlike = 1\n");
        // A stone carries no shit flag: it can occupy the spot but must not rot.
        WriteData("animals/stone.ini", "shitlike = 1\n");
        // This dung has no decay on purpose; the EMITTERFOLDER case needs a template without it.
        WriteData("props/dung.ini", "shit = 1\nshitlike = 1\n");
        StartData();
        m_hostScope = std::make_unique<ObjectHostScope>();
        // Cow() and the stone test write TRANSLATION without adding it first, so this hook has to
        // be in place before they create objects.
        ObjectHostDouble::Shared().newObject = &peopletest::DeclarePlacement;
        PeopleHost::Install(&m_people);
        ObjectsHost::Install(&m_objects);
        // The manager is shared by the whole process, so each test begins by emptying it;
        // otherwise leftover dung would change the counts.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // Objects go first, while the hosts are still installed. The hosts are then uninstalled
        // because they point at members of this fixture, which die with it.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PeopleHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        m_hostScope.reset();
        DataTreeTest::TearDown();
    }

    // A cow at (100, 200) facing a quarter turn, its dung 20 units behind it, dropping.
    static GameObjectPtr Cow()
    {
        GameObjectPtr cow(new GameObject(u"cow", u"animals", false));
        cow->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(cow));
        cow->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(100.0f, 200.0f, 5.0f);
        cow->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 1.5707964f);
        // Without EMITTERFOLDER the dung comes from the folder animals, which is also the cow's
        // own.
        cow->AddVariable<STDvector<String>>("emittertarget", {"dung"});
        cow->AddVariable<NiPoint3>("emitteroffset", NiPoint3(-20.0f, 0.0f, 0.0f));
        cow->AddVariable<AnimCode>("animation", AnimCode(205));
        // Equal times are the boundary case: with movetime 0.5 and blendtime 0.5 the blend already
        // counts as over.
        cow->AddVariable<float>("movetime", 0.5f);
        cow->AddVariable<float>("blendtime", 0.5f);
        return cow;
    }
    // The dung objects of the folder, by id.
    static std::vector<GameObjectPtr> Dung(const char16_t* folder = u"animals")
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, folder, u"dung");
        std::vector<GameObjectPtr> out;
        for (const uint32 id : ids)
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object))
                out.push_back(object);
        }
        // The pointers refer to the live objects, so a test can keep one and see what later
        // updates do to its variables.
        return out;
    }
    // Computes the expected spot from the cow's current variables. The first test also compares
    // with plain numbers, so that it does not rest on this helper alone.
    static NiPoint3 Spot(const GameObjectPtr& cow)
    {
        return AddRotatedOffset(cow->GetVariable<NiPoint3>(TRANSLATION), cow->GetVariable<NiPoint3>(ROTATION).z,
                                cow->GetVariable<NiPoint3>(EMITTEROFFSET));
    }

    std::unique_ptr<ObjectHostScope> m_hostScope;
    peopletest::RolesApplication m_network;
    peopletest::RecordingPeopleHost m_people;
    ObjectsHost m_objects;
    PlainEmitter m_emitter;
};

TEST_F(ShitEmitterTest, TheFirstUpdateDropsThenTheDungRots)
{
    GameObjectPtr cow = Cow();
    m_emitter.OnUpdate(cow);
    std::vector<GameObjectPtr> dung = Dung();
    ASSERT_EQ(dung.size(), 1u);
    EXPECT_FLOAT_EQ(dung[0]->GetVariable<float>(DECAY), 0.98f);
    const NiPoint3& at = dung[0]->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(at.x, 100.0f, 1e-3f) << "the offset turned with the heading";
    // A quarter turn moves the offset of 20 from the x axis to the y axis; the absolute value
    // leaves open to which side.
    EXPECT_NEAR(std::fabs(at.y - 200.0f), 20.0f, 1e-3f);
    EXPECT_NEAR(at.x, Spot(cow).x, 1e-3f);
    EXPECT_NEAR(at.y, Spot(cow).y, 1e-3f);

    m_emitter.OnUpdate(cow);
    m_emitter.OnUpdate(cow);
    ASSERT_EQ(Dung().size(), 1u) << "found within 10 units: no second drop";
    // Two updates after the drop take 0.02 each: 0.98 - 0.04 = 0.94.
    EXPECT_NEAR(dung[0]->GetVariable<float>(DECAY), 0.94f, 1e-5f);

    // Less than one step is left, so plain subtraction would give -0.01.
    dung[0]->GetVariable<float>(DECAY) = 0.01f;
    m_emitter.OnUpdate(cow);
    EXPECT_EQ(dung[0]->GetVariable<float>(DECAY), 0.0f) << "not below 0";
}

TEST_F(ShitEmitterTest, OnlyAfterTheBlendOfTheDungAnimation)
{
    GameObjectPtr cow = Cow();
    // With movetime still at 0.5, a blend of 0.6 is unfinished and holds the drop back.
    cow->GetVariable<float>(BLENDTIME) = 0.6f;
    m_emitter.OnUpdate(cow);
    // With no blend time left, the other animation code is the one thing that can prevent the
    // drop.
    cow->GetVariable<float>(BLENDTIME) = 0.0f;
    cow->GetVariable<AnimCode>(ANIMATION) = AnimCode(110);
    m_emitter.OnUpdate(cow);
    EXPECT_TRUE(Dung().empty());
    cow->GetVariable<AnimCode>(ANIMATION) = AnimCode(205);
    m_emitter.OnUpdate(cow);
    EXPECT_EQ(Dung().size(), 1u);
}

TEST_F(ShitEmitterTest, AnotherObjectThereOnlyPreventsTheDrop)
{
    GameObjectPtr cow = Cow();
    GameObjectPtr stone(new GameObject(u"stone", u"animals", false));
    stone->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(stone));
    // The template has no decay, so one is added by hand; rotting by mistake would then show as
    // 0.48.
    stone->AddVariable<float>("decay", 0.5f);
    // The distance is sqrt(72), about 8.5, which is inside the 10 units.
    stone->GetVariable<NiPoint3>(TRANSLATION) = Spot(cow) + NiPoint3(6.0f, 6.0f, 0.0f);
    m_emitter.OnUpdate(cow);
    EXPECT_TRUE(Dung().empty());
    EXPECT_EQ(stone->GetVariable<float>(DECAY), 0.5f) << "not dung: not rotted";

    // Now sqrt(128), about 11.3. The cow has not changed, so the drop that follows is due to the
    // stone's move.
    stone->GetVariable<NiPoint3>(TRANSLATION) = Spot(cow) + NiPoint3(8.0f, 8.0f, 0.0f);
    m_emitter.OnUpdate(cow);
    EXPECT_EQ(Dung().size(), 1u) << "more than 10 units away";
}

TEST_F(ShitEmitterTest, ClientsReplaysAndDamagedEmittersDropNothing)
{
    GameObjectPtr cow = Cow();
    m_network.Set(true, false);
    EXPECT_FALSE(m_emitter.OnAddObject(cow));
    // OnUpdate is called although OnAddObject refused the cow: it has to check the role by itself.
    m_emitter.OnUpdate(cow);
    m_network.Set(false, false);
    m_people.replaying = true;
    EXPECT_FALSE(m_emitter.OnAddObject(cow));
    m_emitter.OnUpdate(cow);
    m_people.replaying = false;
    // Accepting the cow creates no dung yet; that is left to OnUpdate.
    EXPECT_TRUE(m_emitter.OnAddObject(cow));
    EXPECT_TRUE(Dung().empty());

    cow->GetVariable<STDvector<String>>(EMITTERTARGET).clear();
    m_emitter.OnUpdate(cow);
    cow->GetVariable<STDvector<String>>(EMITTERTARGET) = {"nosuchthing"};
    m_emitter.OnUpdate(cow);
    EXPECT_TRUE(Dung().empty()) << "an empty target list, a template that is not there";

    // EMITTERFOLDER chooses the folder; a template without DECAY gets none.
    cow->GetVariable<STDvector<String>>(EMITTERTARGET) = {"dung"};
    // The cow stays in animals while its dung must now appear in props.
    cow->AddVariable<STDvector<String>>("emitterfolder", {"props"});
    m_emitter.OnUpdate(cow);
    ASSERT_EQ(Dung(u"props").size(), 1u);
    EXPECT_FALSE(Dung(u"props")[0]->HasVariable<float>("decay"));
}
} // namespace shitemittertest
