#pragma once
// Animates the initial radius of a named emitter.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysEmitterInitialRadiusCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterInitialRadiusCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
