#pragma once
// Shows or hides its scene object: a true value clears the app-culled flag, false sets it.
#include "engine/animation/NiBoolInterpController.h"

class NiVisController : public NiBoolInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float time) override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    void ReadTargetValue(bool& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
