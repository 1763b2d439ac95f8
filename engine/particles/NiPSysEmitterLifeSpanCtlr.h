#pragma once
// Animates the life span of a named emitter.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysEmitterLifeSpanCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterLifeSpanCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
