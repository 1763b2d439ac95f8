/*
 * Checks the controllers that drive a particle system: one runs the system itself, one asks for a
 * reset when time loops, and the others write an interpolated value into a modifier found by name.
 * The tests attach a controller to a system, update it at chosen times and read the result back
 * from the modifier. For the controllers that work on modifiers, the modifier is in the system and
 * its name is set on the controller before the target is assigned. The later tests save, load and
 * clone a whole set of controllers, then load hand-written old blocks whose keys have to end up in
 * interpolators.
 */
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NifTestSupport.h"
#include <cmath>
#include <functional>
#include <limits>

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/main/NiNode.h"
#include "engine/particles/NiPSysAirFieldAirFrictionCtlr.h"
#include "engine/particles/NiPSysAirFieldInheritVelocityCtlr.h"
#include "engine/particles/NiPSysAirFieldModifier.h"
#include "engine/particles/NiPSysAirFieldSpreadCtlr.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysEmitterDeclinationCtlr.h"
#include "engine/particles/NiPSysEmitterInitialRadiusCtlr.h"
#include "engine/particles/NiPSysEmitterLifeSpanCtlr.h"
#include "engine/particles/NiPSysEmitterPlanarAngleCtlr.h"
#include "engine/particles/NiPSysEmitterSpeedCtlr.h"
#include "engine/particles/NiPSysFieldAttenuationCtlr.h"
#include "engine/particles/NiPSysFieldMagnitudeCtlr.h"
#include "engine/particles/NiPSysFieldMaxDistanceCtlr.h"
#include "engine/particles/NiPSysGravityFieldModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysGravityStrengthCtlr.h"
#include "engine/particles/NiPSysModifierActiveCtlr.h"
#include "engine/particles/NiPSysResetOnLoopCtlr.h"
#include "engine/particles/NiPSysSphereEmitter.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiParticleSystem.h"

// The system must be simulated after every other controller has written its values for the frame,
// so the update controller has to keep the last place in the list.
TEST(NiPSysControllersTest, TheUpdateControllerRunsTheSystemLast)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    // Held by reference because the test detaches this controller from the system and attaches it
    // again.
    NiRefPtr<NiPSysUpdateCtlr> update = new NiPSysUpdateCtlr;
    update->SetTarget(system);
    auto* other = new niftest::TestController;
    other->SetTarget(system);
    // Here the update controller was attached first and the other one went in front of it.
    EXPECT_EQ(other, system->GetControllers());
    // Now the update controller is the later one to attach, and it must still go behind the other
    // instead of to the head of the list.
    update->SetTarget(nullptr);
    update->SetTarget(system);
    EXPECT_EQ(update, system->GetControllers()->GetNext());
    EXPECT_EQ(nullptr, update->GetNext());

    system->Update(2.5f);
    // Nothing here calls UpdateSystem directly, so this time can only have arrived through the
    // update controller.
    EXPECT_EQ(2.5f, system->GetLastUpdateTime());
}

TEST(NiPSysControllersTest, ALoopingTimeThatWrapsAsksForAReset)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    auto* reset = new NiPSysResetOnLoopCtlr;
    reset->SetTarget(system);
    reset->SetLoKeyTime(0.0f);
    reset->SetHiKeyTime(4.0f);
    // With the range 0 to 4, time 3.9 stays 3.9 and time 4.1 wraps to 0.1. The scaled time running
    // backwards between two updates is the sign of a loop, so the first update alone must not ask
    // for a reset.
    reset->Update(3.9f);
    EXPECT_FALSE(system->IsResetRequested());
    reset->Update(4.1f);
    EXPECT_TRUE(system->IsResetRequested());
    (new NiPSysUpdateCtlr)->SetTarget(system);
    animtest::ExpectRoundTrip(system);
}

namespace
{
// One row of the table: how to make a controller and its modifier, how to read the parameter back,
// and which result a given input must lead to.
struct FloatCase
{
    const char* name;
    // Controller and modifier come from functions, not as objects, so that each case gets fresh
    // ones with its own system.
    std::function<NiPSysModifierFloatCtlr*()> controller;
    // The modifier the controller needs, named "M".
    std::function<NiPSysModifier*()> modifier;
    // Takes the base class and casts inside, so a row's reader must match the class its modifier
    // function makes.
    std::function<float(NiPSysModifier&)> read;
    float value;
    // Differs from the input where the parameter has a rule of its own, such as a clamped range.
    float expected;
};

// The name must equal the one the tests give to SetModifierName, since the controller looks its
// modifier up by name.
template <class Modifier> NiPSysModifier* Named()
{
    auto* modifier = new Modifier;
    modifier->SetName("M");
    return modifier;
}
} // namespace

// Friction 1.7 is held to 1, an inherit value of -0.2 rises to 0, and the other plain values
// arrive unchanged, which is why exact comparison works. For the distance the reader adds value
// and square, so input 3 gives 3 + 9 = 12 only if the stored square follows the distance.
TEST(NiPSysControllersTest, FloatControllersWriteTheirParameterByItsRule)
{
    auto emitter = [] { return Named<NiPSysSphereEmitter>(); };
    auto field = [] { return Named<NiPSysGravityFieldModifier>(); };
    auto air = [] { return Named<NiPSysAirFieldModifier>(); };
    auto asEmitter = [](NiPSysModifier& m) -> NiPSysEmitter& { return static_cast<NiPSysEmitter&>(m); };
    auto asField = [](NiPSysModifier& m) -> NiPSysFieldModifier&
    { return static_cast<NiPSysFieldModifier&>(m); };
    auto asAir = [](NiPSysModifier& m) -> NiPSysAirFieldModifier&
    { return static_cast<NiPSysAirFieldModifier&>(m); };
    // Every ordered comparison with NaN is false, so a clamp made only of comparisons could let it
    // through. The last row demands 0 for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FloatCase cases[] = {
        {"strength", [] { return new NiPSysGravityStrengthCtlr; },
         [] { return Named<NiPSysGravityModifier>(); },
         [](NiPSysModifier& m) { return static_cast<NiPSysGravityModifier&>(m).GetStrength(); }, 2.5f, 2.5f},
        {"magnitude", [] { return new NiPSysFieldMagnitudeCtlr; }, field,
         [=](NiPSysModifier& m) { return asField(m).GetMagnitude(); }, 3.0f, 3.0f},
        {"attenuation", [] { return new NiPSysFieldAttenuationCtlr; }, field,
         [=](NiPSysModifier& m) { return asField(m).GetAttenuation(); }, 0.5f, 0.5f},
        {"max distance", [] { return new NiPSysFieldMaxDistanceCtlr; }, field,
         [=](NiPSysModifier& m) { return asField(m).GetMaxDistance() + asField(m).GetMaxDistanceSquared(); },
         3.0f, 12.0f},
        {"speed", [] { return new NiPSysEmitterSpeedCtlr; }, emitter,
         [=](NiPSysModifier& m) { return asEmitter(m).GetSpeed(); }, 4.0f, 4.0f},
        {"declination", [] { return new NiPSysEmitterDeclinationCtlr; }, emitter,
         [=](NiPSysModifier& m) { return asEmitter(m).GetDeclination(); }, 0.3f, 0.3f},
        {"planar angle", [] { return new NiPSysEmitterPlanarAngleCtlr; }, emitter,
         [=](NiPSysModifier& m) { return asEmitter(m).GetPlanarAngle(); }, 1.2f, 1.2f},
        {"initial radius", [] { return new NiPSysEmitterInitialRadiusCtlr; }, emitter,
         [=](NiPSysModifier& m) { return asEmitter(m).GetInitialRadius(); }, 0.25f, 0.25f},
        {"life span", [] { return new NiPSysEmitterLifeSpanCtlr; }, emitter,
         [=](NiPSysModifier& m) { return asEmitter(m).GetLifeSpan(); }, 6.0f, 6.0f},
        {"friction", [] { return new NiPSysAirFieldAirFrictionCtlr; }, air,
         [=](NiPSysModifier& m) { return asAir(m).GetAirFriction(); }, 1.7f, 1.0f},
        {"inherit", [] { return new NiPSysAirFieldInheritVelocityCtlr; }, air,
         [=](NiPSysModifier& m) { return asAir(m).GetInheritVelocity(); }, -0.2f, 0.0f},
        {"spread", [] { return new NiPSysAirFieldSpreadCtlr; }, air,
         [=](NiPSysModifier& m) { return asAir(m).GetSpread(); }, 0.4f, 0.4f},
        {"spread of nan", [] { return new NiPSysAirFieldSpreadCtlr; }, air,
         [=](NiPSysModifier& m) { return asAir(m).GetSpread(); }, nan, 0.0f},
    };
    for (const FloatCase& c : cases)
    {
        NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
        NiPSysModifier* modifier = c.modifier();
        system->AddModifier(modifier);
        NiPSysModifierFloatCtlr* controller = c.controller();
        // The modifier is already in the system and the name is set before SetTarget, so
        // everything needed for the lookup is there when the controller is attached.
        controller->SetModifierName("M");
        // The interpolator is a constant, so the time passed to Update does not affect the value
        // written.
        controller->SetInterpolatorAt(new NiFloatInterpolator(c.value), 0);
        controller->SetHiKeyTime(10.0f);
        controller->SetLoKeyTime(0.0f);
        controller->SetTarget(system);
        EXPECT_TRUE(controller->AcceptsInterpTarget(system)) << c.name;
        controller->Update(1.0f);
        EXPECT_EQ(c.expected, c.read(*modifier)) << c.name;
        // The pose interpolator holds what the modifier has now.
        NiRefPtr<NiInterpolator> pose = controller->MakePoseInterpolator(0);
        // No row expects -1, so a pose interpolator that reports success without writing the value
        // would show up.
        float value = -1.0f;
        ASSERT_TRUE(pose->EvaluateFloat(0.0f, system, value)) << c.name;
        // The distance reader returns 12 while the pose holds the bare distance 3, so the square 9
        // is added for that row. The row is recognised by its expected 12; another row expecting
        // 12 would get the 9 as well.
        EXPECT_EQ(c.read(*modifier), value + (c.expected == 12.0f ? 9.0f : 0.0f)) << c.name;
    }

    // A modifier of another class under the name is left alone.
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    // The emitter carries the name "M" too, so the lookup by name succeeds and only the class
    // check can keep the strength controller from writing to it.
    auto* emitterModifier = static_cast<NiPSysEmitter*>(emitter());
    system->AddModifier(emitterModifier);
    auto* strength = new NiPSysGravityStrengthCtlr;
    strength->SetModifierName("M");
    strength->SetInterpolatorAt(new NiFloatInterpolator(7.0f), 0);
    strength->SetTarget(system);
    EXPECT_FALSE(strength->AcceptsInterpTarget(system));
    strength->Update(1.0f);
    // The speed serves as witness: neither the interpolated 7 nor anything else may have reached
    // the emitter.
    EXPECT_EQ(0.0f, emitterModifier->GetSpeed());
}

namespace
{
// Counts the calls of SetActive.
class CountingModifier : public NiPSysModifier
{
public:
    CountingModifier() : NiPSysModifier("M", 0) {}
    void Update(float, NiPSysData*) override {}
    void SetActive(bool active) override
    {
        ++m_iCalls;
        NiPSysModifier::SetActive(active);
    }
    // The clone is a fresh object: its count starts at 0 and no state is carried over.
    NiObject* MakeClone(NiCloneContext&) override { return new CountingModifier; }
    int m_iCalls = 0;
};
} // namespace

TEST(NiPSysControllersTest, TheActiveControllerSwitchesOnlyOnAChange)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    auto* modifier = new CountingModifier;
    system->AddModifier(modifier);
    auto* active = new NiPSysModifierActiveCtlr;
    active->SetModifierName("M");
    // The plain pointer stays usable after SetInterpolatorAt because the controller holds the
    // interpolator; the test changes its value later through this pointer.
    auto* interpolator = new NiBoolInterpolator(true);
    active->SetInterpolatorAt(interpolator, 0);
    active->SetLoKeyTime(0.0f);
    active->SetHiKeyTime(10.0f);
    active->SetTarget(system);
    active->Update(1.0f);
    // The modifier is already active and the interpolator says true, so the update must not call
    // SetActive at all. This also shows that adding the modifier and attaching the controller make
    // no such call.
    EXPECT_EQ(0, modifier->m_iCalls);
    interpolator->SetConstantValue(false);
    active->Update(2.0f);
    // The value went from true to false, which has to give exactly one call.
    EXPECT_EQ(1, modifier->m_iCalls);
    EXPECT_FALSE(modifier->GetActive());
}

TEST(NiPSysControllersTest, ControllersSaveLoadAndCloneWithTheirModifiers)
{
    NiRefPtr<NiNode> root = new NiNode;
    auto* system = new NiParticleSystem(psystest::MakeData(2), true);
    root->AttachChild(system);
    auto* sphere = new NiPSysSphereEmitter;
    sphere->SetName("Sphere");
    system->AddModifier(sphere);
    auto* field = new NiPSysGravityFieldModifier("Field", 1);
    system->AddModifier(field);

    auto* emitterCtlr = new NiPSysEmitterCtlr;
    emitterCtlr->SetModifierName("Sphere");
    emitterCtlr->SetInterpolatorAt(new NiFloatInterpolator(5.0f), 0);
    // This controller has two interpolators: index 0 holds the birth rate and index 1 whether the
    // emitter is active.
    emitterCtlr->SetInterpolatorAt(new NiBoolInterpolator(true), 1);
    emitterCtlr->SetTarget(system);
    auto* magnitude = new NiPSysFieldMagnitudeCtlr;
    magnitude->SetModifierName("Field");
    magnitude->SetInterpolatorAt(new NiFloatInterpolator(2.0f), 0);
    magnitude->SetTarget(system);
    auto* active = new NiPSysModifierActiveCtlr;
    active->SetModifierName("Field");
    active->SetInterpolatorAt(new NiBoolInterpolator(false), 0);
    active->SetTarget(system);
    (new NiPSysUpdateCtlr)->SetTarget(system);
    (new NiPSysResetOnLoopCtlr)->SetTarget(system);

    // The first controller of a class on a system.
    auto find = [](NiParticleSystem* on, const NiClassInfo& record)
    {
        NiTimeController* controller = on->GetControllers();
        while (controller && !NiIsOfClass(record, controller))
            controller = controller->GetNext();
        // The result is null when the list has no such controller. The cast is unchecked, so ask
        // only for classes derived from NiPSysModifierCtlr.
        return static_cast<NiPSysModifierCtlr*>(controller);
    };
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedEmitterCtlr =
        static_cast<NiPSysEmitterCtlr*>(find(loadedSystem, NiPSysEmitterCtlr::ms_kClassInfo));
    ASSERT_NE(nullptr, loadedEmitterCtlr);
    // The modifier must be the one in the loaded system, found again by its name, and not just any
    // emitter.
    EXPECT_EQ(loadedSystem->GetModifierByName("Sphere"), loadedEmitterCtlr->GetModifier());
    EXPECT_NE(nullptr, loadedEmitterCtlr->GetEmitterActiveInterpolator());
    // The update controller stays last however the controllers were added.
    NiTimeController* last = loadedSystem->GetControllers();
    // The reset controller was attached after the update controller, so plain order of attachment
    // would not give this result. The loop expects at least one controller in the list.
    while (last->GetNext())
        last = last->GetNext();
    EXPECT_TRUE(NiIsOfClass(NiPSysUpdateCtlr::ms_kClassInfo, last));

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedSystem = static_cast<NiParticleSystem*>(clone->GetAt(0));
    auto* clonedEmitterCtlr = find(clonedSystem, NiPSysEmitterCtlr::ms_kClassInfo);
    ASSERT_NE(nullptr, clonedEmitterCtlr);
    // The pointer must lead into the cloned system. Left on the original modifier, the clone would
    // animate the wrong scene.
    EXPECT_EQ(clonedSystem->GetModifierByName("Sphere"), clonedEmitterCtlr->GetModifier());
    auto* clonedMagnitude = find(clonedSystem, NiPSysFieldMagnitudeCtlr::ms_kClassInfo);
    ASSERT_NE(nullptr, clonedMagnitude);
    EXPECT_EQ(clonedSystem->GetModifierByName("Field"), clonedMagnitude->GetModifier());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}

namespace
{
// An old controller block naming modifier "M", with no target, then its own link.
void OldModifierController(niftest::SceneFile& file, const char* className, std::int32_t link)
{
    file.Block(className);
    // The two -1 values leave the block without a following controller and without a target, so
    // the tests below look at the interpolators directly instead of updating a system.
    animtest::OldController(file, -1, -1).Str("M").Link(link);
}
} // namespace

TEST(NiPSysControllersTest, OldFilesMoveTheirKeysIntoInterpolators)
{
    niftest::SceneFile file(0x0A010000,
                            {"NiPSysEmitterCtlr", "NiPSysEmitterCtlrData", "NiPSysGravityStrengthCtlr",
                             "NiFloatData", "NiPSysModifierActiveCtlr", "NiBoolData"});
    // Links count blocks in the order they are written: this controller is block 0 and its data
    // block 1. The next two pairs are blocks 2 and 3, then 4 and 5.
    OldModifierController(file, "NiPSysEmitterCtlr", 1);
    // Two linear birth-rate keys, then two step activity keys without a type.
    file.Block("NiPSysEmitterCtlrData");
    // The rate keys are 10 at time 0 and 20 at time 2, with their type written after the count.
    // The activity keys, on at 0 and off at 1, follow their count directly.
    file.Raw().U32(0).U32(2).U32(LINKEY).F32(0).F32(10).F32(2).F32(20).U32(2).F32(0).U8(1).F32(1).U8(0);
    OldModifierController(file, "NiPSysGravityStrengthCtlr", 3);
    file.Block("NiFloatData");
    file.Raw().U32(0).U32(1).U32(LINKEY).F32(0).F32(3);
    OldModifierController(file, "NiPSysModifierActiveCtlr", 5);
    file.Block("NiBoolData");
    // Old Boolean data holds step keys without naming their type.
    file.Raw().U32(0).U32(1).F32(0).U8(1);
    // Blocks 0, 2 and 4, the three controllers, become the top-level objects, so LoadTop takes 0,
    // 1 and 2 for them and not the block numbers.
    const std::vector<std::uint8_t>& bytes = file.Finish({0, 2, 4}).Bytes();

    NiRefPtr<NiObject> emitter = animtest::LoadTop(bytes, 0);
    ASSERT_TRUE(emitter);
    auto* controller = static_cast<NiPSysEmitterCtlr*>(emitter.Get());
    auto* birth = static_cast<NiFloatInterpolator*>(controller->InterpolatorAt(0));
    // The cast above is unchecked; this assertion ends the test before the pointer is used as the
    // wrong class.
    ASSERT_TRUE(NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, birth));
    float rate = 0.0f;
    ASSERT_TRUE(birth->EvaluateFloat(1.0f, nullptr, rate));
    // Time 1 lies halfway between the keys at 0 and 2, so linear interpolation gives 10 + (20 -
    // 10) / 2 = 15.
    EXPECT_EQ(15.0f, rate);
    auto* active = static_cast<NiBoolInterpolator*>(controller->GetEmitterActiveInterpolator());
    ASSERT_TRUE(NiIsOfClass(NiBoolInterpolator::ms_kClassInfo, active));
    ASSERT_NE(nullptr, active->GetBoolData());
    // The file names no type for these keys, so the step type has to be supplied while loading.
    EXPECT_EQ(CONSTKEY, active->GetBoolData()->GetKeyType());
    EXPECT_EQ(2u, active->GetBoolData()->GetNumKeys());

    // Old parameter keys are wrapped as they are, even a single constant key.
    NiRefPtr<NiObject> strength = animtest::LoadTop(bytes, 1);
    ASSERT_TRUE(strength);
    auto* floatKeys = static_cast<NiFloatInterpolator*>(
        static_cast<NiPSysModifierCtlr*>(strength.Get())->InterpolatorAt(0));
    ASSERT_TRUE(NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, floatKeys));
    // The block holds one key, the value 3 at time 0. It must stay a key inside float data and not
    // be reduced to a constant value.
    EXPECT_NE(nullptr, floatKeys->GetFloatData());
    NiRefPtr<NiObject> switcher = animtest::LoadTop(bytes, 2);
    ASSERT_TRUE(switcher);
    // Here the Boolean interpolator sits at index 0, as this controller has no rate beside it; in
    // the emitter controller that index belongs to the birth rate.
    EXPECT_TRUE(NiIsOfClass(NiBoolInterpolator::ms_kClassInfo,
                            static_cast<NiPSysModifierCtlr*>(switcher.Get())->InterpolatorAt(0)));
}
