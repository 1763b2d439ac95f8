#pragma once
// Animates its light's colour: in "Ambient" mode the ambient colour (diffuse and
// specular go black), in "Diffuse" mode the diffuse and specular colours (ambient goes
// black). Components are clamped to [0, 1].
#include <cstdint>

#include "engine/animation/NiPoint3InterpController.h"

class NiLightColorController : public NiPoint3InterpController
{
    NI_DECLARE_CLASS_INFO

public:
    // Bit 0 of the colour field.
    static constexpr std::uint16_t AMBIENT_MASK = 0x1;

    bool GetAmbient() const { return (m_usColorField & AMBIENT_MASK) != 0; }
    void SetAmbient(bool ambient) { m_usColorField = ambient ? AMBIENT_MASK : 0; }

    void Update(float time) override;
    // "Ambient" or "Diffuse".
    const char* ControllerName() const override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    void ReadTargetValue(NiPoint3& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usColorField = 0;
};
