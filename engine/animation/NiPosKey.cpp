/*
 * Supplies the evaluation, derivatives, derived data, comparison and insertion of point keys,
 * bundled per key type for NiKeyRegistry. Register is the way in: it picks the functions for one
 * type and stores them with SetKind. For Bezier and TCB keys the fill functions must have run
 * before a segment is evaluated, because the cubic functions read just the coefficients stored in
 * key 0. The position r goes from 0 at key 0 to 1 at key 1, so derivatives are per segment, not
 * per unit of time.
 */
#include "engine/animation/NiPosKey.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyValueOps.h"

namespace
{
// Named as well, since the key classes share their helpers' names.
namespace poskey
{
using Bez = NiPosKey::Bez;
using TCB = NiPosKey::TCB;

using Ops = NiKeyValueOps<NiPosKey, &NiPosKey::m_kValue>;

// The cubic segments: the outgoing tangent and the coefficients of key 0.
template <class Key, NiPoint3 Key::*Out> void InterpolateCubic(float r, NiAnimationKey* key0, NiAnimationKey*, void* value)
{
    // Horner form of value + out * r + quadratic * r^2 + cubic * r^3. At r = 1 the coefficients
    // from FillCoefficients add up to the next key's value, so adjoining segments meet.
    const auto* k = static_cast<Key*>(key0);
    Ops::Out(value) = k->m_kValue + (k->*Out + (k->m_kQuadratic + k->m_kCubic * r) * r) * r;
}

template <class Key, NiPoint3 Key::*Out>
void FirstDerivativeCubic(float r, const NiAnimationKey* key0, const NiAnimationKey*, void* value)
{
    const auto* k = static_cast<const Key*>(key0);
    Ops::Out(value) = k->*Out + k->m_kQuadratic * (2.0f * r) + k->m_kCubic * (3.0f * r * r);
}

template <class Key> void SecondDerivativeCubic(float r, const NiAnimationKey* key0, const NiAnimationKey*, void* value)
{
    const auto* k = static_cast<const Key*>(key0);
    Ops::Out(value) = k->m_kQuadratic * 2.0f + k->m_kCubic * (6.0f * r);
}

void InterpolateLinear(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    Ops::Out(value) = NiKeyRegistry::LerpPoint3(r, Ops::Of(key0), Ops::Of(key1));
}

void InterpolatePlain(float, NiAnimationKey*, NiAnimationKey*, void* value)
{
    Ops::Out(value) = NiPoint3::ZERO;
}

void ZeroDerivative(float, const NiAnimationKey*, const NiAnimationKey*, void* value)
{
    Ops::Out(value) = NiPoint3::ZERO;
}

// The segment is a straight line, so the slope does not depend on r. Dividing by the time between
// the two keys turns it into a velocity.
void FirstDerivativeLinear(float, const NiAnimationKey* key0, const NiAnimationKey* key1, void* value)
{
    Ops::Out(value) = Ops::Of(key1) - Ops::Of(key0);
}

void FirstDerivativeStep(float, const NiAnimationKey* key0, const NiAnimationKey* key1, void* value)
{
    Ops::Out(value) = Ops::Of(key0) - Ops::Of(key1);
}

float NoCurvature(const NiAnimationKey*, std::uint32_t)
{
    return 0.0f;
}

// Samples each segment at 21 positions, r = 0, 0.05 and so on up to 1, and keeps the largest
// ratio, so a peak between two samples can be missed. Fewer than two keys give 0.
template <class Key, NiPoint3 Key::*Out> float MaxCurvatureCubic(const NiAnimationKey* keys, std::uint32_t count)
{
    float largest = 0.0f;
    const auto* k = static_cast<const Key*>(keys);
    // Written as i + 1 < count because count - 1 would wrap around for an unsigned count of 0.
    for (std::uint32_t i = 0; i + 1 < count; ++i)
    {
        for (int sample = 0; sample <= 20; ++sample)
        {
            const float r = static_cast<float>(sample) * 0.05f;
            NiPoint3 d1;
            NiPoint3 d2;
            FirstDerivativeCubic<Key, Out>(r, &k[i], &k[i + 1], &d1);
            SecondDerivativeCubic<Key>(r, &k[i], &k[i + 1], &d2);
            // Where the first derivative is zero this is 0 / 0, a NaN, which fails the comparison
            // below and so leaves the sample out.
            const float curvature = d1.Cross(d2).Length() / d1.SqrLength();
            if (curvature > largest)
                largest = curvature;
        }
    }
    return largest;
}

// The segment coefficients from each key's outgoing and the next key's incoming tangent.
template <class Key, NiPoint3 Key::*Out, NiPoint3 Key::*In> void FillCoefficients(Key* k, std::uint32_t count)
{
    // The last key starts no segment, so its coefficients are left as they are.
    for (std::uint32_t i = 0; i + 1 < count; ++i)
    {
        const NiPoint3 delta = k[i + 1].m_kValue - k[i].m_kValue;
        const NiPoint3& to = k[i].*Out;
        const NiPoint3& ti = k[i + 1].*In;
        // Hermite form, with slope to at r = 0 and ti at r = 1. For values 0 and 10 and both
        // tangents 0, the quadratic is 30 and the cubic -20, which gives 5 at r = 0.5 and 10 at r
        // = 1.
        k[i].m_kQuadratic = delta * 3.0f - to * 2.0f - ti;
        k[i].m_kCubic = to + ti - delta * 2.0f;
    }
}

void FillBez(NiAnimationKey* keys, std::uint32_t count, std::uint8_t)
{
    FillCoefficients<Bez, &Bez::m_kOutTan, &Bez::m_kInTan>(static_cast<Bez*>(keys), count);
}

void FillTCB(NiAnimationKey* keys, std::uint32_t count, std::uint8_t)
{
    // A lone key has no neighbour to work from: k[i + 1] below would lie past the array.
    if (count < 2)
        return;
    auto* k = static_cast<TCB*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiPoint3& v = k[i].m_kValue;
        // An end key gets a made-up neighbour, the real one mirrored through it. A first key at 4
        // followed by one at 7 takes 1 as its predecessor, as if the motion had arrived at the
        // same pace.
        const NiPoint3 p = i > 0 ? k[i - 1].m_kValue : v * 2.0f - k[i + 1].m_kValue;
        const NiPoint3 n = i + 1 < count ? k[i + 1].m_kValue : v * 2.0f - k[i - 1].m_kValue;
        float a = 1.0f;
        float b = 1.0f;
        NiKeyRegistry::ComputeTCBWeights(keys, i, count, sizeof(TCB), a, b);
        const float t = k[i].m_fTension;
        const float c = k[i].m_fContinuity;
        const float bias = k[i].m_fBias;
        NiKeyRegistry::ComputeTCBTangents(p.x, v.x, n.x, t, c, bias, a, b, k[i].m_kDS.x, k[i].m_kDD.x);
        NiKeyRegistry::ComputeTCBTangents(p.y, v.y, n.y, t, c, bias, a, b, k[i].m_kDS.y, k[i].m_kDD.y);
        NiKeyRegistry::ComputeTCBTangents(p.z, v.z, n.z, t, c, bias, a, b, k[i].m_kDS.z, k[i].m_kDD.z);
    }
    // Has to wait until the loop is done, since each segment needs the incoming tangent of the key
    // that follows it.
    FillCoefficients<TCB, &TCB::m_kDD, &TCB::m_kDS>(k, count);
}

// The coefficients are left out because they follow from the values and tangents compared here.
bool BezEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const Bez&>(a);
    const auto& kb = static_cast<const Bez&>(b);
    return Ops::ValuesEqual(a, b) && ka.m_kInTan == kb.m_kInTan && ka.m_kOutTan == kb.m_kOutTan;
}

bool TCBEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const TCB&>(a);
    const auto& kb = static_cast<const TCB&>(b);
    return Ops::ValuesEqual(a, b) && ka.m_fTension == kb.m_fTension && ka.m_fContinuity == kb.m_fContinuity &&
           ka.m_fBias == kb.m_fBias && ka.m_kDS == kb.m_kDS && ka.m_kDD == kb.m_kDD &&
           ka.m_kQuadratic == kb.m_kQuadratic && ka.m_kCubic == kb.m_kCubic;
}

// Adds a key at time with the value the curve already has there. Returns false when MakeRoomForKey
// gives no array.
template <class Key, NiKeyType Type> bool InsertKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    std::uint32_t index = 0;
    NiAnimationKey* grown = NiKeyRegistry::MakeRoomForKey(time, keys, count, sizeof(Key), index);
    if (!grown)
        return false;
    auto* k = static_cast<Key*>(grown);
    // Here keys is still the old array and count the old count. The evaluation must come before
    // FinishInsertKey, which is handed both together with the grown array.
    k[index].m_kValue = NiKeyRegistry::EvaluatePoint3Keys(time, keys, Type, count, sizeof(Key));
    if constexpr (Type == BEZKEY)
    {
        // Only a key between two others splits a segment. As count is the old count, index ==
        // count means the key was appended: with 3 old keys, index 1 or 2 has both neighbours,
        // while 0 and 3 do not.
        if (index > 0 && index < count)
        {
            Key& prev = k[index - 1];
            Key& next = k[index + 1];
            Key& key = k[index];
            NiKeyRegistry::SplitBezierTangents(prev.m_kValue.x, prev.m_fTime, prev.m_kOutTan.x, next.m_kValue.x,
                                               next.m_fTime, next.m_kInTan.x, time, key.m_kValue.x, key.m_kInTan.x,
                                               key.m_kOutTan.x);
            NiKeyRegistry::SplitBezierTangents(prev.m_kValue.y, prev.m_fTime, prev.m_kOutTan.y, next.m_kValue.y,
                                               next.m_fTime, next.m_kInTan.y, time, key.m_kValue.y, key.m_kInTan.y,
                                               key.m_kOutTan.y);
            NiKeyRegistry::SplitBezierTangents(prev.m_kValue.z, prev.m_fTime, prev.m_kOutTan.z, next.m_kValue.z,
                                               next.m_fTime, next.m_kInTan.z, time, key.m_kValue.z, key.m_kInTan.z,
                                               key.m_kOutTan.z);
        }
    }
    NiKeyRegistry::FinishInsertKey(KEY_POINT3, Type, keys, count, grown);
    return true;
}

// Floats covers the time and the given fields, not the derived ones: time and point make 4, two
// tangents raise that to 10, and three TCB parameters in their place make 7.
template <class Key, std::uint32_t Floats>
NiKeyRegistry::Kind PointKind(NiKeyRegistry::FillDerivedFunction fill, NiKeyRegistry::InsertKeyFunction insert,
                              NiKeyRegistry::KeysEqualFunction equal, NiKeyRegistry::InterpolateFunction interpolate,
                              NiKeyRegistry::DerivativeFunction first, NiKeyRegistry::DerivativeFunction second,
                              NiKeyRegistry::MaxCurvatureFunction curvature)
{
    NiKeyRegistry::Kind kind = NiKeyRegistry::MakeRecordKind<Key, Floats>(fill, insert, equal, interpolate);
    kind.m_pfnFirstDerivative = first;
    kind.m_pfnSecondDerivative = second;
    kind.m_pfnMaxCurvature = curvature;
    return kind;
}
} // namespace poskey
} // namespace

// Each call stores one kind. A type without a case returns false and leaves the registry
// untouched.
bool NiPosKey::Register(NiKeyType type)
{
    using namespace poskey;
    using R = NiKeyRegistry;
    R::Kind kind;
    switch (type)
    {
    case PLAINKEY:
        kind = R::MakePlainKind(sizeof(NiPosKey), &Ops::ValuesEqual, &InterpolatePlain);
        kind.m_pfnFirstDerivative = kind.m_pfnSecondDerivative = &ZeroDerivative;
        kind.m_pfnMaxCurvature = &NoCurvature;
        break;
    case LINKEY:
        kind = PointKind<NiPosKey, 4>(&R::FillNothing, &InsertKey<NiPosKey, LINKEY>, &Ops::ValuesEqual, &InterpolateLinear,
                                      &FirstDerivativeLinear, &ZeroDerivative, &NoCurvature);
        break;
    case BEZKEY:
        kind = PointKind<Bez, 10>(&FillBez, &InsertKey<Bez, BEZKEY>, &BezEqual,
                                  &InterpolateCubic<Bez, &Bez::m_kOutTan>, &FirstDerivativeCubic<Bez, &Bez::m_kOutTan>,
                                  &SecondDerivativeCubic<Bez>, &MaxCurvatureCubic<Bez, &Bez::m_kOutTan>);
        break;
    case TCBKEY:
        kind = PointKind<TCB, 7>(&FillTCB, &InsertKey<TCB, TCBKEY>, &TCBEqual, &InterpolateCubic<TCB, &TCB::m_kDD>,
                                 &FirstDerivativeCubic<TCB, &TCB::m_kDD>, &SecondDerivativeCubic<TCB>,
                                 &MaxCurvatureCubic<TCB, &TCB::m_kDD>);
        break;
    case CONSTKEY:
        kind = PointKind<NiPosKey, 4>(&R::FillNothing, &InsertKey<NiPosKey, CONSTKEY>, &Ops::ValuesEqual,
                                      &Ops::InterpolateStep, &FirstDerivativeStep, &ZeroDerivative, &NoCurvature);
        break;
    default:
        return false;
    }
    return R::SetKind(KEY_POINT3, type, kind);
}
