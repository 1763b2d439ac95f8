/*
 * Checks the key registry, which handles animation keys through one set of functions per content
 * (float, point, quaternion, colour, bool) and key type. Short builders make key records, MakeKeys
 * turns them into an array, and a KeyArray carries that array with its content, type and count
 * through a test. The first test walks a table of 21 kinds; the later ones pin down derived
 * tangents, cached search, odd times, insertion, range copies, path frames and registration. The
 * registry works on base key pointers, so the content, type, count and key size passed along must
 * match the real array.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPosData.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiRotKey.h"
#include "engine/main/NifTestSupport.h"

namespace nikeyregistrytest
{
using animtest::KeyArray;
using animtest::MakeKeys;

namespace
{
const float kPi = 3.14159265f;

NiFloatKey F(float time, float value)
{
    return {{time}, value};
}

// A segment uses the out tangent of its first key and the in tangent of its second, so the in of
// the first key and the out of the last have no effect on the curve between them.
NiFloatKey::Bez FB(float time, float value, float in, float out)
{
    return {{{time}, value}, in, out};
}

// Tension, continuity and bias default to 0. The two zeros at the end of the record are places for
// derived tangents, which a caller does not supply; the tests read the results as m_fDS and m_fDD
// once MakeKeys has built the array.
NiFloatKey::TCB FT(float time, float value, float t = 0.0f, float c = 0.0f, float b = 0.0f)
{
    return {{{time}, value}, t, c, b, 0.0f, 0.0f};
}

NiPosKey P(float time, NiPoint3 value)
{
    return {{time}, value};
}

// The two empty points are places for the derived coefficients that the tests read as m_kQuadratic
// and m_kCubic. They depend on the next key as well, so a single record cannot fill them.
NiPosKey::Bez PB(float time, NiPoint3 value, NiPoint3 in, NiPoint3 out)
{
    return {{{time}, value}, in, out, {}, {}};
}

NiPosKey::TCB PT(float time, NiPoint3 value)
{
    return {{{time}, value}, 0.0f, 0.0f, 0.0f, {}, {}, {}, {}};
}

NiRotKey R(float time, NiRotQuat value)
{
    return {{time}, value};
}

// Takes no tangents: the inner control point of a rotation key follows from its neighbours and is
// read later as m_kIntermediate.
NiRotKey::Bez RB(float time, NiRotQuat value)
{
    return {{{time}, value}, {}};
}

NiRotKey::TCB RT(float time, NiRotQuat value)
{
    return {{{time}, value}, 0.0f, 0.0f, 0.0f, {}, {}};
}

NiColorKey C(float time, NiColorA value)
{
    return {{time}, value};
}

NiBoolKey B(float time, bool value)
{
    return {{time}, value};
}

// A rotation quaternion holds the cosine and sine of half its angle, in the order w, x, y, z. A
// quarter turn, pi/2, therefore gives w = z = cos(pi/4), about 0.7071.
NiRotQuat AboutZ(float angle)
{
    return NiRotQuat(std::cos(angle * 0.5f), 0.0f, 0.0f, std::sin(angle * 0.5f));
}

// Z rotation keys of an XYZ key: 0 at 0, pi/2 at 1 (linear).
NiAnimationKey* MakeXYZKey()
{
    NiAnimationKey* key = NiKeyRegistry::GetKind(KEY_QUATERNION, XYZKEY).m_pfnNewKeys(1);
    // Only the third axis has keys. The other two have count 0 and a null array, so the tests can
    // also check that an axis without keys stays empty when keys are inserted.
    const std::uint32_t counts[3] = {0, 0, 2};
    const NiKeyType types[3] = {PLAINKEY, PLAINKEY, LINKEY};
    NiAnimationKey* arrays[3] = {nullptr, nullptr, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 0), F(1, kPi / 2)})};
    NiKeyRegistry::InitXYZKey(key, counts, types, arrays);
    return key;
}

// The value of Interpolate (ratio, key 0, key 1) as floats; plain floats leave 7 alone.
std::vector<float> Interpolate(NiKeyContent content, NiKeyType type, NiAnimationKey* k0, NiAnimationKey* k1, float r)
{
    // One function pointer type serves every content and writes its result through an untyped
    // pointer, so the type of v in each case must be the one the content stands for. The start
    // value 7 matches no default, which makes a function that writes nothing stand out.
    const auto interpolate = NiKeyRegistry::GetKind(content, type).m_pfnInterpolate;
    switch (content)
    {
    case KEY_FLOAT:
    {
        float v = 7.0f;
        interpolate(r, k0, k1, &v);
        return {v};
    }
    case KEY_POINT3:
    {
        NiPoint3 v(7, 7, 7);
        interpolate(r, k0, k1, &v);
        return {v.x, v.y, v.z};
    }
    case KEY_QUATERNION:
    {
        NiRotQuat v(7, 7, 7, 7);
        interpolate(r, k0, k1, &v);
        return {v.w, v.x, v.y, v.z};
    }
    case KEY_COLOR:
    {
        NiColorA v(7, 7, 7, 7);
        interpolate(r, k0, k1, &v);
        return {v.r, v.g, v.b, v.a};
    }
    default:
    {
        // Starts as true because the plain bool kind is expected to give false; a start value of
        // false would hide a function that never wrote.
        bool v = true;
        interpolate(r, k0, k1, &v);
        return {v ? 1.0f : 0.0f};
    }
    }
}

// Two keys of the kind saved in the content's key data, for the byte round trip.
NiObject* MakeData(NiKeyContent content, NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
{
    // The key pointer itself goes to ReplaceKeys, no copy is made here. The caller has to give up
    // its own hold on the array afterwards.
    switch (content)
    {
    case KEY_FLOAT:
    {
        auto* data = new NiFloatData;
        data->ReplaceKeys(keys, count, type);
        return data;
    }
    case KEY_POINT3:
    {
        auto* data = new NiPosData;
        data->ReplaceKeys(keys, count, type);
        return data;
    }
    case KEY_QUATERNION:
    {
        auto* data = new NiRotData;
        data->ReplaceKeys(keys, count, type);
        return data;
    }
    case KEY_COLOR:
    {
        auto* data = new NiColorData;
        data->ReplaceKeys(keys, count, type);
        return data;
    }
    default:
    {
        auto* data = new NiBoolData;
        data->ReplaceKeys(keys, count, type);
        return data;
    }
    }
}

// One row of the table: the key size in bytes and the value expected at the ratios 0, 0.5 and 1,
// one float per component. A row without a make function marks a plain kind and takes a separate
// path in the test.
struct KindCase
{
    NiKeyContent content;
    NiKeyType type;
    std::uint8_t size;
    // Two keys at 0 and 1 (null for the plain kinds, whose keys are never made).
    std::function<NiAnimationKey*()> make;
    std::vector<float> at0;
    std::vector<float> atHalf;
    std::vector<float> at1;
};

// Half an eighth turn: the rotation half way to pi/2 is pi/4, and its quaternion uses pi/8, so w
// is about 0.9239 and z about 0.3827.
const float kC = std::cos(kPi / 8);
const float kS = std::sin(kPi / 8);

std::vector<KindCase> KindCases()
{
    // The make functions run after this function has returned, so the lambdas must capture these
    // locals by value; a reference would dangle.
    const NiPoint3 p0(1, 2, 3);
    const NiPoint3 p1(3, 6, 9);
    const NiRotQuat q1 = AboutZ(kPi / 2);
    return {
        {KEY_FLOAT, PLAINKEY, 8, nullptr, {7}, {7}, {7}},
        {KEY_FLOAT, LINKEY, 8, [] { return MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 1), F(1, 3)}); }, {1}, {2}, {3}},
        // Hermite from 1 to 3 with tangents 1 and 4: 1 + r + r^3.
        {KEY_FLOAT, BEZKEY, 16,
         [] { return MakeKeys<NiFloatKey::Bez>(KEY_FLOAT, BEZKEY, {FB(0, 1, 0, 1), FB(1, 3, 4, 0)}); }, {1}, {1.625f}, {3}},
        // End tangents from the reflected neighbours: both 2, a straight line.
        {KEY_FLOAT, TCBKEY, 28, [] { return MakeKeys<NiFloatKey::TCB>(KEY_FLOAT, TCBKEY, {FT(0, 1), FT(1, 3)}); }, {1}, {2}, {3}},
        {KEY_FLOAT, CONSTKEY, 8, [] { return MakeKeys<NiFloatKey>(KEY_FLOAT, CONSTKEY, {F(0, 1), F(1, 3)}); }, {1}, {1}, {3}},
        {KEY_POINT3, PLAINKEY, 16, nullptr, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {KEY_POINT3, LINKEY, 16, [=] { return MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, p0), P(1, p1)}); }, {1, 2, 3},
         {2, 4, 6}, {3, 6, 9}},
        {KEY_POINT3, BEZKEY, 64,
         [] {
             return MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY,
                                            {PB(0, {1, 1, 1}, {}, {1, 1, 1}), PB(1, {3, 3, 3}, {4, 4, 4}, {})});
         },
         {1, 1, 1}, {1.625f, 1.625f, 1.625f}, {3, 3, 3}},
        {KEY_POINT3, TCBKEY, 76, [=] { return MakeKeys<NiPosKey::TCB>(KEY_POINT3, TCBKEY, {PT(0, p0), PT(1, p1)}); },
         {1, 2, 3}, {2, 4, 6}, {3, 6, 9}},
        {KEY_POINT3, CONSTKEY, 16, [=] { return MakeKeys<NiPosKey>(KEY_POINT3, CONSTKEY, {P(0, p0), P(1, p1)}); },
         {1, 2, 3}, {1, 2, 3}, {3, 6, 9}},
        {KEY_QUATERNION, PLAINKEY, 20, nullptr, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
        // A quarter turn about Z: half way is an eighth turn for every kind.
        {KEY_QUATERNION, LINKEY, 20,
         [=] { return MakeKeys<NiRotKey>(KEY_QUATERNION, LINKEY, {R(0, NiRotQuat::IDENTITY), R(1, q1)}); },
         {1, 0, 0, 0}, {kC, 0, 0, kS}, {q1.w, 0, 0, q1.z}},
        {KEY_QUATERNION, BEZKEY, 36,
         [=] { return MakeKeys<NiRotKey::Bez>(KEY_QUATERNION, BEZKEY, {RB(0, NiRotQuat::IDENTITY), RB(1, q1)}); },
         {1, 0, 0, 0}, {kC, 0, 0, kS}, {q1.w, 0, 0, q1.z}},
        {KEY_QUATERNION, TCBKEY, 64,
         [=] { return MakeKeys<NiRotKey::TCB>(KEY_QUATERNION, TCBKEY, {RT(0, NiRotQuat::IDENTITY), RT(1, q1)}); },
         {1, 0, 0, 0}, {kC, 0, 0, kS}, {q1.w, 0, 0, q1.z}},
        // The ratio is the time; one key holds the three axes.
        {KEY_QUATERNION, XYZKEY, 88, [] { return MakeXYZKey(); }, {1, 0, 0, 0}, {kC, 0, 0, kS}, {q1.w, 0, 0, q1.z}},
        {KEY_QUATERNION, CONSTKEY, 20,
         [=] { return MakeKeys<NiRotKey>(KEY_QUATERNION, CONSTKEY, {R(0, NiRotQuat::IDENTITY), R(1, q1)}); },
         {1, 0, 0, 0}, {1, 0, 0, 0}, {q1.w, 0, 0, q1.z}},
        {KEY_COLOR, PLAINKEY, 20, nullptr, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {KEY_COLOR, LINKEY, 20,
         [] { return MakeKeys<NiColorKey>(KEY_COLOR, LINKEY, {C(0, {0, 0, 0, 0}), C(1, {1, 0.5f, 0.25f, 1})}); },
         {0, 0, 0, 0}, {0.5f, 0.25f, 0.125f, 0.5f}, {1, 0.5f, 0.25f, 1}},
        {KEY_COLOR, CONSTKEY, 20,
         [] { return MakeKeys<NiColorKey>(KEY_COLOR, CONSTKEY, {C(0, {0, 0, 0, 0}), C(1, {1, 0.5f, 0.25f, 1})}); },
         {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}},
        {KEY_BOOL, PLAINKEY, 8, nullptr, {0}, {0}, {0}},
        {KEY_BOOL, CONSTKEY, 8, [] { return MakeKeys<NiBoolKey>(KEY_BOOL, CONSTKEY, {B(0, false), B(1, true)}); }, {0},
         {0}, {1}},
    };
}

// The size check comes first so that the loop cannot read past the shorter vector. An ASSERT in a
// helper leaves only the helper, so the calling test goes on after a mismatch. A tolerance of 0
// asks for exact equality.
void ExpectNear(const std::vector<float>& expected, const std::vector<float>& actual, float tolerance,
                const char* what)
{
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << what << " component " << i;
}
} // namespace

TEST(NiKeyRegistryTest, EveryKindItsSizeValuesEqualityAndBytes)
{
    const std::vector<KindCase> cases = KindCases();
    // A row added to or lost from the table fails here, so this number has to change together with
    // KindCases.
    ASSERT_EQ(21u, cases.size());
    for (const KindCase& c : cases)
    {
        // Names the kind in each failure of this round, including those raised inside ExpectNear,
        // whose own text tells only the ratio and the component.
        SCOPED_TRACE(testing::Message() << "content " << c.content << " type " << c.type);
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(c.content, c.type);
        EXPECT_EQ(c.size, kind.m_ucKeySize);
        ASSERT_TRUE(kind.m_pfnInterpolate && kind.m_pfnKeysEqual && kind.m_pfnDeleteKeys && kind.m_pfnNewKeys);
        if (!c.make)
        {
            // Plain kinds: no keys are ever made; their value is the content's default.
            EXPECT_EQ(nullptr, kind.m_pfnNewKeys(3));
            // Zeroed storage that stands in for a key. Its 32 floats are 128 bytes, well above the
            // 8 to 20 bytes of a plain key, and the same address serves as both ends of the
            // segment.
            std::vector<float> dummy(32, 0.0f);
            auto* key = reinterpret_cast<NiAnimationKey*>(dummy.data());
            ExpectNear(c.at0, Interpolate(c.content, c.type, key, key, 0.0f), 0.0f, "plain");
            continue;
        }
        const std::uint32_t count = c.type == XYZKEY ? 1 : 2;
        KeyArray keys(c.content, c.type, c.make(), count);
        // An XYZ array has a single element, so At(1) would lie outside it; the same key is passed
        // twice instead.
        NiAnimationKey* k1 = c.type == XYZKEY ? keys.At(0) : keys.At(1);
        // The quaternion slerp normalises approximately (a unit quaternion comes out
        // 3.6e-4 short).
        const float tolerance = c.content == KEY_QUATERNION ? 5e-4f : 1e-6f;
        ExpectNear(c.at0, Interpolate(c.content, c.type, keys.At(0), k1, 0.0f), tolerance, "r = 0");
        ExpectNear(c.atHalf, Interpolate(c.content, c.type, keys.At(0), k1, 0.5f), tolerance, "r = 0.5");
        ExpectNear(c.at1, Interpolate(c.content, c.type, keys.At(0), k1, 1.0f), tolerance, "r = 1");

        // A copy is equal; another time or a changed key is not.
        KeyArray copy(c.content, c.type, kind.m_pfnNewKeys(count), count);
        // The target comes first and the source second. The target array is made by the kind's own
        // NewKeys with the same count, so both sides have the same layout.
        for (std::uint32_t i = 0; i < count; ++i)
            kind.m_pfnCopyKey(copy.At(i), keys.At(i));
        EXPECT_TRUE(kind.m_pfnKeysEqual(*keys.At(0), *copy.At(0)));
        // The checks below need a second key, which the XYZ array lacks.
        if (c.type != XYZKEY)
        {
            // Only the time changes here, the value stays equal, so the comparison must look at
            // the time as well.
            copy.At(0)->m_fTime = 0.25f;
            EXPECT_FALSE(kind.m_pfnKeysEqual(*keys.At(0), *copy.At(0)));
            EXPECT_FALSE(kind.m_pfnKeysEqual(*keys.At(0), *keys.At(1)));
        }

        // Saved in key data, loaded and saved again: the same bytes.
        NiRefPtr<NiObject> data = MakeData(c.content, keys.Keys(), count, c.type);
        // The data object was given this same pointer, so the KeyArray must forget it before both
        // come to the end of their lives.
        keys.Keys() = nullptr;
        animtest::ExpectRoundTrip(data);
    }
}

TEST(NiKeyRegistryTest, DerivedTangentsAndControlPoints)
{
    // TCB: interior timing weights 2/3 and 4/3; bias 0.5 on the middle key.
    KeyArray tcb(KEY_FLOAT, TCBKEY,
                 MakeKeys<NiFloatKey::TCB>(KEY_FLOAT, TCBKEY, {FT(0, 0), FT(1, 1, 0, 0, 0.5f), FT(3, 5)}), 3);
    const auto* t = static_cast<NiFloatKey::TCB*>(tcb.Keys());
    // An end key has one neighbour, so both of its tangents are the plain difference to it: 1 - 0
    // = 1 here and 5 - 1 = 4 at the other end.
    EXPECT_NEAR(1.0f, t[0].m_fDS, 1e-6f);
    EXPECT_NEAR(1.0f, t[0].m_fDD, 1e-6f);
    // The differences beside the middle key are 1 and 4. Bias 0.5 weighs them 0.75 and 0.25, which
    // gives 0.75 + 1 = 1.75. The time gaps are 1 and 2, so the weights are 2 * 1 / 3 and 2 * 2 /
    // 3, and 1.75 times each makes 7/6 and 7/3.
    EXPECT_NEAR(7.0f / 6.0f, t[1].m_fDS, 1e-6f);
    EXPECT_NEAR(7.0f / 3.0f, t[1].m_fDD, 1e-6f);
    EXPECT_NEAR(4.0f, t[2].m_fDS, 1e-6f);
    EXPECT_NEAR(4.0f, t[2].m_fDD, 1e-6f);

    // Point Bezier: quadratic 3d - 2 out - in, cubic out + in - 2d of the first key.
    KeyArray bez(KEY_POINT3, BEZKEY,
                 MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY, {PB(0, {0, 0, 0}, {}, {1, 0, 0}), PB(1, {2, 0, 0}, {4, 0, 0}, {})}),
                 2);
    const auto* b = static_cast<NiPosKey::Bez*>(bez.Keys());
    // With d = 2, out = 1 and in = 4, the quadratic part is 6 - 2 - 4 = 0 and the cubic part is 1
    // + 4 - 4 = 1.
    EXPECT_EQ(NiPoint3(0, 0, 0), b[0].m_kQuadratic);
    EXPECT_EQ(NiPoint3(1, 0, 0), b[0].m_kCubic);

    // Quaternion Bezier: the inner control points of two keys a quarter turn apart are
    // an eighth of a quarter turn outside them.
    KeyArray rot(KEY_QUATERNION, BEZKEY,
                 MakeKeys<NiRotKey::Bez>(KEY_QUATERNION, BEZKEY, {RB(0, NiRotQuat::IDENTITY), RB(1, AboutZ(kPi / 2))}), 2);
    const auto* r = static_cast<NiRotKey::Bez*>(rot.Keys());
    // Quaternion components use half the angle, so these two lines describe a turn of -pi/8 about
    // Z, just before the first key at 0. The second key at pi/2 has its control point at pi/2 +
    // pi/8, just as far beyond it.
    EXPECT_NEAR(std::cos(kPi / 16), r[0].m_kIntermediate.w, 1e-5f);
    EXPECT_NEAR(-std::sin(kPi / 16), r[0].m_kIntermediate.z, 1e-5f);
    EXPECT_NEAR(AboutZ(kPi / 2 + kPi / 8).z, r[1].m_kIntermediate.z, 1e-5f);

    // Quaternion TCB at the ends: the outgoing control of the first key turns back by
    // half the segment, the incoming control of the last key on by half.
    KeyArray rtcb(KEY_QUATERNION, TCBKEY,
                  MakeKeys<NiRotKey::TCB>(KEY_QUATERNION, TCBKEY, {RT(0, NiRotQuat::IDENTITY), RT(1, AboutZ(kPi / 2))}),
                  2);
    const auto* q = static_cast<NiRotKey::TCB*>(rtcb.Keys());
    // The segment spans pi/2 and half of it is pi/4, so the expected turns are -pi/4 and 3 pi/4,
    // with z components of about -0.3827 and 0.9239.
    EXPECT_NEAR(AboutZ(-kPi / 4).z, q[0].m_kOutgoing.z, 1e-5f);
    EXPECT_NEAR(AboutZ(kPi / 2 + kPi / 4).z, q[1].m_kIncoming.z, 1e-5f);
}

TEST(NiKeyRegistryTest, CachedSearchEdges)
{
    KeyArray keys(KEY_FLOAT, LINKEY, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 0), F(1, 10), F(2, 30)}), 3);
    // The index is both input and output: each call starts from the pair the previous one left
    // behind. The calls below therefore depend on their order. The final argument, 8, is the size
    // of a linear float key and serves as the step through the array.
    std::uint32_t last = 2;
    // Before the cached key: the search starts over at the first pair.
    EXPECT_FLOAT_EQ(5.0f, NiKeyRegistry::InterpolateFloatKeys(0.5f, keys.Keys(), LINKEY, 3, last, 8));
    EXPECT_EQ(0u, last);
    // Exactly at an interior key: the pair ending there, ratio 1.
    EXPECT_FLOAT_EQ(10.0f, NiKeyRegistry::InterpolateFloatKeys(1.0f, keys.Keys(), LINKEY, 3, last, 8));
    EXPECT_EQ(0u, last);
    EXPECT_FLOAT_EQ(20.0f, NiKeyRegistry::InterpolateFloatKeys(1.5f, keys.Keys(), LINKEY, 3, last, 8));
    EXPECT_EQ(1u, last);
    // Past the last key: its value; before the first: the first segment continued.
    EXPECT_FLOAT_EQ(30.0f, NiKeyRegistry::InterpolateFloatKeys(9.0f, keys.Keys(), LINKEY, 3, last, 8));
    // The time lies one whole segment before the first key, so the ratio is -1 and the line from 0
    // to 10 runs on down to -10.
    EXPECT_FLOAT_EQ(-10.0f, NiKeyRegistry::InterpolateFloatKeys(-1.0f, keys.Keys(), LINKEY, 3, last, 8));
    // One key: its value at any time, the index untouched.
    last = 5;
    // The array still holds three keys, but the count passed is 1, so only the first one may be
    // used. The index 5 would be out of range if it were looked at.
    EXPECT_FLOAT_EQ(0.0f, NiKeyRegistry::InterpolateFloatKeys(4.0f, keys.Keys(), LINKEY, 1, last, 8));
    EXPECT_EQ(5u, last);
    // The uncached form clamps to the ends.
    EXPECT_FLOAT_EQ(0.0f, NiKeyRegistry::EvaluateFloatKeys(-1.0f, keys.Keys(), LINKEY, 3, 8));
    EXPECT_FLOAT_EQ(30.0f, NiKeyRegistry::EvaluateFloatKeys(3.0f, keys.Keys(), LINKEY, 3, 8));
    // Without keys the result is the default of the content, and the null array must not be read.
    EXPECT_EQ(NiRotQuat::IDENTITY, NiKeyRegistry::EvaluateQuaternionKeys(1.0f, nullptr, LINKEY, 0, 20));
    EXPECT_EQ(NiColorA(0, 0, 0, 1), NiKeyRegistry::EvaluateColorKeys(1.0f, nullptr, LINKEY, 0, 20));

    // Step keys: 0.999 still the first value, 1 the second.
    KeyArray steps(KEY_FLOAT, CONSTKEY, MakeKeys<NiFloatKey>(KEY_FLOAT, CONSTKEY, {F(0, 1), F(1, 2)}), 2);
    float v = 0.0f;
    steps.Kind().m_pfnInterpolate(0.999f, steps.At(0), steps.At(1), &v);
    EXPECT_EQ(1.0f, v);
    steps.Kind().m_pfnInterpolate(1.0f, steps.At(0), steps.At(1), &v);
    EXPECT_EQ(2.0f, v);
}

TEST(NiKeyRegistryTest, BadTimesGiveValuesWithinTheArray)
{
    // Two keys at one time: the later one holds, no division by zero.
    KeyArray same(KEY_FLOAT, LINKEY, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 1), F(0, 5), F(1, 9)}), 3);
    std::uint32_t last = 0;
    // The first two keys leave a gap of 0 to divide by. The exact comparison also fails on a
    // result that is not a number, as that equals nothing.
    EXPECT_EQ(5.0f, NiKeyRegistry::InterpolateFloatKeys(0.0f, same.Keys(), LINKEY, 3, last, 8));

    // TCB keys whose neighbours' gaps cancel: weights 1, finite tangents.
    KeyArray tcb(KEY_FLOAT, TCBKEY, MakeKeys<NiFloatKey::TCB>(KEY_FLOAT, TCBKEY, {FT(0, 0), FT(1, 1), FT(0, 3)}), 3);
    const auto* t = static_cast<NiFloatKey::TCB*>(tcb.Keys());
    // The times 0, 1, 0 give gaps of 1 and -1 whose sum is 0, so the usual weights would divide by
    // zero. With weights of 1 the tangents are the mean of the differences 1 and 2, which is 1.5.
    EXPECT_FLOAT_EQ(1.5f, t[1].m_fDS);
    EXPECT_FLOAT_EQ(1.5f, t[1].m_fDD);

    // Times that are not numbers, in the request or the keys: an index inside the array.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KeyArray keys(KEY_POINT3, LINKEY,
                  MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, {0, 0, 0}), P(nan, {1, 1, 1}), P(2, {2, 2, 2})}), 3);
    for (float time : {nan, 0.5f, 5.0f, -std::numeric_limits<float>::infinity()})
    {
        // Reset for each time to an index outside the three keys, so that every call has to bring
        // it back into range itself. Comparisons with a NaN are false, so a search that relies on
        // them alone might never stop or correct the index. The interpolated value is not checked.
        last = 7;
        NiKeyRegistry::InterpolatePoint3Keys(time, keys.Keys(), LINKEY, 3, last, 16);
        EXPECT_LT(last, 3u) << time;
    }
}

TEST(NiKeyRegistryTest, InsertKeyCases)
{
    KeyArray keys(KEY_FLOAT, LINKEY, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(1, 10), F(2, 20)}), 2);
    const NiKeyRegistry::Kind& kind = keys.Kind();
    NiAnimationKey* before = keys.Keys();
    // A key at exactly this time exists, so nothing is inserted and both the array pointer and the
    // count stay as they were.
    EXPECT_FALSE(kind.m_pfnInsertKey(1.0f, keys.Keys(), keys.Count()));
    EXPECT_EQ(before, keys.Keys());
    EXPECT_EQ(2u, keys.Count());

    // Array and count are updated in place by each insertion. A time outside the keys takes the
    // value of the nearest end, 10 before and 20 after, while 1.5 lies half way between 10 and 20
    // and gets 15.
    ASSERT_TRUE(kind.m_pfnInsertKey(0.0f, keys.Keys(), keys.Count()));
    ASSERT_TRUE(kind.m_pfnInsertKey(3.0f, keys.Keys(), keys.Count()));
    ASSERT_TRUE(kind.m_pfnInsertKey(1.5f, keys.Keys(), keys.Count()));
    // Fetched only after the last insertion, because an insertion can put another array in its
    // place.
    const auto* k = static_cast<NiFloatKey*>(keys.Keys());
    const float times[] = {0, 1, 1.5f, 2, 3};
    const float values[] = {10, 10, 15, 20, 20};
    ASSERT_EQ(5u, keys.Count());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(times[i], k[i].m_fTime) << i;
        EXPECT_EQ(values[i], k[i].m_fValue) << i;
    }

    // XYZ keys insert into every axis that has keys; an empty array gets one empty key.
    KeyArray xyz(KEY_QUATERNION, XYZKEY, MakeXYZKey(), 1);
    EXPECT_TRUE(xyz.Kind().m_pfnInsertKey(0.5f, xyz.Keys(), xyz.Count()));
    EXPECT_EQ(3u, static_cast<NiRotKey::XYZ*>(xyz.Keys())->m_auiNumKeys[2]);
    KeyArray empty(KEY_QUATERNION, XYZKEY, nullptr, 0);
    // The result is false although the count goes from 0 to 1, so the return value alone does not
    // tell whether the array has changed.
    EXPECT_FALSE(empty.Kind().m_pfnInsertKey(0.5f, empty.Keys(), empty.Count()));
    EXPECT_EQ(1u, empty.Count());
}

TEST(NiKeyRegistryTest, BezierInsertionKeepsTheCurve)
{
    // A fixed seed repeats the same sequence on each run. Gaps of at least 0.2 keep the key times
    // apart and in rising order.
    std::mt19937 random(2025);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::uniform_real_distribution<float> gap(0.2f, 1.5f);
    for (int round = 0; round < 100; ++round)
    {
        float time = 0.0f;
        std::vector<NiFloatKey::Bez> records;
        for (int i = 0; i < 4; ++i)
        {
            records.push_back(FB(time, value(random), value(random), value(random)));
            time += gap(random);
        }
        // Two arrays from the same records: one stays as the reference, the other receives the new
        // key.
        KeyArray old(KEY_FLOAT, BEZKEY, MakeKeys<NiFloatKey::Bez>(KEY_FLOAT, BEZKEY, {records[0], records[1], records[2], records[3]}), 4);
        KeyArray grown(KEY_FLOAT, BEZKEY, MakeKeys<NiFloatKey::Bez>(KEY_FLOAT, BEZKEY, {records[0], records[1], records[2], records[3]}), 4);
        const float last = records[3].m_fTime;
        // The margin of 0.01 keeps the new key strictly between the first and the last one. The
        // index found below is thus at least 1 and has a key after it, so index - 1 cannot wrap
        // around and segment + 1 stays inside the array.
        float at = std::uniform_real_distribution<float>(0.01f, last - 0.01f)(random);
        ASSERT_TRUE(grown.Kind().m_pfnInsertKey(at, grown.Keys(), grown.Count()));
        std::uint32_t index = 0;
        // An exact comparison is enough, since the inserted key carries this very time, and the
        // successful insertion makes sure that the loop ends.
        while (grown.At(index)->m_fTime != at)
            ++index;
        // 16 ratios on each of the two new segments.
        for (std::uint32_t segment = index - 1; segment <= index; ++segment)
        {
            const float t0 = grown.At(segment)->m_fTime;
            const float t1 = grown.At(segment + 1)->m_fTime;
            for (int s = 0; s < 16; ++s)
            {
                // Dividing by 15 makes the 16 samples include both ends. A cubic split at any
                // point can be written as two cubics that trace the same curve, so old and new
                // values may differ only by rounding.
                const float t = t0 + (t1 - t0) * (static_cast<float>(s) / 15.0f);
                const float before = NiKeyRegistry::EvaluateFloatKeys(t, old.Keys(), BEZKEY, 4, 16);
                const float after = NiKeyRegistry::EvaluateFloatKeys(t, grown.Keys(), BEZKEY, 5, 16);
                ASSERT_NEAR(before, after, 1e-5f) << "round " << round << " time " << t;
            }
        }
    }
}

TEST(NiKeyRegistryTest, CopyAndEnsureKeysInRanges)
{
    KeyArray keys(KEY_FLOAT, LINKEY,
                  MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(0, 0), F(1, 1), F(1.5f, 2), F(2, 3), F(3, 4)}), 5);
    NiAnimationKey* copied = nullptr;
    std::uint32_t count = 0;
    NiKeyRegistry::CopyKeysInRange(KEY_FLOAT, LINKEY, keys.Keys(), 5, 1.0f, 2.0f, copied, count);
    KeyArray copy(KEY_FLOAT, LINKEY, copied, count);
    // Both ends of the range count, so the keys at 1, 1.5 and 2 are taken, and their times are
    // moved to start at 0.
    ASSERT_EQ(3u, count);
    EXPECT_EQ(0.0f, copy.At(0)->m_fTime);
    EXPECT_EQ(0.5f, copy.At(1)->m_fTime);
    EXPECT_EQ(1.0f, copy.At(2)->m_fTime);
    NiKeyRegistry::CopyKeysInRange(KEY_FLOAT, LINKEY, keys.Keys(), 5, 3.5f, 4.0f, copied, count);
    EXPECT_EQ(nullptr, copied);
    EXPECT_EQ(0u, count);

    // One key at the begin time stays alone, whatever the end.
    KeyArray single(KEY_FLOAT, LINKEY, MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {F(2, 7)}), 1);
    NiKeyRegistry::EnsureKeysAt(KEY_FLOAT, LINKEY, single.Keys(), single.Count(), 2.0f, 5.0f);
    EXPECT_EQ(1u, single.Count());
    // The begin time 1 now lies before the key at 2, so keys at both 1 and 5 join it.
    NiKeyRegistry::EnsureKeysAt(KEY_FLOAT, LINKEY, single.Keys(), single.Count(), 1.0f, 5.0f);
    EXPECT_EQ(3u, single.Count());

    // XYZ keys: each axis with keys gains its end keys; a range copy copies every axis.
    KeyArray xyz(KEY_QUATERNION, XYZKEY, MakeXYZKey(), 1);
    NiKeyRegistry::EnsureKeysAt(KEY_QUATERNION, XYZKEY, xyz.Keys(), xyz.Count(), -1.0f, 2.0f);
    auto* axes = static_cast<NiRotKey::XYZ*>(xyz.Keys());
    // The axis had keys at 0 and 1 and gains -1 and 2. The axes without keys gain none.
    EXPECT_EQ(4u, axes->m_auiNumKeys[2]);
    EXPECT_EQ(0u, axes->m_auiNumKeys[0]);
    NiKeyRegistry::CopyKeysInRange(KEY_QUATERNION, XYZKEY, xyz.Keys(), 1, 0.0f, 1.0f, copied, count);
    KeyArray xyzCopy(KEY_QUATERNION, XYZKEY, copied, count);
    ASSERT_EQ(1u, count);
    // Of the four times -1, 0, 1 and 2, the range from 0 to 1 keeps two. The outer count stays 1,
    // because the axes live inside a single key.
    EXPECT_EQ(2u, static_cast<NiRotKey::XYZ*>(copied)->m_auiNumKeys[2]);
}

TEST(NiKeyRegistryTest, PathFrameAndCurvature)
{
    // A quarter circle drawn as one Bezier segment; the curvature measure is
    // |d1 x d2| / |d1|^2 (per unit of ratio): 3.60 / 2.36 half way.
    const float k = 0.5523f;
    // A Bezier tangent is three times the offset from a key to its control point, hence the factor
    // 3. Moving k along the tangent at both ends gives the usual cubic approximation of a quarter
    // circle.
    KeyArray arc(KEY_POINT3, BEZKEY,
                 MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY,
                                         {PB(0, {1, 0, 0}, {}, {0, 3 * k, 0}), PB(1, {0, 1, 0}, {-3 * k, 0, 0}, {})}),
                 2);
    NiPoint3 tangent;
    NiPoint3 normal;
    NiPoint3 binormal;
    float curvature = 0.0f;
    NiKeyRegistry::ComputePathFrame(0.5f, arc.At(0), arc.At(1), BEZKEY, tangent, normal, binormal, curvature);
    EXPECT_NEAR(1.526f, curvature, 1e-3f);
    // The normal points from the curve at about (0.707, 0.707) to the centre of the circle at the
    // origin. The curve runs anticlockwise, so the binormal points along +Z.
    EXPECT_NEAR(-std::sqrt(0.5f), normal.x, 1e-3f);
    EXPECT_NEAR(-std::sqrt(0.5f), normal.y, 1e-3f);
    EXPECT_NEAR(1.0f, binormal.z, 1e-3f);
    // The largest of the samples lies at the ends.
    float atEnd = 0.0f;
    NiKeyRegistry::ComputePathFrame(0.0f, arc.At(0), arc.At(1), BEZKEY, tangent, normal, binormal, atEnd);
    // At ratio 0 the first derivative is 1.657 long and the measure comes to about 1.62, above the
    // 1.526 half way.
    EXPECT_FLOAT_EQ(atEnd, arc.Kind().m_pfnMaxCurvature(arc.Keys(), 2));
    EXPECT_GT(atEnd, curvature);

    // A straight line: no curvature, a normal square to the tangent in the ground plane.
    KeyArray line(KEY_POINT3, LINKEY, MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {P(0, {0, 0, 0}), P(1, {2, 0, 0})}), 2);
    NiKeyRegistry::ComputePathFrame(0.3f, line.At(0), line.At(1), LINKEY, tangent, normal, binormal, curvature);
    EXPECT_EQ(0.0f, curvature);
    EXPECT_EQ(NiPoint3(1, 0, 0), tangent);
    // A line has no second derivative to give a direction, so the normal is the tangent crossed
    // with the Z axis: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    EXPECT_EQ(NiPoint3(0, -1, 0), normal);
    EXPECT_EQ(0.0f, line.Kind().m_pfnMaxCurvature(line.Keys(), 2));
}

TEST(NiKeyRegistryTest, RegistrationIsOnceAndUnknownKindsAreEmpty)
{
    // These two kinds were in place before the test ran, so a second registration is refused. The
    // third call is refused for another reason: float keys have no XYZ kind.
    EXPECT_FALSE(NiFloatKey::Register(LINKEY));
    EXPECT_FALSE(NiRotKey::Register(XYZKEY));
    EXPECT_FALSE(NiFloatKey::Register(XYZKEY));
    EXPECT_EQ(0, NiKeyRegistry::GetKeySize(KEY_FLOAT, XYZKEY));
    EXPECT_EQ(0, NiKeyRegistry::GetKeySize(KEY_COLOR, BEZKEY));
    // Contents and types outside the known values must give an empty kind with size 0 and null
    // functions, not a read outside the table. Callers have to test a function pointer before
    // using it.
    EXPECT_EQ(0, NiKeyRegistry::GetKeySize(static_cast<NiKeyContent>(4), LINKEY));
    EXPECT_EQ(0, NiKeyRegistry::GetKeySize(KEY_FLOAT, static_cast<NiKeyType>(99)));
    EXPECT_EQ(nullptr, NiKeyRegistry::GetKind(static_cast<NiKeyContent>(77), LINKEY).m_pfnLoadKeys);
}
} // namespace nikeyregistrytest
