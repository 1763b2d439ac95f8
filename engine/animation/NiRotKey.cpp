/*
 * Supplies the functions behind each kind of rotation key, which Register stores in NiKeyRegistry
 * under KEY_QUATERNION. Quaternion kinds are first prepared by a fill function, which puts
 * neighbouring keys on one side of the sphere and derives the control rotations that the Bezier
 * and TCB evaluation reads. The XYZ kind works differently: its record owns three arrays of float
 * keys, one per axis, and its functions forward to the kinds found under KEY_FLOAT. Those float
 * kinds must therefore be registered before XYZ keys are used.
 */
#include "engine/animation/NiRotKey.h"

#include <cmath>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyValueOps.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// Named as well, since the key classes share their helpers' names.
namespace rotkey
{
using Bez = NiRotKey::Bez;
using TCB = NiRotKey::TCB;
using XYZ = NiRotKey::XYZ;

using Ops = NiKeyValueOps<NiRotKey, &NiRotKey::m_kValue>;

// The result is the identity whatever the keys hold.
void InterpolatePlain(float, NiAnimationKey*, NiAnimationKey*, void* value)
{
    Ops::Out(value) = NiRotQuat::IDENTITY;
}

void InterpolateLinear(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    Ops::Out(value) = NiRotQuat::FastSlerp(r, Ops::Of(key0), Ops::Of(key1));
}

// The curve runs between the two key values and is shaped by the control rotation of each, so
// FillBez must have run on the array before.
void InterpolateBez(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    const auto* k0 = static_cast<Bez*>(key0);
    const auto* k1 = static_cast<Bez*>(key1);
    Ops::Out(value) = NiRotQuat::Squad(r, k0->m_kValue, k0->m_kIntermediate, k1->m_kIntermediate, k1->m_kValue);
}

// A segment leaves key 0 by its outgoing control and reaches key 1 by its incoming one, so a key
// can have a different control on each side.
void InterpolateTCB(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
{
    const auto* k0 = static_cast<TCB*>(key0);
    const auto* k1 = static_cast<TCB*>(key1);
    Ops::Out(value) = NiRotQuat::Squad(r, k0->m_kValue, k0->m_kOutgoing, k1->m_kIncoming, k1->m_kValue);
}

// The rotation qz qy qx of the three axis angles at time.
void InterpolateXYZ(float time, NiAnimationKey* key0, NiAnimationKey*, void* value)
{
    // The first argument is the time itself, not a position within a segment, since each axis has
    // keys at times of its own. Key 0 is the one record used, and an axis without keys counts as
    // angle 0.
    auto* k = static_cast<XYZ*>(key0);
    float angle[3];
    for (int axis = 0; axis < 3; ++axis)
        angle[axis] = k->m_apkKeys[axis] && k->m_auiNumKeys[axis]
                          ? NiKeyRegistry::InterpolateFloatKeys(time, k->m_apkKeys[axis], k->m_aeType[axis],
                                                                k->m_auiNumKeys[axis], k->m_auiLastIdx[axis],
                                                                k->m_aucKeySize[axis])
                          : 0.0f;
    // Quaternions are built from half angles. With 90 degrees about z alone, cz and sz are 0.707,
    // which gives w = z = 0.707 and x = y = 0.
    const float cx = std::cos(angle[0] * 0.5f);
    const float sx = std::sin(angle[0] * 0.5f);
    const float cy = std::cos(angle[1] * 0.5f);
    const float sy = std::sin(angle[1] * 0.5f);
    const float cz = std::cos(angle[2] * 0.5f);
    const float sz = std::sin(angle[2] * 0.5f);
    Ops::Out(value) = NiRotQuat(cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                                cx * cy * sz - sx * sy * cz);
}

// Each key onto its predecessor's side, so that interpolation takes the short way; w
// clamped to [-1, 1].
void FillFlip(NiAnimationKey* keys, std::uint32_t count, std::uint8_t size)
{
    // Has to run forward, since each key is compared with a predecessor that may just have been
    // flipped itself. Negating a quaternion leaves its rotation the same, so no key changes its
    // pose.
    for (std::uint32_t i = 1; i < count; ++i)
    {
        NiRotQuat& q = Ops::Of(keys->GetKeyAt(i, size));
        if (NiRotQuat::Dot(Ops::Of(keys->GetKeyAt(i - 1, size)), q) < 0.0f)
            q = -q;
    }
    // A loop of its own from 0, because the first key is not flipped but may still need the clamp.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        float& w = Ops::Of(keys->GetKeyAt(i, size)).w;
        if (w < -1.0f)
            w = -1.0f;
        else if (w > 1.0f)
            w = 1.0f;
    }
}

void FillBez(NiAnimationKey* keys, std::uint32_t count, std::uint8_t size)
{
    // This returns before FillFlip as well, so a lone key is neither clamped nor given a control
    // rotation.
    if (count < 2)
        return;
    // Comes first because the control rotations depend on the signs of the neighbouring keys.
    FillFlip(keys, count, size);
    auto* k = static_cast<Bez*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // At either end the key stands in for its own missing neighbour.
        const NiRotQuat& prev = k[i > 0 ? i - 1 : i].m_kValue;
        const NiRotQuat& next = k[i + 1 < count ? i + 1 : i].m_kValue;
        k[i].m_kIntermediate = NiRotQuat::Intermediate(prev, k[i].m_kValue, next);
    }
}

void FillTCB(NiAnimationKey* keys, std::uint32_t count, std::uint8_t size)
{
    if (count < 2)
        return;
    FillFlip(keys, count, size);
    auto* k = static_cast<TCB*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const TCB& key = k[i];
        const bool first = i == 0;
        const bool last = i + 1 == count;
        const NiRotQuat& q = key.m_kValue;
        // The turn from the previous key to this one and, below, from this one to the next, taken
        // as logarithms so that they can be scaled and added like vectors. An end key has a zero
        // turn on its open side.
        const NiRotQuat lp = first ? NiRotQuat(0.0f, 0.0f, 0.0f, 0.0f)
                                   : NiRotQuat::Log(NiRotQuat::Conjugate(k[i - 1].m_kValue) * q);
        const NiRotQuat ln = last ? NiRotQuat(0.0f, 0.0f, 0.0f, 0.0f)
                                  : NiRotQuat::Log(NiRotQuat::Conjugate(q) * k[i + 1].m_kValue);
        const float before = first ? 0.0f : key.m_fTime - k[i - 1].m_fTime;
        const float after = last ? 0.0f : k[i + 1].m_fTime - key.m_fTime;
        const float span = before + after;
        // Keys at one time weigh both sides alike.
        const float f = span != 0.0f ? before / span : 0.5f;
        // With keys at times 0, 1 and 4, the middle key has before = 1, after = 3 and span = 4, so
        // f = 0.25 and g = 0.75. The first key gets f = 0 and g = 1, the last one the reverse.
        const float g = span != 0.0f ? after / span : 0.5f;
        const float t = 1.0f - key.m_fTension;
        const float cPlus = 1.0f + key.m_fContinuity;
        const float cMinus = 1.0f - key.m_fContinuity;
        const float bPlus = 1.0f + key.m_fBias;
        const float bMinus = 1.0f - key.m_fBias;
        // With even spacing and all three parameters 0, both offsets come to (lp - ln) * 0.25. In
        // a steady spin lp equals ln, so the offsets vanish and both controls coincide with the
        // key itself.
        const NiRotQuat outgoing = (lp * (f * t * cPlus * bPlus) + ln * (f * t * cMinus * bMinus) - ln) * 0.5f;
        const NiRotQuat incoming = (lp - lp * (g * t * cMinus * bPlus) - ln * (g * t * cPlus * bMinus)) * 0.5f;
        // Exp turns the offset into a rotation relative to the key, and q in front of it makes
        // that absolute.
        k[i].m_kOutgoing = q * NiRotQuat::Exp(outgoing);
        k[i].m_kIncoming = q * NiRotQuat::Exp(incoming);
    }
}

// Each axis may have a key type of its own, so the fill function is looked up per axis. Axes
// without keys and kinds with nothing to derive are passed over.
void FillXYZ(NiAnimationKey* keys, std::uint32_t count, std::uint8_t)
{
    auto* k = static_cast<XYZ*>(keys);
    for (std::uint32_t i = 0; i < count; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, k[i].m_aeType[axis]);
            if (kind.m_pfnFillDerived && k[i].m_apkKeys[axis])
                kind.m_pfnFillDerived(k[i].m_apkKeys[axis], k[i].m_auiNumKeys[axis], k[i].m_aucKeySize[axis]);
        }
}

bool BezEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    return Ops::ValuesEqual(a, b) && static_cast<const Bez&>(a).m_kIntermediate == static_cast<const Bez&>(b).m_kIntermediate;
}

bool TCBEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const TCB&>(a);
    const auto& kb = static_cast<const TCB&>(b);
    return Ops::ValuesEqual(a, b) && ka.m_fTension == kb.m_fTension && ka.m_fContinuity == kb.m_fContinuity &&
           ka.m_fBias == kb.m_fBias && ka.m_kOutgoing == kb.m_kOutgoing && ka.m_kIncoming == kb.m_kIncoming;
}

// Counts, types and record sizes must agree before keys are compared, because the loop steps
// through both arrays with one size. An axis that has keys but no comparison function counts as
// unequal. Neither m_auiLastIdx nor the record's own m_kValue takes part.
bool XYZEqual(const NiAnimationKey& a, const NiAnimationKey& b)
{
    const auto& ka = static_cast<const XYZ&>(a);
    const auto& kb = static_cast<const XYZ&>(b);
    for (int axis = 0; axis < 3; ++axis)
    {
        if (ka.m_auiNumKeys[axis] != kb.m_auiNumKeys[axis] || ka.m_aeType[axis] != kb.m_aeType[axis] ||
            ka.m_aucKeySize[axis] != kb.m_aucKeySize[axis])
            return false;
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, ka.m_aeType[axis]);
        const std::uint8_t size = ka.m_aucKeySize[axis];
        for (std::uint32_t i = 0; i < ka.m_auiNumKeys[axis]; ++i)
            if (!kind.m_pfnKeysEqual ||
                !kind.m_pfnKeysEqual(*ka.m_apkKeys[axis]->GetKeyAt(i, size), *kb.m_apkKeys[axis]->GetKeyAt(i, size)))
                return false;
    }
    return true;
}

template <class Key, NiKeyType Type> bool InsertKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    std::uint32_t index = 0;
    NiAnimationKey* grown = NiKeyRegistry::MakeRoomForKey(time, keys, count, sizeof(Key), index);
    if (!grown)
        return false;
    // Evaluated on the old array, still in keys with its old count, so the new key lies on the
    // curve as it was before.
    static_cast<Key*>(grown)[index].m_kValue =
        NiKeyRegistry::EvaluateQuaternionKeys(time, keys, Type, count, sizeof(Key));
    NiKeyRegistry::FinishInsertKey(KEY_QUATERNION, Type, keys, count, grown);
    return true;
}

// The record array does not grow with each key as it does for the other kinds. The key goes into
// those axis channels of record 0 that already have keys, and empty axes stay empty. True means
// that at least one axis took the key.
bool InsertXYZKey(float time, NiAnimationKey*& keys, std::uint32_t& count)
{
    // An empty channel gets one record first, so keys and count can change even when the result is
    // false.
    if (!keys || count == 0)
    {
        NiAnimationKey::FreeArray(keys);
        keys = NiAnimationKey::NewRecords<XYZ>(1);
        count = 1;
    }
    auto* k = static_cast<XYZ*>(keys);
    bool inserted = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!k->m_apkKeys[axis] || k->m_auiNumKeys[axis] == 0)
            continue;
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, k->m_aeType[axis]);
        if (kind.m_pfnInsertKey && kind.m_pfnInsertKey(time, k->m_apkKeys[axis], k->m_auiNumKeys[axis]))
            inserted = true;
        // The insertion may have shifted the keys, so an index remembered from before may no
        // longer fit; 0 is valid for an axis that has keys.
        k->m_auiLastIdx[axis] = 0;
    }
    return inserted;
}

void DeleteXYZKeys(NiAnimationKey* keys)
{
    // The count comes from the array itself, so it must be read before the array is freed. The
    // records are cleared first, while they can still be reached.
    const std::uint32_t count = NiAnimationKey::GetArrayCount(keys);
    for (std::uint32_t i = 0; i < count; ++i)
        NiKeyRegistry::ClearXYZKey(keys->GetKeyAt(i, sizeof(XYZ)));
    NiAnimationKey::FreeArray(keys);
}

void CopyXYZKey(NiAnimationKey* destination, const NiAnimationKey* source)
{
    const auto& from = *static_cast<const XYZ*>(source);
    auto& to = *static_cast<XYZ*>(destination);
    // This copies the axis pointers too, and those arrays belong to the source. The loop nulls
    // them and gives the copy arrays of its own; if they were shared, deleting both records would
    // free the same keys twice.
    to = from;
    for (int axis = 0; axis < 3; ++axis)
    {
        to.m_apkKeys[axis] = nullptr;
        to.m_auiLastIdx[axis] = 0;
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, from.m_aeType[axis]);
        // An axis that is empty, or whose kind cannot create and copy keys, is left without an
        // array.
        if (!from.m_apkKeys[axis] || from.m_auiNumKeys[axis] == 0 || !kind.m_pfnNewKeys || !kind.m_pfnCopyKey)
            continue;
        to.m_apkKeys[axis] = kind.m_pfnNewKeys(from.m_auiNumKeys[axis]);
        for (std::uint32_t i = 0; i < from.m_auiNumKeys[axis]; ++i)
            kind.m_pfnCopyKey(to.m_apkKeys[axis]->GetKeyAt(i, kind.m_ucKeySize),
                              from.m_apkKeys[axis]->GetKeyAt(i, kind.m_ucKeySize));
    }
}

void SaveXYZKeys(NiSceneStream& stream, NiAnimationKey* keys, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        auto* k = static_cast<XYZ*>(keys->GetKeyAt(i, sizeof(XYZ)));
        for (int axis = 0; axis < 3; ++axis)
        {
            const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, k->m_aeType[axis]);
            // An axis whose kind has no save function is written as empty. The type follows only
            // after a count other than 0, which is how LoadXYZKeys reads it.
            const std::uint32_t n = k->m_apkKeys[axis] && kind.m_pfnSaveKeys ? k->m_auiNumKeys[axis] : 0;
            stream.WriteU32(n);
            if (n == 0)
                continue;
            stream.WriteU32(k->m_aeType[axis]);
            kind.m_pfnSaveKeys(stream, k->m_apkKeys[axis], n);
        }
    }
}

NiAnimationKey* LoadXYZKeys(NiSceneStream& stream, std::uint32_t count)
{
    // A record takes at least 12 bytes, a 4-byte key count for each of the three axes. The count
    // is checked against that before anything is allocated.
    if (count == 0 || !stream.CheckCount(count, 12))
        return nullptr;
    NiAnimationKey* keys = NiAnimationKey::NewRecords<XYZ>(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        auto* k = static_cast<XYZ*>(keys->GetKeyAt(i, sizeof(XYZ)));
        if (stream.GetVersion() < NiSceneStream::MakeVersion(10, 1, 0, 104))
        {
            std::uint32_t ignored = 0;
            stream.ReadU32(ignored);
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            std::uint32_t n = 0;
            stream.ReadU32(n);
            if (n == 0)
                continue;
            std::uint32_t type = PLAINKEY;
            stream.ReadU32(type);
            const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, static_cast<NiKeyType>(type));
            if (!kind.m_pfnLoadKeys)
            {
                // Records of an unknown kind have no known length: nothing after them can be read.
                stream.MarkShortRead();
                DeleteXYZKeys(keys);
                return nullptr;
            }
            NiAnimationKey* axisKeys = kind.m_pfnLoadKeys(stream, n);
            // The axis keeps the state of a new record: count, type and size are set only together
            // with an array.
            if (!axisKeys)
                continue;
            k->m_apkKeys[axis] = axisKeys;
            k->m_auiNumKeys[axis] = n;
            k->m_aeType[axis] = static_cast<NiKeyType>(type);
            k->m_aucKeySize[axis] = kind.m_ucKeySize;
        }
        // Tested after each record, so that a stream that has run dry does not drive the loop
        // through the rest of a large count. The records read so far are given up as a whole.
        if (stream.IsShortRead())
        {
            DeleteXYZKeys(keys);
            return nullptr;
        }
    }
    return keys;
}

// Saving first snaps tiny quaternion components to 0 in the keys themselves, then puts
// them into the form loading gives them (sides flipped after the clamp or the snap moved
// them, derived values again), so that what is written reads back unchanged.
template <class Key, std::uint32_t Floats, NiKeyRegistry::FillDerivedFunction Fill>
void SaveSnapped(NiSceneStream& stream, NiAnimationKey* keys, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        Ops::Of(keys->GetKeyAt(i, sizeof(Key))).SnapToZero();
    // Must stand between the snap and the write, as snapping changes the values from which signs
    // and control rotations are worked out.
    Fill(keys, count, sizeof(Key));
    NiKeyRegistry::SaveFloatRecords(stream, keys, count, sizeof(Key), Floats);
}

// Fill is a template argument because the save function stored in the kind has no parameter to
// receive it. Floats is 5 for time and quaternion, and 8 with the three TCB parameters; the
// control rotations are derived and not counted.
template <class Key, std::uint32_t Floats, NiKeyRegistry::FillDerivedFunction Fill>
NiKeyRegistry::Kind QuaternionKind(NiKeyRegistry::InsertKeyFunction insert, NiKeyRegistry::KeysEqualFunction equal,
                                   NiKeyRegistry::InterpolateFunction interpolate)
{
    NiKeyRegistry::Kind kind = NiKeyRegistry::MakeRecordKind<Key, Floats>(Fill, insert, equal, interpolate);
    // Set after MakeRecordKind so that the snapping save is the one that stays in the kind.
    kind.m_pfnSaveKeys = &SaveSnapped<Key, Floats, Fill>;
    return kind;
}
} // namespace rotkey
} // namespace

// A type without a case returns false before the registry is touched; otherwise the result is that
// of SetKind.
bool NiRotKey::Register(NiKeyType type)
{
    using namespace rotkey;
    using R = NiKeyRegistry;
    R::Kind kind;
    switch (type)
    {
    case PLAINKEY:
        kind = R::MakePlainKind(sizeof(NiRotKey), &Ops::ValuesEqual, &InterpolatePlain);
        // Plain keys evaluate to the identity, yet their signs and w are still put in order by the
        // fill.
        kind.m_pfnFillDerived = &FillFlip;
        break;
    case LINKEY:
        kind = QuaternionKind<NiRotKey, 5, &FillFlip>(&InsertKey<NiRotKey, LINKEY>, &Ops::ValuesEqual, &InterpolateLinear);
        break;
    case BEZKEY:
        kind = QuaternionKind<Bez, 5, &FillBez>(&InsertKey<Bez, BEZKEY>, &BezEqual, &InterpolateBez);
        break;
    case TCBKEY:
        kind = QuaternionKind<TCB, 8, &FillTCB>(&InsertKey<TCB, TCBKEY>, &TCBEqual, &InterpolateTCB);
        break;
    case XYZKEY:
        // Filled in field by field and not through QuaternionKind, because a record that owns
        // arrays cannot be copied, saved, loaded or deleted as a flat run of floats.
        kind.m_pfnFillDerived = &FillXYZ;
        kind.m_pfnInsertKey = &InsertXYZKey;
        kind.m_pfnDeleteKeys = &DeleteXYZKeys;
        kind.m_pfnNewKeys = &NiAnimationKey::NewRecords<XYZ>;
        kind.m_pfnCopyKey = &CopyXYZKey;
        kind.m_pfnSaveKeys = &SaveXYZKeys;
        kind.m_pfnKeysEqual = &XYZEqual;
        kind.m_pfnInterpolate = &InterpolateXYZ;
        kind.m_pfnLoadKeys = &LoadXYZKeys;
        kind.m_ucKeySize = sizeof(XYZ);
        break;
    case CONSTKEY:
        kind = QuaternionKind<NiRotKey, 5, &FillFlip>(&InsertKey<NiRotKey, CONSTKEY>, &Ops::ValuesEqual, &Ops::InterpolateStep);
        break;
    default:
        return false;
    }
    return R::SetKind(KEY_QUATERNION, type, kind);
}
