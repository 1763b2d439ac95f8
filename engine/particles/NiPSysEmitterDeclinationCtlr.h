#pragma once
// Animates the declination of a named emitter.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysEmitterDeclinationCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterDeclinationCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
