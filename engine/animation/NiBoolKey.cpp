/*
 * Defines how Boolean keys are inserted, loaded, saved and interpolated, and registers these
 * functions by key type. Register fills a kind record for plain or step keys and passes it to
 * NiKeyRegistry. Plain keys evaluate to false whatever they hold; step keys give their stored
 * values.
 */
#include "engine/animation/NiBoolKey.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyValueOps.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// Named as well, since the key classes share their helpers' names.
namespace boolkey
{
using Ops = NiKeyValueOps<NiBoolKey, &NiBoolKey::m_bValue>;

// Serves as both derivatives of plain keys, for which there is no slope to report.
void WriteFalse(float, const NiAnimationKey*, const NiAnimationKey*, void* value)
{
    Ops::Out(value) = false;
}

void InterpolatePlain(float, NiAnimationKey*, NiAnimationKey*, void* value)
{
    Ops::Out(value) = false;
}

bool InsertStepKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    std::uint32_t index = 0;
    NiAnimationKey* grown = NiKeyRegistry::MakeRoomForKey(time, keys, count, sizeof(NiBoolKey), index);
    if (!grown)
        return false;
    // The new key takes the value that the old keys give at its time, so inserting it does not
    // change the result. It is read while keys still names the old array, before FinishInsertKey.
    static_cast<NiBoolKey*>(grown)[index].m_bValue =
        NiKeyRegistry::EvaluateBoolKeys(time, keys, CONSTKEY, count, sizeof(NiBoolKey));
    NiKeyRegistry::FinishInsertKey(KEY_BOOL, CONSTKEY, keys, count, grown);
    return true;
}

// Files hold the time and one byte; any non-zero byte is true.
NiAnimationKey* LoadStepKeys(NiSceneStream& stream, std::uint32_t count)
{
    // Five bytes for each key are four for the time and one for the value. The check precedes the
    // allocation, so a damaged count cannot cause a huge one.
    if (count == 0 || !stream.CheckCount(count, 5))
        return nullptr;
    auto* keys = static_cast<NiBoolKey*>(NiAnimationKey::NewRecords<NiBoolKey>(count));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiKeyRegistry::LoadKeyTime(keys[i], stream);
        keys[i].m_bValue = stream.ReadBool();
    }
    return keys;
}

void SaveStepKeys(NiSceneStream& stream, NiAnimationKey* keys, std::uint32_t count)
{
    const auto* k = static_cast<const NiBoolKey*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiKeyRegistry::SaveKeyTime(k[i], stream);
        stream.WriteBool(k[i].m_bValue);
    }
}
} // namespace boolkey
} // namespace

bool NiBoolKey::Register(NiKeyType type)
{
    using namespace boolkey;
    using R = NiKeyRegistry;
    R::Kind kind;
    switch (type)
    {
    case PLAINKEY:
        kind = R::MakePlainKind(sizeof(NiBoolKey), &Ops::ValuesEqual, &InterpolatePlain);
        kind.m_pfnFirstDerivative = kind.m_pfnSecondDerivative = &WriteFalse;
        kind.m_pfnMaxCurvature = [](const NiAnimationKey*, std::uint32_t) { return 0.0f; };
        break;
    case CONSTKEY:
        kind = R::MakeRecordKind<NiBoolKey, 1>(&R::FillNothing, &InsertStepKey, &Ops::ValuesEqual, &Ops::InterpolateStep);
        kind.m_pfnLoadKeys = &LoadStepKeys;
        kind.m_pfnSaveKeys = &SaveStepKeys;
        break;
    // Other key types are refused before SetKind is reached.
    default:
        return false;
    }
    return R::SetKind(KEY_BOOL, type, kind);
}
