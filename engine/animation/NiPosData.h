#pragma once
// Shareable holder of one channel of point keys.
#include <cstdint>

#include "engine/animation/NiKeyChannelData.h"

class NiPosData : public NiKeyChannelData
{
    NI_DECLARE_CLASS_INFO

public:
    NiPosData() : NiKeyChannelData(KEY_POINT3) {}

    // Takes the array; the one held before is forgotten, not released (its new owner has it).
    void AdoptKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kKeys.Adopt(keys, count, type); }
    NiPosData* CopyForRange(float begin, float end) { return static_cast<NiPosData*>(CopyKeyRange(begin, end)); }

    NiObject* MakeClone(NiCloneContext& context) override;
};
