#pragma once
// Shareable holder of one channel of rotation keys (any quaternion kind, XYZ keys included).
#include <cstdint>

#include "engine/animation/NiKeyChannelData.h"

class NiRotData : public NiKeyChannelData
{
    NI_DECLARE_CLASS_INFO

public:
    NiRotData() : NiKeyChannelData(KEY_QUATERNION) {}

    NiRotData* CopyForRange(float begin, float end) { return static_cast<NiRotData*>(CopyKeyRange(begin, end)); }

    NiObject* MakeClone(NiCloneContext& context) override;
};
