/*
 * Checks the animation library from start-up to evaluated curves, with its input built in code.
 * The builders in the unnamed namespace make key data, interpolators and block contents;
 * TCBTransformData, BankedPath and CompactCurve serve both the class list of EveryClass and the
 * golden curves. The conversion tests write old scene files block by block, load them through
 * LoadTop and inspect the controllers that come out. The start-up test shuts the shared library
 * down midway and has to start it again before it ends, since the other tests need the loaders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiBSplineColorInterpolator.h"
#include "engine/animation/NiBSplineCompColorInterpolator.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiBSplineFloatInterpolator.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiUVData.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NifTestSupport.h"

namespace nianimationtest
{
using animtest::MakeKeys;
using animtest::OldController;
using niftest::NifBuilder;
using niftest::SceneFile;
using niftest::SceneObjectPart;

namespace
{
const float kPi = 3.14159265f;

// Builds a rotation from an angle in radians and an axis, components in the order w, x, y, z. The
// axis must have length 1, or the quaternion is not a unit one. For kPi / 3 about Z the half angle
// is 30 degrees, giving (0.866, 0, 0, 0.5).
NiRotQuat AxisAngle(float angle, float x, float y, float z)
{
    const float s = std::sin(angle * 0.5f);
    return NiRotQuat(std::cos(angle * 0.5f), s * x, s * y, s * z);
}

// The four empty members at the end are derived values. They start as zero and MakeKeys fills them
// once the whole array exists, because it passes the finished array to the kind's fill function.
NiPosKey::TCB PosTCB(float time, NiPoint3 value, float t, float c, float b)
{
    return {{{time}, value}, t, c, b, {}, {}, {}, {}};
}

NiRotKey::TCB RotTCB(float time, NiRotQuat value, float t, float c, float b)
{
    return {{{time}, value}, t, c, b, {}, {}};
}

NiFloatKey::TCB FloatTCB(float time, float value, float t, float c, float b)
{
    return {{{time}, value}, t, c, b, 0.0f, 0.0f};
}

// Only the tangents are given here; the last two members are left empty for the fill step in
// MakeKeys, as in the TCB helpers.
NiPosKey::Bez PosBez(float time, NiPoint3 value, NiPoint3 in, NiPoint3 out)
{
    return {{{time}, value}, in, out, {}, {}};
}

// Returns a new object that nobody owns yet, so the caller has to put it in a NiRefPtr or hand it
// to an interpolator. The three channels end at 2 s, the last time Sample asks for.
NiTransformData* TCBTransformData()
{
    auto* data = new NiTransformData;
    // The key array is a bare pointer without a length, so the count after it must equal the
    // number of records in the list: 4, 4 and 3 for the three channels.
    data->ReplacePosKeys(MakeKeys<NiPosKey::TCB>(KEY_POINT3, TCBKEY,
                                                 {PosTCB(0.0f, {0, 0, 0}, 0, 0, 0), PosTCB(0.5f, {1, 2, 0}, 0.3f, -0.2f, 0.1f),
                                                  PosTCB(1.2f, {3, 1, 1}, -0.4f, 0.5f, -0.3f), PosTCB(2.0f, {4, 0, 2}, 0, 0, 0)}),
                         4, TCBKEY);
    // The inner keys at 0.7 and 1.4 differ from the position keys at 0.5 and 1.2, so a sample at
    // 0.6 s is in the second position segment but still in the first rotation segment. The axis
    // changes from key to key, so the turn is not about one fixed axis.
    data->ReplaceRotKeys(MakeKeys<NiRotKey::TCB>(KEY_QUATERNION, TCBKEY,
                                                 {RotTCB(0.0f, NiRotQuat::IDENTITY, 0, 0, 0),
                                                  RotTCB(0.7f, AxisAngle(kPi / 3, 0, 0, 1), 0.2f, 0.1f, -0.1f),
                                                  RotTCB(1.4f, AxisAngle(kPi / 4, 1, 0, 0), -0.3f, 0, 0.4f),
                                                  RotTCB(2.0f, AxisAngle(kPi / 6, 0, 1, 0), 0, 0, 0)}),
                         4, TCBKEY);
    data->ReplaceScaleKeys(MakeKeys<NiFloatKey::TCB>(KEY_FLOAT, TCBKEY,
                                                     {FloatTCB(0.0f, 1.0f, 0, 0, 0), FloatTCB(1.0f, 1.5f, 0.5f, 0, 0),
                                                      FloatTCB(2.0f, 0.8f, 0, 0, 0)}),
                           3, TCBKEY);
    return data;
}

// An S-bend climbing slightly, gone through at constant speed in 2 s.
NiPathInterpolator* BankedPath()
{
    auto* path = new NiPosData;
    // The in and out tangents of each key are equal, so the curve keeps its direction through the
    // two inner keys.
    path->ReplaceKeys(MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY,
                                              {PosBez(0, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}),
                                               PosBez(1, {3, 2, 0.5f}, {2, 3, 0.5f}, {2, 3, 0.5f}),
                                               PosBez(2, {6, 3, 1}, {3, -1, 0}, {3, -1, 0}),
                                               PosBez(3, {9, 0, 1}, {2, -3, 0}, {2, -3, 0})}),
                      4, BEZKEY);
    // Maps time to the share of the path covered: 0 at 0 s, 1 at 2 s, so 0.5 s gives 0.25. These
    // key times are separate from those of the path keys, which run from 0 to 3.
    auto* percent = new NiFloatData;
    percent->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{0.0f}, 0.0f}, {{2.0f}, 1.0f}}), 2, LINKEY);
    auto* interpolator = new NiPathInterpolator;
    // A reference into the interpolator, so the settings below act on the object that is returned.
    NiPathEvaluator& evaluator = interpolator->GetPath();
    evaluator.SetFlags(NiPathEvaluator::OPEN_CURVE_MASK | NiPathEvaluator::CURVE_NORMAL_MASK | NiPathEvaluator::BANK_MASK |
                       NiPathEvaluator::CONSTANT_VELOCITY_MASK | NiPathEvaluator::FOLLOW_MASK);
    evaluator.SetMaxBankAngle(0.6f);
    evaluator.SetSmoothing(0.1f);
    evaluator.Link(path, percent);
    return interpolator;
}

// Six quantised control points per channel: translation, rotation, scale.
NiBSplineCompTransformInterpolator* CompactCurve()
{
    // One flat array holds the three channels one after the other. Their order and sizes fix the
    // handles set further down, so a change to the number of points or the order here must be
    // carried over to them.
    std::vector<std::int16_t> values;
    const std::int16_t translation[6][3] = {{-32767, 0, 0},     {-20000, 12000, 3000}, {-5000, 25000, -4000},
                                            {9000, 20000, 8000}, {21000, 5000, 2000},   {32767, -10000, 0}};
    for (const auto& point : translation)
        values.insert(values.end(), point, point + 3);
    for (int i = 0; i < 6; ++i)
    {
        // The axis (0, 0.6, 0.8) has length 1, which keeps each component within -1 to 1 and its
        // product with 32767 within 16 bits. The angles run from 0 to 1.5 radians; the first point
        // becomes 32767, 0, 0, 0.
        const NiRotQuat q = AxisAngle(0.3f * static_cast<float>(i), 0.0f, 0.6f, 0.8f);
        for (float c : {q.w, q.x, q.y, q.z})
            values.push_back(static_cast<std::int16_t>(std::lround(c * 32767.0f)));
    }
    for (std::int16_t s : {0, 8000, 16000, 8000, -4000, 0})
        values.push_back(s);
    auto* data = new NiBSplineData;
    data->SetCompactControlPoints(values.data(), static_cast<std::uint32_t>(values.size()));
    auto* curve = new NiBSplineCompTransformInterpolator(NiQuatTransform());
    curve->SetData(data);
    // The basis is made for six control points, the number stored for each channel above.
    curve->SetBasisData(new NiBSplineBasisData(6));
    curve->SetTimeRange(0.0f, 2.0f);
    // A handle is the index of a channel's first value in the flat array. Translation takes 6 * 3
    // = 18 values from 0, rotation 6 * 4 = 24 from 18, and scale 6 from 42, for 48 in all.
    curve->SetControlPointHandle(0, NiBSplineTransformInterpolator::POSITION);
    curve->SetControlPointHandle(18, NiBSplineTransformInterpolator::ROTATION);
    curve->SetControlPointHandle(42, NiBSplineTransformInterpolator::SCALE);
    curve->SetChannelRange(NiBSplineTransformInterpolator::POSITION, 1.0f, 5.0f);
    // Rotation components were multiplied by 32767 above without any shift, so the range 0 and 1
    // brings back the plain values. Translation and scale have ranges of their own because they
    // are not limited to -1 to 1.
    curve->SetChannelRange(NiBSplineTransformInterpolator::ROTATION, 0.0f, 1.0f);
    curve->SetChannelRange(NiBSplineTransformInterpolator::SCALE, 1.0f, 0.5f);
    return curve;
}

// Samples at 30 frames a second for 2 s: time, translation, rotation, scale.
std::vector<std::vector<float>> Sample(NiInterpolator& interpolator, bool withScale)
{
    std::vector<std::vector<float>> rows;
    // Both ends are included, which makes 61 rows. The time is computed from the frame number
    // instead of being summed up, so rounding errors do not build up; frame 45 is 1.5 s.
    for (int frame = 0; frame <= 60; ++frame)
    {
        const float time = static_cast<float>(frame) / 30.0f;
        NiQuatTransform value;
        // A failed evaluation is reported but its row is still added, so the number of rows stays
        // the same.
        EXPECT_TRUE(interpolator.EvaluateTransform(time, nullptr, value)) << time;
        const NiPoint3& t = value.GetTranslate();
        const NiRotQuat& q = value.GetRotate();
        std::vector<float> row = {time, t.x, t.y, t.z, q.w, q.x, q.y, q.z};
        // Rows have 8 columns without scale and 9 with it. The golden file of a curve must have
        // been written with the same choice.
        if (withScale)
            row.push_back(value.GetScale());
        rows.push_back(row);
    }
    return rows;
}

// Nested braces give the compiler nothing to deduce Key from, so the calls name it, as in
// Keys<NiFloatKey>.
template <class Key> NiAnimationKey* Keys(NiKeyContent content, NiKeyType type, std::initializer_list<Key> keys)
{
    return MakeKeys<Key>(content, type, keys);
}

// One object of every class of the library, built in code.
std::vector<NiRefPtr<NiObject>> EveryClass()
{
    std::vector<NiRefPtr<NiObject>> objects;
    auto* floats = new NiFloatData;
    floats->ReplaceKeys(Keys<NiFloatKey::Bez>(KEY_FLOAT, BEZKEY, {{{{0}, 1}, 0, 1}, {{{1}, 2}, 1, 0}}), 2, BEZKEY);
    auto* points = new NiPosData;
    points->ReplaceKeys(Keys<NiPosKey>(KEY_POINT3, CONSTKEY, {{{0}, {1, 2, 3}}, {{1}, {4, 5, 6}}}), 2, CONSTKEY);
    auto* rotations = new NiRotData;
    {
        // An XYZ rotation is a single key that holds three float key arrays, one for each axis.
        // The counts 2, 0 and 1 cover a normal axis, an empty one, which has a null array and
        // PLAINKEY, and one with a lone key. ReplaceKeys is therefore given a count of 1, not the
        // sum.
        NiAnimationKey* xyz = NiKeyRegistry::GetKind(KEY_QUATERNION, XYZKEY).m_pfnNewKeys(1);
        const std::uint32_t counts[3] = {2, 0, 1};
        const NiKeyType types[3] = {TCBKEY, PLAINKEY, LINKEY};
        NiAnimationKey* arrays[3] = {Keys<NiFloatKey::TCB>(KEY_FLOAT, TCBKEY, {FloatTCB(0, 0, 0, 0, 0), FloatTCB(1, 1, 0.5f, 0, 0)}),
                                     nullptr, Keys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{0.5f}, 2.0f}})};
        NiKeyRegistry::InitXYZKey(xyz, counts, types, arrays);
        rotations->ReplaceKeys(xyz, 1, XYZKEY);
    }
    auto* colors = new NiColorData;
    colors->ReplaceKeys(Keys<NiColorKey>(KEY_COLOR, LINKEY, {{{0}, {1, 0, 0, 1}}, {{2}, {0, 1, 0, 0.5f}}}), 2, LINKEY);
    auto* bools = new NiBoolData;
    bools->ReplaceKeys(Keys<NiBoolKey>(KEY_BOOL, CONSTKEY, {{{0}, true}, {{1}, false}}), 2, CONSTKEY);
    auto* uv = new NiUVData;
    // Only this channel gets keys, so the round trip also covers UV data with channels left empty.
    uv->ReplaceKeys(NiUVData::U_OFFSET, Keys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{0}, 0}, {{1}, 1}}), 2, LINKEY);
    auto* morph = new NiMorphData;
    // The sizes come first, because the calls below address targets and vertices by index. Target
    // 0 gets only a name and target 1 only a vertex and a weight, so set and unset values are
    // saved side by side.
    morph->SetTargets(2, 2);
    morph->SetTargetName(0, "Base");
    morph->GetTargetVerts(1)[1] = NiPoint3(1, 2, 3);
    morph->SetTargetWeight(1, 0.5f);

    // The order counts: DamagedFilesFailCleanly chooses its objects by position, so inserting or
    // moving an entry changes what it sweeps. Some of the data objects are used again by
    // interpolators below, so the list and the interpolator share them.
    objects.push_back(floats);
    objects.push_back(points);
    objects.push_back(rotations);
    objects.push_back(colors);
    objects.push_back(bools);
    objects.push_back(TCBTransformData());
    objects.push_back(uv);
    objects.push_back(morph);
    objects.push_back(new NiFloatInterpolator(floats));
    objects.push_back(new NiPoint3Interpolator(NiPoint3(1, 2, 3)));
    objects.push_back(new NiQuaternionInterpolator(rotations));
    objects.push_back(new NiColorInterpolator(NiColorA(0.1f, 0.2f, 0.3f, 0.4f)));
    objects.push_back(new NiBoolInterpolator(true));
    objects.push_back(new NiBoolTimelineInterpolator(bools));
    auto* transform = new NiTransformInterpolator(TCBTransformData());
    NiQuatTransform value;
    // Evaluated once so that the round trip covers an interpolator already in use, not just a
    // fresh one. The value itself is not needed; the path below is treated the same way.
    transform->EvaluateTransform(0.5f, nullptr, value);
    objects.push_back(transform);
    NiPathInterpolator* path = BankedPath();
    path->EvaluateTransform(0.5f, nullptr, value);
    objects.push_back(path);
    // Left without control points to cover the empty case; CompactCurve brings a filled one.
    objects.push_back(new NiBSplineData);
    objects.push_back(new NiBSplineBasisData(5));
    objects.push_back(CompactCurve());
    // This and the six interpolators after it hold only a fixed value, with no spline data or
    // basis set, so their round trip covers null links.
    objects.push_back(new NiBSplineTransformInterpolator(NiQuatTransform(NiPoint3(1, 0, 0), NiRotQuat::IDENTITY, 1)));
    objects.push_back(new NiBSplinePoint3Interpolator(NiPoint3(1, 2, 3)));
    objects.push_back(new NiBSplineCompPoint3Interpolator(NiPoint3(3, 2, 1)));
    objects.push_back(new NiBSplineFloatInterpolator(0.5f));
    objects.push_back(new NiBSplineCompFloatInterpolator(0.25f));
    objects.push_back(new NiBSplineColorInterpolator(NiColorA(1, 1, 0, 1)));
    objects.push_back(new NiBSplineCompColorInterpolator(NiColorA(0, 1, 1, 1)));
    auto* marks = new NiTextKeyExtraData;
    const NiTextKey keys[] = {NiTextKey(0, "start"), NiTextKey(2, "end")};
    marks->SetKeys(keys, 2);
    objects.push_back(marks);
    auto* palette = new NiStringPalette(4);
    palette->AddString("abc");
    objects.push_back(palette);
    return objects;
}

// Two linear keys at 0 and 1 per channel: a quarter turn about Z, (0, 0, 0) to (0, 2, 0),
// scale 1 to 3.
void TransformKeyBlock(SceneFile& file, bool rotations, bool translations, bool scales)
{
    // A channel is written as key count, key type and then time and value of each key. A channel
    // that is left out is a count of 0 alone, with no type after it; writing one would shift
    // everything the loader reads next.
    NifBuilder& raw = file.Raw().U32(0);
    // Cosine and sine of 45 degrees, half of the quarter turn, used as the w and z of the second
    // rotation key.
    const float half = std::sqrt(0.5f);
    if (rotations)
        raw.U32(2).U32(LINKEY).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(half).F32(0).F32(0).F32(half);
    else
        raw.U32(0);
    if (translations)
        raw.U32(2).U32(LINKEY).F32(0).F32(0).F32(0).F32(0).F32(1).F32(0).F32(2).F32(0);
    else
        raw.U32(0);
    if (scales)
        raw.U32(2).U32(LINKEY).F32(0).F32(1).F32(1).F32(3);
    else
        raw.U32(0);
}

// Two linear keys, first at time 0 and last at time 1. The times match the key range that
// OldController writes.
void FloatKeyBlock(SceneFile& file, float first, float last)
{
    file.Raw().U32(0).U32(2).U32(LINKEY).F32(0).F32(first).F32(1).F32(last);
}

std::vector<std::uint8_t> SaveAll(const std::vector<NiRefPtr<NiObject>>& objects)
{
    NiSceneStream stream;
    // Top-level objects keep the order of the list, so index i in the loaded stream is entry i
    // here. The look-at check in EveryClassSavesLoadsAndSavesAgain relies on this.
    for (const NiRefPtr<NiObject>& object : objects)
        stream.AddTopLevelObject(object);
    char* buffer = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(stream.Save(buffer, size));
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    delete[] buffer;
    return bytes;
}
} // namespace

TEST(NiAnimationTest, StartAndShutdownRegisterTheLoadersOnce)
{
    // The shared test environment has already started the engine, so the library must be up before
    // this test changes anything.
    ASSERT_TRUE(NiAnimation::IsInitialized());
    const std::uint32_t libraries = NiLibraryRegistry::GetLibraryCount();
    NiAnimation::RegisterLibrary();
    EXPECT_EQ(libraries, NiLibraryRegistry::GetLibraryCount());
    // One call came from the static registration in the test support, the other from the line
    // above. The library count has to stay the same although the calls are counted.
    EXPECT_GE(NiAnimation::GetRegistrationCount(), 2u);

    // The return value tells whether the library was already up before the call, hence true here.
    // Further down, Init gives false right after a shut-down and true when called again.
    EXPECT_TRUE(NiAnimation::Init());
    // Every name makes its class; the names of older files make their successors.
    const char* const names[] = {"NiBoolData",
                                 "NiBoolInterpolator",
                                 "NiBoolTimelineInterpolator",
                                 "NiBSplineBasisData",
                                 "NiBSplineData",
                                 "NiBSplineColorInterpolator",
                                 "NiBSplineCompColorInterpolator",
                                 "NiBSplineCompFloatInterpolator",
                                 "NiBSplineCompPoint3Interpolator",
                                 "NiBSplineCompTransformInterpolator",
                                 "NiBSplineFloatInterpolator",
                                 "NiBSplinePoint3Interpolator",
                                 "NiBSplineTransformInterpolator",
                                 "NiColorData",
                                 "NiColorInterpolator",
                                 "NiControllerManager",
                                 "NiControllerSequence",
                                 "NiFloatData",
                                 "NiFloatInterpolator",
                                 "NiKeyframeManager",
                                 "NiLookAtController",
                                 "NiLookAtInterpolator",
                                 "NiMorphData",
                                 "NiMultiTargetTransformController",
                                 "NiPathController",
                                 "NiPathInterpolator",
                                 "NiPoint3Interpolator",
                                 "NiPosData",
                                 "NiQuaternionInterpolator",
                                 "NiRollController",
                                 "NiRotData",
                                 "NiSequence",
                                 "NiSequenceStreamHelper",
                                 "NiStringPalette",
                                 "NiTextKeyExtraData",
                                 "NiTransformController",
                                 "NiTransformData",
                                 "NiTransformInterpolator",
                                 "NiUVData"};
    for (const char* name : names)
    {
        NiRefPtr<NiObject> made = NiSceneStream::CreateObjectByName(name);
        ASSERT_TRUE(made) << name;
        // The made object must report the very name it was asked for, so a loader registered under
        // the wrong name is caught.
        EXPECT_STREQ(name, made->GetTypeRecord()->GetName());
    }
    const char* const renamed[][2] = {{"NiKeyframeController", "NiTransformController"},
                                      {"NiKeyframeData", "NiTransformData"},
                                      {"NiVisData", "NiBoolData"}};
    for (const auto& pair : renamed)
    {
        NiRefPtr<NiObject> made = NiSceneStream::CreateObjectByName(pair[0]);
        ASSERT_TRUE(made) << pair[0];
        // Here the reported name differs from the requested one: an old file's NiVisData comes out
        // as NiBoolData.
        EXPECT_STREQ(pair[1], made->GetTypeRecord()->GetName());
    }
    NiRefPtr<NiObject> object;

    // The pending-event pool grows in blocks of 256 and is freed at shut-down.
    NiNodePool& pool = NiAnimation::GetEventNodePool();
    std::vector<NiNodePool::Node*> taken;
    for (int i = 0; i < 256; ++i)
        taken.push_back(pool.Take());
    EXPECT_EQ(2u, pool.GetBlockCount());
    // All nodes go back before the shut-down below frees the blocks they are part of.
    for (NiNodePool::Node* node : taken)
        pool.Give(node);

    // One call is enough although Init was called again above, so the calls are not counted in
    // pairs. The second Shutdown finds nothing to do and returns false.
    EXPECT_TRUE(NiAnimation::Shutdown());
    EXPECT_EQ(0u, pool.GetBlockCount());
    EXPECT_FALSE(NiAnimation::Shutdown());
    // With the library down its loaders are gone, so the name no longer makes an object.
    object = NiSceneStream::CreateObjectByName("NiFloatData");
    EXPECT_EQ(nullptr, object);
    // Starts the library again. Without this the tests that run later could not load any animation
    // class.
    EXPECT_FALSE(NiAnimation::Init());
    EXPECT_TRUE(NiAnimation::Init());
    object = NiSceneStream::CreateObjectByName("NiFloatData");
    EXPECT_TRUE(NiIsExactly(NiFloatData::ms_kClassInfo, object));
}

TEST(NiAnimationTest, NewFilesPassTheConversionUntouched)
{
    // The version holds one part in each byte: 0x0A010068 is 10.1.0.104. Blocks must be written in
    // the order of the class list, and links are indices into that list, with -1 for none. Here
    // node 0 owns controller 1 and has node 2 as its child.
    SceneFile file(0x0A010068, {"NiNode", "NiLookAtController", "NiNode"});
    file.Named("camera", 1).SceneObject({}).Node({2});
    OldController(file, -1, 0).U16(0).Link(2);
    file.Named("subject").SceneObject({}).Node({});
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    NiTimeController* controllers = static_cast<NiNode*>(loaded.Get())->GetControllers();
    // The look-at controller must still be there as its own class, where the older version in the
    // next test has it replaced.
    EXPECT_EQ(1u, NiTimeController::ChainLength(controllers));
    EXPECT_TRUE(NiIsExactly(NiLookAtController::ms_kClassInfo, controllers));
}

TEST(NiAnimationTest, OldLookAtAndRollJoinTheTransformController)
{
    SceneFile file(0x0A010000, {"NiNode", "NiNode", "NiNode", "NiLookAtController", "NiKeyframeController",
                                "NiKeyframeData", "NiRollController", "NiFloatData"});
    file.Named("root").SceneObject({}).Node({1, 2});
    file.Named("camera", 3).SceneObject({}).Node({});
    SceneObjectPart subject;
    subject.translate = NiPoint3(5, 0, 0);
    file.Named("subject").SceneObject(subject).Node({});
    // Axis Y with flip: the Y axis points at the subject.
    OldController(file, 4, 1).U16(0x0003).Link(2);
    OldController(file, 6, 1).Link(5);
    TransformKeyBlock(file, true, true, true);
    OldController(file, -1, 1).Link(7);
    FloatKeyBlock(file, 0.0f, 1.0f);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    auto* root = static_cast<NiNode*>(loaded.Get());
    auto* camera = static_cast<NiNode*>(root->GetAt(0));

    NiTimeController* controllers = camera->GetControllers();
    // Three controllers went in and one comes out. Its interpolator is the look-at one, with the
    // keys of the other two controllers as its parts.
    ASSERT_EQ(1u, NiTimeController::ChainLength(controllers));
    ASSERT_TRUE(NiIsExactly(NiTransformController::ms_kClassInfo, controllers));
    NiInterpolator* interpolator = static_cast<NiTransformController*>(controllers)->InterpolatorAt(0);
    ASSERT_TRUE(NiIsExactly(NiLookAtInterpolator::ms_kClassInfo, interpolator));
    auto* lookAt = static_cast<NiLookAtInterpolator*>(interpolator);
    EXPECT_EQ(root->GetAt(1), lookAt->GetLookAt());
    EXPECT_EQ(0x0003, lookAt->GetFlags());
    auto* translate =
        static_cast<NiPoint3Interpolator*>(lookAt->GetSubInterpolator(NiLookAtInterpolator::TRANSLATE));
    auto* scale = static_cast<NiFloatInterpolator*>(lookAt->GetSubInterpolator(NiLookAtInterpolator::SCALE));
    auto* roll = static_cast<NiFloatInterpolator*>(lookAt->GetSubInterpolator(NiLookAtInterpolator::ROLL));
    // The casts above check nothing at run time, so the exact classes are asserted before the
    // pointers are used.
    ASSERT_TRUE(NiIsExactly(NiPoint3Interpolator::ms_kClassInfo, translate));
    ASSERT_TRUE(NiIsExactly(NiFloatInterpolator::ms_kClassInfo, scale));
    ASSERT_TRUE(NiIsExactly(NiFloatInterpolator::ms_kClassInfo, roll));
    EXPECT_EQ(2u, translate->GetPosData()->GetNumKeys());
    EXPECT_EQ(2u, scale->GetFloatData()->GetNumKeys());
    EXPECT_EQ(2u, roll->GetFloatData()->GetNumKeys());

    // The converted controller moves, scales and aims the camera.
    root->Update(0.5f);
    // Time 0.5 is halfway between the keys at 0 and 1: translation from (0, 0, 0) to (0, 2, 0)
    // gives (0, 1, 0), and scale from 1 to 3 gives 2. Updating the root reaches the camera as its
    // child.
    EXPECT_EQ(NiPoint3(0, 1, 0), camera->GetTranslate());
    EXPECT_FLOAT_EQ(2.0f, camera->GetScale());
    const NiPoint3 down = camera->GetRotate() * NiPoint3::UNIT_Z;
    EXPECT_NEAR(-1.0f, down.z, 1e-5f);
}

TEST(NiAnimationTest, OldRollWithoutLookAtIsDropped)
{
    SceneFile file(0x0A010000,
                   {"NiNode", "NiRollController", "NiKeyframeController", "NiFloatData", "NiKeyframeData"});
    file.Named("spinner", 1).SceneObject({}).Node({});
    // The roll controller is the head of the chain, so dropping it also means that the node's
    // controller pointer has to move on to the next one.
    OldController(file, 2, 0).Link(3);
    OldController(file, -1, 0).Link(4);
    FloatKeyBlock(file, 0.0f, 1.0f);
    TransformKeyBlock(file, true, true, true);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    NiTimeController* controllers = static_cast<NiNode*>(loaded.Get())->GetControllers();
    ASSERT_EQ(1u, NiTimeController::ChainLength(controllers));
    ASSERT_TRUE(NiIsExactly(NiTransformController::ms_kClassInfo, controllers));
    NiInterpolator* interpolator = static_cast<NiTransformController*>(controllers)->InterpolatorAt(0);
    // With no look-at in the chain the keyframe controller gets a plain transform interpolator,
    // and its three key channels must arrive complete.
    ASSERT_TRUE(NiIsExactly(NiTransformInterpolator::ms_kClassInfo, interpolator));
    const NiTransformData* data = static_cast<NiTransformInterpolator*>(interpolator)->GetTransformData();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(2u, data->GetNumRotKeys());
    EXPECT_EQ(2u, data->GetNumPosKeys());
    EXPECT_EQ(2u, data->GetNumScaleKeys());
}

TEST(NiAnimationTest, OldPathBecomesAPathInterpolator)
{
    // A transform controller with keys keeps them and the path gets a controller of its
    // own after it; one without keys takes the path.
    for (const bool withKeys : {true, false})
    {
        SCOPED_TRACE(withKeys);
        // 0x0A000100 is version 10.0.1.0.
        SceneFile file(0x0A000100, {"NiNode", "NiKeyframeController", "NiPathController", "NiKeyframeData",
                                    "NiPosData", "NiFloatData"});
        file.Named("mover", 1).SceneObject({}).Node({});
        // Without keys the link is -1, but block 3 is still written below, because the class list
        // announces it.
        OldController(file, 2, 0).Link(withKeys ? 3 : -1);
        // Files before 10.0.1.2 keep the path's options (open, constant velocity,
        // follow) in the controller flags.
        OldController(file, -1, 0, 0x032C).U32(static_cast<std::uint32_t>(-1)).F32(0.5f).F32(0.1f).U16(1);
        file.Raw().Link(4).Link(5);
        TransformKeyBlock(file, false, true, false);
        // An L: 2 along X, then 2 along Y.
        file.Raw().U32(0).U32(3).U32(LINKEY);
        // Keys at times 0, 1 and 2 are (0, 0, 0), (2, 0, 0) and (2, 2, 0), a total length of 4.
        file.Raw().F32(0).F32(0).F32(0).F32(0).F32(1).F32(2).F32(0).F32(0).F32(2).F32(2).F32(2).F32(0);
        FloatKeyBlock(file, 0.0f, 1.0f);
        NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
        ASSERT_TRUE(loaded);
        auto* mover = static_cast<NiNode*>(loaded.Get());
        NiTimeController* controllers = mover->GetControllers();
        ASSERT_EQ(withKeys ? 2u : 1u, NiTimeController::ChainLength(controllers));
        // With keys the path controller comes second in the chain, so it is the last to set the
        // node's transform.
        NiTimeController* last = withKeys ? controllers->GetNext() : controllers;
        ASSERT_TRUE(NiIsExactly(NiTransformController::ms_kClassInfo, last));
        NiInterpolator* interpolator = static_cast<NiTransformController*>(last)->InterpolatorAt(0);
        ASSERT_TRUE(NiIsExactly(NiPathInterpolator::ms_kClassInfo, interpolator));
        const NiPathEvaluator& path = static_cast<NiPathInterpolator*>(interpolator)->GetPath();
        // The path options sit four bits higher in the old controller flags: 0x032C shifted right
        // by 4 is 0x32, and the low 0xC is the controller's own part. The mask limits the
        // comparison to bits 1 to 6.
        EXPECT_EQ(0x32, path.GetFlags() & 0x7E);
        EXPECT_EQ(-1, path.GetBankDir());
        EXPECT_EQ(0.5f, path.GetMaxBankAngle());
        EXPECT_EQ(0.1f, path.GetSmoothing());
        EXPECT_EQ(1, path.GetFollowAxis());
        EXPECT_EQ(0.0f, last->GetLoKeyTime());
        EXPECT_EQ(1.0f, last->GetHiKeyTime());

        // A quarter of the percent is a quarter of the length; the Y axis follows the path.
        mover->Update(0.25f);
        // The percent at 0.25 s is 0.25, and a quarter of the length 4 is 1, which is still on the
        // first leg: (1, 0, 0). The translation keys alone would give (0, 0.5, 0), so in the run
        // with keys this also shows that the path wins.
        EXPECT_NEAR(1.0f, mover->GetTranslate().x, 1e-4f);
        EXPECT_NEAR(0.0f, mover->GetTranslate().y, 1e-4f);
        // Follow axis 1 is Y, and the first leg runs along X, so the node's Y axis must come out
        // as world X.
        const NiPoint3 along = mover->GetRotate() * NiPoint3::UNIT_Y;
        EXPECT_NEAR(1.0f, along.x, 1e-5f);
    }
}

TEST(NiAnimationTest, EveryClassSavesLoadsAndSavesAgain)
{
    for (const NiRefPtr<NiObject>& object : EveryClass())
        animtest::ExpectRoundTrip(object);

    // The look-at interpolator links the object it looks at.
    NiRefPtr<NiNode> target = new NiNode;
    target->SetName("target");
    NiRefPtr<NiLookAtInterpolator> lookAt = new NiLookAtInterpolator(target, NiLookAtInterpolator::Y, true);
    lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(0.5f));
    // The target is saved as a top-level object of its own, before the interpolator, so it loads
    // as index 0 and the interpolator as index 1.
    const std::vector<std::uint8_t> bytes = SaveAll({NiRefPtr<NiObject>(target.Get()), NiRefPtr<NiObject>(lookAt.Get())});
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    auto* loaded = static_cast<NiLookAtInterpolator*>(stream.GetTopLevelObject(1));
    // The link must lead to the loaded target, not merely to an equal object.
    EXPECT_EQ(stream.GetTopLevelObject(0), loaded->GetLookAt());
    EXPECT_TRUE(lookAt->IsEqual(loaded));
    EXPECT_EQ(bytes, SaveAll({NiRefPtr<NiObject>(stream.GetTopLevelObject(0)), NiRefPtr<NiObject>(loaded)}));
}

TEST(NiAnimationTest, DamagedFilesFailCleanly)
{
    std::vector<NiRefPtr<NiObject>> objects = EveryClass();
    // Keep the sweep short: the key data, a transform, the path and a compact curve.
    objects.erase(objects.begin() + 17, objects.end() - 2);
    // The objects go into one file, and a file of n bytes costs n truncated loads and n flipped
    // ones. The time therefore grows roughly with the square of the size, so adding objects here
    // is expensive.
    animtest::ExpectDamageHandled(SaveAll(objects));
}

TEST(NiAnimationTest, GoldenCurves)
{
    const bool update = std::getenv("SKYROUTE_UPDATE_GOLDEN") != nullptr;
    // The curves start from fresh objects, so no earlier evaluation can influence the first
    // sample.
    NiRefPtr<NiTransformInterpolator> tcb = new NiTransformInterpolator(TCBTransformData());
    EXPECT_TRUE(animtest::MatchesGoldenCsv("tcb_transform.csv", Sample(*tcb, true), 1e-5f)) << update;
    NiRefPtr<NiPathInterpolator> path = BankedPath();
    // Sampled without scale, so this golden file has 8 columns where the other two have 9.
    EXPECT_TRUE(animtest::MatchesGoldenCsv("banked_path.csv", Sample(*path, false), 1e-5f));
    NiRefPtr<NiBSplineCompTransformInterpolator> curve = CompactCurve();
    EXPECT_TRUE(animtest::MatchesGoldenCsv("compact_bspline.csv", Sample(*curve, true), 1e-5f));
}
} // namespace nianimationtest
