#pragma once
// Animates the speed of a named emitter.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysEmitterSpeedCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterSpeedCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
