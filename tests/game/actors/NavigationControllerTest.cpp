#include <algorithm>
#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/actors/NavigationController.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using namespace actortest;

// A behaviour controller that notes what the navigation tells it.
class NotedBehaviour : public ActorController
{
public:
    void OnAnimationChanged(GameObjectPtr, AnimCode newCode, AnimCode oldCode) override
    {
        changes.push_back({oldCode, newCode});
    }
    void OnStartAction(GameObjectPtr, GameObjectPtr, AnimCode& animation) override
    {
        ++starts;
        animation = AnimCode(120);
    }
    std::vector<std::pair<int32, int32>> changes;
    int32 starts = 0;
};

class Navigation : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        NavigationController::ResetSettings();
        m_behaviour = new NotedBehaviour;
        AISYSTEM()->AddController("noted", m_behaviour);
    }
    void TearDown() override
    {
        AISYSTEM()->Destroy();
        NavigationController::ResetSettings();
        ActorTest::TearDown();
    }
    GameObjectPtr AddDriven(const char16_t* name)
    {
        GameObjectPtr actor = AddActor(name);
        actor->m_sActorControllerName = "noted";
        actor->AddVariable<float>("navigationdelay", 0.0f);
        return actor;
    }

    NotedBehaviour* m_behaviour = nullptr;
    NavigationController m_navigation;
};

TEST_F(Navigation, SettingsHoldTheirDefaultsUntilTheControllerStarts)
{
    EXPECT_TRUE(NavigationController::GetAdjustAnimTargetDeviation());
    EXPECT_TRUE(NavigationController::GetVisitorCollision());
    EXPECT_EQ(NavigationController::GetMaxTurnAngle(), 0.0f);
    // No configuration: the flags keep their defaults, the turn angle becomes pi.
    EXPECT_TRUE(m_navigation.Initialize());
    EXPECT_TRUE(NavigationController::GetVisitorCollision());
    EXPECT_TRUE(NavigationController::GetAdjustAnimTargetDeviation());
    EXPECT_FLOAT_EQ(NavigationController::GetMaxTurnAngle(), 3.14159265f);
}

// Each movement step adds a tick to MOVETIME: the delay's catch-up steps and the regular one.
TEST_F(Navigation, TheDelayIsCaughtUpOneTickPerStep)
{
    struct Case
    {
        float delay;
        float moveTime;
        float delayAfter;
    };
    const Case cases[] = {
        {0.0f, 0.02f, 0.0f},
        {-1.0f, 0.02f, -1.0f},
        {0.05f, 0.08f, -0.01f},
        {0.02f, 0.04f, 0.0f},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddDriven(u"walker");
        actor->GetVariable<float>(NAVIGATIONDELAY) = c.delay;
        m_navigation.OnUpdate(actor);
        EXPECT_NEAR(actor->GetVariable<float>(MOVETIME), c.moveTime, 1e-6f) << c.delay;
        EXPECT_NEAR(actor->GetVariable<float>(NAVIGATIONDELAY), c.delayAfter, 1e-6f) << c.delay;
    }
    // An actor without the delay just takes its regular step.
    GameObjectPtr plain = AddActor(u"plain");
    objecttest::LogCapture log;
    m_navigation.OnUpdate(plain);
    EXPECT_NEAR(plain->GetVariable<float>(MOVETIME), 0.02f, 1e-6f);
    EXPECT_TRUE(objecttest::LogCapture::Debug().empty());
}

// A delay that a tick no longer shrinks in float would hang the frame: the catch-up stops
// after 3,000 steps, drops the rest and says so once.
TEST_F(Navigation, AHugeDelayIsDroppedAfterAMinute)
{
    for (float delay : {1e7f, INFINITY})
    {
        GameObjectPtr actor = AddDriven(u"walker");
        actor->GetVariable<float>(NAVIGATIONDELAY) = delay;
        objecttest::LogCapture log;
        m_navigation.OnUpdate(actor);
        EXPECT_EQ(actor->GetVariable<float>(NAVIGATIONDELAY), 0.0f) << delay;
        EXPECT_NEAR(actor->GetVariable<float>(MOVETIME), 3001 * 0.02f, 0.01f) << delay;
        const auto& records = objecttest::LogCapture::Debug();
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                [](const WString& record)
                                { return objecttest::LogCapture::Narrow(record).find("NAVIGATIONDELAY") !=
                                         std::string::npos; }),
                  1)
            << delay;
    }
    GameObjectPtr actor = AddDriven(u"walker");
    actor->GetVariable<float>(NAVIGATIONDELAY) = std::nanf("");
    m_navigation.OnUpdate(actor);
    EXPECT_NEAR(actor->GetVariable<float>(MOVETIME), 0.02f, 1e-6f) << "no number owes nothing";
}

// Only the transitions look for a motion path; without a graphic none is found and the
// actor joins all the same.
TEST_F(Navigation, OnlyTransitionsLookForAMotionPathWhenJoining)
{
    for (int32 code : {404, 449, 450, 489, 490, 110})
    {
        GameObjectPtr actor = AddDriven(u"walker");
        actor->AddVariable<String>("cast", String("actors\\walker"));
        actor->GetVariable<AnimCode>(ANIMATION) = AnimCode(code);
        EXPECT_TRUE(m_navigation.OnAddObject(actor)) << code;
        EXPECT_EQ(actor->GetAnimationPath(), nullptr) << code;
    }
    EXPECT_EQ(NavigationController::GetAnimationPath(GameObjectPtr(), AnimCode(404)), nullptr);
}

// The forwarders reach the actor's behaviour controller, and nothing without one.
TEST_F(Navigation, ForwardersReachTheBehaviourController)
{
    GameObjectPtr actor = AddDriven(u"walker");
    GameObjectPtr bench = AddActor(u"bench", false);
    bench->AddVariable<uint32>("animmounted", 378);

    // Blocked by something: it stops (109) with a zero move to stand; by nothing: nothing.
    AnimCode code = AnimCode(114);
    NavigationController::ForwardMoveBlocked(actor, GameObjectPtr(), 0.0f, code);
    EXPECT_EQ(code, 114);
    NavigationController::ForwardMoveBlocked(actor, bench, 0.0f, code);
    EXPECT_EQ(code, 109);
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 110);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TARGETMOVETRANSLATION), NiPoint3(0.0f, 0.0f, 0.0f));

    // A timed animation ran out: the mount's own idle, 349 without one, else stand.
    struct Case
    {
        int32 target;
        bool interactor;
        bool mounted;
        int32 next;
    };
    const Case cases[] = {
        {129, true, true, 378},
        {129, true, false, 349},
        {129, false, false, 349},
        {414, true, true, 110},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr seat = AddActor(u"seat", false);
        if (c.mounted)
            seat->AddVariable<uint32>("animmounted", 378);
        actor->GetVariable<uint32>(INTERACTORID) = c.interactor ? seat->GetId() : 0;
        actor->GetVariable<AnimCode>(TARGETANIM) = AnimCode(c.target);
        code = AnimCode(0);
        NavigationController::ForwardAnimationExpired(actor, code);
        EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), c.next) << c.target << c.interactor << c.mounted;
        EXPECT_EQ(code, c.next);
        EXPECT_FALSE(actor->IsVariableChanged<AnimCode>(TARGETANIM));
    }

    // The start of an animation: the controller may change the code.
    code = AnimCode(129);
    NavigationController::NotifyAnimationStart(actor, bench, code);
    EXPECT_EQ(code, 120);
    EXPECT_EQ(m_behaviour->starts, 1);

    // Without a behaviour controller nothing is called.
    GameObjectPtr loose = AddActor(u"loose");
    code = AnimCode(129);
    NavigationController::NotifyAnimationStart(loose, bench, code);
    NavigationController::ForwardMoveBlocked(loose, bench, 0.0f, code);
    NavigationController::ForwardAnimationExpired(loose, code);
    EXPECT_EQ(code, 129);
    EXPECT_EQ(loose->GetVariable<AnimCode>(TARGETANIM), 110);
    EXPECT_EQ(m_behaviour->starts, 1);
}

// The item the old animation names comes off (from the first folder that holds one); the
// new animation's items go on from both folders.
TEST_F(Navigation, TriggerItemsComeOffAndGoOn)
{
    GameObjectPtr actor = AddDriven(u"walker");
    actor->AddVariable<String>("triggerstand", String("hat"));
    actor->AddVariable<String>("triggerwalk", String("umbrella"));
    actor->AddVariable<STDvector<uint32>>("childidlist", {});
    actor->AddVariable<STDvector<uint32>>("inventorylist", {});
    auto addItem = [&](const char16_t* name, const char16_t* folder, bool equipped)
    {
        GameObjectPtr item(new GameObject(name, folder, false));
        item->SetId(GameObjectManager::GetInstance()->NextId());
        item->AddVariable<uint32>("parentid", 0);
        item->AddVariable<String>("parentnodename", String("hand"));
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(item));
        actor->GetVariable<STDvector<uint32>>(INVENTORYLIST).push_back(item->GetId());
        if (equipped)
        {
            EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(actor->GetId(), item->GetId()));
        }
        return item->GetId();
    };
    const uint32 hat = addItem(u"hat", u"item", true);
    const uint32 locationHat = addItem(u"hat", u"item\\location", true);
    const uint32 umbrella = addItem(u"umbrella", u"item", false);
    const uint32 locationUmbrella = addItem(u"umbrella", u"item\\location", false);

    NavigationController::OnAnimationChange(actor, AnimCode(110), AnimCode(114));
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    EXPECT_EQ(links->GetParentId(hat), 0u);
    EXPECT_EQ(links->GetParentId(locationHat), actor->GetId()) << "only the first folder's";
    EXPECT_EQ(links->GetParentId(umbrella), actor->GetId());
    EXPECT_EQ(links->GetParentId(locationUmbrella), actor->GetId());
    ASSERT_EQ(m_behaviour->changes.size(), 1u);
    EXPECT_EQ(m_behaviour->changes[0], std::make_pair(110, 114));
}
} // namespace
