/*
 * Exercises blend interpolators, which hold weighted, prioritised items in slots and mix their
 * values into one. The tests follow that path: items are added, weights are normalised over the
 * two highest priorities, values are mixed, and the result is saved, loaded or cloned. A blend
 * with exactly one item also tracks it as its single interpolator, so adding and removing must
 * keep that link, the count and the priorities in step. The accumulating transform blend keeps
 * state between evaluations, so the order of times passed to it matters.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBlendQuaternionInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NifTestSupport.h"

namespace niblendinterpolatortest
{
using animtest::MakeKeys;
using niftest::NifBuilder;

namespace
{
struct ItemSpec
{
    float weight;
    std::int8_t priority;
    float ease;
};

// A float blend over constant items, weights normalised.
NiRefPtr<NiBlendFloatInterpolator> FloatBlend(const std::vector<ItemSpec>& items, float threshold = 0.0f,
                                              bool onlyHighest = false)
{
    // Starts with two slots, so longer item lists also pass through array growth.
    NiRefPtr<NiBlendFloatInterpolator> blend = new NiBlendFloatInterpolator(false, threshold, 2);
    blend->SetOnlyUseHighestWeight(onlyHighest);
    float value = 0.0f;
    // The items hold 0, 1, 2 and so on in slot order, so with two items the mixed value equals the
    // second item's normalised weight.
    for (const ItemSpec& item : items)
        blend->AddInterpolator(new NiFloatInterpolator(value++), item.weight, item.priority, item.ease);
    // Needed because some callers read the normalised weights from the slots without evaluating
    // first.
    blend->NormalizeWeights();
    return blend;
}

// Builds a rotation about z from the half angle, with w first; angle 0 gives the identity.
NiQuatTransform Pose(NiPoint3 t, float angleZ, float s)
{
    return NiQuatTransform(t, NiRotQuat(std::cos(angleZ / 2), 0, 0, std::sin(angleZ / 2)), s);
}

// Walks from (0,0,0) at 0 to (2,0,0) at 1 with scale 1.
NiTransformInterpolator* Walk()
{
    auto* data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {{{0.0f}, {0, 0, 0}}, {{1.0f}, {2, 0, 0}}}), 2,
                         LINKEY);
    auto* walk = new NiTransformInterpolator(data);
    // The keys drive only the translation. Rotation and scale come from this constant pose, whose
    // own translation is left unset.
    NiQuatTransform pose;
    pose.SetRotate(NiRotQuat(1, 0, 0, 0));
    pose.SetScale(1.0f);
    walk->SetConstantValue(pose);
    return walk;
}

void ExpectNear(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST(NiBlendInterpolatorTest, NormalisesWeightsByPriorityEaseThresholdAndHighest)
{
    struct Case
    {
        const char* name;
        std::vector<ItemSpec> items;
        float threshold;
        bool onlyHighest;
        std::vector<float> expected;
    };
    // An item's ease scales its weight, and the highest priority's ease E splits the result
    // between the two top priorities. For "higher eases in", the upper share is 0.5 x (1 x 0.5) =
    // 0.25 and the lower is (1 - 0.5) x 1 = 0.5, which gives 1/3 and 2/3 of 0.75. In "threshold",
    // 2/10 is below 0.3 and drops out, while 3/10 stays, leaving 3/8 and 5/8. On equal weights,
    // the highest-only cases pick the lower slot.
    const Case cases[] = {
        {"equal priorities", {{1, 0, 1}, {3, 0, 1}}, 0, false, {0.25f, 0.75f}},
        {"higher eases in", {{1, 1, 0.5f}, {1, 0, 1}}, 0, false, {1.0f / 3, 2.0f / 3}},
        {"higher fully in", {{1, 1, 1}, {1, 0, 1}}, 0, false, {1, 0}},
        {"lower slot higher", {{1, 0, 1}, {1, 1, 0.5f}}, 0, false, {2.0f / 3, 1.0f / 3}},
        {"both zero", {{0, 0, 1}, {0, 0, 1}}, 0, false, {0, 0}},
        {"two below threshold", {{1, 0, 1}, {4, 0, 1}}, 0.3f, false, {0, 1}},
        {"two only highest", {{1, 0, 1}, {1, 0, 1}}, 0, true, {1, 0}},
        {"three, E = 1", {{1, 2, 0.5f}, {1, 2, 1}, {1, 1, 1}}, 0, false, {1.0f / 3, 2.0f / 3, 0}},
        {"third priority out", {{1, 3, 0.5f}, {1, 2, 1}, {5, 1, 1}}, 0, false, {1.0f / 3, 2.0f / 3, 0}},
        {"threshold", {{2, 0, 1}, {3, 0, 1}, {5, 0, 1}}, 0.3f, false, {0, 0.375f, 0.625f}},
        {"only highest", {{2, 0, 1}, {2, 0, 1}, {1, 0, 1}}, 0, true, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiBlendFloatInterpolator> blend = FloatBlend(c.items, c.threshold, c.onlyHighest);
        for (std::uint8_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(c.expected[i], blend->GetItem(i)->m_fNormalizedWeight, 1e-6f) << c.name << " slot " << +i;
    }
}

TEST(NiBlendInterpolatorTest, NormalisedWeightsSumToOneOverTheTwoHighestPriorities)
{
    std::mt19937 random(2718);
    std::uniform_int_distribution<int> counts(2, 6);
    // Drawn as int and cast later, because the standard distributions do not accept 8-bit integer
    // types.
    std::uniform_int_distribution<int> priorities(-2, 2);
    // The lower bounds of weight and ease stay above zero; with a zero total the weights would all
    // be 0 and could not sum to one.
    std::uniform_real_distribution<float> weights(0.1f, 2.0f);
    std::uniform_real_distribution<float> eases(0.05f, 1.0f);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<ItemSpec> items(static_cast<std::size_t>(counts(random)));
        for (ItemSpec& item : items)
            item = {weights(random), static_cast<std::int8_t>(priorities(random)), eases(random)};
        NiRefPtr<NiBlendFloatInterpolator> blend = FloatBlend(items);
        float sum = 0.0f;
        for (std::uint8_t i = 0; i < items.size(); ++i)
        {
            const float weight = blend->GetItem(i)->m_fNormalizedWeight;
            EXPECT_GE(weight, 0.0f);
            // Items below the second highest priority must get nothing. If all items share one
            // priority, the next one down is -128 and this branch is not entered.
            if (items[i].priority < blend->GetNextHighPriority())
            {
                EXPECT_EQ(0.0f, weight) << round;
            }
            sum += weight;
        }
        EXPECT_NEAR(1.0f, sum, 1e-5f) << round;
    }
}

TEST(NiBlendInterpolatorTest, KeepsSlotsPrioritiesAndTheSingleItem)
{
    NiRefPtr<NiBlendFloatInterpolator> blend = new NiBlendFloatInterpolator(false, 0.0f, 2);
    // 255 is the index that means no slot, here and in the results of adding and of the single
    // index.
    EXPECT_EQ(255, blend->HighestWeightIndex());
    NiRefPtr<NiInterpolator> a = new NiFloatInterpolator(1.0f);
    NiRefPtr<NiInterpolator> b = new NiFloatInterpolator(2.0f);
    NiRefPtr<NiInterpolator> c = new NiFloatInterpolator(3.0f);
    EXPECT_EQ(0, blend->AddInterpolator(a, 1, 5, 1));
    EXPECT_EQ(a.Get(), blend->GetSingleInterpolator());
    EXPECT_EQ(1, blend->AddInterpolator(b, 1, 2, 1));
    EXPECT_EQ(nullptr, blend->GetSingleInterpolator());
    EXPECT_EQ(255, blend->GetSingleIndex());
    // A full array grows by two slots.
    EXPECT_EQ(2, blend->AddInterpolator(c, 1, 7, 1));
    EXPECT_EQ(4, blend->GetArraySize());
    // The new item pushes the older priorities down: 7 and 5 are now the top two, and 2 no longer
    // counts. Removing it must find 2 again by looking at the remaining items.
    EXPECT_EQ(7, blend->GetHighPriority());
    EXPECT_EQ(5, blend->GetNextHighPriority());

    EXPECT_EQ(c.Get(), blend->RemoveInterpolator(2).Get());
    EXPECT_EQ(5, blend->GetHighPriority());
    EXPECT_EQ(2, blend->GetNextHighPriority());
    // Two to one in a larger array: the last slot holding an interpolator.
    blend->RemoveInterpolator(0);
    EXPECT_EQ(1, blend->GetSingleIndex());
    EXPECT_EQ(b.Get(), blend->GetSingleInterpolator());
    // Slot 0 is already empty and slot 200 lies past the array; both return null and must leave
    // the count alone.
    EXPECT_EQ(nullptr, blend->RemoveInterpolator(0));
    EXPECT_EQ(nullptr, blend->RemoveInterpolator(200));
    blend->RemoveInterpolator(1);
    EXPECT_EQ(0, blend->GetInterpCount());
    // With no items left the priority falls back to -128, the lowest value of a signed byte.
    EXPECT_EQ(-128, blend->GetHighPriority());
    float value = 0.0f;
    EXPECT_FALSE(blend->EvaluateFloat(0.0f, nullptr, value));

    // Two slots exactly: the other slot becomes the single one.
    NiRefPtr<NiBlendFloatInterpolator> pair = new NiBlendFloatInterpolator(false, 0.0f, 2);
    pair->AddInterpolator(a, 1, 0, 1);
    pair->AddInterpolator(b, 1, 0, 1);
    pair->RemoveInterpolator(1);
    EXPECT_EQ(0, pair->GetSingleIndex());

    // An array that may not grow refuses, and so does one at the byte's limit.
    const std::uint8_t grow = NiBlendInterpolator::ms_ucArrayGrowBy;
    NiBlendInterpolator::ms_ucArrayGrowBy = 0;
    // Fills the slot freed above, so the next add finds the array full.
    pair->AddInterpolator(b, 1, 0, 1);
    EXPECT_EQ(255, pair->AddInterpolator(c, 1, 0, 1));
    NiBlendInterpolator::ms_ucArrayGrowBy = grow;
    // Growing 254 slots by two would need a size of 256, which does not fit in a byte, and 255 is
    // taken as the index for no slot.
    NiRefPtr<NiBlendFloatInterpolator> full = new NiBlendFloatInterpolator(false, 0.0f, 254);
    for (int i = 0; i < 254; ++i)
        full->AddInterpolator(a, 1, 0, 1);
    EXPECT_EQ(255, full->AddInterpolator(a, 1, 0, 1));
}

TEST(NiBlendInterpolatorTest, MixesEachValueKind)
{
    float value = 0.0f;
    NiRefPtr<NiBlendFloatInterpolator> floats = FloatBlend({{1, 0, 1}, {3, 0, 1}});
    ASSERT_TRUE(floats->EvaluateFloat(0.5f, nullptr, value));
    EXPECT_FLOAT_EQ(0.75f, value);
    // An item without a value gives up its weight instead of pulling toward zero.
    floats->AddInterpolator(new NiFloatInterpolator, 4, 0, 1);
    // The weights are now 1/8, 3/8 and 4/8. The last item has no value, so the sum 3/8 is divided
    // by the 4/8 that took part, which gives 0.75 again. The blend must also renormalise by
    // itself, since nothing here asks for it after the add.
    ASSERT_TRUE(floats->EvaluateFloat(0.5f, nullptr, value));
    EXPECT_FLOAT_EQ(0.75f, value);

    NiRefPtr<NiBlendPoint3Interpolator> points = new NiBlendPoint3Interpolator(false, 0, 2);
    points->AddInterpolator(new NiPoint3Interpolator(NiPoint3(4, 0, 0)), 1, 0, 1);
    points->AddInterpolator(new NiPoint3Interpolator(NiPoint3(0, 8, 0)), 1, 0, 1);
    NiPoint3 point;
    ASSERT_TRUE(points->EvaluatePoint3(0, nullptr, point));
    EXPECT_EQ(NiPoint3(2, 4, 0), point);

    NiRefPtr<NiBlendColorInterpolator> colors = new NiBlendColorInterpolator(false, 0, 2);
    colors->AddInterpolator(new NiColorInterpolator(NiColorA(1, 0, 0, 1)), 1, 0, 1);
    colors->AddInterpolator(new NiColorInterpolator(NiColorA(0, 1, 0, 0)), 3, 0, 1);
    NiColorA color;
    ASSERT_TRUE(colors->EvaluateColor(0, nullptr, color));
    // Alpha is mixed like the other components: 0.25 x 1 + 0.75 x 0.
    EXPECT_EQ(NiColorA(0.25f, 0.75f, 0, 0.25f), color);

    NiRefPtr<NiBlendBoolInterpolator> bools = new NiBlendBoolInterpolator(false, 0, 2);
    bools->AddInterpolator(new NiBoolInterpolator(true), 1, 0, 1);
    bools->AddInterpolator(new NiBoolInterpolator(false), 1, 0, 1);
    bool flag = false;
    ASSERT_TRUE(bools->EvaluateBool(0, nullptr, flag));
    // True and false at half weight each mix to 0.5, and that tie must come out as true.
    EXPECT_TRUE(flag);

    const NiRotQuat q(std::cos(0.3f), 0, std::sin(0.3f), 0);
    NiRefPtr<NiBlendQuaternionInterpolator> quats = new NiBlendQuaternionInterpolator(false, 0, 2);
    quats->AddInterpolator(new NiQuaternionInterpolator(q), 1, 0, 1);
    // q and -q are the same rotation, but a plain weighted sum of them is zero. The mix has to
    // flip one to the other's side first, and the checks expect the sign of the first item.
    quats->AddInterpolator(new NiQuaternionInterpolator(-q), 1, 0, 1);
    NiRotQuat rotation;
    ASSERT_TRUE(quats->EvaluateQuaternion(0, nullptr, rotation));
    EXPECT_NEAR(q.w, rotation.w, 1e-6f);
    EXPECT_NEAR(q.y, rotation.y, 1e-6f);

    // One transform item has no translation: the others' mean holds, not pulled to zero.
    NiQuatTransform rotateOnly;
    rotateOnly.SetRotate(NiRotQuat(1, 0, 0, 0));
    NiRefPtr<NiBlendTransformInterpolator> transforms = new NiBlendTransformInterpolator(false, 0, 3);
    transforms->AddInterpolator(new NiTransformInterpolator(Pose({2, 0, 0}, 0, 1)), 1, 0, 1);
    transforms->AddInterpolator(new NiTransformInterpolator(Pose({4, 0, 0}, 0, 3)), 1, 0, 1);
    transforms->AddInterpolator(new NiTransformInterpolator(rotateOnly), 2, 0, 1);
    NiQuatTransform mixed;
    // The weights are 0.25, 0.25 and 0.5. Translation sums to 0.25 x 2 + 0.25 x 4 = 1.5 and is
    // divided by the 0.5 that had one, giving 3; scale is 1 / 0.5 = 2 in the same way. Each
    // channel therefore keeps its own total weight.
    ASSERT_TRUE(transforms->EvaluateTransform(0, nullptr, mixed));
    ExpectNear(NiPoint3(3, 0, 0), mixed.GetTranslate());
    EXPECT_FLOAT_EQ(2.0f, mixed.GetScale());
    EXPECT_NEAR(1.0f, mixed.GetRotate().w, 1e-6f);
}

TEST(NiBlendInterpolatorTest, FailuresLeaveTheValuesAsDocumented)
{
    // Manager controlled: the items carry their own times; an unset time writes nothing.
    NiRefPtr<NiBlendFloatInterpolator> floats = new NiBlendFloatInterpolator(true, 0, 2);
    floats->AddInterpolator(new NiFloatInterpolator(5.0f), 1, 0, 1);
    float value = 7.0f;
    // The time argument does not stand in for the missing item time, and the caller's 7 must
    // survive the failed call.
    EXPECT_FALSE(floats->EvaluateFloat(0, nullptr, value));
    EXPECT_EQ(7.0f, value);
    floats->SetItemTime(0, 0.5f);
    EXPECT_TRUE(floats->EvaluateFloat(0, nullptr, value));
    EXPECT_EQ(5.0f, value);

    NiRefPtr<NiBlendFloatInterpolator> empty = new NiBlendFloatInterpolator(false, 0, 2);
    empty->AddInterpolator(new NiFloatInterpolator, 1, 0, 1);
    empty->AddInterpolator(new NiFloatInterpolator, 1, 0, 1);
    EXPECT_FALSE(empty->EvaluateFloat(0, nullptr, value));
    // Unlike the unset time above, items that are evaluated but have no value overwrite the output
    // with the invalid marker.
    EXPECT_EQ(-FLT_MAX, value);

    NiRefPtr<NiBlendBoolInterpolator> bools = new NiBlendBoolInterpolator(false, 0, 2);
    bools->AddInterpolator(new NiBoolInterpolator, 1, 0, 1);
    bool flag = true;
    EXPECT_FALSE(bools->EvaluateBool(0, nullptr, flag));
    EXPECT_FALSE(flag);
    // A bool has no spare value to signal failure to the caller, so the output becomes false and
    // the blend stores its own invalid marker.
    EXPECT_EQ(NiBlendBoolInterpolator::INVALID_BOOL, bools->GetValue());

    NiRefPtr<NiBlendTransformInterpolator> transforms = new NiBlendTransformInterpolator(false, 0, 2);
    transforms->AddInterpolator(new NiTransformInterpolator, 1, 0, 1);
    // Starts from a valid pose, so the check below shows that the failed call really overwrote it.
    NiQuatTransform out = Pose({1, 2, 3}, 0, 1);
    EXPECT_FALSE(transforms->EvaluateTransform(0, nullptr, out));
    EXPECT_TRUE(out.IsTransformInvalid());
}

TEST(NiBlendInterpolatorTest, AccumulatesRootMotionAcrossLoops)
{
    // Span end, then span start: the accumulation absorbs one whole cycle.
    NiRefPtr<NiBlendAccumTransformInterpolator> blend = new NiBlendAccumTransformInterpolator(false, 0, 2);
    blend->AddInterpolator(Walk(), 1, 0, 1);
    NiQuatTransform atEnd;
    NiQuatTransform atStart;
    ASSERT_TRUE(blend->EvaluateTransform(1.0f, nullptr, atEnd));
    // Going back from 1 to 0 counts as a wrap of the loop and not as walking backwards. The root
    // must stay where the cycle ended instead of jumping back by the 2 units of one pass.
    ASSERT_TRUE(blend->EvaluateTransform(0.0f, nullptr, atStart));
    ExpectNear(atEnd.GetTranslate(), atStart.GetTranslate());
    EXPECT_FLOAT_EQ(atEnd.GetScale(), atStart.GetScale());
    // Half a cycle later the root has walked on by one unit.
    NiQuatTransform half;
    ASSERT_TRUE(blend->EvaluateTransform(0.5f, nullptr, half));
    ExpectNear(atStart.GetTranslate() + NiPoint3(1, 0, 0), half.GetTranslate());

    // Removing the single item keeps where it stood in the accumulation.
    NiQuatTransform before;
    // The value read here includes the item's current position, while the accumulated transform
    // alone does not. On removal the item's part must be folded into the accumulation, or the root
    // would jump; the last check makes sure the accumulation really changed.
    ASSERT_TRUE(blend->GetAccumulatedValue(before));
    const NiQuatTransform accumulated = blend->GetAccumulatedTransform();
    blend->RemoveInterpolator(0);
    ExpectNear(before.GetTranslate(), blend->GetAccumulatedTransform().GetTranslate());
    EXPECT_NE(accumulated.GetTranslate(), blend->GetAccumulatedTransform().GetTranslate());

    // Two walkers at half weight each move the root by their mixed motion.
    NiRefPtr<NiBlendAccumTransformInterpolator> pair = new NiBlendAccumTransformInterpolator(false, 0, 2);
    pair->AddInterpolator(Walk(), 1, 0, 1);
    pair->AddInterpolator(Walk(), 1, 0, 1);
    NiQuatTransform first;
    NiQuatTransform second;
    ASSERT_TRUE(pair->EvaluateTransform(0.25f, nullptr, first));
    ASSERT_TRUE(pair->EvaluateTransform(0.75f, nullptr, second));
    // From 0.25 to 0.75 each walker moves 0.5 x 2 = 1 unit, and 0.5 x 1 + 0.5 x 1 = 1. Adding the
    // motions without their weights would give 2.
    ExpectNear(first.GetTranslate() + NiPoint3(1, 0, 0), second.GetTranslate());
}

TEST(NiBlendInterpolatorTest, SavesLoadsAndClonesEveryKind)
{
    // The set covers different fill states: the first blend has a free slot, the sixth holds two
    // items and so has no single interpolator, and the last is manager controlled with four empty
    // slots.
    std::vector<NiRefPtr<NiBlendInterpolator>> blends = {
        new NiBlendFloatInterpolator(false, 0.1f, 3),     new NiBlendPoint3Interpolator(false, 0, 2),
        new NiBlendColorInterpolator(false, 0, 2),        new NiBlendBoolInterpolator(false, 0, 2),
        new NiBlendQuaternionInterpolator(false, 0, 2),   new NiBlendTransformInterpolator(false, 0, 2),
        new NiBlendAccumTransformInterpolator(false, 0, 2), new NiBlendTransformInterpolator(true, 0.2f, 4),
    };
    blends[0]->AddInterpolator(new NiFloatInterpolator(1.0f), 1, 2, 0.5f);
    blends[0]->AddInterpolator(new NiFloatInterpolator(3.0f), 2, 1, 1);
    blends[0]->SetOnlyUseHighestWeight(true);
    blends[1]->AddInterpolator(new NiPoint3Interpolator(NiPoint3(1, 2, 3)), 1, 0, 1);
    blends[2]->AddInterpolator(new NiColorInterpolator(NiColorA(1, 0, 0, 1)), 1, 0, 1);
    blends[3]->AddInterpolator(new NiBoolInterpolator(true), 1, 0, 1);
    blends[4]->AddInterpolator(new NiQuaternionInterpolator(NiRotQuat(1, 0, 0, 0)), 1, 0, 1);
    blends[5]->AddInterpolator(Walk(), 1, 0, 1);
    blends[5]->AddInterpolator(Walk(), 1, 0, 1);
    blends[6]->AddInterpolator(Walk(), 1, 0, 1);
    NiQuatTransform out;
    // Evaluated before saving so that the accumulating blend has been used and its state takes
    // part in the round trip and the clone.
    blends[6]->EvaluateTransform(0.5f, nullptr, out);
    for (NiBlendInterpolator* blend : blends)
    {
        blend->NormalizeWeights();
        NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(blend);
        ASSERT_TRUE(loaded);
        NiRefPtr<NiObject> clone = blend->Clone();
        EXPECT_TRUE(clone->IsEqual(blend)) << blend->GetTypeRecord()->GetName();
        const auto* copy = static_cast<NiBlendInterpolator*>(clone.Get());
        // The clone must own a copy of the item, and its single link must point to the item in its
        // own slot. A link copied as it stands would still refer to the original's item.
        if (blend->GetSingleInterpolator())
        {
            EXPECT_NE(blend->GetSingleInterpolator(), copy->GetSingleInterpolator());
            EXPECT_EQ(copy->GetInterpolator(copy->GetSingleIndex()), copy->GetSingleInterpolator());
        }
    }
    animtest::ExpectDamageHandled(niftest::SaveToBytes(blends[0]));
}

TEST(NiBlendInterpolatorTest, LoadsTheOldLayoutAndDistrustsStoredCounts)
{
    // 10.1.0.106: 16-bit size and a spare word, 32-bit priorities, 16-bit count and index,
    // no single link; the stored count says 2 and the single index 0 for one item in slot 1.
    NifBuilder file;
    file.Header(0x0A01006A, 2).Types({"NiBlendFloatInterpolator", "NiFloatInterpolator"}, {0, 1}).NoGroups();
    file.U32(0).U16(2).U16(0);
    // Slot 0 is empty, with link -1 and the lowest 32-bit priority; slot 1 links to object 1 with
    // priority 3.
    file.Link(-1).F32(0).F32(0).U32(0x80000000).F32(0);
    file.Link(1).F32(2).F32(1).U32(3).F32(1);
    // These are the blend's own fields: not manager controlled, threshold 0.25, highest weight
    // only, then the wrong count 2 and index 0, and the two priorities.
    file.U8(0).F32(0.25f).U8(1).U16(2).U16(0).U32(3).U32(0x80000000);
    // The blend's stored value is 9 and the item's is 4, so the evaluation at the end shows which
    // one was used.
    file.F32(9.0f);
    file.U32(0).F32(4.0f).Link(-1);
    file.Roots({0});
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Bytes());
    ASSERT_TRUE(loaded);
    auto* blend = static_cast<NiBlendFloatInterpolator*>(loaded.Get());
    EXPECT_FALSE(blend->GetManagerControlled());
    EXPECT_TRUE(blend->GetOnlyUseHighestWeight());
    EXPECT_EQ(0.25f, blend->GetWeightThreshold());
    // Count and single index must come from the slots that really hold an item. Trusting the
    // stored index 0 would make the empty slot the single one.
    EXPECT_EQ(1, blend->GetInterpCount());
    EXPECT_EQ(1, blend->GetSingleIndex());
    EXPECT_EQ(3, blend->GetHighPriority());
    // The stored 0x80000000 has to become the lowest 8-bit priority. Simply cutting it to its low
    // byte would give 0, which would rank above negative priorities.
    EXPECT_EQ(-128, blend->GetNextHighPriority());
    EXPECT_EQ(blend->GetInterpolator(1), blend->GetSingleInterpolator());
    float value = 0.0f;
    ASSERT_TRUE(blend->EvaluateFloat(0, nullptr, value));
    EXPECT_EQ(4.0f, value);
    animtest::ExpectRoundTrip(blend);
}
} // namespace niblendinterpolatortest
