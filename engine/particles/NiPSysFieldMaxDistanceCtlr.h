#pragma once
// Animates the reach of a named force field (its square follows).
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysFieldMaxDistanceCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysFieldMaxDistanceCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
