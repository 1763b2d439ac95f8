#pragma once
// Interpolator of a float from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/main/NiRefPtr.h"

class NiFloatInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiFloatInterpolator();
    explicit NiFloatInterpolator(NiFloatData* data);
    explicit NiFloatInterpolator(float pose);
    ~NiFloatInterpolator() override;

    // Releases the key data and holds value.
    void SetConstantValue(float value);
    float GetPoseValue() const { return m_fFloatValue; }
    NiFloatData* GetFloatData() const { return m_spFloatData; }
    // The float data's keys, or null and zeros without data.
    NiAnimationKey* GetFloatKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const;

    bool EvaluateFloat(float time, NiObject* target, float& value) override;
    bool YieldsFloat() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelKeyCount(std::uint16_t channel) const override;
    NiKeyType ChannelKeyType(std::uint16_t channel) const override;
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return KEY_FLOAT; }
    NiAnimationKey* ChannelKeys(std::uint16_t channel) const override;
    std::uint8_t ChannelKeySize(std::uint16_t channel) const override;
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
    void CopyMembers(NiFloatInterpolator* clone, NiCloneContext& context);

private:
    float m_fFloatValue;
    NiRefPtr<NiFloatData> m_spFloatData;
    std::uint32_t m_uiLastIdx = 0;
};
