#pragma once
// Shareable holder of one channel of Boolean keys.
#include <cstdint>

#include "engine/animation/NiKeyChannelData.h"

class NiBoolData : public NiKeyChannelData
{
    NI_DECLARE_CLASS_INFO

public:
    NiBoolData() : NiKeyChannelData(KEY_BOOL) {}

    NiBoolData* CopyForRange(float begin, float end) { return static_cast<NiBoolData*>(CopyKeyRange(begin, end)); }

    NiObject* MakeClone(NiCloneContext& context) override;
    // Files before 10.1.0.104 hold step keys without a type.
    void LoadBinary(NiSceneStream& stream) override;
};
