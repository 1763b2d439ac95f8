/*
 * Tests interpolators that take their value from keys or, failing that, from a stored pose. Key
 * arrays are built in memory, handed to data objects and wrapped in interpolators, which are then
 * evaluated, folded, copied for a span or extended. Two tests load hand-written files to check how
 * stored poses are read. Evaluation leaves state behind, namely the last time, the pose and, for
 * boolean timelines, the last key index, so the order of calls within a test matters. The
 * transform tests rely on -FLT_MAX marking a part that has no value.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NifTestSupport.h"

namespace nikeybasedinterpolatortest
{
using animtest::MakeKeys;
using niftest::NifBuilder;

namespace
{
const float kPi = 3.14159265f;

// The inner braces fill the part of the key that holds m_fTime, the outer ones add the value.
NiFloatKey F(float time, float value)
{
    return {{time}, value};
}

NiPosKey P(float time, NiPoint3 value)
{
    return {{time}, value};
}

// Count and type come from the same arguments that build the array, so they cannot disagree with
// it. The result is a raw pointer that the caller must place in a reference-counted owner.
NiFloatData* FloatData(NiKeyType type, std::initializer_list<NiFloatKey> keys)
{
    auto* data = new NiFloatData;
    data->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, type, keys), static_cast<std::uint32_t>(keys.size()), type);
    return data;
}

NiPosData* PosData(NiKeyType type, std::initializer_list<NiPosKey> keys)
{
    auto* data = new NiPosData;
    data->ReplaceKeys(MakeKeys<NiPosKey>(KEY_POINT3, type, keys), static_cast<std::uint32_t>(keys.size()), type);
    return data;
}

// Builds a rotation about Z from the half angle, w first: a quarter turn gives w and z of about
// 0.707.
NiQuatTransform Transform(NiPoint3 t, float angleZ, float s)
{
    return NiQuatTransform(t, NiRotQuat(std::cos(angleZ / 2), 0, 0, std::sin(angleZ / 2)), s);
}
} // namespace

TEST(NiKeyBasedInterpolatorTest, TimeSpansOverChannels)
{
    // Both start at 1 so that a GetTimeSpan that left its outputs untouched would fail the checks
    // for 0.
    float begin = 1.0f;
    float end = 1.0f;
    NiRefPtr<NiTransformInterpolator> empty = new NiTransformInterpolator;
    empty->GetTimeSpan(begin, end);
    EXPECT_EQ(0.0f, begin);
    EXPECT_EQ(0.0f, end);

    NiRefPtr<NiTransformData> data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, {}), P(2, {})}), 2, LINKEY);
    data->ReplaceScaleKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(1, 1), F(5, 1)}), 2, LINKEY);
    NiRefPtr<NiTransformInterpolator> both = new NiTransformInterpolator(data);
    // The span covers the channels together: positions run from 0 to 2 and scales from 1 to 5,
    // which makes 0 to 5. The rotation channel has no keys and must not affect either end.
    both->GetTimeSpan(begin, end);
    EXPECT_EQ(0.0f, begin);
    EXPECT_EQ(5.0f, end);

    NiRefPtr<NiFloatInterpolator> single = new NiFloatInterpolator(FloatData(LINKEY, {F(3, 1)}));
    single->GetTimeSpan(begin, end);
    EXPECT_EQ(3.0f, begin);
    EXPECT_EQ(3.0f, end);
    EXPECT_EQ(3.0f, single->KeyAt(0, 0)->m_fTime);
}

TEST(NiKeyBasedInterpolatorTest, EvaluationCachesTheLastTime)
{
    NiRefPtr<NiFloatData> data = FloatData(LINKEY, {F(0, 0), F(1, 10)});
    NiRefPtr<NiFloatInterpolator> interpolator = new NiFloatInterpolator(data);
    float value = 0.0f;
    ASSERT_TRUE(interpolator->EvaluateFloat(0.5f, nullptr, value));
    EXPECT_FLOAT_EQ(5.0f, value);
    // The same time again gives the stored value without looking at the keys.
    data->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 100), F(1, 100)}), 2, LINKEY);
    ASSERT_TRUE(interpolator->EvaluateFloat(0.5f, nullptr, value));
    EXPECT_FLOAT_EQ(5.0f, value);
    // A new time forces a look at the replaced keys, both of which are 100; the cached 5 would
    // otherwise still be returned.
    ASSERT_TRUE(interpolator->EvaluateFloat(0.6f, nullptr, value));
    EXPECT_FLOAT_EQ(100.0f, value);

    // No data and an invalid pose: no value.
    NiRefPtr<NiPoint3Interpolator> nothing = new NiPoint3Interpolator;
    NiPoint3 point(1, 2, 3);
    // On failure the output argument is left alone, so point keeps the value it had before the
    // call.
    EXPECT_FALSE(nothing->EvaluatePoint3(0.0f, nullptr, point));
    EXPECT_EQ(NiPoint3(1, 2, 3), point);
    EXPECT_FALSE(nothing->IsChannelPoseOnly(0));
    // Having no keys is not enough: the channel counts as pose only when the pose is valid too,
    // which is why the default-constructed interpolator above answers false.
    EXPECT_TRUE(NiPoint3Interpolator(NiPoint3(1, 1, 1)).IsChannelPoseOnly(0));
}

TEST(NiKeyBasedInterpolatorTest, TransformPartsWithoutKeysStayAsTheyAre)
{
    NiRefPtr<NiTransformData> data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, {0, 0, 0}), P(2, {4, 0, 0})}), 2, LINKEY);
    NiRefPtr<NiTransformInterpolator> interpolator = new NiTransformInterpolator(data);
    NiQuatTransform value;
    // Time 1 is halfway between the keys at 0 and 2, so x is 2. The call succeeds although only
    // the translation was filled, so callers must check each part for validity.
    ASSERT_TRUE(interpolator->EvaluateTransform(1.0f, nullptr, value));
    EXPECT_EQ(NiPoint3(2, 0, 0), value.GetTranslate());
    EXPECT_FALSE(value.IsRotateValid());
    EXPECT_EQ(-FLT_MAX, value.GetRotate().w);
    EXPECT_EQ(-FLT_MAX, value.GetScale());
    EXPECT_TRUE(interpolator->IsChannelPoseOnly(NiTransformInterpolator::SCALE) == false);
    // Index 3 lies past position, rotation and scale. The queries answer with the end marker and a
    // count of 0 instead of reading beyond the channels.
    EXPECT_EQ(KEY_CONTENT_COUNT, interpolator->ChannelKeyContent(3));
    EXPECT_EQ(0u, interpolator->ChannelKeyCount(3));

    // Constant parts replace their channel's keys.
    interpolator->SetConstantValue(NiQuatTransform(NiPoint3(9, 9, 9), NiRotQuat(-FLT_MAX, -FLT_MAX, 0, 0), 2.0f));
    // The keys are removed from the data object itself, so another holder of the same data would
    // lose them as well.
    EXPECT_EQ(0u, data->GetNumPosKeys());
    ASSERT_TRUE(interpolator->EvaluateTransform(1.5f, nullptr, value));
    EXPECT_EQ(NiPoint3(9, 9, 9), value.GetTranslate());
    EXPECT_EQ(2.0f, value.GetScale());
    EXPECT_TRUE(interpolator->IsChannelPoseOnly(NiTransformInterpolator::POSITION));
}

TEST(NiKeyBasedInterpolatorTest, FoldingConstantKeys)
{
    struct Case
    {
        const char* what;
        NiKeyType type;
        std::vector<float> values;
        bool dataKept;
    };
    // Equal Bezier values are kept because tangents can bend the curve between them, whereas a
    // single Bezier key has no neighbour to move towards and folds. One differing value, as in 5,
    // 5, 6, is enough to keep linear keys.
    const Case cases[] = {
        {"no keys", LINKEY, {}, false},
        {"one key", BEZKEY, {5}, false},
        {"equal linear", LINKEY, {5, 5, 5}, false},
        {"equal steps", CONSTKEY, {5, 5}, false},
        {"equal Bezier", BEZKEY, {5, 5, 5}, true},
        {"different linear", LINKEY, {5, 5, 6}, true},
    };
    for (const Case& c : cases)
    {
        // The pose is the value last evaluated: 42 from a first key array.
        NiRefPtr<NiFloatData> data = FloatData(LINKEY, {F(0, 42)});
        NiRefPtr<NiFloatInterpolator> interpolator = new NiFloatInterpolator(data);
        float value = 0.0f;
        ASSERT_TRUE(interpolator->EvaluateFloat(0.0f, nullptr, value));
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, c.type);
        const auto count = static_cast<std::uint32_t>(c.values.size());
        NiAnimationKey* keys = count ? kind.m_pfnNewKeys(count) : nullptr;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // Key records differ in size by type, so the step must come from the kind. Indexing
            // the array as plain NiFloatKey would land inside a record wherever the type's records
            // are larger.
            auto* key = static_cast<NiFloatKey*>(keys->GetKeyAt(i, kind.m_ucKeySize));
            key->m_fTime = static_cast<float>(i);
            key->m_fValue = c.values[i];
        }
        // The swap happens after the evaluation, so the pose still holds 42 when folding starts. A
        // result of 5 can then only come from the keys.
        data->ReplaceKeys(keys, count, c.type);
        interpolator->FoldConstantKeys();
        EXPECT_EQ(c.dataKept, interpolator->GetFloatData() != nullptr) << c.what;
        // Data without keys cannot change the result: it goes, and the valid pose stays.
        EXPECT_EQ(c.dataKept || c.values.empty() ? 42.0f : c.values[0], interpolator->GetPoseValue()) << c.what;
        // Time 9 is past the last key and was not evaluated before; a value must come back whether
        // the keys were kept or folded into the pose.
        EXPECT_TRUE(interpolator->EvaluateFloat(9.0f, nullptr, value)) << c.what;
    }

    // Equal linear points fold, equal Bezier points do not.
    NiRefPtr<NiPoint3Interpolator> points = new NiPoint3Interpolator(PosData(LINKEY, {P(0, {1, 2, 3}), P(1, {1, 2, 3}), P(2, {1, 2, 3})}));
    points->FoldConstantKeys();
    EXPECT_EQ(nullptr, points->GetPosData());
    EXPECT_EQ(NiPoint3(1, 2, 3), points->GetPoseValue());

    // One XYZ rotation key stays: its axes still animate.
    auto* rotations = new NiRotData;
    NiAnimationKey* xyz = NiKeyRegistry::GetKind(KEY_QUATERNION, XYZKEY).m_pfnNewKeys(1);
    rotations->ReplaceKeys(xyz, 1, XYZKEY);
    NiRefPtr<NiQuaternionInterpolator> quaternion = new NiQuaternionInterpolator(rotations);
    quaternion->FoldConstantKeys();
    EXPECT_NE(nullptr, quaternion->GetRotData());

    // The transform folds channel by channel and drops data left without keys.
    NiRefPtr<NiTransformData> transform = new NiTransformData;
    transform->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, {7, 7, 7}), P(1, {7, 7, 7})}), 2, LINKEY);
    transform->ReplaceScaleKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 1), F(1, 2)}), 2, LINKEY);
    NiRefPtr<NiTransformInterpolator> moving = new NiTransformInterpolator(transform);
    moving->FoldConstantKeys();
    // The scale keys 1 and 2 differ, so the data must stay even though its position channel was
    // folded away.
    EXPECT_EQ(transform, moving->GetTransformData());
    EXPECT_EQ(0u, transform->GetNumPosKeys());
    EXPECT_EQ(NiPoint3(7, 7, 7), moving->GetPoseValue().GetTranslate());
    // This removes the last keys. The next fold drops the interpolator's reference, while the
    // local pointer keeps the object alive.
    transform->ReplaceScaleKeys(nullptr, 0, PLAINKEY);
    moving->FoldConstantKeys();
    EXPECT_EQ(nullptr, moving->GetTransformData());
}

TEST(NiKeyBasedInterpolatorTest, BooleanPulsesAndInvalidValues)
{
    auto* data = new NiBoolData;
    data->ReplaceKeys(MakeKeys<NiBoolKey>(KEY_BOOL, CONSTKEY, {{{0.0f}, false}, {{0.1f}, true}, {{0.2f}, false}}), 3,
                      CONSTKEY);
    NiRefPtr<NiBoolTimelineInterpolator> timeline = new NiBoolTimelineInterpolator(data);
    // Both interpolators share one data object. This one keeps no history of passed keys, so at
    // 0.3 it reports the key in force, the false set at 0.2.
    NiRefPtr<NiBoolInterpolator> plain = new NiBoolInterpolator(data);
    bool value = true;
    // The first evaluation fixes the starting index; the pulse check at 0.3 measures from here.
    ASSERT_TRUE(timeline->EvaluateBool(0.0f, nullptr, value));
    EXPECT_FALSE(value);
    // The pulse between two evaluations is not lost ...
    ASSERT_TRUE(timeline->EvaluateBool(0.3f, nullptr, value));
    EXPECT_TRUE(value);
    ASSERT_TRUE(plain->EvaluateBool(0.3f, nullptr, value));
    EXPECT_FALSE(value);
    // ... and reported once.
    ASSERT_TRUE(timeline->EvaluateBool(0.4f, nullptr, value));
    EXPECT_FALSE(value);

    // When the time wraps, the keys after the last index and before the new one count.
    auto* looped = new NiBoolData;
    looped->ReplaceKeys(
        MakeKeys<NiBoolKey>(KEY_BOOL, CONSTKEY, {{{0.0f}, false}, {{0.1f}, false}, {{0.2f}, true}, {{0.3f}, false}}), 4,
        CONSTKEY);
    NiRefPtr<NiBoolTimelineInterpolator> wrapping = new NiBoolTimelineInterpolator(looped);
    ASSERT_TRUE(wrapping->EvaluateBool(0.15f, nullptr, value));
    EXPECT_FALSE(value);
    // Going from 0.15 back to 0.05 counts as a wrap. The true key at 0.2 was passed on the way to
    // the end and is reported, although the key in force at 0.05 is false.
    ASSERT_TRUE(wrapping->EvaluateBool(0.05f, nullptr, value));
    EXPECT_TRUE(value);

    // The stored value 2 is no value: false out, false returned.
    NifBuilder file;
    file.Header(0x0A020000, 1).Types({"NiBoolInterpolator"}, {0}).NoGroups();
    file.U8(2).Link(-1).Roots({0});
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Bytes());
    ASSERT_TRUE(loaded);
    // Set to true beforehand so that the false checked below must have been written by the call,
    // unlike the point interpolator, which leaves its output alone.
    value = true;
    EXPECT_FALSE(static_cast<NiBoolInterpolator*>(loaded.Get())->EvaluateBool(1.0f, nullptr, value));
    EXPECT_FALSE(value);
}

TEST(NiKeyBasedInterpolatorTest, OldTransformRecordsCarryValidityBytes)
{
    struct Case
    {
        std::uint32_t version;
        bool bytes;
        std::uint8_t translate, rotate, scale;
    };
    // At 0x0A01006D three bytes after the pose say which parts are valid. From 0x0A01006E they are
    // gone, and the last row's ones are only the expected result: the pose holds ordinary numbers,
    // so all three parts are valid.
    const Case cases[] = {{0x0A01006D, true, 0, 1, 1}, {0x0A01006D, true, 1, 0, 0}, {0x0A01006E, false, 1, 1, 1}};
    for (const Case& c : cases)
    {
        NifBuilder file;
        file.Header(c.version, 1).Types({"NiTransformInterpolator"}, {0}).NoGroups();
        if (c.version <= 0x0A010071)
            file.U32(0);
        // Translation (1, 2, 3), an identity rotation with w first, then scale 2.
        file.F32(1).F32(2).F32(3).F32(1).F32(0).F32(0).F32(0).F32(2);
        if (c.bytes)
            file.U8(c.translate).U8(c.rotate).U8(c.scale);
        file.Link(-1).Roots({0});
        NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Bytes());
        ASSERT_TRUE(loaded);
        const NiQuatTransform& pose = static_cast<NiTransformInterpolator*>(loaded.Get())->GetPoseValue();
        EXPECT_EQ(c.translate != 0, pose.IsTranslateValid()) << std::hex << c.version;
        EXPECT_EQ(c.rotate != 0, pose.IsRotateValid()) << std::hex << c.version;
        EXPECT_EQ(c.scale != 0, pose.IsScaleValid()) << std::hex << c.version;
        // Only the marker component is changed.
        EXPECT_EQ(2.0f, pose.GetTranslate().y);
    }
}

TEST(NiKeyBasedInterpolatorTest, QuatTransformProductsAndInverses)
{
    const NiQuatTransform a = Transform(NiPoint3(1, 0, 0), kPi / 2, 2.0f);
    const NiQuatTransform b = Transform(NiPoint3(1, 0, 0), 0.0f, 3.0f);
    const NiQuatTransform ab = a * b;
    // b's translation turned a quarter about Z and doubled, then moved by a's.
    EXPECT_NEAR(1.0f, ab.GetTranslate().x, 1e-6f);
    // In numbers, (1, 0, 0) turns into (0, 1, 0), doubles to (0, 2, 0) and moves to (1, 2, 0). The
    // scales multiply, 2 times 3.
    EXPECT_NEAR(2.0f, ab.GetTranslate().y, 1e-6f);
    EXPECT_EQ(6.0f, ab.GetScale());
    const NiQuatTransform identity = a * a.Inverse();
    EXPECT_NEAR(0.0f, identity.GetTranslate().Length(), 1e-6f);
    EXPECT_NEAR(1.0f, identity.GetRotate().w, 1e-6f);
    EXPECT_NEAR(1.0f, identity.GetScale(), 1e-6f);

    // An invalid part stays invalid; without valid rotations the translation is not turned.
    NiQuatTransform partial = b;
    partial.MakeRotateInvalid();
    partial.MakeScaleInvalid();
    // The scale of a is not applied to the translation either, because partial has no valid scale:
    // (1, 0, 0) plus (1, 0, 0) gives (2, 0, 0), not (3, 0, 0).
    const NiQuatTransform product = a * partial;
    EXPECT_FALSE(product.IsRotateValid());
    EXPECT_FALSE(product.IsScaleValid());
    EXPECT_EQ(NiPoint3(2, 0, 0), product.GetTranslate());
    EXPECT_FALSE(partial.Inverse().IsScaleValid());
    EXPECT_EQ(NiPoint3(-1, 0, 0), partial.Inverse().GetTranslate());

    // Gives b as seen from a: the translations coincide, so the offset is zero, and the scale is 3
    // divided by 2.
    const NiQuatTransform relative = NiQuatTransform::Relative(a, b);
    EXPECT_EQ(NiPoint3(0, 0, 0), relative.GetTranslate());
    EXPECT_FLOAT_EQ(1.5f, relative.GetScale());
    // A default-constructed transform is wholly invalid, not an identity.
    EXPECT_TRUE(NiQuatTransform().IsTransformInvalid());
}

TEST(NiKeyBasedInterpolatorTest, SpanCopiesAndSpanEndKeys)
{
    NiRefPtr<NiFloatData> data = FloatData(LINKEY, {F(0, 0), F(1, 10), F(2, 20), F(3, 30)});
    NiRefPtr<NiFloatInterpolator> interpolator = new NiFloatInterpolator(data);
    float value = 0.0f;
    interpolator->EvaluateFloat(2.5f, nullptr, value);
    NiRefPtr<NiInterpolator> copy = interpolator->CopyForSpan(1.0f, 2.0f);
    auto* part = static_cast<NiFloatInterpolator*>(copy.Get());
    EXPECT_NE(data, part->GetFloatData());
    EXPECT_EQ(2u, part->ChannelKeyCount(0));
    // The copy's times start at 0, so the keys at 1 and 2 become (0, 10) and (1, 20), and 0.5
    // gives 15. In the source's own time, 0.5 would give 5.
    ASSERT_TRUE(part->EvaluateFloat(0.5f, nullptr, value));
    EXPECT_FLOAT_EQ(15.0f, value);

    // Both times lie outside the keys from 0 to 3, so one key is added at each end of the data,
    // making 4 plus 2.
    interpolator->AddSpanEndKeys(-1.0f, 4.0f);
    EXPECT_EQ(6u, data->GetNumKeys());

    NiRefPtr<NiColorData> colors = new NiColorData;
    colors->ReplaceKeys(MakeKeys<NiColorKey>(KEY_COLOR, LINKEY, {{{0.0f}, {0, 0, 0, 1}}, {{1.0f}, {1, 1, 1, 1}}}), 2, LINKEY);
    NiRefPtr<NiColorInterpolator> color = new NiColorInterpolator(colors);
    // A span end between existing keys gets a key as well: 0.5 falls inside, 2 lies past the end,
    // and the two keys become four.
    color->AddSpanEndKeys(0.5f, 2.0f);
    EXPECT_EQ(4u, colors->GetNumKeys());
}
} // namespace nikeybasedinterpolatortest
