#pragma once
// Interpolator of a point from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiPosData.h"
#include "engine/animation/NiSingleKeyInterpolator.h"
#include "engine/main/NiPoint3.h"

class NiPoint3Interpolator : public NiSingleKeyInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiPoint3Interpolator();
    explicit NiPoint3Interpolator(NiPosData* data);
    explicit NiPoint3Interpolator(const NiPoint3& pose);

    // Releases the key data and holds value.
    void SetConstantValue(const NiPoint3& value);
    const NiPoint3& GetPoseValue() const { return m_kPoint3Value; }
    NiPosData* GetPosData() const { return static_cast<NiPosData*>(m_spData.Get()); }

    bool EvaluatePoint3(float time, NiObject* target, NiPoint3& value) override;
    bool YieldsPoint3() const override { return true; }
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
    NiPoint3 m_kPoint3Value;
};
