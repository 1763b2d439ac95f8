#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiUVData.h"
#include "engine/main/NifTestSupport.h"

namespace nikeydatatest
{
using animtest::MakeKeys;
using niftest::NifBuilder;

namespace
{
constexpr std::uint32_t V10_2 = 0x0A020000;
constexpr std::uint32_t V10_1_0_103 = 0x0A010067;
constexpr std::uint32_t V10_0_1_0 = 0x0A000100;

// A file of one block of type name; body writes the block after its group index (for
// the versions that have one).
template <class Body> NifBuilder OneBlock(std::uint32_t version, const char* name, Body body)
{
    NifBuilder file;
    file.Header(version, 1).Types({name}, {0}).NoGroups();
    if (version <= 0x0A010071)
        file.U32(0);
    body(file);
    return file.Roots({0});
}

template <class T> NiRefPtr<T> Load(const NifBuilder& file)
{
    NiRefPtr<NiObject> object = animtest::LoadTop(file.Bytes());
    EXPECT_TRUE(NiIsExactly(T::ms_kClassInfo, object));
    return static_cast<T*>(object.Get());
}

NiFloatKey F(float time, float value)
{
    return {{time}, value};
}
} // namespace

TEST(NiKeyDataTest, AnEmptyChannelIsItsCountAlone)
{
    // The float data block is the one u32; nothing more is read for it.
    NiRefPtr<NiFloatData> data = Load<NiFloatData>(OneBlock(V10_2, "NiFloatData", [](NifBuilder& f) { f.U32(0); }));
    ASSERT_TRUE(data);
    EXPECT_EQ(0u, data->GetNumKeys());
    EXPECT_EQ(PLAINKEY, data->GetKeyType());

    // A type without key records gives an empty channel; an unknown one damages the file.
    data = Load<NiFloatData>(OneBlock(V10_2, "NiFloatData", [](NifBuilder& f) { f.U32(3).U32(PLAINKEY); }));
    ASSERT_TRUE(data);
    EXPECT_EQ(0u, data->GetNumKeys());
    const NifBuilder unknown = OneBlock(V10_2, "NiFloatData", [](NifBuilder& f) { f.U32(1).U32(7).F32(0).F32(1); });
    NiSceneStream stream;
    EXPECT_FALSE(stream.Load(unknown.Bytes().data(), unknown.Size()));
    EXPECT_EQ(NiSceneStream::ERROR_DAMAGED, stream.GetErrorCode());
}

TEST(NiKeyDataTest, OldVisibilityDataHasStepKeysWithoutAType)
{
    NiRefPtr<NiBoolData> data = Load<NiBoolData>(OneBlock(V10_0_1_0, "NiVisData", [](NifBuilder& f) {
        f.U32(2).F32(0.0f).U8(1).F32(1.5f).U8(0);
    }));
    ASSERT_TRUE(data);
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const auto* keys = static_cast<const NiBoolKey*>(data->GetKeys(count, type, size));
    ASSERT_EQ(2u, count);
    EXPECT_EQ(CONSTKEY, type);
    EXPECT_TRUE(keys[0].m_bValue);
    EXPECT_EQ(1.5f, keys[1].m_fTime);
    EXPECT_FALSE(keys[1].m_bValue);
    animtest::ExpectRoundTrip(data);
}

TEST(NiKeyDataTest, XYZRotationsAndFlippedQuaternionsLoad)
{
    // Before 10.1.0.104 a u32 leads the XYZ key; an axis without keys has no type.
    NiRefPtr<NiRotData> data = Load<NiRotData>(OneBlock(V10_1_0_103, "NiRotData", [](NifBuilder& f) {
        f.U32(1).U32(XYZKEY).U32(99);
        f.U32(2).U32(LINKEY).F32(0).F32(0).F32(1).F32(1);
        f.U32(0);
        f.U32(1).U32(CONSTKEY).F32(0.5f).F32(2);
    }));
    ASSERT_TRUE(data);
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const auto* xyz = static_cast<const NiRotKey::XYZ*>(data->GetKeys(count, type, size));
    ASSERT_EQ(1u, count);
    EXPECT_EQ(XYZKEY, type);
    EXPECT_EQ(2u, xyz->m_auiNumKeys[0]);
    EXPECT_EQ(0u, xyz->m_auiNumKeys[1]);
    EXPECT_EQ(1u, xyz->m_auiNumKeys[2]);
    EXPECT_EQ(CONSTKEY, xyz->m_aeType[2]);
    // The writer leaves the leading u32 out and reads back what it wrote.
    NiRefPtr<NiObject> copy = animtest::ExpectRoundTrip(data);

    // Neighbours with a negative dot product: the second is turned to the first's side.
    data = Load<NiRotData>(OneBlock(V10_2, "NiRotData", [](NifBuilder& f) {
        f.U32(2).U32(LINKEY).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(-0.8f).F32(0).F32(0).F32(-0.6f);
    }));
    ASSERT_TRUE(data);
    const auto* keys = static_cast<const NiRotKey*>(data->GetKeys(count, type, size));
    EXPECT_EQ(NiRotQuat(0.8f, 0, 0, 0.6f), keys[1].m_kValue);
}

TEST(NiKeyDataTest, QuaternionKeysAreSavedAsTheyReadBack)
{
    // Loading turns each key to its predecessor's side, then clamps w; saving snaps tiny
    // components to 0. Either may leave neighbours on opposite sides, which the next load
    // would turn again unless the save already did.
    struct Case
    {
        const char* what;
        NiKeyType type;
        std::vector<float> records;
    };
    const Case cases[] = {
        {"w clamped", LINKEY, {0, 3, 1, 0, 0, 1, -0.5f, 1, 0, 0}},
        {"w snapped", LINKEY, {0, 1, 1e-3f, 0, 0, 1, 5e-9f, -1e-6f, 1, 0}},
        {"w clamped, TCB", TCBKEY, {0, 3, 1, 0, 0, 0, 0, 0, 1, -0.5f, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiRotData> data = Load<NiRotData>(OneBlock(V10_2, "NiRotData", [&c](NifBuilder& f) {
            f.U32(2).U32(c.type);
            for (float value : c.records)
                f.F32(value);
        }));
        ASSERT_TRUE(data) << c.what;
        const std::vector<std::uint8_t> saved = niftest::SaveToBytes(data);
        NiRefPtr<NiObject> loaded = animtest::LoadTop(saved);
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(saved, niftest::SaveToBytes(loaded)) << c.what;
        EXPECT_TRUE(loaded->IsEqual(data)) << c.what;
    }
}

TEST(NiKeyDataTest, ReplaceAdoptAndCopiesOfRanges)
{
    NiRefPtr<NiFloatData> data = new NiFloatData;
    data->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 1), F(1, 2), F(2, 3)}), 3, LINKEY);
    NiRefPtr<NiFloatData> none = data->CopyForRange(5.0f, 6.0f);
    EXPECT_EQ(0u, none->GetNumKeys());
    EXPECT_EQ(3u, data->GetNumKeys());
    NiRefPtr<NiFloatData> part = data->CopyForRange(0.5f, 2.0f);
    EXPECT_EQ(2u, part->GetNumKeys());

    // The array moves to another owner: the first forgets it, the second releases it.
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = data->GetKeys(count, type, size);
    NiRefPtr<NiFloatData> other = new NiFloatData;
    other->AdoptKeys(keys, count, type);
    data->AdoptKeys(nullptr, 0, PLAINKEY);
    EXPECT_EQ(0u, data->GetNumKeys());
    EXPECT_EQ(keys, other->GetKeys(count, type, size));
    other->ReplaceKeys(nullptr, 0, LINKEY);
    EXPECT_EQ(0u, other->GetNumKeys());
    EXPECT_EQ(nullptr, other->GetKeys(count, type, size));
}

TEST(NiKeyDataTest, MorphTargetsOldAndNew)
{
    // Old form: weight keys per target (type even without keys), vertices after them.
    NiRefPtr<NiMorphData> data = Load<NiMorphData>(OneBlock(V10_0_1_0, "NiMorphData", [](NifBuilder& f) {
        f.U32(2).U32(1).U8(1);
        f.U32(0).U32(LINKEY).F32(1).F32(2).F32(3);
        f.U32(2).U32(LINKEY).F32(0).F32(0).F32(1).F32(1).F32(4).F32(5).F32(6);
    }));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->GetRelativeTargets());
    EXPECT_STREQ("MT 0", data->GetTargetName(0));
    EXPECT_STREQ("MT 1", data->GetTargetName(1));
    EXPECT_EQ(nullptr, data->GetLegacyInterpolator(0));
    ASSERT_NE(nullptr, data->GetLegacyInterpolator(1));
    EXPECT_EQ(NiPoint3(4, 5, 6), data->GetTargetVerts(1)[0]);
    float weight = 0.0f;
    EXPECT_TRUE(data->GetLegacyInterpolator(1)->EvaluateFloat(0.5f, nullptr, weight));
    EXPECT_FLOAT_EQ(0.5f, weight);

    // Names compare without regard to case; the writer writes the new form.
    NiRefPtr<NiMorphData> other = new NiMorphData;
    other->SetTargets(2, 1);
    other->SetRelativeTargets(true);
    other->SetTargetName(0, "mt 0");
    other->SetTargetName(1, "Mt 1");
    other->GetTargetVerts(0)[0] = NiPoint3(1, 2, 3);
    other->GetTargetVerts(1)[0] = NiPoint3(4, 5, 6);
    EXPECT_TRUE(data->IsEqual(other));
    other->SetTargetName(1, "MT 2");
    EXPECT_FALSE(data->IsEqual(other));
    animtest::ExpectRoundTrip(data);
}

TEST(NiKeyDataTest, TransformAndTextureCoordinateChannels)
{
    NiRefPtr<NiTransformData> data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {{{0}, {1, 2, 3}}, {{1}, {4, 5, 6}}}), 2, LINKEY);
    data->ReplaceScaleKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, CONSTKEY, {F(0, 1), F(2, 2)}), 2, CONSTKEY);
    animtest::ExpectRoundTrip(data);
    data->EnsureKeysAt(-1.0f, 3.0f);
    EXPECT_EQ(4u, data->GetNumPosKeys());
    EXPECT_EQ(4u, data->GetNumScaleKeys());
    EXPECT_EQ(0u, data->GetNumRotKeys());

    NiRefPtr<NiUVData> uv = new NiUVData;
    EXPECT_EQ(1.0f, uv->GetAppliedValue(NiUVData::U_TILING));
    EXPECT_EQ(0.0f, uv->GetAppliedValue(NiUVData::V_OFFSET));
    uv->ReplaceKeys(NiUVData::V_TILING, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 1), F(1, 2)}), 2, LINKEY);
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(uv);
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    ASSERT_TRUE(loaded);
    EXPECT_NE(nullptr, static_cast<NiUVData*>(loaded.Get())->GetKeys(NiUVData::V_TILING, count, type, size));
    EXPECT_EQ(nullptr, static_cast<NiUVData*>(loaded.Get())->GetKeys(NiUVData::U_OFFSET, count, type, size));
}
} // namespace nikeydatatest
