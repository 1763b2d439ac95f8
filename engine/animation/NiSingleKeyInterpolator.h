#pragma once
// What the interpolators of one key channel share (float, point, rotation, colour and
// Boolean): their key data (shared with others), the key index of the last search, the
// channel view of the keys, the link to the data and the restricted copies. Each of them
// is an engine class of its own whose record names NiKeyBasedInterpolator as its base.
#include <cstdint>

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiKeyChannelData.h"
#include "engine/main/NiRefPtr.h"

class NiSingleKeyInterpolator : public NiKeyBasedInterpolator
{
public:
    std::uint16_t ChannelCount() const override { return 1; }
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return m_eContent; }

    void AddSpanEndKeys(float begin, float end) override;
    // A clone whose data holds the keys inside [begin, end] only.
    NiInterpolator* CopyForSpan(float begin, float end) override;

    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;

protected:
    NiSingleKeyInterpolator(NiKeyContent content, const NiClassInfo& dataClass, NiKeyChannelData* data);
    ~NiSingleKeyInterpolator() override;

    // The copy shares the data.
    void CopyMembers(NiSingleKeyInterpolator* clone, NiCloneContext& context);
    // The data's keys, or null (and zeros) without data.
    NiAnimationKey* DataKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const;
    NiAnimationKey* ChannelData(std::uint16_t, std::uint32_t& count, NiKeyType& type,
                                std::uint8_t& keySize) const override
    {
        return DataKeys(count, type, keySize);
    }
    // Whether the data can go without changing the result: data without keys (keyValue
    // null: the pose stays), one key, or linear or step keys all equal to the first
    // (keyValue: the key whose value becomes the pose).
    bool CanFold(const NiAnimationKey*& keyValue) const;
    // Drops data that cannot change the result; pose takes the value it held.
    template <class Key, class Value> void FoldInto(Value& pose, Value Key::*field)
    {
        const NiAnimationKey* key = nullptr;
        if (!CanFold(key))
            return;
        if (key)
            pose = static_cast<const Key*>(key)->*field;
        m_spData = nullptr;
    }
    // The evaluation of the kinds: at the time of the last value the pose again; else the
    // keys (when there are any) interpolated into the pose. False, and value untouched,
    // while the pose is the invalid value.
    template <class Value, class Interpolate>
    bool EvaluateInto(float time, Value& pose, const Value& invalid, Value& value, Interpolate interpolate)
    {
        if (time == m_fCachedTime)
        {
            value = pose;
            return pose != invalid;
        }
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = DataKeys(count, type, size);
        if (count > 0)
            pose = interpolate(time, keys, type, count, m_uiLastIdx, size);
        if (pose == invalid)
            return false;
        value = pose;
        m_fCachedTime = time;
        return true;
    }
    // Both without data, or both with equal data.
    bool DataEqual(const NiSingleKeyInterpolator* other) const;
    void SaveDataLink(NiSceneStream& stream) const;

    NiRefPtr<NiKeyChannelData> m_spData;
    std::uint32_t m_uiLastIdx = 0;

private:
    const NiClassInfo* m_pkDataClass;
    NiKeyContent m_eContent;
};
