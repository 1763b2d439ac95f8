/*
 * Declares a light whose three attenuation factors are plain stored values, with overrides that
 * extend the NiLight behaviour to cover them.
 */
#pragma once
// Light from a point, fading with constant, linear and quadratic attenuation.
#include "engine/main/NiLight.h"

class NiPointLight : public NiLight
{
    NI_DECLARE_CLASS_INFO

public:
    NiPointLight();
    ~NiPointLight() override;

    int GetEffectType() const override { return POINT_LIGHT; }
    float GetConstantAttenuation() const { return m_fAtten0; }
    // Stored as given, with no range check, and the revision ID is left alone.
    void SetConstantAttenuation(float value) { m_fAtten0 = value; }
    float GetLinearAttenuation() const { return m_fAtten1; }
    void SetLinearAttenuation(float value) { m_fAtten1 = value; }
    float GetQuadraticAttenuation() const { return m_fAtten2; }
    void SetQuadraticAttenuation(float value) { m_fAtten2 = value; }

    // The revision goes up with every new world placement.
    void ComputeWorldPlacement() override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // Takes the concrete type, so a derived light can pass its own clone here to have these fields
    // and the base's copied.
    void CopyMembers(NiPointLight* clone, NiCloneContext& context);

private:
    // The defaults leave only the linear factor in effect.
    float m_fAtten0 = 0.0f;
    float m_fAtten1 = 1.0f;
    float m_fAtten2 = 0.0f;
};
