#pragma once
// Shareable holder of one channel of colour keys.
#include <cstdint>

#include "engine/animation/NiKeyChannelData.h"

class NiColorData : public NiKeyChannelData
{
    NI_DECLARE_CLASS_INFO

public:
    NiColorData() : NiKeyChannelData(KEY_COLOR) {}

    NiColorData* CopyForRange(float begin, float end) { return static_cast<NiColorData*>(CopyKeyRange(begin, end)); }

    NiObject* MakeClone(NiCloneContext& context) override;
};
