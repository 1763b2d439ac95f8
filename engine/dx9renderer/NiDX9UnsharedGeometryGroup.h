#pragma once
// Static geometry whose every stream owns one managed vertex buffer of exactly its size.
//
#include "engine/dx9renderer/NiDX9GeometryGroup.h"

class NiDX9UnsharedGeometryGroup : public NiDX9GeometryGroup
{
public:
    NiDX9UnsharedGeometryGroup() = default;
    ~NiDX9UnsharedGeometryGroup() override;

    void ReleaseAllBuffers() override {}
    NiDX9GroupData::Stream* AllocateStream(NiDX9GroupData& data, std::uint32_t index) override;
    void FreeStream(NiDX9GroupData& data, std::uint32_t index) override;
    NiDX9GroupData::Stream* AllocateStreamOver(NiDX9GroupData& data, std::uint32_t index,
                                               std::shared_ptr<void> memory) override;
};
