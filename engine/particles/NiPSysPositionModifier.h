#pragma once
// Moves every particle along its velocity since its last step and stamps the step's time
// (modifiers that measure elapsed time run before it).
#include "engine/particles/NiPSysModifier.h"

class NiPSysPositionModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysPositionModifier() = default;
    NiPSysPositionModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;
    NiObject* MakeClone(NiCloneContext& context) override;
};
