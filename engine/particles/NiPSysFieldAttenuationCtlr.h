#pragma once
// Animates the attenuation of a named force field.
#include "engine/particles/NiPSysModifierFloatCtlr.h"

class NiPSysFieldAttenuationCtlr : public NiPSysModifierFloatCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysFieldAttenuationCtlr();

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
