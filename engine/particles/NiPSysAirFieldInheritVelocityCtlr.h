#pragma once
// Animates the inherited velocity of a named air field, within [0, 1].
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysAirFieldInheritVelocityCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysAirFieldInheritVelocityCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
