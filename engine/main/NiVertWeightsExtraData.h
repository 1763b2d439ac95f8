#pragma once
// Obsolete per-vertex weights of old files: read and discarded, and removed from
// every object after loading. Files from 5.0.0.16 store an empty block.
#include "engine/main/NiExtraData.h"

class NiVertWeightsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
