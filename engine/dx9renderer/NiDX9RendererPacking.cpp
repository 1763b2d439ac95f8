// The renderer's geometry packing: vertex and index data written into the groups' buffers for
// a shader's declaration, at once or deferred to the next scene.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"

void NiDX9Renderer::SetPackingCounts(NiDX9GroupData& groupData, NiGeometryData& data,
                                     const NiSkinPartition::Partition* partition)
{
    // The index fields are reset first because data that is neither a shape nor strips sets none
    // of them below. Its null index source then makes PackIndices succeed without packing.
    groupData.m_pusStripLengths = nullptr;
    groupData.m_pusIndexSource = nullptr;
    groupData.m_uiStripCount = 1;
    groupData.m_uiIndexCount = 0;
    groupData.m_uiIndexCapacity = 0;
    if (partition)
    {
        // A partition has its own vertex and triangle counts, which replace those of the whole
        // geometry, and no spare room: active and total counts are equal.
        groupData.m_uiActiveVertexCount = groupData.m_uiVertexCount = partition->m_usVertices;
        const bool strips = partition->m_usStrips > 0;
        groupData.m_pusIndexSource = partition->m_pusTriList;
        groupData.m_pusStripLengths = strips ? partition->m_pusStripLengths : nullptr;
        groupData.m_uiStripCount = strips ? partition->m_usStrips : 1;
        groupData.m_uiActivePrimitiveCount = groupData.m_uiPrimitiveCount = partition->m_usTriangles;
        // A strip of n triangles takes n + 2 indices, so 10 triangles in 2 strips need 14, while
        // the same 10 as a list need 30.
        groupData.m_uiIndexCount = groupData.m_uiIndexCapacity =
            strips ? partition->m_usTriangles + 2u * partition->m_usStrips : partition->m_usTriangles * 3u;
        groupData.m_ePrimitiveType = strips ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
        return;
    }
    groupData.m_uiActiveVertexCount = data.GetActiveVertexCount();
    groupData.m_uiVertexCount = data.GetVertexCount();
    if (NiIsOfClass(NiTriShapeData::ms_kClassInfo, &data))
    {
        auto& shape = static_cast<NiTriShapeData&>(data);
        groupData.m_pusIndexSource = shape.GetTriList();
        groupData.m_uiActivePrimitiveCount = shape.GetActiveTriangleCount();
        groupData.m_uiPrimitiveCount = shape.GetTriangleCount();
        // The count follows the active triangles and the capacity the total. With 60 of 100
        // triangles active, 180 indices are counted and there is room for 300, so the active
        // number can grow without a larger buffer.
        groupData.m_uiIndexCount = groupData.m_uiActivePrimitiveCount * 3u;
        groupData.m_uiIndexCapacity = groupData.m_uiPrimitiveCount * 3u;
        groupData.m_ePrimitiveType = D3DPT_TRIANGLELIST;
    }
    else if (NiIsOfClass(NiTriStripsData::ms_kClassInfo, &data))
    {
        auto& strips = static_cast<NiTriStripsData&>(data);
        groupData.m_pusIndexSource = strips.GetStripLists();
        groupData.m_pusStripLengths = strips.GetStripLengths();
        groupData.m_uiStripCount = strips.GetStripCount();
        groupData.m_uiActivePrimitiveCount = strips.GetActiveTriangleCount();
        groupData.m_uiPrimitiveCount = strips.GetTriangleCount();
        // The two extra indices are added for each strip the data holds, in the count and in the
        // capacity alike.
        groupData.m_uiIndexCount = groupData.m_uiActivePrimitiveCount + 2u * strips.GetStripCount();
        groupData.m_uiIndexCapacity = groupData.m_uiPrimitiveCount + 2u * strips.GetStripCount();
        groupData.m_ePrimitiveType = D3DPT_TRIANGLESTRIP;
    }
}

bool NiDX9Renderer::PackIndices(NiDX9GroupData& groupData, std::uint32_t marks)
{
    // Having no indices, or none that changed, counts as success, so that PackStreams does not
    // report a failure for geometry that needs no index work.
    if (!groupData.m_pusIndexSource || !(marks & (NiGeometryData::TRIANGLE_INDEX_MASK |
                                                   NiGeometryData::TRIANGLE_COUNT_MASK)))
        return true;
    std::uint32_t capacity = groupData.m_uiIndexCapacity;
    // The group gives up its old index buffer for the call and owns whatever comes back. After a
    // null result it holds no index buffer, and the false return tells the caller.
    IDirect3DIndexBuffer9* packed = m_spIBManager->PackBuffer(
        groupData.m_pusIndexSource, groupData.m_uiIndexCapacity, groupData.m_pkIndexBuffer.release(), capacity,
        groupData.m_bSoftwareVP ? std::uint32_t(D3DUSAGE_SOFTWAREPROCESSING) : 0u, D3DPOOL_MANAGED);
    groupData.m_pkIndexBuffer.reset(packed);
    return packed != nullptr;
}

bool NiDX9Renderer::PackStreams(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                                NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                std::uint32_t, std::uint32_t marks, std::uint32_t streams)
{
    // A group with some of its streams missing starts again: those it does hold are freed, the
    // base vertex returns to 0, and the marks are widened to everything, since no earlier contents
    // can be relied on.
    if (!groupData.HasAllStreams())
    {
        for (std::uint32_t i = 0; i < std::min(groupData.GetStreamCount(), streams); ++i)
            if (groupData.GetStream(i))
                groupData.GetGroup()->FreeStream(groupData, i);
        groupData.SetStreamCount(streams);
        groupData.m_uiBaseVertexIndex = 0;
        marks = NiGeometryData::DIRTY_MASK;
    }
    else if (groupData.GetStreamCount() != streams)
    {
        // Another number of streams means another split of the vertex members, so a partial update
        // by the caller's marks would not be enough.
        groupData.SetStreamCount(streams);
        marks = NiGeometryData::DIRTY_MASK;
    }
    // A change to the indices alone skips the vertex streams and goes straight to PackIndices.
    if (marks & ~std::uint32_t(NiGeometryData::TRIANGLE_INDEX_MASK))
    {
        for (std::uint32_t i = 0; i < streams; ++i)
        {
            // The last argument is the place to write to. It is null here, whereas
            // PackDeferredGeometry passes an address inside a buffer it has already locked.
            NiDX9GroupData::Stream* stream =
                declaration ? declaration->PackVertexData(&data, skin, partition, nullptr, marks,
                                                          groupData.GetStream(i), i, nullptr)
                            : nullptr;
            // Without a declaration, or when it declines, one fixed-function stream.
            if (!stream && streams == 1)
                stream = partition ? m_spVBManager->PackSkinPartition(data, *partition, marks, groupData, nullptr)
                                   : m_spVBManager->PackGeometry(data, skin, marks, groupData, nullptr);
            // With several streams there is no fixed-function substitute, so one refusal fails the
            // call. Streams packed before it stay in the group, and the indices are not reached.
            if (!stream)
                return false;
        }
    }
    return PackIndices(groupData, marks);
}

void NiDX9Renderer::SetDataFlags(NiDX9GroupData& groupData, const NiGeometryData& data)
{
    // The change bits survive and the rest is rebuilt from the data. The texture set count is
    // widened before the shift and then masked, so it cannot run into the other flags.
    groupData.m_uiFlags = (groupData.m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                          (data.GetNormals() ? NiDX9GroupData::HAS_NORMALS : 0u) |
                          (std::uint32_t(data.GetTextureSets()) << NiDX9GroupData::TEXTURE_SET_SHIFT &
                           NiDX9GroupData::TEXTURE_SET_MASK);
}

std::uint32_t NiDX9Renderer::StreamCountOf(NiD3DShaderDeclaration* declaration)
{
    // A missing declaration, or one that reports no streams, counts as 1, which is the case where
    // PackStreams may fall back to the fixed-function layout.
    return declaration && declaration->GetStreamCount() ? declaration->GetStreamCount() : 1;
}

// Static data is packed once, but only for one layout: a shader with another declaration (the
// shadow pass's position-only one, then the object's own again) needs the data packed anew.
bool NiDX9Renderer::PackedFor(const NiDX9GroupData& groupData, NiD3DShaderDeclaration* declaration)
{
    // Layouts are compared by the identity of the Direct3D declaration, not by content. Without a
    // shader declaration the data counts as fitting.
    return !declaration || groupData.m_pkVertexDeclaration == declaration->GetD3DDeclaration();
}

bool NiDX9Renderer::PackGeometryData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                                     NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force)
{
    if (!groupData || !data || !m_spVBManager)
        return false;
    force = force || !PackedFor(*groupData, declaration);
    // Static data that is complete and in the right layout returns here with its change marks
    // unread, so a later edit to it reaches the buffers only through force.
    if (!force && groupData->HasAllStreams() && data->GetConsistency() == NiGeometryData::STATIC)
        return true;
    SetDataFlags(*groupData, *data);
    // The counts have to be set before PackStreams, because PackIndices takes its source and
    // capacity from them.
    SetPackingCounts(*groupData, *data, nullptr);
    std::uint32_t marks = data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    // Software skinning moves positions and normals once a frame.
    if (skin && skin->GetFrameID() != m_spVBManager->GetFrameCounter())
    {
        skin->SetFrameID(m_spVBManager->GetFrameCounter());
        marks |= NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK;
    }
    // Volatile data is written in full on each call, whatever its marks say.
    if (force || data->GetConsistency() == NiGeometryData::VOLATILE)
        marks = NiGeometryData::DIRTY_MASK;
    // Packed vertices go up as they stand in the fixed-function layout and in a shader's
    // layout of the same members; another layout or a skin reads the arrays, so these catch
    // up first.
    auto* packed = NiDynamicCast<NiTriShapeDynamicData>(data);
    if (packed && packed->GetPackedVertices() && (skin || (declaration && !declaration->TakesPackedVertices())))
    {
        packed->UnpackChanged();
        // The marks are read a second time because unpacking may have set new ones, which the copy
        // taken earlier would lack.
        marks |= data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    }
    if (!PackStreams(*groupData, *data, skin, nullptr, declaration, rendererValue, marks, StreamCountOf(declaration)))
        return false;
    // Marks are cleared only after a successful pack. A failure returns above, and the changes
    // remain marked for the next attempt.
    data->ClearChangeMarks();
    if (packed)
        packed->ClearPackedChanges();
    return true;
}

bool NiDX9Renderer::PackPartitionData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                                      NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                      std::uint32_t rendererValue, bool force)
{
    if (!groupData || !data || !partition || !m_spVBManager)
        return false;
    // As in PackGeometryData, another layout forces a full pack. The software skinning step has no
    // counterpart here, and the counts come from the partition.
    force = force || !PackedFor(*groupData, declaration);
    if (!force && groupData->HasAllStreams() && data->GetConsistency() == NiGeometryData::STATIC)
        return true;
    SetDataFlags(*groupData, *data);
    SetPackingCounts(*groupData, *data, partition);
    std::uint32_t marks = data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    if (force || data->GetConsistency() == NiGeometryData::VOLATILE)
        marks = NiGeometryData::DIRTY_MASK;
    // The marks stay for the other partitions; the partition draw clears them.
    return PackStreams(*groupData, *data, skin, partition, declaration, rendererValue, marks,
                       StreamCountOf(declaration));
}

bool NiDX9Renderer::QueuePacking(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                                 NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                 std::uint32_t rendererValue, std::uint32_t a, std::uint32_t b)
{
    // A group that already has its streams needs no queueing, so preloading the same geometry
    // twice adds no second set of entries.
    if (groupData.HasAllStreams())
        return true;
    SetPackingCounts(groupData, data, partition);
    IDirect3DVertexDeclaration9* d3dDeclaration = nullptr;
    std::uint32_t streams = 0;
    if (declaration && declaration->QueryD3DDeclaration(d3dDeclaration, streams) && streams > 0)
    {
        groupData.SetStreamCount(streams);
        // The FVF is zero when a declaration describes the vertices; the other branch fills it
        // from the vertex buffer manager's format.
        groupData.m_uiFVF = 0;
        groupData.m_pkVertexDeclaration = d3dDeclaration;
        groupData.m_kStrides.resize(streams);
        for (std::uint32_t i = 0; i < streams; ++i)
            groupData.m_kStrides[i] = declaration->GetStreamStride(i);
        if (!UsesPureHardware())
            groupData.m_bSoftwareVP = declaration->GetDeclarationFlag() != 0;
    }
    else
    {
        // Without a declaration a partition beyond the fixed-function blend has no layout.
        if (partition && partition->m_usBonesPerVertex > 4)
            return false;
        const NiDX9VertexBufferManager::VertexFormat format = m_spVBManager->GetVertexFormat(data, partition);
        groupData.SetStreamCount(1);
        groupData.m_uiFVF = format.m_uiFVF;
        groupData.m_kStrides.assign(1, format.m_uiStride);
        // The entry must not carry a declaration that gave no streams. With null,
        // PackDeferredGeometry writes the fixed-function layout whose stride was stored here.
        declaration = nullptr;
    }
    SetDataFlags(groupData, data);
    for (std::uint32_t i = 0; i < groupData.GetStreamCount(); ++i)
    {
        // Allocation is all or nothing: if stream 2 fails, streams 0 and 1 are given back. Nothing
        // has been queued yet at that point, so no entry is left referring to a freed stream.
        if (m_spVBManager->AllocateStream(groupData, i))
            continue;
        for (std::uint32_t k = 0; k < i; ++k)
            groupData.GetGroup()->FreeStream(groupData, k);
        return false;
    }
    for (std::uint32_t i = 0; i < groupData.GetStreamCount(); ++i)
    {
        IDirect3DVertexBuffer9* buffer = groupData.GetStream(i)->m_pkBuffer;
        // Entries are gathered by vertex buffer so that PackDeferredGeometry can lock a buffer
        // once for everything in it. A group with streams in two buffers has an entry in two
        // chains.
        auto chain = std::find_if(m_kDeferredPacking.begin(), m_kDeferredPacking.end(),
                                  [buffer](const auto& entry) { return entry.first == buffer; });
        if (chain == m_kDeferredPacking.end())
            chain = m_kDeferredPacking.insert(m_kDeferredPacking.end(), {buffer, {}});
        chain->second.push_back({&data, skin, partition, declaration, rendererValue, a, b, i, &groupData});
    }
    return true;
}

bool NiDX9Renderer::PreloadGeometry(NiGeometry* geometry, std::uint32_t, NiRendererSpecificProperty* specific,
                                    std::uint32_t a, std::uint32_t b)
{
    if (!geometry || !NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, geometry) || !m_pkStaticGroup)
        return false;
    NiGeometryData* data = geometry->GetModelData();
    if (!data)
        return false;
    NiSkinInstance* skin = geometry->GetSkinInstance();
    const bool hardware = UseHardwareSkinning(geometry, nullptr);
    // A skin that the processor has to blend changes its vertices as it moves, so its data is made
    // volatile and leaves at the next test.
    if (skin && !hardware)
        data->SetConsistency(NiGeometryData::VOLATILE);
    // Volatile data gains nothing from packing ahead, since PackGeometryData rewrites it in full
    // anyway. That is reported as success.
    if (data->GetConsistency() == NiGeometryData::VOLATILE)
        return true;

    // The lock is held to the end, so the queue cannot change under QueuePacking while
    // PackDeferredGeometry, which takes the same lock, is waiting.
    NiCriticalSection::Scoped hold(GetGeometryLock());
    NiD3DShaderDeclaration* declaration = DeclarationOf(geometry);
    // No renderer-specific object of this system carries a packing value.
    const std::uint32_t rendererValue = 0;
    (void)specific;
    if (hardware)
    {
        // This branch relies on UseHardwareSkinning being true only for geometry with a skin and a
        // skin partition; neither pointer is tested here.
        NiSkinPartition* partitions = skin->GetSkinPartition();
        bool queued = true;
        for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        {
            NiSkinPartition::Partition& partition = partitions->GetPartitions()[i];
            auto* groupData = static_cast<NiDX9GroupData*>(partition.m_pvRendererData);
            if (!groupData)
                groupData = m_pkStaticGroup->CreateGeometryData(data, nullptr, &partition, 0);
            // QueuePacking stands before queued in the expression, so the remaining partitions are
            // still queued after one has failed. The result is true only if none did.
            queued = groupData && QueuePacking(*groupData, *data, skin, &partition, declaration, rendererValue, a,
                                               b) && queued;
        }
        return queued;
    }
    if (!NiIsOfClass(NiTriShape::ms_kClassInfo, geometry) && !NiIsOfClass(NiTriStrips::ms_kClassInfo, geometry))
        return false;
    auto* groupData = static_cast<NiDX9GroupData*>(data->GetRendererData());
    if (!groupData)
        groupData = m_pkStaticGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    // No skin is passed, because a skinned geometry has left by now, through the volatile test or
    // the hardware branch.
    return groupData && QueuePacking(*groupData, *data, nullptr, nullptr, declaration, rendererValue, a, b);
}

std::size_t NiDX9Renderer::GetDeferredPackingCount() const
{
    std::size_t count = 0;
    // The sum is of streams, not of geometries: one shape with two streams counts as 2.
    for (const auto& chain : m_kDeferredPacking)
        count += chain.second.size();
    return count;
}

void NiDX9Renderer::PackDeferredGeometry()
{
    // The lock comes before the look at the queue, as PreloadGeometry may be adding to it from
    // another thread.
    NiCriticalSection::Scoped hold(GetGeometryLock());
    if (m_kDeferredPacking.empty() || !m_spVBManager)
        return;
    std::vector<DeferredPack> packed;
    for (auto& [buffer, entries] : m_kDeferredPacking)
    {
        if (entries.empty())
            continue;
        if (!buffer)
        {
            for (DeferredPack& entry : entries)
            {
                // A chain without a shared buffer goes through the immediate path, which handles
                // the streams of a group together. Only the entry for stream 0 triggers it, or a
                // group with three streams would be packed three times.
                if (entry.m_uiStream != 0)
                    continue;
                const bool done =
                    entry.m_pkPartition
                        ? PackPartitionData(entry.m_pkGroupData, entry.m_pkData, entry.m_pkSkin, entry.m_pkPartition,
                                            entry.m_pkDeclaration, entry.m_uiRendererValue, true)
                        : PackGeometryData(entry.m_pkGroupData, entry.m_pkData, entry.m_pkSkin,
                                           entry.m_pkDeclaration, entry.m_uiRendererValue, true);
                if (done)
                    packed.push_back(entry);
            }
            continue;
        }
        // The start begins at the largest value and the end at 0, so the first entry sets both.
        // Streams at offset 256 with size 128 and at 512 with size 64 give one lock from 256 for
        // 320 bytes.
        std::uint32_t start = 0xFFFFFFFFu;
        std::uint32_t end = 0;
        std::uint32_t lockFlags = 0;
        for (const DeferredPack& entry : entries)
        {
            const NiDX9GroupData::Stream& stream = *entry.m_pkGroupData->GetStream(entry.m_uiStream);
            start = std::min(start, stream.m_uiOffset);
            end = std::max(end, stream.m_uiOffset + stream.m_uiSize);
            // The flags of the last entry serve for the single lock, so streams that share a
            // buffer are expected to agree on them.
            lockFlags = stream.m_uiLockFlags;
        }
        // A buffer that will not lock is skipped; its entries stay unpacked.
        auto* span = static_cast<std::uint8_t*>(m_spVBManager->LockVertexBuffer(buffer, start, end - start, lockFlags));
        if (!span)
            continue;
        for (DeferredPack& entry : entries)
        {
            NiDX9GroupData& groupData = *entry.m_pkGroupData;
            // The span begins at the lowest offset rather than at the start of the buffer, so that
            // offset is taken off again: with a start of 256, a stream at 512 is written 256 bytes
            // into the span.
            std::uint8_t* at = span + (groupData.GetStream(entry.m_uiStream)->m_uiOffset - start);
            NiDX9GroupData::Stream* stream = groupData.GetStream(entry.m_uiStream);
            const bool declared = entry.m_pkDeclaration &&
                                  entry.m_pkDeclaration->PackVertexData(entry.m_pkData, entry.m_pkSkin,
                                                                        entry.m_pkPartition, nullptr, 0x0FFF, stream,
                                                                        entry.m_uiStream, at);
            // The fixed-function writers take over when there is no declaration or when it
            // declines the stream.
            if (!declared && entry.m_pkPartition)
                m_spVBManager->PackSkinPartition(*entry.m_pkData, *entry.m_pkPartition, 0x0FF, groupData, at);
            else if (!declared)
                m_spVBManager->PackGeometry(*entry.m_pkData, nullptr, 0x0FF, groupData, at);
            // A group has one index buffer however many vertex streams it has, so the indices go
            // with stream 0.
            if (entry.m_uiStream == 0 && groupData.m_pusIndexSource)
            {
                // The draw's index count and the capacity the indices fill.
                PackIndices(groupData, NiGeometryData::TRIANGLE_INDEX_MASK);
            }
            packed.push_back(entry);
        }
        m_spVBManager->UnlockVertexBuffer(buffer);
    }
    m_kDeferredPacking.clear();

    // The source arrays are given up in a second pass because several entries can share one
    // geometry's data. Doing it inside the loop above could take the vertices away before another
    // partition or stream had been written.
    for (const DeferredPack& entry : packed)
    {
        NiGeometryData* data = entry.m_pkData;
        if (entry.m_uiStream != 0 || data->GetConsistency() != NiGeometryData::STATIC)
            continue;
        data->ClearChangeMarks();
        const std::uint8_t keep = data->GetKeepFlags();
        // Each array without its keep flag is passed as null, while the vertex and texture set
        // counts stay. Data shared by several partitions comes through here once for each, and the
        // later rounds hand over the arrays that were kept.
        data->Replace(data->GetVertexCount(), (keep & NiGeometryData::KEEP_XYZ) ? data->GetVertices() : nullptr,
                      (keep & NiGeometryData::KEEP_NORM) ? data->GetNormals() : nullptr,
                      (keep & NiGeometryData::KEEP_COLOR) ? data->GetColors() : nullptr,
                      (keep & NiGeometryData::KEEP_UV) ? data->GetTextures() : nullptr, data->GetTextureSets(),
                      data->GetNormalBinormalTangentMethod());
        if (entry.m_pkPartition)
        {
            // The weights belong to the skin data rather than to the geometry data, so they have a
            // keep flag of their own and are freed separately. The partition's own index list is
            // left alone.
            if (!(keep & NiGeometryData::KEEP_BONEDATA) && entry.m_pkSkin && entry.m_pkSkin->GetSkinData())
                entry.m_pkSkin->GetSkinData()->FreeVertexWeights();
        }
        else if (!(keep & NiGeometryData::KEEP_INDICES))
        {
            // The triangle or strip count is passed on unchanged, so the data still reports its
            // size after its index list is gone.
            if (NiIsOfClass(NiTriShapeData::ms_kClassInfo, data))
                static_cast<NiTriShapeData*>(data)->Replace(static_cast<NiTriShapeData*>(data)->GetTriangleCount(), nullptr);
            else if (NiIsOfClass(NiTriStripsData::ms_kClassInfo, data))
                static_cast<NiTriStripsData*>(data)->Replace(static_cast<NiTriStripsData*>(data)->GetStripCount(), nullptr, nullptr);
        }
    }
}

// PackDeferredGeometry follows the group pointer in the entries, so this has to run before a
// group's data is destroyed.
void NiDX9Renderer::RemoveDeferredEntries(NiDX9GroupData* groupData)
{
    if (!groupData)
        return;
    for (auto chain = m_kDeferredPacking.begin(); chain != m_kDeferredPacking.end();)
    {
        auto& entries = chain->second;
        // The search covers each chain, since the streams of one group may lie in different
        // buffers.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [groupData](const DeferredPack& e) { return e.m_pkGroupData == groupData; }),
                      entries.end());
        // Erasing moves the later chains down, so the loop goes on from the iterator that erase
        // returns and steps forward itself only when the chain stays. Empty chains are not kept.
        chain = entries.empty() ? m_kDeferredPacking.erase(chain) : chain + 1;
    }
}
