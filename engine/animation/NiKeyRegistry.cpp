/*
 * Keeps a table of key functions with one slot for each pair of content and type, and builds the
 * generic key operations on it: evaluation, insertion, range copies, time spans and path frames.
 * RegisterAllKinds has the key classes fill the table, and it must run before keys are loaded or
 * copied, because those operations find their functions through GetKind. Arrays are walked by a
 * byte size per key, and the searches and spans expect ascending times. An XYZ rotation is one
 * record that owns three float key arrays, so several functions call themselves once per axis.
 */
#include "engine/animation/NiKeyRegistry.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotKey.h"
#include "engine/main/NiSceneStream.h"

// Constant initialization makes the table ready before any dynamic initializer runs. A key size of
// 0 marks a slot as free.
constinit NiKeyRegistry::Kind NiKeyRegistry::ms_akKinds[kSlotCount];
constinit const NiKeyRegistry::Kind NiKeyRegistry::ms_kNoKind;

namespace
{
// The cached interpolation from key 0 on, with the ends held.
template <class Key, class Value, Value Key::*Field, auto Interpolate>
Value EvaluateKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count, std::uint8_t size,
                   Value value)
{
    if (!keys || count == 0)
        return value;
    // An XYZ record keeps its key times in the arrays of its axes, so its own time cannot be used
    // to hold the ends.
    if (type != XYZKEY)
    {
        // With keys at times 1 and 3, time 0.5 returns the first value and time 4 the last; times
        // 1 to 3, ends included, go to Interpolate.
        if (time < keys->m_fTime)
            return static_cast<Key*>(keys)->*Field;
        if (time > keys->GetKeyAt(count - 1, size)->m_fTime)
            return static_cast<Key*>(keys->GetKeyAt(count - 1, size))->*Field;
    }
    // The search position is local and starts at 0 on each call, so nothing is remembered between
    // evaluations.
    std::uint32_t lastIndex = 0;
    return Interpolate(time, keys, type, count, lastIndex, size);
}

// Results of the quaternion and colour evaluations when there are no keys; the colour is opaque
// because its alpha is 1.
const NiRotQuat kDefaultQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
const NiColorA kDefaultColor(0.0f, 0.0f, 0.0f, 1.0f);
} // namespace

// The first registration of a pair wins: a slot already taken, or a content or type outside the
// table, returns false and changes nothing.
bool NiKeyRegistry::SetKind(NiKeyContent content, NiKeyType type, const Kind& kind)
{
    if (content >= KEY_CONTENT_COUNT || type >= KEY_TYPE_COUNT)
        return false;
    // Slots are grouped by content, so content 1 with type 2 lands at KEY_TYPE_COUNT + 2.
    Kind& slot = ms_akKinds[static_cast<std::uint32_t>(content) * KEY_TYPE_COUNT + type];
    if (slot.m_ucKeySize != 0)
        return false;
    slot = kind;
    return true;
}

// Builds the kind for a type without key records. Its functions do nothing or return null instead
// of being absent, so callers that test for a function still take their normal path and end up
// with no keys. No insert or derivative function is set here.
NiKeyRegistry::Kind NiKeyRegistry::MakePlainKind(std::uint8_t keySize, KeysEqualFunction equal,
                                                 InterpolateFunction interpolate)
{
    Kind kind;
    kind.m_pfnFillDerived = &FillNothing;
    kind.m_pfnDeleteKeys = [](NiAnimationKey*) {};
    kind.m_pfnNewKeys = [](std::uint32_t) -> NiAnimationKey* { return nullptr; };
    kind.m_pfnCopyKey = [](NiAnimationKey*, const NiAnimationKey*) {};
    kind.m_pfnSaveKeys = [](NiSceneStream&, NiAnimationKey*, std::uint32_t) {};
    kind.m_pfnKeysEqual = equal;
    kind.m_pfnInterpolate = interpolate;
    kind.m_pfnLoadKeys = [](NiSceneStream&, std::uint32_t) -> NiAnimationKey* { return nullptr; };
    kind.m_ucKeySize = keySize;
    return kind;
}

// These lists decide which pairs exist: XYZ keys only for rotations, no Bezier or TCB keys for
// colours, and only constant keys besides the plain type for Booleans.
void NiKeyRegistry::RegisterAllKinds()
{
    for (NiKeyType type : {PLAINKEY, LINKEY, BEZKEY, TCBKEY, CONSTKEY})
    {
        NiFloatKey::Register(type);
        NiPosKey::Register(type);
    }
    for (NiKeyType type : {PLAINKEY, LINKEY, BEZKEY, TCBKEY, XYZKEY, CONSTKEY})
        NiRotKey::Register(type);
    for (NiKeyType type : {PLAINKEY, LINKEY, CONSTKEY})
        NiColorKey::Register(type);
    for (NiKeyType type : {PLAINKEY, CONSTKEY})
        NiBoolKey::Register(type);
}

void NiKeyRegistry::LoadKeyTime(NiAnimationKey& key, NiSceneStream& stream)
{
    stream.ReadFloat(key.m_fTime);
}

void NiKeyRegistry::SaveKeyTime(const NiAnimationKey& key, NiSceneStream& stream)
{
    stream.WriteFloat(key.m_fTime);
}

// Finds the first key later than time by a linear scan and returns false when a key already has
// exactly that time. With times 0, 1 and 2, time 1.5 gives index 2, time 3 gives index 3 (append)
// and time 1 gives false. A count of 0 gives index 0 without touching keys, which may then be
// null.
bool NiKeyRegistry::FindInsertIndex(float time, const NiAnimationKey* keys, std::uint32_t count,
                                    std::uint32_t& index, std::uint8_t keySize)
{
    for (index = 0; index < count; ++index)
    {
        const float keyTime = keys->GetKeyAt(index, keySize)->m_fTime;
        if (keyTime == time)
            return false;
        if (keyTime > time)
            return true;
    }
    return true;
}

// Cubic Hermite curve in nested form, with r from 0 to 1 over the segment and tangents measured
// per whole segment. It gives p0 at r = 0 and p1 at r = 1. From 0 to 1 with zero tangents, r =
// 0.25 gives 0.25 * 0.25 * (3 - 0.5) = 0.15625.
float NiKeyRegistry::HermiteFloat(float r, float p0, float t0, float p1, float t1)
{
    const float delta = p1 - p0;
    return p0 + r * (t0 + r * ((3.0f * delta - (t1 + 2.0f * t0)) + r * (t0 + t1 - 2.0f * delta)));
}

// Divides a segment at newTime without changing its shape. newTime must lie between two different
// key times, since span is a divisor. A straight line from 0 to 8 over times 0 to 4 has tangents
// of 8; split at time 1, u is 0.25 and the slope 2, so the first part gets tangents of 2 and the
// second tangents of 6.
void NiKeyRegistry::SplitBezierTangents(float prevValue, float prevTime, float& prevOutTangent, float nextValue,
                                        float nextTime, float& nextInTangent, float newTime, float,
                                        float& newInTangent, float& newOutTangent)
{
    const float span = nextTime - prevTime;
    const float u = (newTime - prevTime) / span;
    const float delta = nextValue - prevValue;
    // The original tangents are needed for the slope; the references themselves are rescaled only
    // at the end.
    const float to = prevOutTangent;
    const float ti = nextInTangent;
    // Derivative of the Hermite curve at u, divided by span to turn it into change per unit of
    // time.
    const float slope =
        (to + u * (3.0f * u * (to + ti - 2.0f * delta) + 2.0f * (3.0f * delta - 2.0f * to - ti))) / span;
    // Tangents are measured per segment, so the common slope is multiplied by the length of the
    // part on each side.
    newInTangent = slope * (newTime - prevTime);
    newOutTangent = slope * (nextTime - newTime);
    prevOutTangent = prevOutTangent * u;
    nextInTangent = nextInTangent * (1.0f - u);
}

// Derives both tangents of key value v from its neighbours p and n. With tension, continuity and
// bias at 0 each is half of n - p times its weight: p = 0, v = 1 and n = 4 give 2a and 2b. A
// tension of 1 makes both 0, and a continuity other than 0 lets them differ, which puts a corner
// at the key.
void NiKeyRegistry::ComputeTCBTangents(float p, float v, float n, float tension, float continuity, float bias,
                                       float a, float b, float& incoming, float& outgoing)
{
    const float m = (1.0f - tension) * (1.0f + continuity) * 0.5f;
    const float k = (1.0f - tension) * (1.0f - continuity) * 0.5f;
    const float toNext = (n - v) * (1.0f - bias);
    const float fromPrev = (v - p) * (1.0f + bias);
    incoming = a * (toNext * m + fromPrev * k);
    outgoing = b * (toNext * k + fromPrev * m);
}

// Weights that correct the tangents for uneven key spacing. Gaps of 1 before and 3 after the key
// give a = 0.5 and b = 1.5, while equal gaps give 1 and 1.
void NiKeyRegistry::ComputeTCBWeights(const NiAnimationKey* keys, std::uint32_t i, std::uint32_t count,
                                      std::uint8_t keySize, float& a, float& b)
{
    a = b = 1.0f;
    // The first and last keys lack a neighbour on one side and keep weights of 1.
    if (i == 0 || i + 1 >= count)
        return;
    const float before = keys->GetKeyAt(i, keySize)->m_fTime - keys->GetKeyAt(i - 1, keySize)->m_fTime;
    const float after = keys->GetKeyAt(i + 1, keySize)->m_fTime - keys->GetKeyAt(i, keySize)->m_fTime;
    const float sum = before + after;
    // Three keys at one time leave no gap to divide by.
    if (sum == 0.0f)
        return;
    a = 2.0f * before / sum;
    b = 2.0f * after / sum;
}

// Returns a new array with a gap at index, or null when a key at that time exists or the count
// cannot grow. Only the time of the new record is set; the caller has to fill in the rest. The old
// array is left untouched until FinishInsertKey releases it.
NiAnimationKey* NiKeyRegistry::MakeRoomForKey(float time, const NiAnimationKey* keys, std::uint32_t count,
                                              std::uint8_t keySize, std::uint32_t& index)
{
    if (count == 0xFFFFFFFFu || !FindInsertIndex(time, keys, count, index, keySize))
        return nullptr;
    NiAnimationKey* grown = NiAnimationKey::AllocateArray(count + 1, keySize);
    if (keys)
    {
        // Records before index keep their place and the others move up by one: with 3 keys and
        // index 1, one record is copied to 0 and two to 2. When index equals count, the second
        // copy has no bytes.
        std::memcpy(grown, keys, std::size_t{index} * keySize);
        std::memcpy(grown->GetKeyAt(index + 1, keySize), keys->GetKeyAt(index, keySize),
                    std::size_t{count - index} * keySize);
    }
    grown->GetKeyAt(index, keySize)->m_fTime = time;
    return grown;
}

// Completes an insertion after the new record of grown has been filled in: keys and count then
// describe the larger array.
void NiKeyRegistry::FinishInsertKey(NiKeyContent content, NiKeyType type, NiAnimationKey*& keys,
                                    std::uint32_t& count, NiAnimationKey* grown)
{
    const Kind& kind = GetKind(content, type);
    // The whole array is recomputed because a new key can also change values derived for its
    // neighbours. count is raised only below, hence count + 1.
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(grown, count + 1, kind.m_ucKeySize);
    // The old records were copied byte for byte; only their block is released.
    NiAnimationKey::FreeArray(keys);
    keys = grown;
    ++count;
}

NiAnimationKey* NiKeyRegistry::LoadFloatRecords(NiSceneStream& stream, std::uint32_t count, std::uint8_t keySize,
                                                std::uint32_t floatsPerKey)
{
    // The count is checked against the stream before memory is allocated for it; the 64-bit factor
    // keeps the byte total from wrapping.
    if (count == 0 || !stream.CheckCount(count, std::uint64_t{floatsPerKey} * 4))
        return nullptr;
    NiAnimationKey* keys = NiAnimationKey::AllocateArray(count, keySize);
    // The stored floats must lie one after another from m_fTime on. keySize may be larger than
    // them, and the remaining derived fields are not read here.
    for (std::uint32_t i = 0; i < count; ++i)
        stream.ReadFloats(&keys->GetKeyAt(i, keySize)->m_fTime, floatsPerKey);
    return keys;
}

void NiKeyRegistry::SaveFloatRecords(NiSceneStream& stream, const NiAnimationKey* keys, std::uint32_t count,
                                     std::uint8_t keySize, std::uint32_t floatsPerKey)
{
    // Writes the same leading floats that LoadFloatRecords reads; derived fields behind them stay
    // out of the record.
    for (std::uint32_t i = 0; i < count; ++i)
        stream.WriteFloats(&keys->GetKeyAt(i, keySize)->m_fTime, floatsPerKey);
}

// --- search and interpolation -----------------------------------------------------------------

float NiKeyRegistry::EvaluateFloatKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                       std::uint8_t keySize)
{
    return EvaluateKeys<NiFloatKey, float, &NiFloatKey::m_fValue, &NiKeyRegistry::InterpolateFloatKeys>(time, keys, type, count, keySize, 0.0f);
}

NiPoint3 NiKeyRegistry::EvaluatePoint3Keys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                           std::uint8_t keySize)
{
    return EvaluateKeys<NiPosKey, NiPoint3, &NiPosKey::m_kValue, &NiKeyRegistry::InterpolatePoint3Keys>(time, keys, type, count, keySize,
                                                                 NiPoint3::ZERO);
}

NiRotQuat NiKeyRegistry::EvaluateQuaternionKeys(float time, NiAnimationKey* keys, NiKeyType type,
                                                std::uint32_t count, std::uint8_t keySize)
{
    return EvaluateKeys<NiRotKey, NiRotQuat, &NiRotKey::m_kValue, &NiKeyRegistry::InterpolateQuaternionKeys>(time, keys, type, count, keySize,
                                                                  kDefaultQuaternion);
}

NiColorA NiKeyRegistry::EvaluateColorKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                          std::uint8_t keySize)
{
    return EvaluateKeys<NiColorKey, NiColorA, &NiColorKey::m_kValue, &NiKeyRegistry::InterpolateColorKeys>(time, keys, type, count, keySize,
                                                                     kDefaultColor);
}

bool NiKeyRegistry::EvaluateBoolKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                     std::uint8_t keySize)
{
    return EvaluateKeys<NiBoolKey, bool, &NiBoolKey::m_bValue, &NiKeyRegistry::InterpolateBoolKeys>(time, keys, type, count, keySize, false);
}

// --- arrays ---------------------------------------------------------------------------------------

void NiKeyRegistry::CopyKeysInRange(NiKeyContent content, NiKeyType type, const NiAnimationKey* keys,
                                    std::uint32_t count, float begin, float end, NiAnimationKey*& newKeys,
                                    std::uint32_t& newCount)
{
    // The outputs are cleared first, so an early return reports an empty result.
    newKeys = nullptr;
    newCount = 0;
    if (!keys || count == 0)
        return;
    if (type == XYZKEY)
    {
        const auto* xyz = static_cast<const NiRotKey::XYZ*>(keys);
        std::uint32_t counts[3];
        NiAnimationKey* arrays[3];
        // Each axis is cut as a float key array of its own, which also shifts its times. An axis
        // without keys in the range gets null and 0.
        for (int axis = 0; axis < 3; ++axis)
            CopyKeysInRange(KEY_FLOAT, xyz->m_aeType[axis], xyz->m_apkKeys[axis], xyz->m_auiNumKeys[axis], begin,
                            end, arrays[axis], counts[axis]);
        const Kind& kind = GetKind(content, type);
        if (!kind.m_pfnNewKeys)
            return;
        newKeys = kind.m_pfnNewKeys(1);
        // The new record takes over the three arrays. The result is one XYZ record even when the
        // axes have no keys left.
        InitXYZKey(newKeys, counts, xyz->m_aeType, arrays);
        newCount = 1;
        return;
    }
    const Kind& kind = GetKind(content, type);
    if (!kind.m_pfnNewKeys || !kind.m_pfnCopyKey)
        return;
    const std::uint8_t size = kind.m_ucKeySize;
    std::uint32_t first = 0;
    // Both ends are inclusive. With times 0, 1, 2 and 3, a range of 1 to 2.5 gives first = 1 and
    // last = 3, so two keys are copied and their times become 0 and 1. No key is added at the ends
    // of the range.
    while (first < count && keys->GetKeyAt(first, size)->m_fTime < begin)
        ++first;
    std::uint32_t last = first;
    while (last < count && keys->GetKeyAt(last, size)->m_fTime <= end)
        ++last;
    if (last == first)
        return;
    newCount = last - first;
    newKeys = kind.m_pfnNewKeys(newCount);
    for (std::uint32_t i = 0; i < newCount; ++i)
    {
        NiAnimationKey* copy = newKeys->GetKeyAt(i, size);
        kind.m_pfnCopyKey(copy, keys->GetKeyAt(first + i, size));
        copy->m_fTime = copy->m_fTime - begin;
    }
}

void NiKeyRegistry::EnsureKeysAt(NiKeyContent content, NiKeyType type, NiAnimationKey*& keys, std::uint32_t& count,
                                 float begin, float end)
{
    if (type == XYZKEY)
    {
        if (!keys || count == 0)
            return;
        auto* xyz = static_cast<NiRotKey::XYZ*>(keys);
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!xyz->m_apkKeys[axis] || xyz->m_auiNumKeys[axis] == 0)
                continue;
            // The axis fields are passed by reference, so the XYZ record itself receives the
            // replaced array and its new count.
            EnsureKeysAt(KEY_FLOAT, xyz->m_aeType[axis], xyz->m_apkKeys[axis], xyz->m_auiNumKeys[axis], begin, end);
            // A remembered search position belongs to the array before the insertion, so the
            // search starts again at 0.
            xyz->m_auiLastIdx[axis] = 0;
            xyz->m_aucKeySize[axis] = GetKeySize(KEY_FLOAT, xyz->m_aeType[axis]);
        }
        return;
    }
    // A single key at begin already gives its value for later times, so no second key is added.
    if (count == 1 && keys && keys->m_fTime == begin)
        return;
    const Kind& kind = GetKind(content, type);
    if (!kind.m_pfnInsertKey)
        return;
    // The second call works on the array and count that the first one left behind.
    kind.m_pfnInsertKey(begin, keys, count);
    kind.m_pfnInsertKey(end, keys, count);
}

// Returns true only when the value is known to stay the same. An empty array, an XYZ record or an
// unknown content with several keys gives false.
bool NiKeyRegistry::IsConstant(NiKeyContent content, NiKeyType type, const NiAnimationKey* keys,
                               std::uint32_t count, std::uint8_t keySize)
{
    if (!keys || count == 0 || type == XYZKEY)
        return false;
    if (count == 1)
        return true;
    // Tangents can move Bezier and TCB curves between equal key values, so comparing the values
    // would not be enough.
    if (type != LINKEY && type != CONSTKEY)
        return false;
    // Each value is compared exactly with that of key 0, without a tolerance.
    for (std::uint32_t i = 1; i < count; ++i)
    {
        const NiAnimationKey* key = keys->GetKeyAt(i, keySize);
        bool same = false;
        switch (content)
        {
        case KEY_FLOAT:
            same = static_cast<const NiFloatKey*>(key)->m_fValue == static_cast<const NiFloatKey*>(keys)->m_fValue;
            break;
        case KEY_POINT3:
            same = static_cast<const NiPosKey*>(key)->m_kValue == static_cast<const NiPosKey*>(keys)->m_kValue;
            break;
        case KEY_QUATERNION:
            same = static_cast<const NiRotKey*>(key)->m_kValue == static_cast<const NiRotKey*>(keys)->m_kValue;
            break;
        case KEY_COLOR:
            same = static_cast<const NiColorKey*>(key)->m_kValue == static_cast<const NiColorKey*>(keys)->m_kValue;
            break;
        case KEY_BOOL:
            same = static_cast<const NiBoolKey*>(key)->m_bValue == static_cast<const NiBoolKey*>(keys)->m_bValue;
            break;
        default:
            break;
        }
        if (!same)
            return false;
    }
    return true;
}

// Only widens the span passed in, so calls can be chained over channels: (1, 3) with keys from 0
// to 2 becomes (0, 3). Only the first and last keys are read, which relies on ascending times.
void NiKeyRegistry::ExtendTimeSpan(NiKeyType type, const NiAnimationKey* keys, std::uint32_t count,
                                   std::uint8_t keySize, float& begin, float& end)
{
    if (!keys || count == 0)
        return;
    if (type == XYZKEY)
    {
        const auto* xyz = static_cast<const NiRotKey::XYZ*>(keys);
        for (int axis = 0; axis < 3; ++axis)
            ExtendTimeSpan(xyz->m_aeType[axis], xyz->m_apkKeys[axis], xyz->m_auiNumKeys[axis],
                           xyz->m_aucKeySize[axis], begin, end);
        return;
    }
    const float first = keys->m_fTime;
    const float last = keys->GetKeyAt(count - 1, keySize)->m_fTime;
    if (first < begin)
        begin = first;
    if (last > end)
        end = last;
}

// --- XYZ rotation keys --------------------------------------------------------------------------------

void NiKeyRegistry::InitXYZKey(NiAnimationKey* key, const std::uint32_t counts[3], const NiKeyType types[3],
                               NiAnimationKey* const arrays[3])
{
    // Releases arrays the record already holds, so its pointers must be null or valid on entry,
    // and the new arrays must not be among those held.
    ClearXYZKey(key);
    auto* xyz = static_cast<NiRotKey::XYZ*>(key);
    for (int axis = 0; axis < 3; ++axis)
    {
        xyz->m_auiNumKeys[axis] = counts[axis];
        xyz->m_aeType[axis] = types[axis];
        xyz->m_apkKeys[axis] = arrays[axis];
        xyz->m_auiLastIdx[axis] = 0;
        // An axis without keys gets size 0.
        xyz->m_aucKeySize[axis] = counts[axis] ? GetKeySize(KEY_FLOAT, types[axis]) : 0;
    }
}

void NiKeyRegistry::ClearXYZKey(NiAnimationKey* key)
{
    auto* xyz = static_cast<NiRotKey::XYZ*>(key);
    for (int axis = 0; axis < 3; ++axis)
    {
        if (xyz->m_apkKeys[axis])
        {
            // The function that frees an axis array depends on the axis type, so the type is reset
            // only afterwards.
            const Kind& kind = GetKind(KEY_FLOAT, xyz->m_aeType[axis]);
            if (kind.m_pfnDeleteKeys)
                kind.m_pfnDeleteKeys(xyz->m_apkKeys[axis]);
            else
                NiAnimationKey::FreeArray(xyz->m_apkKeys[axis]);
        }
        xyz->m_apkKeys[axis] = nullptr;
        xyz->m_auiNumKeys[axis] = 0;
        xyz->m_aeType[axis] = PLAINKEY;
    }
}

// --- paths ---------------------------------------------------------------------------------------------

void NiKeyRegistry::ComputePathFrame(float ratio, const NiAnimationKey* key0, const NiAnimationKey* key1,
                                     NiKeyType type, NiPoint3& tangent, NiPoint3& normal, NiPoint3& binormal,
                                     float& curvature)
{
    const Kind& kind = GetKind(KEY_POINT3, type);
    NiPoint3 d1;
    NiPoint3 d2;
    if (kind.m_pfnFirstDerivative)
        kind.m_pfnFirstDerivative(ratio, key0, key1, &d1);
    if (kind.m_pfnSecondDerivative)
        kind.m_pfnSecondDerivative(ratio, key0, key1, &d2);
    tangent = d1;
    tangent.Normalize();
    const float speedSquared = d1.SqrLength();
    curvature = speedSquared > 0.0f ? d1.Cross(d2).Length() / speedSquared : 0.0f;
    // On a curved stretch the normal is the part of d2 perpendicular to d1, scaled by the squared
    // speed. d1 = (2, 0, 0) and d2 = (1, 3, 0) give (4, 12, 0) - (4, 0, 0) = (0, 12, 0), which
    // normalizes to (0, 1, 0).
    if (std::fabs(curvature) > 1e-6f)
    {
        normal = d2 * speedSquared - d1 * d1.Dot(d2);
    }
    else
    {
        curvature = 0.0f;
        // A straight stretch has no bending direction, so a perpendicular to the tangent is
        // chosen. The first form vanishes for a tangent along z, where the second takes over: (0,
        // 0, 1) gives (0, -1, 0).
        if (std::fabs(tangent.x) > 1e-6f || std::fabs(tangent.y) > 1e-6f)
            normal = NiPoint3(tangent.y, -tangent.x, 0.0f);
        else
            normal = NiPoint3(0.0f, -tangent.z, tangent.y);
    }
    normal.Normalize();
    // With a unit tangent and a unit normal at right angles, the cross product already has length
    // 1 and completes the frame.
    binormal = tangent.Cross(normal);
}
