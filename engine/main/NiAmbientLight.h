/*
 * Declares a concrete light that adds no fields to NiLight and identifies itself through its
 * effect type.
 */
#pragma once
// Light that reaches every surface alike.
#include "engine/main/NiLight.h"

class NiAmbientLight : public NiLight
{
    NI_DECLARE_CLASS_INFO

public:
    NiAmbientLight();
    ~NiAmbientLight() override;

    int GetEffectType() const override { return AMBIENT_LIGHT; }
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
