#pragma once
// Asks its particle system for a reset whenever its looping time wraps around.
#include "engine/main/NiTimeController.h"

class NiPSysResetOnLoopCtlr : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysResetOnLoopCtlr() = default;

    void Update(float time) override;
    // The target must be a particle system.
    bool AcceptsTarget() const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fLastScaledTime = -3.4028235e38f;
};
