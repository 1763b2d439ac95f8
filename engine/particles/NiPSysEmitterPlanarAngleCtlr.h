#pragma once
// Animates the planar angle of a named emitter.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysEmitterPlanarAngleCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterPlanarAngleCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
