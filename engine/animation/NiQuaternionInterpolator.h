#pragma once
// Interpolator of a rotation from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiRotData.h"
#include "engine/animation/NiSingleKeyInterpolator.h"
#include "engine/main/NiRotQuat.h"

class NiQuaternionInterpolator : public NiSingleKeyInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiQuaternionInterpolator();
    explicit NiQuaternionInterpolator(NiRotData* data);
    explicit NiQuaternionInterpolator(const NiRotQuat& pose);

    // Releases the key data and holds value.
    void SetConstantValue(const NiRotQuat& value);
    const NiRotQuat& GetPoseValue() const { return m_kQuaternionValue; }
    NiRotData* GetRotData() const { return static_cast<NiRotData*>(m_spData.Get()); }

    bool EvaluateQuaternion(float time, NiObject* target, NiRotQuat& value) override;
    bool YieldsQuaternion() const override { return true; }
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
    NiRotQuat m_kQuaternionValue;
};
