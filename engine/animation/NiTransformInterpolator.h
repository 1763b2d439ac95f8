#pragma once
// Transform interpolator over key data (shared): the translation, rotation and scale
// channels sampled at a time, each resuming its key search where the last one ended.
// Parts without keys keep the pose value, which also keeps the last result.
#include <cstdint>

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformData.h"
#include "engine/main/NiRefPtr.h"

class NiTransformInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    enum Channel : std::uint16_t
    {
        POSITION = 0,
        ROTATION = 1,
        SCALE = 2,
    };

    // Invalid pose, no data.
    NiTransformInterpolator() = default;
    explicit NiTransformInterpolator(NiTransformData* data);
    explicit NiTransformInterpolator(const NiQuatTransform& pose);
    ~NiTransformInterpolator() override;

    // Each valid part of value (rotation, scale, translation) becomes the pose part and
    // the keys of that channel are removed from the data.
    void SetConstantValue(const NiQuatTransform& value);
    NiTransformData* GetTransformData() const { return m_spData; }
    const NiQuatTransform& GetPoseValue() const { return m_kTransformValue; }

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 3; }
    NiKeyContent ChannelKeyContent(std::uint16_t channel) const override;
    bool IsChannelPoseOnly(std::uint16_t channel) const override;

    // The copy shares the key data.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiTransformInterpolator* clone, NiCloneContext& context);
    NiAnimationKey* ChannelData(std::uint16_t channel, std::uint32_t& count, NiKeyType& type,
                                std::uint8_t& keySize) const override;

private:
    NiQuatTransform m_kTransformValue;
    NiRefPtr<NiTransformData> m_spData;
    std::uint32_t m_uiLastTransIdx = 0;
    std::uint32_t m_uiLastRotIdx = 0;
    std::uint32_t m_uiLastScaleIdx = 0;
};
