#pragma once
// The process-wide table of key kinds, indexed by content x 6 + type, and the operations
// shared by all kinds: cached key search and interpolation, uncached evaluation, copies
// of a time range, keys at the ends of a span and the frame of a point-key path. The
// kinds register themselves once at start-up; nothing clears the table.
#include <cstdint>
#include <type_traits>

#include "engine/animation/NiAnimationKey.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotKey.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

class NiSceneStream;

class NiKeyRegistry
{
public:
    using FillDerivedFunction = void (*)(NiAnimationKey* keys, std::uint32_t count, std::uint8_t keySize);
    using InsertKeyFunction = bool (*)(float time, NiAnimationKey*& keys, std::uint32_t& count);
    using DeleteKeysFunction = void (*)(NiAnimationKey* keys);
    using NewKeysFunction = NiAnimationKey* (*)(std::uint32_t count);
    using CopyKeyFunction = void (*)(NiAnimationKey* destination, const NiAnimationKey* source);
    // Saving may snap tiny quaternion components to 0 in the keys themselves.
    using SaveKeysFunction = void (*)(NiSceneStream& stream, NiAnimationKey* keys, std::uint32_t count);
    using KeysEqualFunction = bool (*)(const NiAnimationKey& a, const NiAnimationKey& b);
    // value points to the content's value type (bool for the plain Boolean kind).
    using DerivativeFunction = void (*)(float ratio, const NiAnimationKey* key0, const NiAnimationKey* key1,
                                        void* value);
    // ratio is the time itself for XYZKEY, whose key keeps the last index of each axis.
    using InterpolateFunction = void (*)(float ratio, NiAnimationKey* key0, NiAnimationKey* key1, void* value);
    using MaxCurvatureFunction = float (*)(const NiAnimationKey* keys, std::uint32_t count);
    // Null when there is nothing to read or the stream is damaged.
    using LoadKeysFunction = NiAnimationKey* (*)(NiSceneStream& stream, std::uint32_t count);

    // The table entries of one kind; null entries are operations the kind does not have.
    struct Kind
    {
        FillDerivedFunction m_pfnFillDerived = nullptr;
        InsertKeyFunction m_pfnInsertKey = nullptr;
        DeleteKeysFunction m_pfnDeleteKeys = nullptr;
        NewKeysFunction m_pfnNewKeys = nullptr;
        CopyKeyFunction m_pfnCopyKey = nullptr;
        SaveKeysFunction m_pfnSaveKeys = nullptr;
        KeysEqualFunction m_pfnKeysEqual = nullptr;
        DerivativeFunction m_pfnSecondDerivative = nullptr;
        DerivativeFunction m_pfnFirstDerivative = nullptr;
        InterpolateFunction m_pfnInterpolate = nullptr;
        MaxCurvatureFunction m_pfnMaxCurvature = nullptr;
        LoadKeysFunction m_pfnLoadKeys = nullptr;
        std::uint8_t m_ucKeySize = 0;
    };

    // The kind of (content, type); an empty kind (all null, size 0) when none is registered.
    static const Kind& GetKind(NiKeyContent content, NiKeyType type)
    {
        const std::uint32_t slot = static_cast<std::uint32_t>(content) * KEY_TYPE_COUNT + type;
        return (content < KEY_CONTENT_COUNT && type < KEY_TYPE_COUNT) ? ms_akKinds[slot] : ms_kNoKind;
    }
    static std::uint8_t GetKeySize(NiKeyContent content, NiKeyType type) { return GetKind(content, type).m_ucKeySize; }
    // Writes a kind's entries once; false when the slot was already written.
    static bool SetKind(NiKeyContent content, NiKeyType type, const Kind& kind);
    // Registers every kind of every content (each only once).
    static void RegisterAllKinds();

    // A kind whose keys are plain records of class Key, stored in files as their first
    // Floats floats (the time first).
    template <class Key, std::uint32_t Floats>
    static Kind MakeRecordKind(FillDerivedFunction fill, InsertKeyFunction insert, KeysEqualFunction equal,
                               InterpolateFunction interpolate)
    {
        Kind kind;
        kind.m_pfnFillDerived = fill;
        kind.m_pfnInsertKey = insert;
        kind.m_pfnDeleteKeys = &NiAnimationKey::FreeArray;
        kind.m_pfnNewKeys = &NiAnimationKey::NewRecords<Key>;
        kind.m_pfnCopyKey = &NiAnimationKey::CopyRecord<Key>;
        kind.m_pfnSaveKeys = [](NiSceneStream& stream, NiAnimationKey* keys, std::uint32_t count) {
            SaveFloatRecords(stream, keys, count, sizeof(Key), Floats);
        };
        kind.m_pfnKeysEqual = equal;
        kind.m_pfnInterpolate = interpolate;
        kind.m_pfnLoadKeys = [](NiSceneStream& stream, std::uint32_t count) {
            return LoadFloatRecords(stream, count, sizeof(Key), Floats);
        };
        kind.m_ucKeySize = sizeof(Key);
        return kind;
    }
    // A plain kind: its keys are never made, copied, stored or read.
    static Kind MakePlainKind(std::uint8_t keySize, KeysEqualFunction equal, InterpolateFunction interpolate);
    // The FillDerived entry of kinds that derive nothing.
    static void FillNothing(NiAnimationKey*, std::uint32_t, std::uint8_t) {}

    // --- helpers of the kinds --------------------------------------------------------------
    static bool KeyTimesEqual(const NiAnimationKey& a, const NiAnimationKey& b) { return a.m_fTime == b.m_fTime; }
    static void LoadKeyTime(NiAnimationKey& key, NiSceneStream& stream);
    static void SaveKeyTime(const NiAnimationKey& key, NiSceneStream& stream);
    // The index of the first key later than time (count when none); false when a key has
    // exactly that time.
    static bool FindInsertIndex(float time, const NiAnimationKey* keys, std::uint32_t count, std::uint32_t& index,
                                std::uint8_t keySize);
    static float LerpFloat(float r, float a, float b) { return (1.0f - r) * a + r * b; }
    static NiPoint3 LerpPoint3(float r, const NiPoint3& a, const NiPoint3& b)
    {
        return NiPoint3(LerpFloat(r, a.x, b.x), LerpFloat(r, a.y, b.y), LerpFloat(r, a.z, b.z));
    }
    // t0: outgoing tangent of the first key; t1: incoming tangent of the second.
    static float HermiteFloat(float r, float p0, float t0, float p1, float t1);
    // Splits the Bezier segment between prev and next at a new key so that the curve
    // keeps its shape.
    static void SplitBezierTangents(float prevValue, float prevTime, float& prevOutTangent, float nextValue,
                                    float nextTime, float& nextInTangent, float newTime, float newValue,
                                    float& newInTangent, float& newOutTangent);

    // TCB tangents of a key of value v between the values p and n, with the timing
    // weights a (incoming) and b (outgoing).
    static void ComputeTCBTangents(float p, float v, float n, float tension, float continuity, float bias, float a,
                                   float b, float& incoming, float& outgoing);
    // Timing weights of key i: 2 dprev / (dprev + dnext) and 2 dnext / (dprev + dnext);
    // 1 at both ends and when the two gaps sum to 0.
    static void ComputeTCBWeights(const NiAnimationKey* keys, std::uint32_t i, std::uint32_t count,
                                  std::uint8_t keySize, float& a, float& b);
    // A copy of the keys with room for a new key at time, zeroed but for its time; null
    // (and nothing allocated) when a key already has that time.
    static NiAnimationKey* MakeRoomForKey(float time, const NiAnimationKey* keys, std::uint32_t count,
                                          std::uint8_t keySize, std::uint32_t& index);
    // Derives the grown array, releases the old one and stores the new one with count + 1.
    static void FinishInsertKey(NiKeyContent content, NiKeyType type, NiAnimationKey*& keys, std::uint32_t& count,
                                NiAnimationKey* grown);
    // Records made of floats only (the time first), as files hold them: floatsPerKey
    // floats of each key. Loading checks the count against the bytes left.
    static NiAnimationKey* LoadFloatRecords(NiSceneStream& stream, std::uint32_t count, std::uint8_t keySize,
                                            std::uint32_t floatsPerKey);
    static void SaveFloatRecords(NiSceneStream& stream, const NiAnimationKey* keys, std::uint32_t count,
                                 std::uint8_t keySize, std::uint32_t floatsPerKey);

    // --- search and interpolation ---------------------------------------------------------
    // The value at time, resuming the search at lastIndex (which is updated). A time after
    // the last key gives the last value; one before the first continues the first segment.
    // Every animated value of every frame comes through these, so they are inline.
    static float InterpolateFloatKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                      std::uint32_t& lastIndex, std::uint8_t keySize)
    {
        return InterpolateKeys<NiFloatKey, float, &NiFloatKey::m_fValue, &LerpFloat>(KEY_FLOAT, time, keys, type,
                                                                                     count, lastIndex, keySize, 0.0f);
    }
    static NiPoint3 InterpolatePoint3Keys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                          std::uint32_t& lastIndex, std::uint8_t keySize)
    {
        return InterpolateKeys<NiPosKey, NiPoint3, &NiPosKey::m_kValue, &LerpPoint3>(
            KEY_POINT3, time, keys, type, count, lastIndex, keySize, NiPoint3(0, 0, 0));
    }
    static NiRotQuat InterpolateQuaternionKeys(float time, NiAnimationKey* keys, NiKeyType type,
                                               std::uint32_t count, std::uint32_t& lastIndex, std::uint8_t keySize)
    {
        return InterpolateKeys<NiRotKey, NiRotQuat, &NiRotKey::m_kValue, &NiRotQuat::FastSlerp>(
            KEY_QUATERNION, time, keys, type, count, lastIndex, keySize, NiRotQuat(1, 0, 0, 0));
    }
    static NiColorA InterpolateColorKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                         std::uint32_t& lastIndex, std::uint8_t keySize)
    {
        return InterpolateKeys<NiColorKey, NiColorA, &NiColorKey::m_kValue, nullptr>(
            KEY_COLOR, time, keys, type, count, lastIndex, keySize, NiColorA(0, 0, 0, 1));
    }
    static bool InterpolateBoolKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                    std::uint32_t& lastIndex, std::uint8_t keySize)
    {
        return InterpolateKeys<NiBoolKey, bool, &NiBoolKey::m_bValue, nullptr>(KEY_BOOL, time, keys, type, count,
                                                                               lastIndex, keySize, false);
    }

    // The same without a cache; no keys give the content's default, times outside the
    // keys the first or last value.
    static float EvaluateFloatKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                   std::uint8_t keySize);
    static NiPoint3 EvaluatePoint3Keys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                       std::uint8_t keySize);
    static NiRotQuat EvaluateQuaternionKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                            std::uint8_t keySize);
    static NiColorA EvaluateColorKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                      std::uint8_t keySize);
    static bool EvaluateBoolKeys(float time, NiAnimationKey* keys, NiKeyType type, std::uint32_t count,
                                 std::uint8_t keySize);

    // --- arrays -------------------------------------------------------------------------------
    // New copies of the keys inside [begin, end], their times shifted to start at 0
    // (null and 0 when none); derived values are copied.
    static void CopyKeysInRange(NiKeyContent content, NiKeyType type, const NiAnimationKey* keys,
                                std::uint32_t count, float begin, float end, NiAnimationKey*& newKeys,
                                std::uint32_t& newCount);
    // Inserts keys at begin and end unless the array is one key at begin.
    static void EnsureKeysAt(NiKeyContent content, NiKeyType type, NiAnimationKey*& keys, std::uint32_t& count,
                             float begin, float end);
    // Whether the keys can be replaced by one value: a single key (not XYZKEY), or linear
    // or step keys whose values all equal the first exactly.
    static bool IsConstant(NiKeyContent content, NiKeyType type, const NiAnimationKey* keys, std::uint32_t count,
                           std::uint8_t keySize);

    // Widens [begin, end] to the first and last key time (XYZKEY: of each axis with keys).
    static void ExtendTimeSpan(NiKeyType type, const NiAnimationKey* keys, std::uint32_t count, std::uint8_t keySize,
                               float& begin, float& end);

    // --- XYZ rotation keys ----------------------------------------------------------------------
    // Fills an XYZKEY key from three float key arrays (owned by the key from now on);
    // arrays it held before are released.
    static void InitXYZKey(NiAnimationKey* key, const std::uint32_t counts[3], const NiKeyType types[3],
                           NiAnimationKey* const arrays[3]);
    // Releases the three axis arrays and empties the axes.
    static void ClearXYZKey(NiAnimationKey* key);

    // --- paths ---------------------------------------------------------------------------------
    // Unit tangent, unit normal, binormal and curvature of the point-key segment at ratio.
    static void ComputePathFrame(float ratio, const NiAnimationKey* key0, const NiAnimationKey* key1,
                                 NiKeyType type, NiPoint3& tangent, NiPoint3& normal, NiPoint3& binormal,
                                 float& curvature);

private:
    // The pair of keys around time, from the cached index on. False when time lies after
    // the last key (the index is then the last key's).
    static bool FindPair(float time, NiAnimationKey* keys, std::uint32_t count, std::uint32_t& lastIndex,
                         std::uint8_t size, float& ratio)
    {
        const std::uint32_t last = count - 1;
        std::uint32_t i = lastIndex <= last ? lastIndex : 0;
        if (time < keys->GetKeyAt(i, size)->m_fTime)
            i = 0;
        while (i < last && keys->GetKeyAt(i + 1, size)->m_fTime < time)
            ++i;
        lastIndex = i;
        if (i == last)
            return false;
        const float t0 = keys->GetKeyAt(i, size)->m_fTime;
        const float width = keys->GetKeyAt(i + 1, size)->m_fTime - t0;
        // Two keys at one time: the later one holds.
        ratio = width != 0.0f ? (time - t0) / width : 1.0f;
        return true;
    }

    // Linear is the linear kind's interpolation, called directly (the table holds the same).
    template <class Key, class Value, Value Key::*Field, auto Linear>
    static Value InterpolateKeys(NiKeyContent content, float time, NiAnimationKey* keys, NiKeyType type,
                                 std::uint32_t count, std::uint32_t& lastIndex, std::uint8_t size, Value value)
    {
        if (!keys || count == 0)
            return value;
        if (type == XYZKEY)
        {
            if (const InterpolateFunction interpolate = GetKind(content, type).m_pfnInterpolate)
                interpolate(time, keys, keys, &value);
            return value;
        }
        if (count == 1)
            return static_cast<Key*>(keys)->*Field;
        float ratio = 0.0f;
        if (!FindPair(time, keys, count, lastIndex, size, ratio))
            return static_cast<Key*>(keys->GetKeyAt(count - 1, size))->*Field;
        NiAnimationKey* key0 = keys->GetKeyAt(lastIndex, size);
        NiAnimationKey* key1 = keys->GetKeyAt(lastIndex + 1, size);
        if constexpr (!std::is_null_pointer_v<decltype(Linear)>)
        {
            if (type == LINKEY)
                return Linear(ratio, static_cast<Key*>(key0)->*Field, static_cast<Key*>(key1)->*Field);
        }
        if (const InterpolateFunction interpolate = GetKind(content, type).m_pfnInterpolate)
            interpolate(ratio, key0, key1, &value);
        return value;
    }

    static constexpr std::uint32_t kSlotCount = static_cast<std::uint32_t>(KEY_CONTENT_COUNT) * KEY_TYPE_COUNT;
    static Kind ms_akKinds[kSlotCount];
    static const Kind ms_kNoKind;
};
