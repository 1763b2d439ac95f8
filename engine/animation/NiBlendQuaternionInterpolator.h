#pragma once
// Blend of rotations: the items' quaternions summed with their weights on one side of the
// sphere (a quaternion opposite the running sum is negated) and normalised.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/main/NiRotQuat.h"

class NiBlendQuaternionInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBlendQuaternionInterpolator();
    NiBlendQuaternionInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluateQuaternion(float time, NiObject* target, NiRotQuat& value) override;
    bool YieldsQuaternion() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    const NiRotQuat& GetValue() const { return m_kQuaternionValue; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiRotQuat m_kQuaternionValue;
};
