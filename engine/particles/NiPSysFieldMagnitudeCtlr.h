#pragma once
// Animates the magnitude of a named force field.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysFieldMagnitudeCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysFieldMagnitudeCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
