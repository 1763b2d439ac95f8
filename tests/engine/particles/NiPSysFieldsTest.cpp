/*
 * Checks how the gravity, vortex, turbulence, radial, drag and air fields change particle
 * velocities, and how they come through saving, loading and cloning. A test places live particles
 * around a field node, calls Update on one modifier directly and compares the stored velocities.
 * The step is the update time minus the particle's own last update. The fields read that time
 * without advancing it, as the vortex and drag tests show, so a second update again acts over the
 * whole time since 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysAirFieldModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragFieldModifier.h"
#include "engine/particles/NiPSysGravityFieldModifier.h"
#include "engine/particles/NiPSysRadialFieldModifier.h"
#include "engine/particles/NiPSysTurbulenceFieldModifier.h"
#include "engine/particles/NiPSysVortexFieldModifier.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Adds a field node beside the system. The node starts at the origin, so a particle's position is
// also its offset from the field.
class NiPSysFieldsTest : public psystest::SystemTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since root is used right below.
        SystemTest::SetUp();
        field = new NiNode;
        field->SetName("Field");
        root->AttachChild(field);
        root->Update(0.0f);
    }

    // A live particle at position with the given velocity, last updated at 0.
    std::uint16_t At(const NiPoint3& position, const NiPoint3& velocity = NiPoint3::ZERO)
    {
        // The life of 100 is far longer than the times used here, so age plays no part in the
        // results.
        const std::uint16_t slot = Live(100.0f, velocity);
        Data().GetVertices()[slot] = position;
        return slot;
    }

    // The field added to the system, anchored to the field node.
    template <class Field> Field* Add(Field* modifier)
    {
        // The template keeps the concrete type, so a test can go on to call setters that belong to
        // one kind of field.
        modifier->SetFieldObject(field);
        system->AddModifier(modifier);
        return modifier;
    }

    NiNode* field = nullptr;
};
} // namespace

TEST_F(NiPSysFieldsTest, GravityPullsAlongItsDirectionAndAttenuationNeverStrengthens)
{
    auto* gravity = Add(new NiPSysGravityFieldModifier("Gravity", 0));
    gravity->SetMagnitude(9.8f);
    const std::uint16_t a = At(NiPoint3(0, 0, 5));
    gravity->Update(0.5f, &Data());
    // With no direction set, gravity acts along -Y, and 9.8 over a step of 0.5 gives 4.9.
    psystest::ExpectNear(NiPoint3(0, -4.9f, 0), State(a).m_kVelocity);

    // Attenuation 2: distance 0.5 keeps the divisor at 1, distance 2 makes it 4.
    Clear();
    gravity->SetAttenuation(2.0f);
    gravity->SetMagnitude(4.0f);
    // The length of 3 must not count: the expected speed below is 4, not 12.
    gravity->SetDirection(NiPoint3(0, 0, 3));
    const std::uint16_t near = At(NiPoint3(0.5f, 0, 0));
    const std::uint16_t far = At(NiPoint3(2, 0, 0));
    const std::uint16_t centre = At(NiPoint3::ZERO);
    gravity->Update(1.0f, &Data());
    psystest::ExpectNear(NiPoint3(0, 0, 4), State(near).m_kVelocity);
    psystest::ExpectNear(NiPoint3(0, 0, 1), State(far).m_kVelocity);
    // The distance is 0 here, and the divisor held at 1 keeps the result finite.
    psystest::ExpectNear(NiPoint3(0, 0, 4), State(centre).m_kVelocity);
}

TEST_F(NiPSysFieldsTest, VortexSwirlsAroundItsAxisAndSparesTheAxis)
{
    auto* vortex = Add(new NiPSysVortexFieldModifier("Vortex", 0));
    vortex->SetMagnitude(2.0f);
    const std::uint16_t off = At(NiPoint3(1, 0, 0));
    const std::uint16_t on = At(NiPoint3(0, 0, 3));
    // Without an axis there is no vortex.
    vortex->Update(1.0f, &Data());
    EXPECT_EQ(NiPoint3::ZERO, State(off).m_kVelocity);
    vortex->SetDirection(NiPoint3(0, 0, 1));
    vortex->Update(1.0f, &Data());
    // The push is the axis crossed with the offset: Z cross X gives +Y, at a strength of 2 for a
    // step of 1.
    psystest::ExpectNear(NiPoint3(0, 2, 0), State(off).m_kVelocity);
    // On the axis that cross product is zero, which leaves no direction to push in.
    EXPECT_EQ(NiPoint3::ZERO, State(on).m_kVelocity);
    // The attenuating vortex skips a particle at the origin and weakens with distance.
    Clear();
    vortex->SetAttenuation(1.0f);
    const std::uint16_t centre = At(NiPoint3::ZERO);
    const std::uint16_t two = At(NiPoint3(2, 0, 0));
    vortex->Update(1.0f, &Data());
    EXPECT_EQ(NiPoint3::ZERO, State(centre).m_kVelocity);
    // At distance 2 with attenuation 1 the magnitude of 2 is halved.
    psystest::ExpectNear(NiPoint3(0, 1, 0), State(two).m_kVelocity);
}

TEST_F(NiPSysFieldsTest, TurbulenceKicksAtItsFrequencyAndAgainWhenTimeGoesBack)
{
    auto* turbulence = Add(new NiPSysTurbulenceFieldModifier("Turbulence", 0));
    turbulence->SetMagnitude(1.0f);
    turbulence->SetFrequency(2.0f);
    const std::uint16_t slot = At(NiPoint3(1, 0, 0));
    struct Step
    {
        float time;
        bool kicks;
    };
    // The period is 1 / 2 = 0.5, so 0.49 still belongs to the first one and 0.9 to the one begun
    // at 0.5. Going back to 0.3 kicks at once instead of waiting for 1.0. The first kick happens
    // with a step of 0, so a kick is not scaled by elapsed time.
    const Step steps[] = {{0.0f, true}, {0.2f, false}, {0.49f, false},
                          {0.5f, true}, {0.9f, false}, {0.3f, true}};
    for (const Step& step : steps)
    {
        const NiPoint3 before = State(slot).m_kVelocity;
        turbulence->Update(step.time, &Data());
        EXPECT_EQ(step.kicks, State(slot).m_kVelocity != before) << step.time;
    }
    // Three draws per kick and particle, in x, y, z order.
    NiRandom::Seed(1);
    Clear();
    const std::uint16_t fresh = At(NiPoint3(1, 0, 0));
    turbulence->Update(5.0f, &Data());
    // Each draw is spread over -1 to 1: 16838 gives about 0.028, 5758 about -0.649 and 10113 about
    // -0.383. The step of 5 does not enlarge them.
    psystest::ExpectNear(
        NiPoint3(16838 * 6.1037019e-05f - 1, 5758 * 6.1037019e-05f - 1, 10113 * 6.1037019e-05f - 1),
        State(fresh).m_kVelocity);
}

TEST_F(NiPSysFieldsTest, RadialPushesInProportionToTheDistance)
{
    auto* radial = Add(new NiPSysRadialFieldModifier("Radial", 0));
    radial->SetMagnitude(1.0f);
    const std::uint16_t slot = At(NiPoint3(0, 3, 0));
    radial->Update(0.5f, &Data());
    // The offset of 3 is not normalized: 3 times magnitude 1 times 0.5 gives 1.5, away from the
    // field.
    psystest::ExpectNear(NiPoint3(0, 1.5f, 0), State(slot).m_kVelocity);
}

TEST_F(NiPSysFieldsTest, DragSlowsParticlesAndALongFrameStopsThem)
{
    auto* drag = Add(new NiPSysDragFieldModifier("Drag", 0));
    drag->SetMagnitude(0.5f);
    const std::uint16_t slot = At(NiPoint3(1, 0, 0), NiPoint3(4, 0, 0));
    drag->Update(1.0f, &Data());
    psystest::ExpectNear(NiPoint3(2, 0, 0), State(slot).m_kVelocity);
    drag->Update(2.0f, &Data());
    // The particle's last update is still 0, so this step is 2, and 0.5 times 2 takes away the
    // whole velocity.
    EXPECT_EQ(NiPoint3::ZERO, State(slot).m_kVelocity);
    // Along a direction: particles moving against it speed up.
    Clear();
    drag->SetUseDirection(true);
    drag->SetDirection(NiPoint3(1, 0, 0));
    const std::uint16_t with = At(NiPoint3(1, 0, 0), NiPoint3(4, 0, 0));
    const std::uint16_t against = At(NiPoint3(1, 0, 0), NiPoint3(-4, 0, 0));
    const std::uint16_t across = At(NiPoint3(1, 0, 0), NiPoint3(0, 4, 0));
    drag->Update(1.0f, &Data());
    // The first two lose the same amount along +X, 4 times 0.5, so 4 becomes 2 and -4 becomes -6.
    // The third has no motion along X and keeps its velocity.
    psystest::ExpectNear(NiPoint3(2, 0, 0), State(with).m_kVelocity);
    psystest::ExpectNear(NiPoint3(-6, 0, 0), State(against).m_kVelocity);
    psystest::ExpectNear(NiPoint3(0, 4, 0), State(across).m_kVelocity);
}

TEST_F(NiPSysFieldsTest, AirPushesSlowParticlesAndSpreadsInsideItsCone)
{
    auto* air = Add(new NiPSysAirFieldModifier("Air", 0));
    air->SetMagnitude(2.0f);
    air->SetAirFriction(0.5f);
    air->SetDirection(NiPoint3(3, 0, 0));
    const std::uint16_t slow = At(NiPoint3(1, 1, 0));
    const std::uint16_t fast = At(NiPoint3(1, 1, 0), NiPoint3(5, 0, 0));
    air->Update(1.0f, &Data());
    // The wind is 2 along X, whatever the length of the direction. Friction 0.5 closes half the
    // gap in a step of 1, which takes 0 to 1.
    psystest::ExpectNear(NiPoint3(1, 0, 0), State(slow).m_kVelocity);
    // This particle already outruns the wind and must not be slowed down to it.
    psystest::ExpectNear(NiPoint3(5, 0, 0), State(fast).m_kVelocity);

    // Spread 0.5: a 45 degree cone around the wind, blowing outward from the object.
    Clear();
    air->SetEnableSpread(true);
    air->SetSpread(0.5f);
    // The two offsets lie at about 42 and 47.7 degrees from the wind, just on either side of the
    // cone's edge.
    const std::uint16_t inside = At(NiPoint3(1, 0.9f, 0));
    const std::uint16_t outside = At(NiPoint3(1, 1.1f, 0));
    air->Update(2.0f, &Data());
    NiPoint3 outward(1, 0.9f, 0);
    outward.Normalize();
    // Friction 0.5 over a step of 2 closes the whole gap, so the particle reaches the full wind
    // speed of 2.
    psystest::ExpectNear(outward * 2.0f, State(inside).m_kVelocity);
    EXPECT_EQ(NiPoint3::ZERO, State(outside).m_kVelocity);

    // A moving field object carries its air along.
    Clear();
    air->SetEnableSpread(false);
    // Without a wind of its own, the air can only pass on the motion of the node.
    air->SetMagnitude(0.0f);
    air->SetInheritVelocity(1.0f);
    const std::uint16_t carried = At(NiPoint3(0, 5, 0));
    field->SetTranslate(NiPoint3(0, 0, 4));
    // The move has to reach the node's world transform before the air reads it.
    root->Update(3.0f);
    // Makes the step 1 instead of 3. The node moved 4 since the air's update at 2.0, so the wind
    // is 4 per second, and friction 0.5 passes on 2.
    State(carried).m_fLastUpdate = 2.0f;
    air->Update(3.0f, &Data());
    psystest::ExpectNear(NiPoint3(0, 0, 2), State(carried).m_kVelocity);
}

// The limit is inclusive: a particle at exactly 10 is still affected, one at 10.01 is not.
TEST_F(NiPSysFieldsTest, EveryFieldReachesExactlyItsMaxDistance)
{
    struct Case
    {
        const char* name;
        // A factory rather than an instance, so each modifier is created in its own pass through
        // the loop.
        std::function<NiPSysFieldModifier*()> make;
    };
    const Case cases[] = {
        {"gravity", [] { return new NiPSysGravityFieldModifier("F", 0); }},
        {"vortex",
         []
         {
             auto* f = new NiPSysVortexFieldModifier("F", 0);
             // Without an axis the vortex would leave even the near particle alone.
             f->SetDirection(NiPoint3::UNIT_Z);
             return f;
         }},
        {"turbulence", [] { return new NiPSysTurbulenceFieldModifier("F", 0); }},
        {"radial", [] { return new NiPSysRadialFieldModifier("F", 0); }},
        {"drag", [] { return new NiPSysDragFieldModifier("F", 0); }},
        {"air", [] { return new NiPSysAirFieldModifier("F", 0); }},
    };
    for (const Case& c : cases)
    {
        Clear();
        // Not added to the system, so this reference alone keeps the modifier alive while Update
        // is called directly.
        NiRefPtr<NiPSysFieldModifier> modifier = c.make();
        modifier->SetFieldObject(field);
        modifier->SetMagnitude(0.5f);
        modifier->SetUseMaxDistance(true);
        modifier->SetMaxDistance(10.0f);
        // Air acts in proportion to its friction, so that is set as well; the other kinds have no
        // such setting here.
        if (NiIsOfClass(NiPSysAirFieldModifier::ms_kClassInfo, modifier))
            static_cast<NiPSysAirFieldModifier*>(modifier.Get())->SetAirFriction(1.0f);
        // Both particles start out moving because drag needs a velocity to work on.
        const std::uint16_t edge = At(NiPoint3(10, 0, 0), NiPoint3(0, 1, 0));
        const std::uint16_t beyond = At(NiPoint3(10.01f, 0, 0), NiPoint3(0, 1, 0));
        modifier->Update(1.0f, &Data());
        EXPECT_NE(NiPoint3(0, 1, 0), State(edge).m_kVelocity) << c.name;
        EXPECT_EQ(NiPoint3(0, 1, 0), State(beyond).m_kVelocity) << c.name;
    }
}

TEST_F(NiPSysFieldsTest, FieldsSaveLoadCloneAndCompare)
{
    auto* gravity = Add(new NiPSysGravityFieldModifier("Gravity", 1));
    gravity->SetDirection(NiPoint3(0, 0, -2));
    gravity->SetUseMaxDistance(true);
    gravity->SetMaxDistance(4.0f);
    Add(new NiPSysVortexFieldModifier("Vortex", 1))->SetDirection(NiPoint3::UNIT_Y);
    Add(new NiPSysTurbulenceFieldModifier("Turbulence", 1))->SetFrequency(3.0f);
    Add(new NiPSysRadialFieldModifier("Radial", 1))->SetRadialType(2.0f);
    auto* drag = Add(new NiPSysDragFieldModifier("Drag", 1));
    drag->SetUseDirection(true);
    drag->SetAttenuation(0.5f);
    auto* air = Add(new NiPSysAirFieldModifier("Air", 1));
    air->SetSpread(0.25f);
    air->SetEnableSpread(true);
    air->SetDirection(NiPoint3::ZERO);
    // A zero direction falls back to +X, so the air has a unit vector to work with even then.
    EXPECT_EQ(NiPoint3::UNIT_X, air->GetUnitDirection());
    // Has no field object, so an empty link goes through saving, loading and cloning as well.
    system->AddModifier(new NiPSysGravityFieldModifier("Unanchored", 2));
    // Anchored above its own system: comparing it leads back into the system.
    Add(new NiPSysRadialFieldModifier("Above", 2))->SetFieldObject(root);
    system->SetMeshData(psystest::MakeData(2, false, true));

    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedGravity =
        static_cast<NiPSysGravityFieldModifier*>(loadedSystem->GetModifierByName("Gravity"));
    // The distance set was 4; the loaded field must arrive at its square too.
    EXPECT_EQ(16.0f, loadedGravity->GetMaxDistanceSquared());
    EXPECT_EQ(static_cast<NiNode*>(loaded.Get())->GetAt(1), loadedGravity->GetFieldObject());

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedSystem = static_cast<NiParticleSystem*>(clone->GetAt(0));
    auto* clonedDrag = static_cast<NiPSysDragFieldModifier*>(clonedSystem->GetModifierByName("Drag"));
    // The field node is child 1 of the root, and a cloned field has to follow the cloned node, not
    // the original.
    EXPECT_EQ(clone->GetAt(1), clonedDrag->GetFieldObject());
    EXPECT_TRUE(clonedDrag->GetUseDirection());
    // The period comes from the frequency of 3 set above and has to survive cloning.
    EXPECT_EQ(1.0f / 3.0f,
              static_cast<NiPSysTurbulenceFieldModifier*>(clonedSystem->GetModifierByName("Turbulence"))
                  ->GetPeriod());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}
