#pragma once
// Shareable key channels of a transform animation: rotation (quaternion keys, XYZ keys
// included), translation (point keys) and uniform scale (float keys). Blocks of the old
// name "NiKeyframeData" load as this class.
#include <cstdint>

#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiObject.h"

class NiTransformData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiTransformData() = default;

    NiAnimationKey* GetRotKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kRotKeys.GetKeys(count, type, keySize);
    }
    NiAnimationKey* GetPosKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kPosKeys.GetKeys(count, type, keySize);
    }
    NiAnimationKey* GetScaleKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kScaleKeys.GetKeys(count, type, keySize);
    }
    std::uint32_t GetNumRotKeys() const { return m_kRotKeys.GetNumKeys(); }
    std::uint32_t GetNumPosKeys() const { return m_kPosKeys.GetNumKeys(); }
    std::uint32_t GetNumScaleKeys() const { return m_kScaleKeys.GetNumKeys(); }

    // Each takes the array and releases the one held before (see NiKeyChannel).
    void ReplaceRotKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kRotKeys.Replace(keys, count, type); }
    void ReplacePosKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kPosKeys.Replace(keys, count, type); }
    void ReplaceScaleKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
    {
        m_kScaleKeys.Replace(keys, count, type);
    }
    // The array held before is forgotten, not released (its new owner has it).
    void AdoptPosKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kPosKeys.Adopt(keys, count, type); }
    void AdoptScaleKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
    {
        m_kScaleKeys.Adopt(keys, count, type);
    }
    // Keys at begin and end in every channel that has keys.
    void EnsureKeysAt(float begin, float end);
    // A copy holding the keys inside [begin, end], shifted to start at 0.
    NiTransformData* CopyForRange(float begin, float end);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiKeyChannel m_kRotKeys{KEY_QUATERNION};
    NiKeyChannel m_kPosKeys{KEY_POINT3};
    NiKeyChannel m_kScaleKeys{KEY_FLOAT};
};
