#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/NiAnimation.h"
#include "engine/main/NiNode.h"
#include "tests/tools/scenegen/GeneratedSample.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
[[maybe_unused]] const bool g_lawnRegistered = (NiAnimation::RegisterLibrary(), true);

// Where the far end of a part's local +z (or +x) axis of the given length lies in the world.
NiPoint3 Tip(NiAVObject& part, const NiPoint3& local)
{
    return part.GetWorldTranslate() + part.GetWorldRotate() * local * part.GetWorldScale();
}

// The angle of the tip about the part's own centre in the x-z plane, clockwise from up as a
// face towards -y is seen (x to the right): 0 up, pi/2 right.
float ClockAngle(NiAVObject& part, float length)
{
    const NiPoint3 d = Tip(part, NiPoint3(0.0f, 0.0f, length)) - part.GetWorldTranslate();
    return std::atan2(d.x, d.z);
}

float Wrapped(float angle)
{
    constexpr float kPi = 3.14159265f;
    while (angle > kPi)
        angle -= 2.0f * kPi;
    while (angle < -kPi)
        angle += 2.0f * kPi;
    return angle;
}
} // namespace

// The balloon shrinks from its size at 0 to nothing at 1 and stays so; the clock's hand and the
// trolley's spoke turn once clockwise over the second and start over; the sock swings out and
// back.
TEST(LawnScenesTest, EachModelMovesByItsAnimationTime)
{
    NiRefPtr<NiNode> balloon = scenegentest::LoadGeneratedSample("balloon.nif");
    NiRefPtr<NiNode> clock = scenegentest::LoadGeneratedSample("clock.nif");
    NiRefPtr<NiNode> windsock = scenegentest::LoadGeneratedSample("windsock.nif");
    NiRefPtr<NiNode> trolley = scenegentest::LoadGeneratedSample("trolley.nif");
    ASSERT_TRUE(balloon && clock && windsock && trolley);
    NiAVObject* skin = balloon->FindByName("Skin");
    NiAVObject* hand = clock->FindByName("Hand");
    NiAVObject* sock = windsock->FindByName("Sock");
    NiAVObject* wheel = trolley->FindByName("Wheel");
    ASSERT_TRUE(skin && hand && sock && wheel);
    constexpr float kPi = 3.14159265f;
    const struct
    {
        float time;
        float scale;
        float turn;
        float swing;
    } cases[] = {{-1.0f, 1.0f, 0.0f, -scenegen::kWindsockSwing}, {0.0f, 1.0f, 0.0f, -scenegen::kWindsockSwing},
                 {0.25f, 0.75f, 0.5f * kPi, 0.0f},                {0.5f, 0.5f, kPi, scenegen::kWindsockSwing},
                 {0.75f, 0.25f, -0.5f * kPi, 0.0f},               {1.0f, 0.0f, 0.0f, -scenegen::kWindsockSwing},
                 {1.25f, 0.0f, 0.5f * kPi, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        for (NiNode* model : {balloon.Get(), clock.Get(), windsock.Get(), trolley.Get()})
            model->Update(c.time);
        EXPECT_NEAR(skin->GetWorldScale(), c.scale, 1e-4f);
        // The envelope shrinks about its centre: the skin stays at half the balloon's height.
        EXPECT_NEAR(skin->GetWorldTranslate().z, scenegen::kBalloonEdges[2] * 0.5f, 1e-4f);
        EXPECT_NEAR(Wrapped(ClockAngle(*hand, 1.0f) - c.turn), 0.0f, 1e-3f);
        EXPECT_NEAR(Wrapped(ClockAngle(*wheel, 1.0f) - c.turn), 0.0f, 1e-3f);
        const NiPoint3 out = Tip(*sock, NiPoint3(1.0f, 0.0f, 0.0f)) - sock->GetWorldTranslate();
        EXPECT_NEAR(std::atan2(out.y, out.x), c.swing, 1e-3f);
    }
}

// The parts the pictures look for: the spoke and the hand reach from their centre outwards, the
// hand lies before the dial's face, the wheel turns under the trolley's body.
TEST(LawnScenesTest, TheHandLiesBeforeTheDialAndTheWheelTurnsUnderTheBody)
{
    NiRefPtr<NiNode> clock = scenegentest::LoadGeneratedSample("clock.nif");
    NiRefPtr<NiNode> trolley = scenegentest::LoadGeneratedSample("trolley.nif");
    ASSERT_TRUE(clock && trolley);
    clock->Update(0.0f);
    trolley->Update(0.0f);
    NiAVObject* dial = clock->FindByName("Dial");
    NiAVObject* bar = clock->FindByName("HandBar");
    NiAVObject* spoke = trolley->FindByName("Spoke");
    NiAVObject* body = trolley->FindByName("Body");
    ASSERT_TRUE(dial && bar && spoke && body);
    EXPECT_LT(bar->GetWorldTranslate().y + scenegen::kClockHand[1] * 0.5f,
              dial->GetWorldTranslate().y - scenegen::kClockDial[1] * 0.5f);
    EXPECT_GT(bar->GetWorldTranslate().z, dial->GetWorldTranslate().z);
    EXPECT_GE(body->GetWorldTranslate().z - scenegen::kTrolleyBody[2] * 0.5f, scenegen::kTrolleyWheel[2]);
    EXPECT_GT(scenegen::kTrolleySpoke[1], scenegen::kTrolleyWheel[1]) << "the spoke shows on one side only";
    EXPECT_GT(spoke->GetWorldTranslate().z, scenegen::kTrolleyWheel[2] * 0.5f);
}
