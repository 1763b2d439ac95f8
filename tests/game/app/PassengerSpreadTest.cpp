// Entering the terminal spreads its waiting passengers with the game's own answers: the
// actors' stand test for a point near each, the seat's test, the collision world's free
// place. Twenty passengers who enter through one door end at places of their own, none in
// another and none in the wall beside the door.
#include <gtest/gtest.h>

#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/app/GameObjectsHost.h"
#include "game/app/GameUsersHost.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UsersHost.h"
#include "tests/game/users/UserTestSupport.h"

namespace passengerspread
{
template <class T> void Put(const GameObjectPtr& object, const char* name, const T& value)
{
    const HashKey key{String(name)};
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
    else
        object->AddVariable(name, value);
}

// The public airport as the current state and location; the actor calls go where the
// game sends them.
class TerminalHost : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return "airport"; }
    WString GetLocationName() override { return u"airport_public"; }
    void SetTranslation(GameObjectPtr actor, const NiPoint3& at) override { Game()->SetTranslation(actor, at); }
    void SetRotation(GameObjectPtr actor, float angle) override { Game()->SetRotation(actor, angle); }
    void Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 code) override
    {
        Game()->Interact(actor, interactor, code);
    }
    void SetAIStateTarget(GameObjectPtr actor, int32 state) override { Game()->SetAIStateTarget(actor, state); }

private:
    static ObjectsHost* Game() { return GetGameObjectsHost(); }
};

// A flat mesh 800 units a side with the terminal's door in its middle and a wall beside it.
class PassengerSpread : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        ObjectsHost::Install(&m_terminal);
        UsersHost::Install(GetGameUsersHost());
        MTRand::Instance()->Seed(11);
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        world->m_iLevelCount = 30;
        world->m_fMinLevel = 10.0f;
        world->m_fMaxLevel = 300.0f;
        ASSERT_TRUE(world->LoadPathEngine(1, 9, 100));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->AddIndexKey(LOCATIONENTRANCE);
        manager->AddIndexKey(MOUNTABLE);
        GameObjectPtr door(new GameObject(u"door", u"entrance", false));
        Put(door, "locationentrance", true);
        Put(door, "active", true);
        Put(door, "translation", kDoor);
        door->SetId(manager->NextId());
        ASSERT_TRUE(manager->AddObject(door));
        // Thirty units east of the door, 40 wide and 200 long.
        m_wall = GameObjectPtr(new GameObject(u"wall", u"props", false));
        m_wall->SetId(manager->NextId());
        ASSERT_TRUE(manager->AddObject(m_wall));
        Put(m_wall, "translation", NiPoint3(kDoor.x + 50.0f, kDoor.y, 10.0f));
        Put(m_wall, "rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        Put(m_wall, "dimension", NiPoint3(20.0f, 100.0f, 20.0f));
        Put(m_wall, "obstacle", true);
        Put(m_wall, "collisionradius", 0.0f);
        Put(m_wall, "collisioncontextadd", STDvector<String>{"visitor"});
        ASSERT_TRUE(world->AddObject(m_wall));
    }
    void TearDown() override
    {
        COLLISIONSYSTEM()->Destroy();
        ObjectsHost::Install(nullptr);
        UserTest::TearDown();
    }
    // Waiting in the terminal, not yet placed, seeing 60 units round it.
    static GameObjectPtr Waiting()
    {
        const GameObjectPtr passenger = Make(u"tourist", u"passenger");
        Put(passenger, "usersave", true);
        Put(passenger, "schedulestate", int32{0});
        Put(passenger, "appstate", String("airport"));
        Put(passenger, "applocation", WString(u"airport_public"));
        Put(passenger, "aistatetarget", int32{2});
        Put(passenger, "maxinfluenceradius", 60.0f);
        Put(passenger, "interactorid", uint32{0});
        Put(passenger, "active", false);
        // Full extents; the activation halves them into DIMENSION.
        Put(passenger, "size", NiPoint3(20.0f, 20.0f, 10.0f));
        Put(passenger, "collisionradius", 10.0f);
        Put(passenger, "collisiontype", String("visitor"));
        Put(passenger, "collisioncontextadd", STDvector<String>{"visitor"});
        return passenger;
    }

    const NiPoint3 kDoor{400.5f, 400.5f, 10.0f};
    TerminalHost m_terminal;
    GameObjectPtr m_wall;
};

TEST_F(PassengerSpread, TwentyPassengersEnteringByOneDoorEachStandApart)
{
    std::vector<GameObjectPtr> passengers;
    for (int i = 0; i < 20; ++i)
        passengers.push_back(Waiting());
    USERMANAGER()->OnLocationChanged();

    CollisionSystemImpl* world = COLLISIONSYSTEM();
    for (std::size_t i = 0; i < passengers.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "passenger " << i);
        const GameObjectPtr& passenger = passengers[i];
        ASSERT_TRUE(passenger->GetVariable<bool>(ACTIVE));
        ASSERT_TRUE(passenger->m_pAgent) << "in the collision world";
        EXPECT_FALSE(world->TestCollisionAtCurrentPosition("visitor", passenger, true)) << "stands free";
        EXPECT_FALSE(world->TestObjectsOverlap(passenger, m_wall)) << "not in the wall";
        EXPECT_LE((passenger->GetVariable<NiPoint3>(TRANSLATION) - kDoor).Length(), 200.0f) << "near its door";
        for (std::size_t j = 0; j < i; ++j)
        {
            EXPECT_FALSE(world->TestObjectsOverlap(passenger, passengers[j])) << "in passenger " << j;
            EXPECT_NE(passenger->GetVariable<NiPoint3>(TRANSLATION), passengers[j]->GetVariable<NiPoint3>(TRANSLATION));
        }
    }
}
} // namespace passengerspread
