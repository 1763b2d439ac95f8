#pragma once
// Animates one colour of its material property, chosen by the colour field; every
// component is clamped to [0, 1].
#include <cstdint>

#include "engine/animation/NiPoint3InterpController.h"

class NiMaterialColorController : public NiPoint3InterpController
{
    NI_DECLARE_CLASS_INFO

public:
    enum Field : std::uint16_t
    {
        AMB = 0,
        DIFF = 1,
        SPEC = 2,
        SELF_ILLUM = 3,
    };

    std::uint16_t GetColorField() const { return m_usColorField; }
    void SetColorField(std::uint16_t field) { m_usColorField = field; }

    void Update(float time) override;
    // "AMB", "DIFF", "SPEC", "SELF_ILLUM"; null when the field selects nothing.
    const char* ControllerName() const override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    // The selected colour; (0, 0, 0) when nothing is selected.
    void ReadTargetValue(NiPoint3& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usColorField = AMB;
};
