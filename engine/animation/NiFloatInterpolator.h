#pragma once
// Interpolator of a float from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiSingleKeyInterpolator.h"

class NiFloatInterpolator : public NiSingleKeyInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiFloatInterpolator();
    explicit NiFloatInterpolator(NiFloatData* data);
    explicit NiFloatInterpolator(float pose);

    // Releases the key data and holds value.
    void SetConstantValue(float value);
    float GetPoseValue() const { return m_fFloatValue; }
    NiFloatData* GetFloatData() const { return static_cast<NiFloatData*>(m_spData.Get()); }
    // The float data's keys, or null and zeros without data.
    NiAnimationKey* GetFloatKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return DataKeys(count, type, keySize);
    }

    bool EvaluateFloat(float time, NiObject* target, float& value) override;
    bool YieldsFloat() const override { return true; }
    void FoldConstantKeys() override;
    // No data, and a valid pose.
    bool IsChannelPoseOnly(std::uint16_t channel) const override;

    // The copy shares the key data.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fFloatValue;
};
