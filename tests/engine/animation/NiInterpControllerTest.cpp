/*
 * Checks the logic that interpolator-driven controllers inherit, using three minimal concrete
 * subclasses whose Update and factory overrides are mostly stubs. The tests drive the update gate,
 * the refresh of key times, the transfer of poses, lookup of extra data by name, and cloning.
 * Scene data reaches the stream either by saving a holder and loading it again or by writing the
 * bytes of a file by hand. Loading creates objects by class name, so the tests that load must call
 * RegisterTestClasses first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AnimationTestSupport.h"
#include "engine/animation/NiExtraDataController.h"
#include "engine/animation/NiFloatController.h"
#include "engine/animation/NiFloatInterpController.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/main/NifTestSupport.h"

namespace niinterpcontrollertest
{
using niftest::NifBuilder;
using niftest::TestHolder;

namespace
{
// A float controller whose target value is a member of its own.
class TestFloatController : public NiFloatInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    // ReadTargetValue hands this out as the value on the target, so setting it decides what a pose
    // interpolator made by the controller will hold.
    float m_fTargetValue = 0.0f;

    void Update(float) override {}
    bool AcceptsInterpTarget(NiObjectNET* object) const override { return object != nullptr; }
    void ReadTargetValue(float& value) const override { value = m_fTargetValue; }
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t, bool, bool, float, std::uint8_t) override
    {
        return nullptr;
    }
    // CopyMembers is inherited and does not know m_fTargetValue, so a clone starts with that field
    // at 0; what the base classes hold is carried over.
    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new TestFloatController;
        CopyMembers(clone, context);
        return clone;
    }
    // The gate's switches, as concrete controllers set them.
    void SetForceUpdate(bool force) { m_bForceUpdate = force; }
};
NI_IMPLEMENT_CLASS_INFO(TestFloatController, NiFloatInterpController)

class TestExtraDataController : public NiExtraDataController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float) override {}
    NiInterpolator* MakePoseInterpolator(std::uint16_t) override { return nullptr; }
    void CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) override {}
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t, bool, bool, float, std::uint8_t) override
    {
        return nullptr;
    }
    // The null test comes first because YieldsFloat is called through the pointer. The slot index
    // plays no part: a float-yielding interpolator is accepted for whichever slot is asked about.
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const override
    {
        return interpolator && interpolator->YieldsFloat();
    }
    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new TestExtraDataController;
        CopyMembers(clone, context);
        return clone;
    }
};
NI_IMPLEMENT_CLASS_INFO(TestExtraDataController, NiExtraDataController)

class TestOldFloatController : public NiFloatController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float) override {}
    bool AcceptsTarget() const override { return true; }
    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new TestOldFloatController;
        CopyMembers(clone, context);
        return clone;
    }
};
NI_IMPLEMENT_CLASS_INFO(TestOldFloatController, NiFloatController)

void RegisterTestClasses()
{
    // The name given here must match the type name in the file, since that is how the stream picks
    // the function. The cast makes the lambda return NiObject* instead of the derived pointer.
    // Several tests call this in one process, so registering the same name again has to be
    // harmless.
    NiSceneStream::RegisterCreateFunction("TestFloatController", [] { return static_cast<NiObject*>(new TestFloatController); });
    NiSceneStream::RegisterCreateFunction("TestExtraDataController",
                                          [] { return static_cast<NiObject*>(new TestExtraDataController); });
    NiSceneStream::RegisterCreateFunction("TestOldFloatController",
                                          [] { return static_cast<NiObject*>(new TestOldFloatController); });
}

// Builds two linear keys, (t0, v0) and (t1, v1), and returns a raw pointer; the caller hands it
// straight to an interpolator or controller that keeps it. The count of 2 has to match the list
// passed to MakeKeys.
NiFloatData* FloatData(float t0, float v0, float t1, float v1)
{
    auto* data = new NiFloatData;
    data->ReplaceKeys(animtest::MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{t0}, v0}, {{t1}, v1}}), 2, LINKEY);
    return data;
}

// Looks for one whole line of the object's description. The comparison is exact, so a prefix or a
// different spacing does not match, and null entries are skipped before strcmp could read them.
bool Describes(const NiObject* object, const char* line)
{
    NiViewerStringArray strings;
    object->DescribeFields(strings);
    for (std::uint32_t i = 0; i < strings.GetEndIndex(); ++i)
        if (strings.GetAt(i) && std::strcmp(strings.GetAt(i), line) == 0)
            return true;
    return false;
}
} // namespace

// ShouldSkipUpdate remembers the time it last let through, so these calls depend on their order,
// and moving or repeating one changes what the later ones return.
TEST(NiInterpControllerTest, UpdateGate)
{
    NiRefPtr<TestFloatController> controller = new TestFloatController;
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(2.0f);
    controller->SetActive(false);
    EXPECT_TRUE(controller->ShouldSkipUpdate(1.0f));
    controller->SetActive(true);
    // The first query after activation goes through and records time 1; the identical query after
    // it finds nothing changed and is skipped.
    EXPECT_FALSE(controller->ShouldSkipUpdate(1.0f));
    EXPECT_TRUE(controller->ShouldSkipUpdate(1.0f));
    controller->SetForceUpdate(true);
    // The time is still 1, so only the force switch can let this call through.
    EXPECT_FALSE(controller->ShouldSkipUpdate(1.0f));
    // Both times clamp to the end of the keys: nothing changed.
    EXPECT_FALSE(controller->ShouldSkipUpdate(5.0f));
    // With a high key time of 2, both 5 and 6 become 2. The call at 5 differed from the recorded
    // 1, but this one finds 2 already recorded. It also shows that the force switch no longer
    // applies, or the call would have gone through.
    EXPECT_TRUE(controller->ShouldSkipUpdate(6.0f));
    EXPECT_FALSE(controller->GetManagerControlled());
    controller->SetManagerControlled(true);
    // The setting lives as a bit in the flags word, so the accessor, the raw flags and the printed
    // description must all agree on it.
    EXPECT_EQ(NiInterpController::MANAGER_CONTROLLED_MASK,
              controller->GetFlags() & NiInterpController::MANAGER_CONTROLLED_MASK);
    EXPECT_TRUE(Describes(controller, "IsManagerControlled = true"));
}

TEST(NiInterpControllerTest, KeyTimesPosesAndInterpolatorKinds)
{
    NiRefPtr<TestFloatController> controller = new TestFloatController;
    // Without an interpolator there are no keys to measure, and both ends come out as 0.
    controller->RefreshKeyTimeSpan();
    EXPECT_EQ(0.0f, controller->GetLoKeyTime());
    EXPECT_EQ(0.0f, controller->GetHiKeyTime());
    controller->SetInterpolatorAt(new NiFloatInterpolator(FloatData(1, 0, 3, 1)), 0);
    controller->RefreshKeyTimeSpan();
    EXPECT_EQ(1.0f, controller->GetLoKeyTime());
    EXPECT_EQ(3.0f, controller->GetHiKeyTime());
    EXPECT_EQ(1u, controller->InterpolatorCount());
    // With its single slot the controller answers index 0 even for a name that nothing was
    // registered under.
    EXPECT_EQ(0u, controller->InterpolatorIndexByName("anything"));

    controller->m_fTargetValue = 0.25f;
    NiRefPtr<NiInterpolator> pose = controller->MakePoseInterpolator(0);
    float value = 0.0f;
    // The pose interpolator has no keys. Its value is the 0.25 obtained through ReadTargetValue,
    // not something from the keyed interpolator in slot 0.
    ASSERT_TRUE(pose->EvaluateFloat(0.0f, nullptr, value));
    EXPECT_EQ(0.25f, value);

    // Only a float interpolator takes the pose; its keys go with it.
    NiRefPtr<NiPoint3Interpolator> point = new NiPoint3Interpolator(NiPoint3(1, 2, 3));
    controller->CopyPoseToInterpolator(point, 0);
    EXPECT_EQ(NiPoint3(1, 2, 3), point->GetPoseValue());
    NiRefPtr<NiFloatInterpolator> keyed = new NiFloatInterpolator(FloatData(0, 5, 1, 6));
    controller->CopyPoseToInterpolator(keyed, 0);
    EXPECT_EQ(nullptr, keyed->GetFloatData());
    EXPECT_EQ(0.25f, keyed->GetPoseValue());
    EXPECT_TRUE(controller->AcceptsInterpolator(keyed, 0));
    EXPECT_FALSE(controller->AcceptsInterpolator(point, 0));

    // A copy has its own copy of the interpolator.
    NiRefPtr<NiObject> clone = controller->Clone();
    auto* copy = static_cast<TestFloatController*>(clone.Get());
    ASSERT_NE(nullptr, copy->InterpolatorAt(0));
    // The pointers must differ while IsEqual still holds, which proves a deep copy compared by
    // content.
    EXPECT_NE(controller->InterpolatorAt(0), copy->InterpolatorAt(0));
    EXPECT_TRUE(controller->IsEqual(copy));
}

TEST(NiInterpControllerTest, ExtraDataFoundByName)
{
    NiRefPtr<TestHolder> withEntry = new TestHolder;
    withEntry->AddExtraData("weight", new NiFloatExtraData(0.5f));
    NiRefPtr<TestHolder> without = new TestHolder;
    without->AddExtraData("other", new NiFloatExtraData(1.0f));

    NiRefPtr<TestExtraDataController> controller = new TestExtraDataController;
    controller->SetDataName("weight");
    EXPECT_STREQ("weight", controller->ControllerName());
    // This holder has extra data, but none called "weight". The entry therefore stays null, and a
    // target without the entry is not accepted.
    controller->SetTarget(without);
    EXPECT_EQ(nullptr, controller->GetDataEntry());
    EXPECT_FALSE(controller->AcceptsTarget());
    // Changing the target repeats the lookup by name, so the null result from the previous holder
    // does not linger.
    controller->SetTarget(withEntry);
    EXPECT_EQ(withEntry->FindExtraData("weight"), controller->GetDataEntry());
    EXPECT_TRUE(controller->AcceptsTarget());

    // Cloned with its target, the copy takes the copy of the entry.
    NiRefPtr<NiObject> clone = withEntry->Clone();
    auto* copy = static_cast<TestHolder*>(clone.Get());
    auto* copied = static_cast<TestExtraDataController*>(copy->GetControllers());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(copy->FindExtraData("weight"), copied->GetDataEntry());

    RegisterTestClasses();
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(withEntry);
    ASSERT_TRUE(loaded);
    auto* loadedController = static_cast<TestExtraDataController*>(static_cast<TestHolder*>(loaded.Get())->GetControllers());
    // The entry must be the one inside the loaded holder. Comparing against that holder's own
    // lookup catches a controller that loads without finding its entry again.
    EXPECT_EQ(static_cast<TestHolder*>(loaded.Get())->FindExtraData("weight"), loadedController->GetDataEntry());
}

TEST(NiInterpControllerTest, ManagerControlledInOldAndNewFiles)
{
    RegisterTestClasses();
    struct Case
    {
        std::uint32_t version;
        std::uint16_t flags;
        // A value of -1 means that the version has no such byte and none is written.
        int byte;
        bool managed;
    };
    // For 0x0A010068 and 0x0A01006C a separate byte carries the setting: flags 0x000C with byte 1
    // give true, with byte 0 false. At 0x0A020000 there is no byte and bit 0x20 decides, so 0x002C
    // gives true and 0x000C false. At 0x0A010067 neither is present.
    const Case cases[] = {
        {0x0A01006C, 0x000C, 1, true},  {0x0A01006C, 0x000C, 0, false}, {0x0A010068, 0x002C, 1, true},
        {0x0A010067, 0x000C, -1, false}, {0x0A020000, 0x002C, -1, true}, {0x0A020000, 0x000C, -1, false},
    };
    for (const Case& c : cases)
    {
        NifBuilder file;
        file.Header(c.version, 2).Types({"TestHolder", "TestFloatController"}, {0, 1}).NoGroups();
        // Up to and including this version, a u32 precedes each block, so it is written once for
        // the holder and once for the controller.
        const bool groups = c.version <= 0x0A010071;
        if (groups)
            file.U32(0);
        file.Str("h").U32(0).Link(1);
        if (groups)
            file.U32(0);
        // The final link, to block 0, points back at the holder as target, while the holder's
        // Link(1) names the controller; -1 stands for no object.
        file.Link(-1).U16(c.flags).F32(1).F32(0).F32(0).F32(1).Link(0);
        if (c.byte >= 0)
            file.U8(static_cast<std::uint8_t>(c.byte));
        if (c.version >= 0x0A010068)
            file.Link(-1);
        file.Roots({0});
        NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Bytes());
        ASSERT_TRUE(loaded) << std::hex << c.version;
        auto* controller = static_cast<TestFloatController*>(static_cast<TestHolder*>(loaded.Get())->GetControllers());
        ASSERT_NE(nullptr, controller);
        EXPECT_EQ(c.managed, controller->GetManagerControlled()) << std::hex << c.version;
    }
}

TEST(NiInterpControllerTest, OldFloatControllersOwnTheirKeys)
{
    RegisterTestClasses();
    NiRefPtr<TestHolder> holder = new TestHolder;
    NiRefPtr<TestOldFloatController> controller = new TestOldFloatController;
    controller->SetFloatData(FloatData(0, 1, 1, 2));
    controller->SetTarget(holder);
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    EXPECT_NE(nullptr, controller->GetFloatKeys(count, type, size));
    EXPECT_EQ(2u, count);

    NiRefPtr<NiObject> clone = controller->Clone();
    auto* copy = static_cast<TestOldFloatController*>(clone.Get());
    // The clone gets key data of its own with equal contents, so editing one controller's keys
    // leaves the other's alone.
    EXPECT_NE(controller->GetFloatData(), copy->GetFloatData());
    EXPECT_TRUE(controller->GetFloatData()->IsEqual(copy->GetFloatData()));
    animtest::ExpectRoundTrip(holder);

    NiRefPtr<TestOldFloatController> empty = new TestOldFloatController;
    // count still holds 2 from the earlier call, so the 0 checked next shows that GetFloatKeys
    // resets it even when it returns null.
    EXPECT_EQ(nullptr, empty->GetFloatKeys(count, type, size));
    EXPECT_EQ(0u, count);
}
} // namespace niinterpcontrollertest
