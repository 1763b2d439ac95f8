#pragma once
// Switches a named modifier on and off.
#include "engine/particles/NiPSysModifierBoolCtlr.h"

class NiPSysModifierActiveCtlr : public NiPSysModifierBoolCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysModifierActiveCtlr() = default;

    void GetModifierValue(bool& value) const override;
    // Calls SetActive only on a change.
    void SetModifierValue(bool value) override;
    // Any modifier will do.
    bool AcceptsInterpTarget(NiObjectNET* object) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
