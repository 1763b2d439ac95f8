/*
 * Keeps the partition records of a skinned mesh and carries them between the scene stream, the
 * builder and the rest of the engine. A record is a set of counts plus arrays sized from them, so
 * the counts are read, written and compared before the arrays that depend on them. The owning
 * object holds the records in one new[] array, which either LoadBinary fills from a stream or
 * MakePartitions takes over from NiSkinPartitionBuilder. IsConsistent is a separate check that
 * loading does not run, so a caller has to ask for it.
 */
#include "engine/main/NiSkinPartition.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinPartitionBuilder.h"

NI_IMPLEMENT_CLASS_INFO(NiSkinPartition, NiObject)

namespace
{
constexpr std::uint32_t kV10_0_1_18 = NiSceneStream::MakeVersion(10, 0, 1, 18);

// Null stands both for a zero count and for a count that CheckCount turns down; the check comes
// before the allocation, so a bad count from the stream never reaches new[]. The caller's count
// stays as read, and a null array can therefore stand beside a nonzero count.
template <class T> T* ReadArray(NiSceneStream& stream, std::uint64_t count)
{
    if (count == 0 || !stream.CheckCount(count, sizeof(T)))
        return nullptr;
    T* array = new T[count];
    stream.Read(array, count * sizeof(T));
    return array;
}

template <class T> void WriteArray(NiSceneStream& stream, const T* array, std::uint64_t count)
{
    if (array && count > 0)
        stream.Write(array, count * sizeof(T));
}

// An absent array passes, so where an array must be present the caller has to test that itself, as
// IsConsistent does for the strip lengths.
template <class T> bool AllBelow(const T* array, std::uint64_t count, std::uint32_t limit)
{
    return !array || std::all_of(array, array + count, [limit](T value) { return value < limit; });
}
} // namespace

NiSkinPartition::Partition::~Partition()
{
    delete[] m_pusBones;
    delete[] m_pfWeights;
    delete[] m_pusVertexMap;
    delete[] m_pucBonePalette;
    delete[] m_pusTriList;
    delete[] m_pusStripLengths;
}

// Without strips, 10 triangles give 30 entries. With strips of lengths 5 and 4 the answer is 9,
// whatever the triangle count says. Missing strip lengths give 0.
std::uint32_t NiSkinPartition::Partition::GetFaceCount() const
{
    if (m_usStrips == 0)
        return 3u * m_usTriangles;
    std::uint32_t sum = 0;
    for (std::uint16_t i = 0; m_pusStripLengths && i < m_usStrips; ++i)
        sum += m_pusStripLengths[i];
    return sum;
}

void NiSkinPartition::Partition::LoadBinary(NiSceneStream& stream)
{
    stream.ReadU16(m_usVertices);
    stream.ReadU16(m_usTriangles);
    stream.ReadU16(m_usBones);
    stream.ReadU16(m_usStrips);
    stream.ReadU16(m_usBonesPerVertex);
    const bool presence = stream.GetVersion() >= kV10_0_1_18;
    // Widened before multiplying: two 16-bit counts would be promoted to int, which 65535 x 65535
    // overflows.
    const std::uint64_t weights = std::uint64_t{m_usVertices} * m_usBonesPerVertex;
    m_pusBones = ReadArray<std::uint16_t>(stream, m_usBones);
    if (!presence || stream.ReadBool())
        m_pusVertexMap = ReadArray<std::uint16_t>(stream, m_usVertices);
    if (!presence || stream.ReadBool())
        m_pfWeights = ReadArray<float>(stream, weights);
    // The strip lengths have to be in place before the triangle list is read, because GetFaceCount
    // sums them to get its size.
    m_pusStripLengths = ReadArray<std::uint16_t>(stream, m_usStrips);
    if (!presence || stream.ReadBool())
        m_pusTriList = ReadArray<std::uint16_t>(stream, GetFaceCount());
    if (stream.ReadBool())
        m_pucBonePalette = ReadArray<std::uint8_t>(stream, weights);
}

// Writes the layout with presence bytes, in the order LoadBinary reads it.
void NiSkinPartition::Partition::SaveBinary(NiSceneStream& stream) const
{
    const std::uint64_t weights = std::uint64_t{m_usVertices} * m_usBonesPerVertex;
    stream.WriteU16(m_usVertices);
    stream.WriteU16(m_usTriangles);
    stream.WriteU16(m_usBones);
    stream.WriteU16(m_usStrips);
    stream.WriteU16(m_usBonesPerVertex);
    WriteArray(stream, m_pusBones, m_usBones);
    stream.WriteBool(m_pusVertexMap != nullptr);
    WriteArray(stream, m_pusVertexMap, m_usVertices);
    stream.WriteBool(m_pfWeights != nullptr);
    WriteArray(stream, m_pfWeights, weights);
    WriteArray(stream, m_pusStripLengths, m_usStrips);
    stream.WriteBool(m_pusTriList != nullptr);
    WriteArray(stream, m_pusTriList, GetFaceCount());
    stream.WriteBool(m_pucBonePalette != nullptr);
    WriteArray(stream, m_pucBonePalette, weights);
}

bool NiSkinPartition::Partition::IsEqual(const Partition& o) const
{
    const std::uint64_t weights = std::uint64_t{m_usVertices} * m_usBonesPerVertex;
    // The counts are compared first, so one size serves both sides of each array comparison. The
    // strip lengths come before the triangle list for the same reason, as GetFaceCount depends on
    // them. m_pvRendererData takes no part.
    return m_usVertices == o.m_usVertices && m_usTriangles == o.m_usTriangles && m_usBones == o.m_usBones &&
           m_usStrips == o.m_usStrips && m_usBonesPerVertex == o.m_usBonesPerVertex &&
           NiSameArrays(m_pusBones, o.m_pusBones, m_usBones) &&
           NiSameArrays(m_pusVertexMap, o.m_pusVertexMap, m_usVertices) &&
           NiSameArrays(m_pfWeights, o.m_pfWeights, weights) &&
           NiSameArrays(m_pusStripLengths, o.m_pusStripLengths, m_usStrips) &&
           NiSameArrays(m_pusTriList, o.m_pusTriList, GetFaceCount()) &&
           NiSameArrays(m_pucBonePalette, o.m_pucBonePalette, weights);
}

bool NiSkinPartition::Partition::IsConsistent(std::uint16_t meshVertices, std::uint32_t skinBones) const
{
    if (m_usStrips > 0)
    {
        // A strip of n entries makes n - 2 triangles. Strips of lengths 5 and 4 make 3 + 2 = 5
        // triangles, and 9 entries equal 5 + 2 x 2.
        if (!m_pusStripLengths || GetFaceCount() != m_usTriangles + 2u * m_usStrips)
            return false;
    }
    const std::uint64_t weights = std::uint64_t{m_usVertices} * m_usBonesPerVertex;
    return AllBelow(m_pusVertexMap, m_usVertices, meshVertices) &&
           AllBelow(m_pusBones, m_usBones, skinBones) &&
           AllBelow(m_pusTriList, GetFaceCount(), m_usVertices) &&
           AllBelow(m_pucBonePalette, weights, m_usBones);
}

NiSkinPartition::NiSkinPartition() = default;

NiSkinPartition::~NiSkinPartition()
{
    // The renderer is told while the records still exist, since its m_pvRendererData pointers are
    // stored in them.
    NiRendererNotifyDrop::DropSkinPartitionData(this);
    delete[] m_pkPartitions;
}

void NiSkinPartition::SetPartitions(std::uint32_t count, Partition* partitions)
{
    // Passing the array already held keeps it and changes just the count.
    if (partitions != m_pkPartitions)
        delete[] m_pkPartitions;
    m_pkPartitions = partitions;
    m_uiPartitions = partitions ? count : 0;
}

bool NiSkinPartition::MakePartitions(const NiTriBasedGeomData* data, const NiSkinData* skin,
                                     std::uint8_t bonesPerPartition, std::uint8_t bonesPerVertex,
                                     bool wantPaletteIndices)
{
    // The old partitions go first, so each failing return below leaves the object with none.
    SetPartitions(0, nullptr);
    if (!data || !skin)
        return false;
    NiSkinPartitionBuilder builder(*data, *skin, bonesPerPartition, bonesPerVertex);
    std::uint32_t count = 0;
    Partition* partitions = nullptr;
    // A failed Build has allocated no records, so there is nothing to free here. A mesh without
    // usable triangles succeeds with a count of 0.
    if (!builder.Build(wantPaletteIndices, count, partitions))
        return false;
    SetPartitions(count, partitions);
    return true;
}

bool NiSkinPartition::IsConsistent(std::uint16_t meshVertices, std::uint32_t skinBones) const
{
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i)
        if (!m_pkPartitions[i].IsConsistent(meshVertices, skinBones))
            return false;
    return true;
}

NiObject* NiSkinPartition::MakeClone(NiCloneContext&)
{
    return this;
}

void NiSkinPartition::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // Each record has at least its five counts and the palette-indices byte.
    if (count == 0 || !stream.CheckCount(count, 11))
        return;
    m_uiPartitions = count;
    m_pkPartitions = new Partition[count];
    // After a short read the remaining records keep their defaults, zero counts and null arrays,
    // although m_uiPartitions still includes them.
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
        m_pkPartitions[i].LoadBinary(stream);
}

void NiSkinPartition::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU32(m_uiPartitions);
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i)
        m_pkPartitions[i].SaveBinary(stream);
}

bool NiSkinPartition::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiSkinPartition*>(other);
    // Equal counts keep the index into the other object's records in range below.
    if (m_uiPartitions != o->m_uiPartitions)
        return false;
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i)
        if (!m_pkPartitions[i].IsEqual(o->m_pkPartitions[i]))
            return false;
    return true;
}
