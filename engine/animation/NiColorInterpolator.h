#pragma once
// Interpolator of a colour from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiColorData.h"
#include "engine/animation/NiSingleKeyInterpolator.h"
#include "engine/main/NiColorA.h"

class NiColorInterpolator : public NiSingleKeyInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiColorInterpolator();
    explicit NiColorInterpolator(NiColorData* data);
    explicit NiColorInterpolator(const NiColorA& pose);

    // Releases the key data and holds value.
    void SetConstantValue(const NiColorA& value);
    const NiColorA& GetPoseValue() const { return m_kColorValue; }
    NiColorData* GetColorData() const { return static_cast<NiColorData*>(m_spData.Get()); }

    bool EvaluateColor(float time, NiObject* target, NiColorA& value) override;
    bool YieldsColor() const override { return true; }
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
    NiColorA m_kColorValue;
};
