/*
 * Narrows the float controller to material targets by overriding its update, target check, value
 * read-back, cloning and stream steps, and adds no fields of its own.
 */
#pragma once
// Animates the alpha of its material property.
#include "engine/animation/NiFloatInterpController.h"

class NiAlphaController : public NiFloatInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float time) override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    void ReadTargetValue(float& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
