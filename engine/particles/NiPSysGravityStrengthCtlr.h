#pragma once
// Animates the strength of a named gravity modifier.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysGravityStrengthCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysGravityStrengthCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
