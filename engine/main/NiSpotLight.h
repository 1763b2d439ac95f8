#pragma once
// Point light shining along the first column of its world rotation within a cone. The
// angle is kept as the file gives it; the light manager decides its unit.
#include "engine/main/NiPointLight.h"

class NiSpotLight : public NiPointLight
{
    NI_DECLARE_CLASS_INFO

public:
    NiSpotLight();
    ~NiSpotLight() override;

    int GetEffectType() const override { return SPOT_LIGHT; }
    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }
    float GetSpotAngle() const { return m_fSpotAngle; }
    void SetSpotAngle(float angle) { m_fSpotAngle = angle; }
    float GetSpotExponent() const { return m_fSpotExponent; }
    void SetSpotExponent(float exponent) { m_fSpotExponent = exponent; }

    // The point light's update, then the world direction; the revision goes up again.
    void ComputeWorldPlacement() override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPoint3 m_kWorldDir = NiPoint3::UNIT_X;
    float m_fSpotAngle = 0.0f;
    float m_fSpotExponent = 1.0f;
};
