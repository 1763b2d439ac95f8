#pragma once
// Runs its particle system's simulation step with the scene's time; it keeps itself last
// among the system's controllers so that emitters and parameter controllers run first.
#include "engine/main/NiTimeController.h"

class NiPSysUpdateCtlr : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysUpdateCtlr() = default;

    void Update(float time) override;
    // Attaches, then moves itself behind every other controller of the target.
    void SetTarget(NiObjectNET* target) override;
    // The target must be a particle system.
    bool AcceptsTarget() const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
