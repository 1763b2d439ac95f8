/*
 * Supplies the float key operations for each key type and enters them in the key registry.
 * Register picks the set for one type: interpolation between two neighbouring keys, filling of
 * derived values, insertion at a time, and comparison. Linear, Bezier and TCB keys differ in how a
 * segment is shaped, while step keys share the plain record. TCB tangents are derived data that
 * FillTCB computes from neighbouring keys, and they must be in place before InterpolateTCB reads
 * them.
 */
#include "engine/animation/NiFloatKey.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyValueOps.h"

namespace
{
// Named as well, since the key classes share their helpers' names.
namespace floatkey
{
using Bez = NiFloatKey::Bez;
using TCB = NiFloatKey::TCB;

using Ops = NiKeyValueOps<NiFloatKey, &NiFloatKey::m_fValue>;

void InterpolateLinear(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    Ops::Out(value) = NiKeyRegistry::LerpFloat(r, Ops::Of(key0), Ops::Of(key1));
}

void InterpolateBez(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    const auto* k0 = static_cast<Bez*>(key0);
    const auto* k1 = static_cast<Bez*>(key1);
    // A segment uses the tangent leaving its first key and the one entering its second; the other
    // two belong to the neighbouring segments.
    Ops::Out(value) = NiKeyRegistry::HermiteFloat(r, k0->m_fValue, k0->m_fOutTan, k1->m_fValue, k1->m_fInTan);
}

void InterpolateTCB(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    const auto* k0 = static_cast<TCB*>(key0);
    const auto* k1 = static_cast<TCB*>(key1);
    // The same form as for Bezier keys, with the computed m_fDD of the first key and m_fDS of the
    // second as tangents.
    Ops::Out(value) = NiKeyRegistry::HermiteFloat(r, k0->m_fValue, k0->m_fDD, k1->m_fValue, k1->m_fDS);
}

void FillTCB(NiAnimationKey* keys, std::uint32_t count, std::uint8_t)
{
    // A single key has no neighbour to mirror or read, so its tangents are left as they are.
    if (count < 2)
        return;
    auto* k = static_cast<TCB*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float v = k[i].m_fValue;
        // The first key has no predecessor, so the next value is mirrored about its own: with 3
        // followed by 5, the value before is taken as 1.
        const float p = i > 0 ? k[i - 1].m_fValue : 2.0f * v - k[i + 1].m_fValue;
        // The last key mirrors in the same way: 5 after 3 gives 7 as the value beyond it.
        const float n = i + 1 < count ? k[i + 1].m_fValue : 2.0f * v - k[i - 1].m_fValue;
        float a = 1.0f;
        float b = 1.0f;
        // The weights depend on the key times around i, and must be known before the tangents are
        // computed. The stride has to be that of the full TCB record.
        NiKeyRegistry::ComputeTCBWeights(keys, i, count, sizeof(TCB), a, b);
        NiKeyRegistry::ComputeTCBTangents(p, v, n, k[i].m_fTension, k[i].m_fContinuity, k[i].m_fBias, a, b,
                                          k[i].m_fDS, k[i].m_fDD);
    }
}

bool BezEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const Bez&>(a);
    const auto& kb = static_cast<const Bez&>(b);
    return Ops::ValuesEqual(a, b) && ka.m_fInTan == kb.m_fInTan && ka.m_fOutTan == kb.m_fOutTan;
}

bool TCBEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const TCB&>(a);
    const auto& kb = static_cast<const TCB&>(b);
    // The computed tangents are compared too, so keys with equal inputs differ if only one array
    // has been filled.
    return Ops::ValuesEqual(a, b) && ka.m_fTension == kb.m_fTension && ka.m_fContinuity == kb.m_fContinuity &&
           ka.m_fBias == kb.m_fBias && ka.m_fDS == kb.m_fDS && ka.m_fDD == kb.m_fDD;
}

template <class Key, NiKeyType Type> bool InsertKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    std::uint32_t index = 0;
    // The new array has a gap at index for the new key, while keys still refers to the old array.
    NiAnimationKey* grown = NiKeyRegistry::MakeRoomForKey(time, keys, count, sizeof(Key), index);
    if (!grown)
        return false;
    auto* k = static_cast<Key*>(grown);
    // Evaluated on the old array, because the new record in the grown one is not filled yet. The
    // inserted key thus takes the value the curve already had at that time.
    k[index].m_fValue = NiKeyRegistry::EvaluateFloatKeys(time, keys, Type, count, sizeof(Key));
    if constexpr (Type == BEZKEY)
    {
        // Only a key between two others splits a segment. The outer tangents of both neighbours
        // and the new key's two tangents are passed on, so that the curve can keep its shape; at
        // either end there is no segment to split.
        if (index > 0 && index < count)
            NiKeyRegistry::SplitBezierTangents(k[index - 1].m_fValue, k[index - 1].m_fTime, k[index - 1].m_fOutTan,
                                               k[index + 1].m_fValue, k[index + 1].m_fTime, k[index + 1].m_fInTan,
                                               time, k[index].m_fValue, k[index].m_fInTan, k[index].m_fOutTan);
    }
    // Comes last, once the new record is complete, and takes keys and count along with the grown
    // array.
    NiKeyRegistry::FinishInsertKey(KEY_FLOAT, Type, keys, count, grown);
    return true;
}

} // namespace floatkey
} // namespace

bool NiFloatKey::Register(NiKeyType type)
{
    using namespace floatkey;
    using R = NiKeyRegistry;
    switch (type)
    {
    case PLAINKEY:
        // Plain keys get an interpolation that writes nothing, so the caller's output value stays
        // unchanged.
        return R::SetKind(KEY_FLOAT, type,
                          R::MakePlainKind(sizeof(NiFloatKey), &Ops::ValuesEqual, [](float, NiAnimationKey*, NiAnimationKey*, void*) {}));
    case LINKEY:
        return R::SetKind(KEY_FLOAT, type,
                          R::MakeRecordKind<NiFloatKey, 2>(&R::FillNothing, &InsertKey<NiFloatKey, LINKEY>,
                                                           &Ops::ValuesEqual, &InterpolateLinear));
    case BEZKEY:
        return R::SetKind(KEY_FLOAT, type,
                          R::MakeRecordKind<Bez, 4>(&R::FillNothing, &InsertKey<Bez, BEZKEY>, &BezEqual, &InterpolateBez));
    case TCBKEY:
        // The only type here with a fill function, since its tangents are computed and not given.
        return R::SetKind(KEY_FLOAT, type,
                          R::MakeRecordKind<TCB, 5>(&FillTCB, &InsertKey<TCB, TCBKEY>, &TCBEqual, &InterpolateTCB));
    case CONSTKEY:
        // Step keys use the same record as linear ones and differ only in interpolation and in the
        // type used when a key is inserted.
        return R::SetKind(KEY_FLOAT, type,
                          R::MakeRecordKind<NiFloatKey, 2>(&R::FillNothing, &InsertKey<NiFloatKey, CONSTKEY>,
                                                           &Ops::ValuesEqual, &Ops::InterpolateStep));
    // Key types without a float form are refused, and the registry is left as it was.
    default:
        return false;
    }
}
