#pragma once
// Parallel light along the first column of its world rotation.
#include "engine/main/NiLight.h"

class NiDirectionalLight : public NiLight
{
    NI_DECLARE_CLASS_INFO

public:
    NiDirectionalLight();
    ~NiDirectionalLight() override;

    int GetEffectType() const override { return DIRECTIONAL_LIGHT; }
    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }

    // Takes the world direction from the new world rotation; the revision goes up.
    void ComputeWorldPlacement() override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPoint3 m_kWorldDir = NiPoint3::UNIT_X;
};
