#pragma once
// Static geometry sharing large managed vertex buffers: records of one vertex layout are
// carved one after another out of chunks of a pool (65,536 bytes unless told otherwise).
#include <map>
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"

class NiDX9SharedGeometryGroup : public NiDX9GeometryGroup
{
public:
    static constexpr std::uint32_t kDefaultChunkSize = 65536;

    explicit NiDX9SharedGeometryGroup(std::uint32_t chunkSize = kDefaultChunkSize);
    ~NiDX9SharedGeometryGroup() override;

    void ReleaseAllBuffers() override;
    NiDX9GroupData::Stream* AllocateStream(NiDX9GroupData& data, std::uint32_t index) override;
    void FreeStream(NiDX9GroupData& data, std::uint32_t index) override;

    std::uint32_t GetChunkSize() const { return m_uiChunkSize; }

private:
    struct Chunk;
    struct Pool;

    Pool& FindPool(const NiDX9GroupData& data);
    // Puts a chunk into its pool's list of chunks by free space, smallest first.
    static void Enlist(Pool& pool, Chunk& chunk);
    static void Delist(Pool& pool, Chunk& chunk);

    std::uint32_t m_uiChunkSize;
    std::map<std::uint32_t, std::unique_ptr<Pool>> m_kPools;
};
