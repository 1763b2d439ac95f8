// The bone bending of walking actors: curve and path targets, rate limits, relaxation,
// the head's turn towards its target and the state that zeroes both.
#include <gtest/gtest.h>

#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "game/objects/BoneModificationController.h"
#include "platform/pathengine/PathEnginePath.h"
#include "support/TestSupport.h"

namespace
{
constexpr AnimCode kWalk = static_cast<AnimCode>(114);

class FixedPath : public PathEnginePath
{
public:
    explicit FixedPath(std::initializer_list<cPosition> points) : m_points(points) {}
    void destroy() override { delete this; }
    std::int32_t size() override { return static_cast<std::int32_t>(m_points.size()); }
    cPosition position(std::int32_t index) override
    {
        return index >= 0 && index < size() ? m_points[static_cast<std::size_t>(index)] : cPosition();
    }
    std::uint32_t length() override { return 0; }

private:
    std::vector<cPosition> m_points;
};

class BoneModificationTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { AnimCodes::InitializeTables(); }
    static void TearDownTestSuite() { AnimCodes::Release(); }
    void TearDown() override { testsupport::TearDownSingletons(); }

    // A walking actor one unit long, heading 0, at the origin, joined to the controller.
    GameObjectPtr Actor(bool head = true, bool moving = true)
    {
        GameObjectPtr actor(GameObject::New(u"walker", u"people", false));
        actor->AddVariable<bool>("actor", true);
        actor->AddVariable<STDvector<String>>("bendspine", STDvector<String>{"spine1"});
        if (head)
            actor->AddVariable<STDvector<String>>("bendhead", STDvector<String>{"head"});
        if (moving)
            actor->AddVariable<NiPoint3>("movetranslation", NiPoint3(1.0f, 0.0f, 0.0f));
        actor->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 0.5f, 2.0f));
        actor->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        actor->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        actor->AddVariable<cPosition>("position", cPosition(0, 0, 1));
        actor->AddVariable<float>("curveradius", 0.0f);
        actor->AddVariable<int32>("aistatetarget", 0);
        EXPECT_TRUE(m_controller.OnAddObject(actor));
        return actor;
    }
    static NiPoint3& Spine(GameObjectPtr& actor) { return actor->GetVariable<NiPoint3>(BENDSPINEROTATION); }
    static NiPoint3& Head(GameObjectPtr& actor) { return actor->GetVariable<NiPoint3>(BENDHEADROTATION); }
    // Updates until the spine's z stops changing (at most n times); the updates made.
    int RunSpine(GameObjectPtr& actor, int n = 1000)
    {
        for (int i = 0; i < n; ++i)
        {
            const float before = Spine(actor).z;
            m_controller.OnUpdate(actor);
            if (Spine(actor).z == before)
                return i;
        }
        return n;
    }

    BoneModificationController m_controller;
};

TEST_F(BoneModificationTest, JoiningTakesActorsAndDeclaresOnlyTheBendsTheirDataAsksFor)
{
    GameObjectPtr thing(GameObject::New(u"crate", u"props", false));
    thing->AddVariable<STDvector<String>>("bendspine", STDvector<String>{"spine1"});
    EXPECT_FALSE(m_controller.OnAddObject(thing));
    EXPECT_FALSE(thing->HasVariable<NiPoint3>(BENDSPINEROTATION));

    GameObjectPtr actor = Actor(false);
    EXPECT_TRUE(actor->HasVariable<NiPoint3>(BENDSPINEROTATION));
    EXPECT_TRUE(actor->HasVariable<bool>(BENDSPINEACTIVE));
    EXPECT_FALSE(actor->HasVariable<NiPoint3>(BENDHEADROTATION));
    // A second join keeps what the first declared.
    Spine(actor).z = 0.3f;
    EXPECT_TRUE(m_controller.OnAddObject(actor));
    EXPECT_EQ(Spine(actor).z, 0.3f);
}

TEST_F(BoneModificationTest, ATurningCircleOfRadiusTwoBendsTheSpineToMinusPiOverSixAtTheSpeedLimit)
{
    GameObjectPtr actor = Actor();
    actor->GetVariable<float>(CURVERADIUS) = 2.0f;
    const float target = -Atan2(1.0f, std::sqrt(3.0f));
    EXPECT_NEAR(target, -PI / 6.0f, 1e-6f);
    float previous = 0.0f;
    int updates = 0;
    while (Spine(actor).z != target && updates < 100)
    {
        m_controller.OnUpdate(actor);
        ++updates;
        const float change = previous - Spine(actor).z;
        EXPECT_GT(change, 0.0f);
        EXPECT_LE(change, 0.025f + 1e-6f);
        EXPECT_TRUE(actor->GetVariable<bool>(BENDSPINEACTIVE));
        previous = Spine(actor).z;
    }
    EXPECT_EQ(updates, 21);
    EXPECT_EQ(Spine(actor), NiPoint3(0.0f, 0.0f, target));

    // A longer update interval takes a longer step.
    GameObjectPtr slow = Actor();
    slow->GetVariable<float>(CURVERADIUS) = -2.0f;
    m_controller.m_iInterval = 2;
    m_controller.OnUpdate(slow);
    EXPECT_NEAR(Spine(slow).z, 0.05f, 1e-6f);
}

TEST_F(BoneModificationTest, TheSpinesTargetFollowsRadiusAndMultiplier)
{
    const float small = -Atan2(1.0f, std::sqrt(99.0f));
    struct Case
    {
        float radius;
        bool hasMultiplier;
        float multiplier;
        float expected;
    };
    const Case cases[] = {
        {0.5f, false, 0.0f, 0.0f},         // a circle smaller than the body
        {1.0f, false, 0.0f, 0.0f},         // exactly the body length
        {10.0f, false, 0.0f, small},       //
        {-10.0f, false, 0.0f, -small},     // turning the other way
        {10.0f, true, 3.0f, 2.0f * small}, // counts as 2
        {10.0f, true, -1.0f, 0.0f},        // counts as 0
        {10.0f, true, 0.5f, 0.5f * small}, //
        {2.0f, true, 2.0f, -0.25f * PI},   // -pi/3 held at -pi/4
        {-2.0f, true, 3.0f, 0.25f * PI},   //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " multiplier " << c.multiplier);
        GameObjectPtr actor = Actor();
        actor->GetVariable<float>(CURVERADIUS) = c.radius;
        actor->AddVariable<float>("bendspinespeed", 100.0f);
        if (c.hasMultiplier)
            actor->AddVariable<float>("bendspinemultiplier", c.multiplier);
        Spine(actor).z = 0.3f;
        m_controller.OnUpdate(actor);
        EXPECT_NEAR(Spine(actor).z, c.expected, 1e-6f);
        EXPECT_TRUE(actor->GetVariable<bool>(BENDSPINEACTIVE));
    }
}

TEST_F(BoneModificationTest, WalkingStraightOrStandingRelaxesTheSpineAndThenGoesInactive)
{
    for (bool moving : {true, false})
    {
        SCOPED_TRACE(moving ? "straight" : "standing");
        GameObjectPtr actor = Actor();
        if (!moving)
            actor->GetVariable<NiPoint3>(MOVETRANSLATION).x = 0.0f;
        actor->GetVariable<float>(CURVERADIUS) = moving ? 0.0f : 2.0f;
        Spine(actor) = NiPoint3(0.1f, 0.0f, 0.1f);
        m_controller.OnUpdate(actor);
        // 1.875 rad/s for 0.02 s on each component.
        EXPECT_NEAR(Spine(actor).z, 0.1f - 0.0375f, 1e-6f);
        EXPECT_NEAR(Spine(actor).x, 0.1f - 0.0375f, 1e-6f);
        EXPECT_TRUE(actor->GetVariable<bool>(BENDSPINEACTIVE));
        EXPECT_EQ(RunSpine(actor), 2);
        EXPECT_EQ(Spine(actor), NiPoint3(0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(actor->GetVariable<bool>(BENDSPINEACTIVE));
    }
}

TEST_F(BoneModificationTest, OnAPathTheSpineBendsTowardsThePointOneBodyAheadOrRelaxesWhenThePathEnds)
{
    // Body length 10; the path bends left (towards -y, a positive heading).
    GameObjectPtr actor = Actor();
    actor->GetVariable<NiPoint3>(DIMENSION).x = 10.0f;
    actor->AddVariable<AnimCode>("animation", kWalk);
    actor->AddVariable<float>("bendspinespeed", 100.0f);
    actor->GetVariable<float>(CURVERADIUS) = 2.0f;
    // Squared steps 36, 36 and 36 are summed until they pass 100: the third point, not the
    // second (where the summed length, 12, would already pass 10), nor the last.
    actor->SetPath(new FixedPath({cPosition(0, 0, 1), cPosition(6, 0, 1), cPosition(6, -6, 1),
                                  cPosition(12, -6, 1), cPosition(100, 0, 1)}));
    m_controller.OnUpdate(actor);
    const float heading = HeadingOfVector(12.0f, -6.0f);
    ASSERT_NE(heading, HeadingOfVector(6.0f, -6.0f));
    ASSERT_GT(heading, 0.0f);
    EXPECT_EQ(Spine(actor).z, heading);
    EXPECT_TRUE(actor->GetVariable<bool>(BENDSPINEACTIVE));

    // A path shorter than the body: the curve radius plays no part, the spine relaxes.
    actor->SetPath(new FixedPath({cPosition(0, 0, 1), cPosition(3, 0, 1), cPosition(3, 3, 1)}));
    m_controller.OnUpdate(actor);
    EXPECT_NEAR(Spine(actor).z, heading - 0.0375f, 1e-6f);

    // A path of one point covers nothing either.
    actor->SetPath(new FixedPath({cPosition(0, 0, 1)}));
    Spine(actor).z = 0.0f;
    m_controller.OnUpdate(actor);
    EXPECT_FALSE(actor->GetVariable<bool>(BENDSPINEACTIVE));

    // Not walking (no class-2 animation): the turning circle decides.
    actor->GetVariable<AnimCode>(ANIMATION) = static_cast<AnimCode>(110);
    actor->GetVariable<NiPoint3>(DIMENSION).x = 1.0f;
    m_controller.OnUpdate(actor);
    EXPECT_NEAR(Spine(actor).z, -PI / 6.0f, 1e-6f);
}

TEST_F(BoneModificationTest, TheHeadTurnsTowardsItsTargetWithinTheMaximumAngle)
{
    struct Case
    {
        cPosition target;
        float maxAngle; // 0: the default
        float spine;
        float expected;
    };
    const Case cases[] = {
        {cPosition(-10, 0, 1), 0.0f, 0.0f, PI / 3.0f},          // straight behind: pi held at pi/3
        {cPosition(10, 0, 1), 0.0f, 0.0f, 0.0f},                // straight ahead
        {cPosition(10, -10, 1), 0.0f, 0.0f, PI / 4.0f},         // half left
        {cPosition(10, -10, 1), 30.0f, 0.0f, PI / 6.0f},        // a smaller maximum
        {cPosition(10, -10, 1), -30.0f, 0.0f, PI / 6.0f},       // a negative one counts by its size
        {cPosition(10, -10, 1), 0.0f, 0.5f, PI / 4.0f - 0.5f},  // the spine turns part of the way
        {cPosition(10, -10, 1), 0.0f, 1.0f, 0.0f},              // but the head never swings back past it
        {cPosition(10, 10, 1), 0.0f, -0.5f, -PI / 4.0f + 0.5f}, // the same to the right
        {cPosition(10, 10, 1), 0.0f, 0.5f, -PI / 3.0f},         // turning against the spine is held
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " spine " << c.spine);
        // Not moving: the spine keeps its bend through the update.
        GameObjectPtr actor = Actor(true, false);
        actor->AddVariable<cPosition>("targetpos", c.target);
        actor->AddVariable<float>("bendheadspeed", 100.0f);
        if (c.maxAngle != 0.0f)
            actor->AddVariable<float>("bendheadmaxangle", c.maxAngle);
        Spine(actor).z = c.spine;
        m_controller.OnUpdate(actor);
        // The heading comes from the fast arc tangent.
        EXPECT_NEAR(Head(actor).z, c.expected, 2e-3f);
        EXPECT_TRUE(actor->GetVariable<bool>(BENDHEADACTIVE));
    }
}

TEST_F(BoneModificationTest, TheHeadRelaxesWithoutAValidTargetAndStaysStillWithoutBones)
{
    GameObjectPtr actor = Actor();
    actor->AddVariable<cPosition>("targetpos", cPosition(-10, 0, -1));
    Head(actor) = NiPoint3(0.0f, 0.0f, 0.04f);
    m_controller.OnUpdate(actor);
    EXPECT_NEAR(Head(actor).z, 0.04f - 0.025f, 1e-6f);
    EXPECT_TRUE(actor->GetVariable<bool>(BENDHEADACTIVE));
    m_controller.OnUpdate(actor);
    EXPECT_EQ(Head(actor).z, 0.0f);
    m_controller.OnUpdate(actor);
    EXPECT_FALSE(actor->GetVariable<bool>(BENDHEADACTIVE));

    // An empty bone list turns nothing, whatever the target.
    actor->GetVariable<STDvector<String>>(BENDHEAD).clear();
    actor->GetVariable<cPosition>(TARGETPOS) = cPosition(-10, 0, 1);
    Head(actor).z = 0.2f;
    m_controller.OnUpdate(actor);
    EXPECT_EQ(Head(actor).z, 0.2f);
    EXPECT_FALSE(actor->GetVariable<bool>(BENDHEADACTIVE));
}

TEST_F(BoneModificationTest, StateEighteenZeroesBothRotationsAtOnceAndLeavesTheFlags)
{
    GameObjectPtr actor = Actor();
    actor->AddVariable<cPosition>("targetpos", cPosition(-10, 0, 1));
    actor->GetVariable<float>(CURVERADIUS) = 2.0f;
    for (int i = 0; i < 10; ++i)
        m_controller.OnUpdate(actor);
    ASSERT_LT(Spine(actor).z, -0.2f);
    ASSERT_GT(Head(actor).z, 0.2f);
    actor->GetVariable<int32>(AISTATETARGET) = 18;
    m_controller.OnUpdate(actor);
    EXPECT_EQ(Spine(actor), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Head(actor), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(actor->GetVariable<bool>(BENDSPINEACTIVE));
    EXPECT_TRUE(actor->GetVariable<bool>(BENDHEADACTIVE));
}

TEST_F(BoneModificationTest, AnActorThatNeverJoinedIsLeftAlone)
{
    GameObjectPtr actor(GameObject::New(u"walker", u"people", false));
    actor->AddVariable<STDvector<String>>("bendspine", STDvector<String>{"spine1"});
    actor->AddVariable<NiPoint3>("movetranslation", NiPoint3(1.0f, 0.0f, 0.0f));
    actor->AddVariable<float>("curveradius", 2.0f);
    m_controller.OnUpdate(actor);
    m_controller.OnUpdate(GameObjectPtr());
    // The missing rotation's shared default was not written through.
    EXPECT_EQ(actor->GetVariable<NiPoint3>(BENDSPINEROTATION), NiPoint3(0.0f, 0.0f, 0.0f));
}
} // namespace
