#pragma once
// Shareable holder of one channel of float keys.
#include <cstdint>

#include "engine/animation/NiKeyChannelData.h"

class NiFloatData : public NiKeyChannelData
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatData() : NiKeyChannelData(KEY_FLOAT) {}

    // Takes the array; the one held before is forgotten, not released (its new owner has it).
    void AdoptKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kKeys.Adopt(keys, count, type); }
    NiFloatData* CopyForRange(float begin, float end) { return static_cast<NiFloatData*>(CopyKeyRange(begin, end)); }

    NiObject* MakeClone(NiCloneContext& context) override;
};
