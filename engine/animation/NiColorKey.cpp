/*
 * Defines how colour keys are interpolated and inserted, and registers those functions with
 * NiKeyRegistry under KEY_COLOR. Register assembles one entry per call for a plain, linear or step
 * type, and evaluation elsewhere then goes through the registry. InsertKey uses the same route to
 * obtain the colour of a new key.
 */
#include "engine/animation/NiColorKey.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyValueOps.h"

namespace
{
// Named as well, since the key classes share their helpers' names.
namespace colorkey
{
using Ops = NiKeyValueOps<NiColorKey, &NiColorKey::m_kValue>;

void InterpolatePlain(float, NiAnimationKey*, NiAnimationKey*, void* value)
{
    // Plain keys carry no curve, so the result is opaque black whatever the two keys hold.
    Ops::Out(value) = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
}

void InterpolateLinear(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    const NiColorA& a = Ops::Of(key0);
    const NiColorA& b = Ops::Of(key1);
    // r is the fraction of the way from key0 to key1. With r = 0.25 and reds of 0.2 and 1.0, the
    // result is 0.2 * 0.75 + 1.0 * 0.25 = 0.4; alpha is blended the same way.
    const float s = 1.0f - r;
    Ops::Out(value) = NiColorA(a.r * s + b.r * r, a.g * s + b.g * r, a.b * s + b.b * r, a.a * s + b.a * r);
}

template <NiKeyType Type> bool InsertKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    std::uint32_t index = 0;
    NiAnimationKey* grown = NiKeyRegistry::MakeRoomForKey(time, keys, count, sizeof(NiColorKey), index);
    if (!grown)
        return false;
    // The new key takes the colour that the existing keys give at this time. It is evaluated from
    // the old array, so this must come before FinishInsertKey receives both arrays.
    static_cast<NiColorKey*>(grown)[index].m_kValue =
        NiKeyRegistry::EvaluateColorKeys(time, keys, Type, count, sizeof(NiColorKey));
    NiKeyRegistry::FinishInsertKey(KEY_COLOR, Type, keys, count, grown);
    return true;
}
} // namespace colorkey
} // namespace

bool NiColorKey::Register(NiKeyType type)
{
    using namespace colorkey;
    using R = NiKeyRegistry;
    R::Kind kind;
    switch (type)
    {
    case PLAINKEY:
        kind = R::MakePlainKind(sizeof(NiColorKey), &Ops::ValuesEqual, &InterpolatePlain);
        break;
    case LINKEY:
        kind = R::MakeRecordKind<NiColorKey, 5>(nullptr, &InsertKey<LINKEY>, &Ops::ValuesEqual, &InterpolateLinear);
        break;
    case CONSTKEY:
        kind = R::MakeRecordKind<NiColorKey, 5>(nullptr, &InsertKey<CONSTKEY>, &Ops::ValuesEqual, &Ops::InterpolateStep);
        break;
    default:
        // An unsupported type returns before the registry is touched.
        return false;
    }
    // Colour keys derive nothing.
    kind.m_pfnFillDerived = nullptr;
    return R::SetKind(KEY_COLOR, type, kind);
}
